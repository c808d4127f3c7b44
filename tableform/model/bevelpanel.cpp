#include "tableform/model/bevelpanel.h"

#include <algorithm>

#include <QChildEvent>
#include <QPainter>

#include "tableform/model/bevellabel.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

bool IsGraphicControl(const QWidget* widget) {
  return qobject_cast<const TBevelLabel*>(widget) || qobject_cast<const TImageControl*>(widget);
}

TBevelPanel::TBevelPanel(QWidget* parent) : QWidget(parent) {
  setAcceptDrops(true);
}

void TBevelPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void TBevelPanel::SetColor(TColor colour) {
  color_ = colour;
  update();
}

void TBevelPanel::SetBevel(const TBevel& bevel) {
  bevel_ = bevel;
  update();
}

bool TBevelPanel::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QWidget::event(e);
}

void TBevelPanel::childEvent(QChildEvent* e) {
  // The child may be half built or half destroyed here: only its address is used.
  QObject* child = e->child();
  if (e->type() == QEvent::ChildAdded && child->isWidgetType()) {
    auto* w = static_cast<QWidget*>(child);
    if (std::find(joined_.begin(), joined_.end(), w) == joined_.end()) joined_.push_back(w);
  } else if (e->type() == QEvent::ChildRemoved) {
    joined_.erase(std::remove_if(joined_.begin(), joined_.end(),
                                 [child](QWidget* w) { return static_cast<QObject*>(w) == child; }),
                  joined_.end());
  }
  QWidget::childEvent(e);
}

void TBevelPanel::SyncJoined() const {
  // Drop what is no longer a child; take in any child widget not yet seen.
  const QObjectList& kids = children();
  joined_.erase(std::remove_if(joined_.begin(), joined_.end(),
                               [&kids](QWidget* w) { return !kids.contains(w); }),
                joined_.end());
  for (QObject* o : kids) {
    if (!o->isWidgetType()) continue;
    auto* w = static_cast<QWidget*>(o);
    if (std::find(joined_.begin(), joined_.end(), w) == joined_.end()) joined_.push_back(w);
  }
}

std::vector<QWidget*> TBevelPanel::ControlList() const {
  SyncJoined();
  std::vector<QWidget*> list = joined_;
  std::stable_partition(list.begin(), list.end(), [](QWidget* w) { return IsGraphicControl(w); });
  return list;
}

int TBevelPanel::ControlCount() const {
  SyncJoined();
  return int(joined_.size());
}

QWidget* TBevelPanel::Controls(int index) const {
  const std::vector<QWidget*> list = ControlList();
  if (index < 0 || index >= int(list.size())) return nullptr;
  return list[size_t(index)];
}

void TBevelPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(color_));
  const QRect inner = bevel_.Paint(p, rect());
  if (!caption_.empty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(inner, Qt::AlignCenter, QString::fromUtf8(caption_));
  }
}

}  // namespace tableform

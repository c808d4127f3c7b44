#include "tableform/model/bevelpanel.h"

#include <algorithm>

#include <QChildEvent>
#include <QPainter>
#include <QSet>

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

// An unchanged colour or bevel asks for no repaint: the colour passes set
// every panel of a table, and each repaint asked for costs even where
// nothing changes.
void TBevelPanel::SetColor(TColor colour) {
  if (colour == color_) return;
  color_ = colour;
  update();
}

void TBevelPanel::SetBevel(const TBevel& bevel) {
  if (bevel == bevel_) return;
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
    joined_.push_back(static_cast<QWidget*>(child));
  } else if (e->type() == QEvent::ChildRemoved) {
    const auto at = std::find(joined_.rbegin(), joined_.rend(), child);
    if (at != joined_.rend()) joined_.erase(std::next(at).base());
  }
  QWidget::childEvent(e);
}

void TBevelPanel::SyncJoined() const {
  // Children that came or went without a child event (a child that asked
  // not to report to its parent): take in any child widget not yet seen,
  // and drop what is no longer a child. The child events keep the list
  // whole otherwise, which the count shows.
  const QObjectList& kids = children();
  const auto widgets = std::count_if(kids.begin(), kids.end(),
                                     [](const QObject* o) { return o->isWidgetType(); });
  if (size_t(widgets) == joined_.size()) return;
  const QSet<QObject*> current(kids.begin(), kids.end());
  joined_.erase(std::remove_if(joined_.begin(), joined_.end(),
                               [&current](QWidget* w) { return !current.contains(w); }),
                joined_.end());
  const QSet<QObject*> known(joined_.begin(), joined_.end());
  for (QObject* o : kids)
    if (o->isWidgetType() && !known.contains(o)) joined_.push_back(static_cast<QWidget*>(o));
}

std::vector<QWidget*> TBevelPanel::ControlList() const {
  std::vector<QWidget*> list;
  AppendControls(list);
  return list;
}

void TBevelPanel::AppendControls(std::vector<QWidget*>& list) const {
  SyncJoined();
  const size_t first = list.size();
  list.insert(list.end(), joined_.begin(), joined_.end());
  std::stable_partition(list.begin() + std::ptrdiff_t(first), list.end(),
                        [](QWidget* w) { return IsGraphicControl(w); });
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

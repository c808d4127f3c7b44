#include "tableform/model/bevellabel.h"

#include "tableform/model/bevelpanel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

namespace tableform {

TBevelLabel::TBevelLabel(QWidget* parent) : QWidget(parent) {
  bevel_.StyleOuter = TBevelCut::None;
  // The label's font is its own: a bold header cell does not make it bold.
  QFont own = font();
  own.setResolveMask(QFont::AllPropertiesResolved);
  setFont(own);
  setAcceptDrops(true);
  AdjustBounds();
}

void TBevelLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  AdjustBounds();
  update();
}

TColor ShownTextColour(TColor fontColour, TColor background) {
  if (fontColour != vorrel::clBtnText) return fontColour;
  return (background & vorrel::clSystemColor) ? vorrel::clBtnText : clBlack;
}

void TBevelLabel::SetFontColor(TColor colour) {
  fontColor_ = colour;
  update();
}

void TBevelLabel::SetMultiLine(bool on) {
  multiLine_ = on;
  AdjustBounds();
  update();
}

void TBevelLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  AdjustBounds();
}

void TBevelLabel::SetBevel(const TBevel& bevel) {
  bevel_ = bevel;
  AdjustBounds();
  update();
}

QString TBevelLabel::DisplayText() const {
  QString text = QString::fromUtf8(caption_);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // An empty caption measures as one blank, so the label keeps a line's height.
  return text.isEmpty() ? QStringLiteral(" ") : text;
}

void TBevelLabel::AdjustBounds() {
  if (!autoSize_) return;
  const int e = bevel_.Extent();
  const QFontMetrics fm(font());
  if (multiLine_) {
    const int inner = std::max(1, width() - 2 * e);
    const QRect r = fm.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, DisplayText());
    resize(width(), r.height() + 2 * e);
  } else {
    const QRect r = fm.boundingRect(QRect(), 0, DisplayText());
    resize(r.width() + 2 * e, r.height() + 2 * e);
  }
}

bool TBevelLabel::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QWidget::event(e);
}

void TBevelLabel::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) AdjustBounds();
  QWidget::changeEvent(e);
}

void TBevelLabel::resizeEvent(QResizeEvent* e) {
  // A new width re-wraps the text; the height follows.
  if (multiLine_ && e->oldSize().width() != e->size().width()) AdjustBounds();
  QWidget::resizeEvent(e);
}

void TBevelLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect inner = bevel_.Paint(p, rect());
  const auto* panel = qobject_cast<const TBevelPanel*>(parentWidget());
  p.setPen(ToQColor(ShownTextColour(fontColor_, panel ? panel->Color() : vorrel::clBtnFace)));
  p.setFont(font());
  const int flags = Qt::AlignLeft | Qt::AlignTop | (multiLine_ ? Qt::TextWordWrap : 0);
  p.drawText(inner, flags, DisplayText());
}

}  // namespace tableform

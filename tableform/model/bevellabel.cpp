#include "tableform/model/bevellabel.h"

#include "tableform/model/bevelpanel.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <optional>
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

namespace {

// The box of a text in a font, on one line (wrap 0) or wrapped at a width.
// Shaping a text to measure it is most of the cost of reading a table's
// texts, and a label is measured at each step of its making (its font, its
// caption, wrapping, its bevel, the font the page gives it), mostly with its
// blank caption: the measurements used last are kept, the most recent first.
QRect TextBox(const QFont& font, const QString& text, int wrap) {
  struct Entry {
    QFont font;
    QString text;
    int wrap = 0;
    QRect box;
  };
  thread_local std::array<std::optional<Entry>, 8> kept;
  for (size_t i = 0; i < kept.size() && kept[i]; ++i)
    if (kept[i]->wrap == wrap && kept[i]->text == text && kept[i]->font == font) {
      std::rotate(kept.begin(), kept.begin() + std::ptrdiff_t(i), kept.begin() + std::ptrdiff_t(i) + 1);
      return kept[0]->box;
    }
  const QFontMetrics fm(font);
  const QRect box = wrap > 0 ? fm.boundingRect(QRect(0, 0, wrap, 1 << 20), Qt::TextWordWrap, text)
                             : fm.boundingRect(QRect(), 0, text);
  std::rotate(kept.begin(), kept.end() - 1, kept.end());
  kept[0] = Entry{font, text, wrap, box};
  return box;
}

}  // namespace

void TBevelLabel::AdjustBounds() {
  if (!autoSize_) return;
  const int e = bevel_.Extent();
  if (multiLine_) {
    const QRect r = TextBox(font(), DisplayText(), std::max(1, width() - 2 * e));
    resize(width(), r.height() + 2 * e);
  } else {
    const QRect r = TextBox(font(), DisplayText(), 0);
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

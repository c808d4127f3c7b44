/*
 * Draws the sixteen palette colours as one row of small cells and turns clicks and keys into a
 * choice. Two indexes hold its state. chosen_ is the colour last chosen, or -1 for none; it gets
 * the dotted outline and is what ForegroundColor answers. marked_ is the keyboard position, drawn
 * only while the widget has focus. Choose is the one path that sets both indexes and emits
 * clicked.
 */
#include "tableform/ui/colorgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tableform {
namespace {

constexpr int kCellWidth = 12;
constexpr int kCellHeight = 11;

}  // namespace

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

const std::array<QColor, 16>& TColorGrid::Colours() {
  // The sixteen colours of the standard palette, in its order.
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),     QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
      QColor(0, 0, 128),   QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
      QColor(192, 192, 192), QColor(255, 0, 0), QColor(0, 255, 0),   QColor(255, 255, 0),
      QColor(0, 0, 255),   QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};
  return colours;
}

QColor TColorGrid::ForegroundColor() const {
  return chosen_ < 0 ? QColor() : Colours()[size_t(chosen_)];
}

void TColorGrid::SetForegroundIndex(int index) {
  // Indexes outside -1..15 are ignored, and -1 clears the choice. marked_ stays where it is until
  // the widget next takes focus.
  if (index < -1 || index >= 16 || index == chosen_) return;
  chosen_ = index;
  update();
}

// Each cell starts one pixel in from the left and top, so index 3 spans x 37 to 48. Cells touch
// without overlapping, and a point on the outer pixel gives -1 from IndexAt.
QRect TColorGrid::CellRect(int index) const {
  return QRect(1 + index * kCellWidth, 1, kCellWidth, kCellHeight);
}

int TColorGrid::IndexAt(QPoint pos) const {
  for (int i = 0; i < 16; ++i)
    if (CellRect(i).contains(pos)) return i;
  return -1;
}

QSize TColorGrid::sizeHint() const { return QSize(16 * kCellWidth + 2, kCellHeight + 2); }

void TColorGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // This background shows through the one-pixel inset of each cell and forms the lines between
  // them.
  p.fillRect(rect(), palette().color(QPalette::Shadow));
  for (int i = 0; i < 16; ++i) {
    const QRect r = CellRect(i);
    p.fillRect(r.adjusted(1, 1, -1, -1), Colours()[size_t(i)]);
  }
  if (chosen_ >= 0) {
    const QRect r = CellRect(chosen_);
    // A solid white outline under a dotted black one keeps the chosen cell visible on both dark
    // and light colours.
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(CellRect(marked_).adjusted(0, 0, -1, -1));
  }
}

void TColorGrid::Choose(int index) {
  chosen_ = index;
  marked_ = index;
  update();
  emit clicked(Colours()[size_t(index)]);
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = IndexAt(event->position().toPoint());
  if (index < 0) return;
  Choose(index);
}

void TColorGrid::focusInEvent(QFocusEvent* event) {
  if (chosen_ >= 0) marked_ = chosen_;
  QWidget::focusInEvent(event);
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
  // Keys with Shift, Ctrl or Alt go to the base class. The keypad flag is masked out so the keypad
  // arrows still move the mark.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  int to = marked_;
  switch (event->key()) {
    // Moves stop at the ends instead of wrapping.
    case Qt::Key_Left: case Qt::Key_Up: to = std::max(marked_ - 1, 0); break;
    case Qt::Key_Right: case Qt::Key_Down: to = std::min(marked_ + 1, 15); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = 15; break;
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter: Choose(marked_); return;
    default: QWidget::keyPressEvent(event); return;
  }
  marked_ = to;
  update();
}

}  // namespace tableform

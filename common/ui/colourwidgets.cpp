/*
 * Implements the picker's small controls. The palette grid paints its 256 cells from the shown
 * colours and turns mouse points and arrow keys into cell indexes, reporting each selection
 * through OnSelectCell. Swatches step the focus between siblings by tag number. The triangles and
 * image boxes only paint and hand their mouse events to std::function hooks that the owner sets.
 */
#include "common/ui/colourwidgets.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorrel {

// Passes the colour through ColorToRGB before splitting it into channels, so the grid and swatches
// paint whatever TColor that function resolves.
QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

TPaletteGrid::TPaletteGrid(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Sixteen pitches of 13 give 208 pixels; the extra pixel holds the last grid line.
  setFixedSize(16 * kPitch + 1, 16 * kPitch + 1);
  // Texts start as the text of colour 0, so CellText agrees with the zeroed colours before any
  // SetCell.
  for (int i = 0; i < 256; ++i) texts_[size_t(i)] = ColorToRGBText(0);
}

void TPaletteGrid::SetCell(int index, TColor colour) {
  colours_[size_t(index)] = colour;
  // Resetting the shown colour too ends any fade on this cell at the new colour.
  shown_[size_t(index)] = colour;
  texts_[size_t(index)] = ColorToRGBText(colour);
  update();
}

QRect TPaletteGrid::CellRect(int index) const {
  // Index 17, for example, is column 1, row 1: an 11 x 11 rectangle at (14, 14).
  return QRect((index % 16) * kPitch + 1, (index / 16) * kPitch + 1, kCell, kCell);
}

int TPaletteGrid::CellAt(QPoint p) const {
  // The point (27, 14) gives c = 26 / 13 = 2 and r = 13 / 13 = 1, so cell 18. Points on a grid
  // line count as the cell to their left or above. The x < 1 test is needed because (0 - 1) / 13
  // truncates to column 0.
  const int c = (p.x() - 1) / kPitch, r = (p.y() - 1) / kPitch;
  if (p.x() < 1 || p.y() < 1 || c > 15 || r > 15) return -1;
  return r * 16 + c;
}

void TPaletteGrid::SelectCell(int index) {
  // The -1 that CellAt returns for a click outside the cells is ignored, so the selection stays.
  if (index < 0 || index > 255) return;
  selected_ = index;
  update();
  if (OnSelectCell) OnSelectCell(index);
}

void TPaletteGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Mid));
  for (int i = 0; i < 256; ++i) p.fillRect(CellRect(i), ToQColor(shown_[size_t(i)]));
  // The dotted frame sits one pixel outside the cell, over the grid lines. The extra -1 keeps a
  // one-pixel pen inside that rectangle.
  const QRect s = CellRect(selected_).adjusted(-1, -1, 1, 1);
  p.setPen(QPen(hasFocus() ? Qt::white : Qt::black, 1, Qt::DotLine));
  p.drawRect(s.adjusted(0, 0, -1, -1));
}

void TPaletteGrid::mousePressEvent(QMouseEvent* e) {
  setFocus();
  if (e->button() == Qt::LeftButton) SelectCell(CellAt(e->position().toPoint()));
}
void TPaletteGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && CellAt(e->position().toPoint()) >= 0 && OnDblClick) OnDblClick();
}
void TPaletteGrid::keyPressEvent(QKeyEvent* e) {
  // Movement is clamped without wrapping. Left at column 0 reselects the same cell and still runs
  // OnSelectCell.
  int c = selected_ % 16, r = selected_ / 16;
  switch (e->key()) {
    case Qt::Key_Left: c = std::max(c - 1, 0); break;
    case Qt::Key_Right: c = std::min(c + 1, 15); break;
    case Qt::Key_Up: r = std::max(r - 1, 0); break;
    case Qt::Key_Down: r = std::min(r + 1, 15); break;
    default: QWidget::keyPressEvent(e); return;
  }
  SelectCell(r * 16 + c);
}

TColourSwatch::TColourSwatch(QWidget* parent, int tag) : QWidget(parent), tag_(tag) {
  setFixedSize(11, 11);
  setObjectName(QString("pnlCustom%1").arg(tag));
  // TabFocus only: a click does not move the focus to the swatch.
  setFocusPolicy(Qt::TabFocus);
}
void TColourSwatch::SetColour(TColor c) {
  colour_ = c;
  update();
}
void TColourSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(colour_));
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  } else {
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}
void TColourSwatch::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && OnClick) OnClick(*this);
  if (e->button() == Qt::RightButton && OnContextMenu) OnContextMenu(*this, e->globalPosition().toPoint());
}
void TColourSwatch::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is dropped so keypad arrows and Enter count as unmodified.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  int step = 0;
  switch (e->key()) {
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter:
      // A modified Space or Enter leaves step at 0 and goes to the base handler.
      if (mods != Qt::NoModifier) break;
      if (OnClick) OnClick(*this);
      return;
    case Qt::Key_Left: case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right: case Qt::Key_Down: step = 1; break;
    default: break;
  }
  if (step == 0 || mods != Qt::NoModifier || !parentWidget()) {
    QWidget::keyPressEvent(e);
    return;
  }
  // The swatch of the next or previous number in the same row, if any.
  for (TColourSwatch* other : parentWidget()->findChildren<TColourSwatch*>(Qt::FindDirectChildrenOnly))
    if (other->Tag() == tag_ + step && other->isVisible()) {
      other->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      break;
    }
}
void TColourSwatch::contextMenuEvent(QContextMenuEvent* e) {
  // A right press opens the menu already; this is the Menu key's or Shift+F10's.
  if (e->reason() == QContextMenuEvent::Mouse) return;
  e->accept();
  if (OnContextMenu) OnContextMenu(*this, mapToGlobal(rect().center()));
}

TTriangle::TTriangle(QWidget* parent) : QWidget(parent), pen_(Qt::black), brush_(Qt::black) { resize(14, 8); }
void TTriangle::SetHorizontal(bool h) {
  horizontal_ = h;
  update();
}
void TTriangle::SetPen(const QPen& pen) {
  pen_ = pen;
  update();
}
void TTriangle::SetBrush(const QBrush& brush) {
  brush_ = brush;
  update();
}
void TTriangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(pen_);
  p.setBrush(brush_);
  const int w = pen_.width(), inset = w / 2;
  // Here uw and uh are the extents left once the pen width is allowed for. With width 14, height 8
  // and a one-pixel pen, the horizontal triangle is (0,0), (13,0), (7,7). A zero-width pen is
  // treated like a one-pixel one.
  const int uw = width() - w + 1 - (w == 0 ? 1 : 0), uh = height() - w + 1 - (w == 0 ? 1 : 0);
  QPolygon tri;
  if (horizontal_)
    tri << QPoint(inset, inset) << QPoint(inset + uw - 1, inset) << QPoint(inset + uw / 2, inset + uh - 1);
  else
    tri << QPoint(inset, inset) << QPoint(inset, inset + uh - 1) << QPoint(inset + uw - 1, inset + uh / 2);
  p.drawPolygon(tri);
}
void TTriangle::mousePressEvent(QMouseEvent* e) {
  // The triangle passes itself to the hook, so one handler can serve both markers.
  if (OnMouseDown) OnMouseDown(*this, e);
}
void TTriangle::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(*this, e);
}
void TTriangle::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseUp) OnMouseUp(*this, e);
}

TImageBox::TImageBox(QWidget* parent) : QWidget(parent) {}
void TImageBox::SetPicture(const QImage& image) {
  Picture = image;
  update();
}
void TImageBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image is drawn unscaled at the origin; SetPicture does not resize the widget.
  p.drawImage(0, 0, Picture);
}
void TImageBox::mousePressEvent(QMouseEvent* e) {
  if (OnMouseDown) OnMouseDown(e);
}
void TImageBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(e);
}
void TImageBox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseUp) OnMouseUp(e);
}

}  // namespace vorrel

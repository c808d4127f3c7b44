/*
 * The rectangle region widget: the first left press starts a rubber-band drawing that follows the
 * pointer until the release ends it. After that, a selected region shows a sizing or move cursor
 * for the edge zone under the pointer. Dragging runs one ResizeRect step for each move, which can
 * turn into a move of the whole region.
 */
#include "imagemap/canvas/rectregion.h"

#include <QPainter>

#include "imagemap/canvas/cursors.h"

namespace imagemap {
namespace {

// Opposite corners and opposite sides share a cursor; NONE, the inside, gives the move cursor.
TScreenCursor ZoneCursor(TZone zone) {
  switch (zone) {
    case TZone::NW:
    case TZone::SE: return TScreenCursor::SizeNWSE;
    case TZone::SW:
    case TZone::NE: return TScreenCursor::SizeNESW;
    case TZone::N:
    case TZone::S: return TScreenCursor::SizeNS;
    case TZone::W:
    case TZone::E: return TScreenCursor::SizeWE;
    case TZone::NONE: break;
  }
  return TScreenCursor::MoveRegion;
}

}  // namespace

TRectRegion::TRectRegion(QWidget* parent) : TBaseRegion(parent) {}

bool TRectRegion::PointInside(int x, int y) const { return rect().contains(x, y); }

std::string TRectRegion::GetCoords() const { return RectCoords(Box()); }

void TRectRegion::FitToShape() {
  SetBox(shape_.Fit(Box()));
  update();
}

void TRectRegion::MouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  // Only the first press draws; later presses only select a finished region under the pointer.
  if (!shape_.drawing && !finished_) {
    shape_.StartDrawing(x, y);
    lastX_ = x;
    lastY_ = y;
    SetScreenCursor(TScreenCursor::DrawRect);
    SetBoundSize(width(), height());
    ConfinePointer();
    return;
  }
  if (finished_ && PointInside(x, y)) {
    // A sizing cursor from hovering stays; the move cursor only replaces the default.
    if (ScreenCursor() == TScreenCursor::Default) SetScreenCursor(TScreenCursor::MoveRegion);
    SelectFromPress(x, y);
  }
}

void TRectRegion::MouseMove(Qt::MouseButtons buttons, int x, int y) {
  const TBounds origin = RequestOrigin();
  if (shape_.drawing) {
    shape_.DrawTo(x, y, boundWidth_, boundHeight_);
    lastX_ = x;
    lastY_ = y;
    // repaint paints at once, so the rubber mode holds for this paint only before Copy returns.
    penMode_ = TPenMode::Rubber;
    repaint();
    penMode_ = TPenMode::Copy;
    return;
  }
  if (!finished_ || !selected_) return;
  const TZone zone = RectZone(x, y, width(), height());
  SetScreenCursor(ZoneCursor(zone));
  // During a press the zone stays the one pressed, unless the pointer reaches the inside. Example:
  // pressed at the E edge and dragged inward out of the 10-pixel band, zone_ becomes NONE and
  // later steps move the region.
  if (!pressed_ || zone == TZone::NONE) zone_ = zone;
  if (!pressed_) return;
  const TResize step = ResizeRect(Box(), zone_, x, y, origin);
  SetBox(step.box);
  if (step.moves) {
    SetScreenCursor(TScreenCursor::MoveRegion);
    MoveWithPointer(x, y, origin);
  }
  ScrollIntoView();
}

// A release ends a drawing, whatever the button, or else any press.
void TRectRegion::MouseUp(Qt::MouseButton, int, int) {
  if (shape_.drawing) {
    shape_.drawing = false;
    EndDrawing("CANCELRECT");
    return;  // the region may be on its way out
  }
  pressed_ = false;
  SetScreenCursor(TScreenCursor::Default);
}

void TRectRegion::Paint(QPainter& painter) {
  // Nothing is drawn before the first press.
  if (!finished_ && !shape_.drawing) return;
  const TRectShape s = shape_;
  const int w = width(), h = height();
  const bool finished = finished_;
  DrawOutline(painter, [&](QPainter& p) {
    if (finished) {
      // Finished: the outline runs along the widget's own edges, up to w - 1 and h - 1, and its
      // fifth point closes the loop.
      const QPoint pts[] = {{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}, {0, 0}};
      p.drawPolyline(pts, 5);
    } else {
      const QPoint pts[] = {{s.x1, s.y1}, {s.x1, s.y2}, {s.x2, s.y2}, {s.x2, s.y1}, {s.x1, s.y1}};
      p.drawPolyline(pts, 5);
    }
  });
}

}  // namespace imagemap

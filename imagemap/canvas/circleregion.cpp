/*
 * Implements a circle hot spot. The first left press sets the centre and starts drawing, moving
 * grows the radius, and the release ends the drawing through EndDrawing. On a finished circle,
 * hovering over the rim of a selected circle arms a rim drag, which spreads the region over the
 * picture and refits the box on release. A press elsewhere selects the circle and drags move it,
 * or hands a missed click on to the window.
 */
#include "imagemap/canvas/circleregion.h"

#include <QPainter>

#include "imagemap/canvas/cursors.h"

namespace imagemap {

TCircleRegion::TCircleRegion(QWidget* parent) : TBaseRegion(parent) {}

void TCircleRegion::SetShape(int radius, int centreX, int centreY) {
  shape_.r = radius;
  shape_.cx = centreX;
  shape_.cy = centreY;
  update();
}

void TCircleRegion::FitToShape() {
  const TBounds origin = RequestOrigin();
  SetBox(shape_.Fit(origin.px, origin.py));
  update();
}

void TCircleRegion::SpanImage() {
  const TBounds origin = RequestOrigin();
  SetBox(shape_.Span(Box(), origin));
  update();
}

void TCircleRegion::MouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  // Only the first press of an unfinished circle starts drawing; it records the region's current
  // size as the bound.
  if (!shape_.drawing && !finished_) {
    shape_.cx = x;
    shape_.cy = y;
    shape_.r = 0;
    shape_.drawing = true;
    SetBoundSize(width(), height());
    SetScreenCursor(TScreenCursor::DrawCircle);
    ConfinePointer();
    return;
  }
  if (!finished_) return;
  if (shape_.rimGrab) {
    pressed_ = true;
    // A rim drag spreads the region first, so the circle can grow past its fitted box.
    SpanImage();
  } else {
    PressShape(x, y, TMissWords::RepaintThenMiss);
  }
}

void TCircleRegion::MouseMove(Qt::MouseButtons buttons, int x, int y) {
  const TBounds origin = RequestOrigin();
  if (shape_.drawing) {
    shape_.GrowTo(x, y, width(), height());
    // The Rubber pen is used only for this synchronous repaint; later paints draw with the normal
    // pen.
    penMode_ = TPenMode::Rubber;
    repaint();
    penMode_ = TPenMode::Copy;
    return;
  }
  if (!finished_) return;
  if (buttons == Qt::NoButton) {
    // Hovering changes the cursor only on a selected circle that is not being dragged.
    if (!selected_ || pressed_) return;
    if (shape_.OnRim(x, y)) {
      shape_.rimGrab = true;
      SetScreenCursor(TScreenCursor::ResizeCircle);
    } else {
      shape_.rimGrab = false;
      SetScreenCursor(PointInside(x, y) ? TScreenCursor::MoveRegion : TScreenCursor::Default);
    }
    return;
  }
  if (!(buttons & Qt::LeftButton) || !pressed_) return;
  if (shape_.rimGrab) {
    shape_.GrowTo(x, y, width(), height());
    update();
  } else {
    MoveWithPointer(x, y, origin);
  }
}

void TCircleRegion::MouseUp(Qt::MouseButton button, int, int) {
  if (button != Qt::LeftButton) return;
  if (shape_.drawing) {
    shape_.drawing = false;
    EndDrawing("CANCELCIRCLE");
    return;  // the region may be on its way out
  }
  if (!pressed_) return;
  SetScreenCursor(TScreenCursor::Default);
  pressed_ = false;
  if (shape_.rimGrab) {
    FitToShape();
  } else {
    update();
  }
}

void TCircleRegion::Paint(QPainter& painter) {
  // Nothing is drawn before the first press.
  if (!finished_ && !shape_.drawing) return;
  // Centred on the centre pixel, reaching r pixels each way: within the
  // fitted square of 2r + 1.
  const QPoint centre(shape_.cx, shape_.cy);
  const int r = shape_.r;
  DrawOutline(painter, [&](QPainter& p) { p.drawEllipse(centre, r, r); });
}

}  // namespace imagemap

/*
 * The polygon region widget: left clicks place points into its TPolyShape until a right click
 * closes the shape and ends the drawing. Once finished, hovering a selected region picks a vertex
 * grab or a move. Pressing a grabbed vertex spreads the region over the whole picture, so the
 * vertex can be dragged anywhere on it. The release fits the box back around the points. Paint
 * draws the outline, plus a rubber line from the last point to the pointer while drawing.
 */
#include "imagemap/canvas/polyregion.h"

#include <QPainter>
#include <vector>

#include "imagemap/canvas/cursors.h"
#include "platform/dialogs.h"

namespace imagemap {

TPolyRegion::TPolyRegion(QWidget* parent) : TBaseRegion(parent) {}

void TPolyRegion::SetShape(const TPolyShape& shape) {
  shape_ = shape;
  update();
}

void TPolyRegion::FitToShape() {
  const TBounds origin = RequestOrigin();
  SetBox(shape_.Fit(Box(), origin.px, origin.py));
  update();
}

void TPolyRegion::SpanImage() {
  const TBounds origin = RequestOrigin();
  SetBox(shape_.Span(Box(), origin));
  update();
}

void TPolyRegion::MouseDown(Qt::MouseButton button, int x, int y) {
  if (!finished_) {
    if (button == Qt::LeftButton) {
      ConfinePointer();
      // At 98 placed points the click only warns and adds nothing; the pointer is still confined
      // first.
      if (shape_.count >= TPolyShape::kMaxPoints) {
        platform::MessageDlg(kMaxPointsMessage, platform::MsgDlgType::Warning, platform::mbOK);
        return;
      }
      // Only the first point sets the drawing cursor and takes the bound size.
      if (shape_.count == 0) {
        SetScreenCursor(TScreenCursor::DrawPoly);
        SetBoundSize(width(), height());
      }
      shape_.Add(x, y);
      update();
    } else if (button == Qt::RightButton) {
      rubber_ = false;
      shape_.Close();
      // Close copies point 0 into the slot after the last point, so the finished outline and the
      // fit include it.
      EndDrawing("CANCELPOLY");
      // the region may be on its way out
    }
    return;
  }
  if (button != Qt::LeftButton) return;
  // vertexGrab and grabbed were set by the hover in MouseMove.
  if (shape_.vertexGrab) {
    // The vertex jumps to the press in region coordinates; SpanImage then shifts every point, this
    // one included, to picture coordinates.
    shape_.points[shape_.grabbed] = {x, y};
    SelectFromPress(x, y);
    SpanImage();
  } else {
    PressShape(x, y, TMissWords::MissOnly);
  }
}

void TPolyRegion::MouseMove(Qt::MouseButtons buttons, int x, int y) {
  const TBounds origin = RequestOrigin();
  if (!finished_) {
    // There is no rubber line before the first point.
    if (shape_.count < 1) return;
    rubber_ = true;
    pointer_ = {x, y};
    repaint();
    return;
  }
  // Hovering with no button only chooses between a vertex grab and a move.
  if (buttons == Qt::NoButton) {
    if (!selected_ || shape_.count == 0) return;
    const int vertex = shape_.VertexAt(x, y);
    if (vertex >= 0) {
      setCursor(CursorOf(TScreenCursor::ResizePoly));
      shape_.vertexGrab = true;
      shape_.grabbed = vertex;
    } else {
      setCursor(CursorOf(TScreenCursor::MoveRegion));
      shape_.vertexGrab = false;
    }
    return;
  }
  if (!(buttons & Qt::LeftButton) || !pressed_) return;
  if (shape_.vertexGrab) {
    // The region now spans the picture, so x and y are picture coordinates here.
    shape_.DragVertex(x, y, origin);
    update();
  } else {
    MoveWithPointer(x, y, origin);
  }
}

void TPolyRegion::MouseUp(Qt::MouseButton button, int, int) {
  if (button != Qt::LeftButton || !finished_ || !pressed_) return;
  if (shape_.vertexGrab) {
    // DragVertex has kept the closing copy current, so the refit covers the whole outline.
    FitToShape();
    shape_.vertexGrab = false;
    pressed_ = false;
  } else {
    SetScreenCursor(TScreenCursor::Default);
    pressed_ = false;
    update();
  }
}

void TPolyRegion::Paint(QPainter& painter) {
  // Finished: through the closing copy; while drawing: the placed points.
  const int last = finished_ ? shape_.count : shape_.count - 1;
  std::vector<QPoint> pts;
  for (int i = 0; i <= last; ++i) pts.emplace_back(shape_.points[i].x, shape_.points[i].y);
  if (!pts.empty()) {
    DrawOutline(painter, [&](QPainter& p) {
      if (pts.size() == 1) p.drawPoint(pts[0]);
      else p.drawPolyline(pts.data(), int(pts.size()));
    });
  }
  if (!finished_ && rubber_ && shape_.count > 0) {
    // The rubber pen mode is restored after the line, so it applies to that line only.
    const TPenMode kept = penMode_;
    penMode_ = TPenMode::Rubber;
    const TPoint a = shape_.points[shape_.count - 1];
    DrawOutline(painter, [&](QPainter& p) { p.drawLine(a.x, a.y, pointer_.x, pointer_.y); });
    penMode_ = kept;
  }
}

}  // namespace imagemap

/*
 * Pure value functions for the crop frame. ZoneAt sorts a mouse point in frame coordinates into a
 * handle zone, and DragFrame uses that zone to move or resize a FrameRect within the canvas.
 * GrowFrame covers the first drawing of the frame from its top-left corner.
 */
#include "buttonimage/model/croptool.h"

namespace buttonimage {

// Corners are tested before edges, so a point such as (3,3) in a 100 x 80 frame is NW rather than
// N or W. Point (8,75) is SW, (95,75) is SE and (50,40) is None.
CropZone ZoneAt(int x, int y, int w, int h) {
  if (x <= 5 && y <= 5) return CropZone::NW;
  if (x >= w - 11 && y >= h - 11) return CropZone::SE;
  if (x <= 11 && y >= h - 11) return CropZone::SW;
  if (x >= w - 11 && y <= 11) return CropZone::NE;
  if (y <= 5) return CropZone::N;
  if (y >= h - 11) return CropZone::S;
  if (x <= 5) return CropZone::W;
  if (x >= w - 11) return CropZone::E;
  return CropZone::None;
}

// Mouse coordinates are frame-relative, so a west drag to x = -5 on a frame with left 20 and width
// 50 gives left 15 and width 55. An east drag sets the width straight to x.
FrameRect DragFrame(FrameRect f, CropZone zone, int x, int y, int startX, int startY, int canvasW, int canvasH) {
  const bool west = zone == CropZone::NW || zone == CropZone::W || zone == CropZone::SW;
  const bool east = zone == CropZone::NE || zone == CropZone::E || zone == CropZone::SE;
  const bool north = zone == CropZone::NW || zone == CropZone::N || zone == CropZone::NE;
  const bool south = zone == CropZone::SW || zone == CropZone::S || zone == CropZone::SE;
  if (zone == CropZone::None) {
    // The inside zone moves by the offset from the drag start, and only when the whole moved frame
    // still fits the canvas; otherwise the frame comes back unchanged.
    const int left = f.left + x - startX, top = f.top + y - startY;
    if (left >= 0 && top >= 0 && left + f.width <= canvasW && top + f.height <= canvasH) {
      f.left = left;
      f.top = top;
    }
    return f;
  }
  if (west && f.width - x >= kMinCropSide && f.left + x >= 0) {
    f.left += x;
    f.width -= x;
  }
  if (east && x >= kMinCropSide && f.left + x <= canvasW) f.width = x;
  if (north && f.height - y >= kMinCropSide && f.top + y >= 0) {
    f.top += y;
    f.height -= y;
  }
  if (south && y >= kMinCropSide && f.top + y <= canvasH) f.height = y;
  if (f.left + f.width < 0) f.left = 1;
  if (f.top + f.height < 0) f.top = 1;
  return f;
}

FrameRect GrowFrame(FrameRect f, int x, int y, int canvasW, int canvasH) {
  // Each axis is checked on its own. A mouse left of or above the anchor, or one that would reach
  // past the canvas, leaves that side as it was.
  const int w = x - f.left, h = y - f.top;
  if (w >= 0 && f.left + w <= canvasW) f.width = w;
  if (h >= 0 && f.top + h <= canvasH) f.height = h;
  return f;
}

}  // namespace buttonimage

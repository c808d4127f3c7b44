/*
 * The shape arithmetic behind the region widgets: moving and resizing boxes within picture bounds,
 * drawing, fitting and spreading rectangles, circles and polygons, their hit tests and their
 * COORDS text. A fit shrinks a region's box around its shape and makes the shape relative to that
 * box. A span grows the box to the whole picture and makes the shape relative to the picture.
 */
#include "imagemap/model/geometry.h"

#include <algorithm>
#include <cmath>

namespace imagemap {

// The axes are checked apart. Example: bounds px 10 and width 100, box left 20 and width 30; a
// travel of +70 gives left 90, and 90 + 30 > 110, so left stays while top may still move.
TBox MoveBox(const TBox& box, int x, int y, int lastX, int lastY, const TBounds& b) {
  TBox out = box;
  const int top = box.top + y - lastY;
  if (top >= b.py && top + box.height <= b.py + b.height) out.top = top;
  const int left = box.left + x - lastX;
  if (left >= b.px && left + box.width <= b.px + b.width) out.left = left;
  return out;
}

int RoundedDistance(int x0, int y0, int x1, int y1) {
  // Computed in double, so the squares cannot overflow int. Example: (0,0) to (3,4) gives 5.
  const double dx = double(x1) - x0, dy = double(y1) - y0;
  return int(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// ---- rectangle ---------------------------------------------------------------

const char* ZoneName(TZone zone) {
  switch (zone) {
    case TZone::NW: return "NW";
    case TZone::N: return "N";
    case TZone::NE: return "NE";
    case TZone::E: return "E";
    case TZone::SE: return "SE";
    case TZone::S: return "S";
    case TZone::SW: return "SW";
    case TZone::W: return "W";
    case TZone::NONE: return "NONE";
  }
  return "NONE";
}

// Corners are tested before sides, and the first match wins. Example with w 100 and h 50: (95,45)
// is SE, (2,30) is W and (8,30) is NONE.
TZone RectZone(int x, int y, int w, int h) {
  if (x <= 4 && y <= 4) return TZone::NW;
  if (x >= w - 10 && y >= h - 10) return TZone::SE;
  if (x <= 10 && y >= h - 10) return TZone::SW;
  if (x >= w - 10 && y <= 10) return TZone::NE;
  if (y <= 4) return TZone::N;
  if (y >= h - 10) return TZone::S;
  if (x <= 4) return TZone::W;
  if (x >= w - 10) return TZone::E;
  return TZone::NONE;
}

// x and y are relative to the box. Example: left 50, width 40, zone W and x 5 give left 55 and
// width 35; zone E and x 30 give width 30.
TResize ResizeRect(const TBox& box, TZone zone, int x, int y, const TBounds& b) {
  TBox r = box;
  const bool west = zone == TZone::NW || zone == TZone::W || zone == TZone::SW;
  const bool east = zone == TZone::NE || zone == TZone::E || zone == TZone::SE;
  const bool north = zone == TZone::NW || zone == TZone::N || zone == TZone::NE;
  const bool south = zone == TZone::SW || zone == TZone::S || zone == TZone::SE;
  if (west && r.width - x >= 10 && r.left + x >= b.px) {
    r.left += x;
    r.width -= x;
  }
  if (east && x >= 10 && r.left + x <= b.px + b.width) r.width = x;
  if (north && r.height - y >= 10 && r.top + y >= b.py) {
    r.top += y;
    r.height -= y;
  }
  if (south && y >= 10 && r.top + y <= b.py + b.height) r.height = y;
  // A box lying wholly left of, or above, zero is put at 1.
  if (r.left < 0 && -r.left >= r.width) r.left = 1;
  bool moves = false;
  if (r.top < 0) {
    if (-r.top >= r.height) r.top = 1;
  } else {
    // Only a press on the inside, with top not negative, ends in a move.
    moves = zone == TZone::NONE;
  }
  return {r, moves};
}

void TRectShape::StartDrawing(int x, int y) {
  x1 = x;
  y1 = y;
  // The drawing starts one pixel wide and high.
  x2 = x + 1;
  y2 = y + 1;
  lastX = x;
  lastY = y;
  drawing = true;
}

void TRectShape::DrawTo(int x, int y, int boundWidth, int boundHeight) {
  // Only the upper bound is checked. Example: a height of 40, a bound of 50 and a travel of +15
  // would give 55, so y2 stays.
  if ((y2 - y1) + (y - lastY) <= boundHeight) y2 += y - lastY;
  if ((x2 - x1) + (x - lastX) <= boundWidth) x2 += x - lastX;
  lastX = x;
  lastY = y;
}

// Example: x1 30, x2 10 and region left 5 give left 15 and width 21, then x1 0 and x2 20.
TBox TRectShape::Fit(const TBox& region) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  TBox box{region.left + x1, region.top + y1, x2 - x1 + 1, y2 - y1 + 1};
  x2 -= x1;
  y2 -= y1;
  x1 = y1 = 0;
  return box;
}

std::string RectCoords(const TBox& b) {
  // Right and bottom are inclusive: left + width - 1.
  return std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.left + b.width - 1) +
         ", " + std::to_string(b.top + b.height - 1);
}

// ---- circle -------------------------------------------------------------------

void TCircleShape::GrowTo(int x, int y, int w, int h) {
  // Example with w 100: a centre at x 50 and the pointer 60 away give a left edge of -10, so r
  // stays.
  const int kept = r;
  r = RoundedDistance(cx, cy, x, y);
  const TEdges e = ShapeRect();
  if (e.left < 0 || e.top < 0 || e.right > w || e.bottom > h) r = kept;
}

TBox TCircleShape::Fit(int px, int py) {
  // The edges are taken before the centre moves, so the box follows the old centre.
  const TEdges e = ShapeRect();
  cx = r;
  cy = r;
  return {px + e.left, py + e.top, e.right - e.left + 1, e.bottom - e.top + 1};
}

TBox TCircleShape::Span(const TBox& box, const TBounds& b) {
  // Expects the centre at (r, r), as Fit leaves it.
  cx = box.left - b.px + r;
  cy = box.top - b.py + r;
  return {b.px, b.py, b.width, b.height};
}

bool TCircleShape::Inside(int x, int y) const {
  // long long keeps the squares from overflowing.
  const long long dx = x - cx, dy = y - cy;
  return r > 0 && dx * dx + dy * dy <= (long long)r * r;
}

bool TCircleShape::OnRim(int x, int y) const {
  // Example: r 20 accepts a distance of 18 or 19.
  const int d = RoundedDistance(cx, cy, x, y);
  return r - 3 < d && d < r;
}

std::string CircleCoords(const TBox& box, const TCircleShape& s) {
  return std::to_string(box.left + s.cx) + ", " + std::to_string(box.top + s.cy) + ", " + std::to_string(s.r);
}

// ---- polygon -------------------------------------------------------------------

bool TPolyShape::Add(int x, int y) {
  if (count >= kMaxPoints) return false;
  points[count] = {x, y};
  ++count;
  return true;
}

TBox TPolyShape::Fit(const TBox& region, int px, int py) {
  // Minimums start at the region size and maximums at 0, and the closing copy, slot count, is
  // included.
  int minX = region.width, minY = region.height, maxX = 0, maxY = 0;
  for (int i = 0; i <= count; ++i) {
    minX = std::min(minX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxX = std::max(maxX, points[i].x);
    maxY = std::max(maxY, points[i].y);
  }
  for (int i = 0; i <= count; ++i) {
    points[i].x -= minX;
    points[i].y -= minY;
  }
  return {px + minX, py + minY, maxX - minX + 1, maxY - minY + 1};
}

TBox TPolyShape::Span(const TBox& box, const TBounds& b) {
  for (int i = 0; i <= count; ++i) {
    points[i].x += box.left - b.px;
    points[i].y += box.top - b.py;
  }
  return {b.px, b.py, b.width, b.height};
}

bool TPolyShape::Inside(int x, int y) const {
  // Even-odd crossing test at the pixel's centre.
  const double tx = x + 0.5, ty = y + 0.5;
  bool in = false;
  // j trails i and starts at the last point, so the edge from it back to point 0 is tested without
  // the closing copy.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
    if ((yi > ty) != (yj > ty) && tx < (xj - xi) * (ty - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

int TPolyShape::VertexAt(int x, int y) const {
  // The lowest index wins when vertices lie close together.
  for (int i = 0; i < count; ++i)
    if (std::abs(x - points[i].x) < 4 && std::abs(y - points[i].y) < 4) return i;
  return -1;
}

void TPolyShape::DragVertex(int x, int y, const TBounds& b) {
  if (grabbed < 0 || grabbed >= count) return;
  if (y >= b.py && y <= b.height) points[grabbed].y = y;
  if (x >= b.px && x <= b.width) points[grabbed].x = x;
  // Refreshes the closing copy in case point 0 was dragged.
  Close();
}

std::string PolyCoords(const TBox& box, const TPolyShape& s) {
  // Writes points 0 to count-1 without the closing copy; point 0 is written even when count is 0.
  std::string out = std::to_string(s.points[0].x + box.left) + ", " + std::to_string(s.points[0].y + box.top);
  for (int i = 1; i < s.count; ++i)
    out += ", " + std::to_string(s.points[i].x + box.left) + ", " + std::to_string(s.points[i].y + box.top);
  return out;
}

}  // namespace imagemap

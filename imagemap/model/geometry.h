#pragma once
// The geometry of the image map's hot spots, as plain code: where a region
// lies, how it is drawn out, fitted, moved and reshaped, its hit tests and its
// COORDS text. The region widgets (canvas/) keep one of these shapes each and
// apply the boxes they answer.
//
// A region's own coordinates are relative to its top-left corner. Boxes are
// in the coordinates of the widget that holds the picture and the regions.
#include <array>
#include <string>

namespace imagemap {

struct TPoint {
  int x = 0, y = 0;
  bool operator==(const TPoint&) const = default;
};

// Left, top, width and height of a region.
struct TBox {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TBox&) const = default;
};

// The picture as a region sees it: its origin (the answer to "MOVE") and the
// bound size taken when drawing started.
struct TBounds {
  int px = 0, py = 0, width = 0, height = 0;
};

// The move of a finished region by the pointer's travel since the press:
// each axis moves only while the box stays on the picture.
TBox MoveBox(const TBox& box, int x, int y, int lastX, int lastY, const TBounds& bounds);

// The rounded distance between two points (halves to even).
int RoundedDistance(int x0, int y0, int x1, int y1);

// ---- rectangle ---------------------------------------------------------------

enum class TZone { NW, N, NE, E, SE, S, SW, W, NONE };
const char* ZoneName(TZone zone);
// The resize zone of a pointer over a rectangle of w by h: 4 pixels at the
// top-left corner and the top and left sides, 10 elsewhere.
TZone RectZone(int x, int y, int w, int h);

struct TResize {
  TBox box;
  bool moves = false;  // the step ends in a move (zone "NONE", top not negative)
};
// One resize step of a pressed rectangle with the pointer at (x, y) in its
// own coordinates; no side becomes shorter than 10.
TResize ResizeRect(const TBox& box, TZone zone, int x, int y, const TBounds& bounds);

struct TRectShape {
  bool drawing = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int lastX = 0, lastY = 0;

  void StartDrawing(int x, int y);
  // Grows the drawn corner by the pointer's travel while the extent stays
  // within the bound size (the extent may become negative).
  void DrawTo(int x, int y, int boundWidth, int boundHeight);
  // Orders the corners and answers the box of the drawn rectangle; the
  // corners become relative to that box.
  TBox Fit(const TBox& region);
};

std::string RectCoords(const TBox& box);

// ---- circle -------------------------------------------------------------------

struct TEdges {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TEdges&) const = default;
};

struct TCircleShape {
  bool drawing = false;
  bool rimGrab = false;
  int r = 0, cx = 0, cy = 0;

  TEdges ShapeRect() const { return {cx - r, cy - r, cx + r, cy + r}; }
  // The radius follows the pointer while the shape stays within w by h.
  void GrowTo(int x, int y, int w, int h);
  // The fitted box, a square of 2r + 1; the centre becomes (r, r).
  TBox Fit(int px, int py);
  // The region spread over the picture again: the centre in picture terms.
  TBox Span(const TBox& box, const TBounds& bounds);
  bool Inside(int x, int y) const;
  // A pointer on the rim: r - 3 < d < r.
  bool OnRim(int x, int y) const;
};

std::string CircleCoords(const TBox& box, const TCircleShape& shape);

// ---- polygon -------------------------------------------------------------------

struct TPolyShape {
  static constexpr int kMaxPoints = 98;
  static constexpr int kSlots = 101;

  std::array<TPoint, kSlots> points{};
  int count = 0;
  bool vertexGrab = false;
  int grabbed = 0;

  // False, adding nothing, when 98 points are placed.
  bool Add(int x, int y);
  // The slot after the last point takes a copy of point 0.
  void Close() { points[count] = points[0]; }
  // The fitted box over points 0 .. count; the points become relative to it.
  TBox Fit(const TBox& region, int px, int py);
  TBox Span(const TBox& box, const TBounds& bounds);
  // Alternate (even-odd) fill over points 0 .. count-1.
  bool Inside(int x, int y) const;
  // The first vertex within 3 pixels each way of the pointer, or -1.
  int VertexAt(int x, int y) const;
  // Moves the grabbed vertex to the pointer, each axis while it stays on the picture.
  void DragVertex(int x, int y, const TBounds& bounds);
};

std::string PolyCoords(const TBox& box, const TPolyShape& shape);

}  // namespace imagemap

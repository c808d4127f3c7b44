// The hot spots' geometry as plain code: drawing, fitting, zones, resizing,
// moving, hit tests and COORDS.
#include <gtest/gtest.h>

#include "imagemap/model/geometry.h"

namespace imagemap {
namespace {

const TBounds kPicture{0, 0, 200, 100};

TEST(RectGeometry, DrawnUpAndLeftIsNormalised) {
  TRectShape s;
  s.StartDrawing(50, 40);
  s.DrawTo(30, 35, 200, 100);
  s.DrawTo(20, 30, 200, 100);
  // x2 = 51 - 30 = 21, y2 = 41 - 10 = 31: the corners are ordered on fitting.
  const TBox box = s.Fit({0, 0, 200, 100});
  EXPECT_EQ(box, (TBox{21, 31, 30, 10}));
  EXPECT_EQ(s.x1, 0);
  EXPECT_EQ(s.y1, 0);
  EXPECT_EQ(s.x2, 29);
  EXPECT_EQ(s.y2, 9);
}

TEST(RectGeometry, DrawingBoundsOnlyTheExtent) {
  TRectShape s;
  s.StartDrawing(190, 10);
  s.DrawTo(400, 10, 200, 100);  // an extent of 211 is refused
  EXPECT_EQ(s.x2, 191);
  s.DrawTo(380, 10, 200, 100);  // the travel back is taken: the extent goes negative
  EXPECT_EQ(s.x2, 171);
}

TEST(RectGeometry, Zones) {
  struct Case { int x, y; TZone zone; };
  // A rectangle of 100 by 60.
  const Case cases[] = {
      {0, 0, TZone::NW},   {4, 4, TZone::NW},    {5, 4, TZone::N},    {4, 5, TZone::W},
      {90, 50, TZone::SE}, {99, 59, TZone::SE},  {89, 50, TZone::S},  {10, 50, TZone::SW},
      {11, 50, TZone::S},  {90, 10, TZone::NE},  {90, 11, TZone::E},  {50, 4, TZone::N},
      {50, 5, TZone::NONE}, {4, 30, TZone::W},   {5, 30, TZone::NONE}, {89, 30, TZone::NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZoneName(RectZone(c.x, c.y, 100, 60)), std::string(ZoneName(c.zone))) << c.x << "," << c.y;
}

TEST(RectGeometry, ResizeByEachZoneKeepsTenPixels) {
  const TBox box{50, 20, 40, 30};
  struct Case { TZone zone; int x, y; TBox expected; };
  const Case cases[] = {
      {TZone::W, 10, 15, {60, 20, 30, 30}},   {TZone::W, 31, 15, {50, 20, 40, 30}},   // 40 - 31 < 10
      {TZone::E, 25, 15, {50, 20, 25, 30}},   {TZone::E, 9, 15, {50, 20, 40, 30}},
      {TZone::N, 20, 5, {50, 25, 40, 25}},    {TZone::N, 20, 21, {50, 20, 40, 30}},   // 30 - 21 < 10
      {TZone::S, 20, 10, {50, 20, 40, 10}},   {TZone::S, 20, 9, {50, 20, 40, 30}},
      {TZone::NW, 5, 5, {55, 25, 35, 25}},    {TZone::SE, 30, 25, {50, 20, 30, 25}},
      {TZone::NE, 30, 5, {50, 25, 30, 25}},   {TZone::SW, 5, 25, {55, 20, 35, 25}},
      {TZone::E, 160, 15, {50, 20, 40, 30}},  // past the picture's right edge
      {TZone::W, -60, 15, {50, 20, 40, 30}},  // past its left edge
  };
  for (const Case& c : cases) {
    const TResize r = ResizeRect(box, c.zone, c.x, c.y, kPicture);
    EXPECT_EQ(r.box, c.expected) << ZoneName(c.zone) << " " << c.x << "," << c.y;
    EXPECT_FALSE(r.moves);
    EXPECT_GE(r.box.width, 10);
    EXPECT_GE(r.box.height, 10);
  }
  EXPECT_TRUE(ResizeRect(box, TZone::NONE, 20, 15, kPicture).moves);
}

TEST(MoveGeometry, MovesStayInsideThePicture) {
  const TBox box{10, 10, 40, 30};
  // grab at (5, 5), pointer at (x, y)
  EXPECT_EQ(MoveBox(box, 25, 15, 5, 5, kPicture), (TBox{30, 20, 40, 30}));
  EXPECT_EQ(MoveBox(box, -20, 5, 5, 5, kPicture), (TBox{10, 10, 40, 30}));   // left of the picture
  EXPECT_EQ(MoveBox(box, 200, 65, 5, 5, kPicture), (TBox{10, 70, 40, 30}));  // too far right; bottom edge exactly
  EXPECT_EQ(MoveBox(box, 155, 66, 5, 5, kPicture), (TBox{160, 10, 40, 30})); // right edge exactly; too low
}

TEST(CircleGeometry, StopsGrowingAtThePictureEdgeAndFitsAsASquare) {
  TCircleShape c;
  c.cx = 30;
  c.cy = 50;
  c.GrowTo(50, 50, 200, 100);
  EXPECT_EQ(c.r, 20);
  c.GrowTo(61, 50, 200, 100);  // 31 would leave the picture at the left
  EXPECT_EQ(c.r, 20);
  c.GrowTo(30, 80, 200, 100);
  EXPECT_EQ(c.r, 30);           // touches the left edge exactly
  c.GrowTo(44, 63, 200, 100);   // 19.1 rounds to 19
  EXPECT_EQ(c.r, 19);
  const TBox box = c.Fit(0, 0);
  EXPECT_EQ(box, (TBox{11, 31, 39, 39}));
  EXPECT_EQ(c.cx, 19);
  EXPECT_EQ(c.cy, 19);
  // Spread over the picture and fitted again: the same place.
  const TBox spanned = c.Span(box, kPicture);
  EXPECT_EQ(spanned, (TBox{0, 0, 200, 100}));
  EXPECT_EQ(c.cx, 30);
  EXPECT_EQ(c.cy, 50);
  EXPECT_EQ(c.Fit(0, 0), box);
}

TEST(CircleGeometry, InsideAndRim) {
  TCircleShape c;
  c.r = 10;
  c.cx = c.cy = 10;
  EXPECT_TRUE(c.Inside(10, 10));
  EXPECT_TRUE(c.Inside(10, 1));
  EXPECT_FALSE(c.Inside(1, 1));   // in the box, outside the circle
  EXPECT_TRUE(c.OnRim(18, 10));   // d = 8
  EXPECT_TRUE(c.OnRim(19, 10));
  EXPECT_FALSE(c.OnRim(17, 10));  // d = 7 = r - 3
  EXPECT_FALSE(c.OnRim(20, 10));  // d = r
}

TEST(PolyGeometry, NinetyNinthPointIsRefused) {
  TPolyShape p;
  for (int i = 0; i < TPolyShape::kMaxPoints; ++i) ASSERT_TRUE(p.Add(i + 1, i % 7));
  EXPECT_FALSE(p.Add(500, 500));
  EXPECT_EQ(p.count, 98);
  p.Close();
  EXPECT_EQ(p.points[98], p.points[0]);
  EXPECT_EQ(p.points[98], (TPoint{1, 0}));
  EXPECT_EQ(p.points[99], (TPoint{0, 0}));  // the slots start at zero
}

TEST(PolyGeometry, FitSpanAndVertexDrag) {
  TPolyShape p;
  p.Add(20, 10);
  p.Add(60, 30);
  p.Add(30, 50);
  p.Close();
  const TBox box = p.Fit({0, 0, 200, 100}, 0, 0);
  EXPECT_EQ(box, (TBox{20, 10, 41, 41}));
  EXPECT_EQ(p.points[0], (TPoint{0, 0}));
  EXPECT_EQ(p.points[3], (TPoint{0, 0}));
  EXPECT_EQ(p.VertexAt(43, 22), 1);   // (40, 20) within 3 each way
  EXPECT_EQ(p.VertexAt(44, 20), -1);
  EXPECT_TRUE(p.Inside(15, 20));
  EXPECT_FALSE(p.Inside(35, 5));      // in the box, outside the triangle
  EXPECT_EQ(p.Span(box, kPicture), (TBox{0, 0, 200, 100}));
  EXPECT_EQ(p.points[1], (TPoint{60, 30}));
  p.grabbed = 0;
  p.DragVertex(210, 5, kPicture);     // x off the picture: only y follows
  EXPECT_EQ(p.points[0], (TPoint{20, 5}));
  EXPECT_EQ(p.points[3], p.points[0]);
}

TEST(Coords, OfEachShape) {
  EXPECT_EQ(RectCoords({10, 20, 30, 40}), "10, 20, 39, 59");
  TCircleShape c;
  c.r = 10;
  c.cx = c.cy = 10;
  EXPECT_EQ(CircleCoords({5, 5, 21, 21}, c), "15, 15, 10");
  TPolyShape p;
  p.Add(0, 0);
  p.Add(10, 0);
  p.Add(0, 8);
  p.Close();
  // Point 0 is not repeated at the end.
  EXPECT_EQ(PolyCoords({3, 4, 11, 9}, p), "3, 4, 13, 4, 3, 12");
}

}  // namespace
}  // namespace imagemap

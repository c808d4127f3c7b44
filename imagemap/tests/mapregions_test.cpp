// The map as the editor holds it, to and from the project file: places
// relative to the picture, the circles' and polygons' shapes, no window.
#include <gtest/gtest.h>

#include "imagemap/model/mapregions.h"

namespace imagemap {
namespace {

// Only the box, link and target are set; the circle and polygon fields are left for the caller to
// fill.
TRegionState State(TBox box, std::string url, std::string target) {
  TRegionState r;
  r.box = box;
  r.url = std::move(url);
  r.target = std::move(target);
  return r;
}

// A rectangle, a circle and a triangle on a picture whose corner is at (5, 7).
TMapState ThreeShapes() {
  TMapState map;
  map.picture = "/pics/map.gif";
  map.defaultURL = "home.htm";
  map.defaultTarget = "_top";
  // The box is left, top, width, height in the editor's coordinates; less the origin (5, 7), this
  // one lands at (10, 20) in the project, with its size unchanged.
  map.rects = {State({15, 27, 30, 40}, "a.htm", "")};
  // A 21 by 21 box around a radius of 10 centred at (10, 10) in the box; less the origin, the box
  // starts at (5, 5).
  TRegionState circle = State({10, 12, 21, 21}, "c.htm", "_self");
  circle.circle.r = 10;
  circle.circle.cx = 10;
  circle.circle.cy = 10;
  map.circles = {circle};
  // 9 − 5 and 10 − 7 put this box at (4, 3) in the project; its points stay in the box's own
  // coordinates.
  TRegionState poly = State({9, 10, 11, 9}, "p.htm", "");
  poly.poly.Add(0, 0);
  poly.poly.Add(10, 0);
  poly.poly.Add(0, 8);
  poly.poly.Close();
  map.polys = {poly};
  return map;
}

TEST(MapRegions, TheProjectPlacesRegionsRelativeToThePicture) {
  const TMapProject p = ProjectOfMap(ThreeShapes(), {5, 7});
  EXPECT_EQ(p.picture, "/pics/map.gif");
  EXPECT_EQ(p.defaultURL, "home.htm");
  EXPECT_EQ(p.defaultTarget, "_top");

  ASSERT_EQ(p.rects.size(), 1u);
  const TRegionRecord& rect = p.rects[0];
  EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.width, rect.height}), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(rect.url, "a.htm");

  ASSERT_EQ(p.circles.size(), 1u);
  const TRegionRecord& circle = p.circles[0];
  EXPECT_EQ((std::vector<int>{circle.left, circle.top, circle.radius, circle.cx, circle.cy}),
            (std::vector<int>{5, 5, 10, 10, 10}));
  EXPECT_EQ(circle.target, "_self");

  // The three points and the closing copy of the first, in the region's own coordinates.
  ASSERT_EQ(p.polys.size(), 1u);
  EXPECT_EQ(p.polys[0].points, (std::vector<TPoint>{{0, 0}, {10, 0}, {0, 8}, {0, 0}}));
  EXPECT_EQ((std::vector<int>{p.polys[0].left, p.polys[0].top}), (std::vector<int>{4, 3}));
}

TEST(MapRegions, AProjectReadBackGivesTheSameRegionsWhereverThePictureLies) {
  const TMapState map = ThreeShapes();
  const TMapProject project = ProjectOfMap(map, {5, 7});
  // A negative origin is among them: reading adds back the origin that writing took away, so
  // writing again with the same origin must give an identical project.
  for (const TPoint origin : {TPoint{5, 7}, TPoint{0, 0}, TPoint{-40, 120}}) {
    const TMapState back = MapOfProject(project, origin);
    EXPECT_EQ(ProjectOfMap(back, origin), project) << origin.x << "," << origin.y;
    ASSERT_EQ(back.rects.size(), 1u);
    EXPECT_EQ(back.rects[0].box, (TBox{origin.x + 10, origin.y + 20, 30, 40}));
  }
  const TMapState back = MapOfProject(project, {5, 7});
  ASSERT_EQ(back.circles.size(), 1u);
  EXPECT_EQ(back.circles[0].box, map.circles[0].box);
  EXPECT_EQ(back.circles[0].circle.ShapeRect(), map.circles[0].circle.ShapeRect());
  ASSERT_EQ(back.polys.size(), 1u);
  EXPECT_EQ(back.polys[0].box, map.polys[0].box);
  // The project held four points, but the closing copy is not counted once read back.
  EXPECT_EQ(back.polys[0].poly.count, 3);
  EXPECT_EQ(back.polys[0].poly.points, map.polys[0].poly.points);
  EXPECT_EQ(back.polys[0].url, "p.htm");
}

TEST(MapRegions, APolygonTakesItsCountFromThePointsAndKeepsToItsSlots) {
  struct Case {
    const char* name;
    size_t points;
    int count;
  };
  // For n points in the record the count read is n − 1 here: one point gives 0, kMaxPoints + 1
  // gives kMaxPoints, and kSlots + 5 gives kSlots − 1, so the count stays inside the slots.
  const Case cases[] = {
      {"a lone closing point", 1, 0},
      {"the largest the file holds", TPolyShape::kMaxPoints + 1, TPolyShape::kMaxPoints},
      {"more points than slots", TPolyShape::kSlots + 5, TPolyShape::kSlots - 1},
  };
  for (const Case& c : cases) {
    TMapProject project;
    TRegionRecord poly;
    // Point i lies at (i, 2i), so a slot's content tells which record point filled it.
    for (size_t i = 0; i < c.points; ++i) poly.points.push_back({int(i), int(2 * i)});
    project.polys = {poly};
    const TMapState map = MapOfProject(project, {});
    ASSERT_EQ(map.polys.size(), 1u) << c.name;
    EXPECT_EQ(map.polys[0].poly.count, c.count) << c.name;
    // The slot at the count holds the record's point of that same index.
    EXPECT_EQ(map.polys[0].poly.points[size_t(c.count)], (TPoint{c.count, 2 * c.count})) << c.name;
  }
}

}  // namespace
}  // namespace imagemap

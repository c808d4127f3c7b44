/*
 * Converts the editor's map to the project records and back by shifting each box by the picture's
 * origin. Circle shapes are copied unchanged, and polygons travel as their point lists, closing
 * copy included.
 */
#include "imagemap/model/mapregions.h"

#include <algorithm>

namespace imagemap {
namespace {

TRegionRecord RecordOf(const TRegionState& r, TPoint origin) {
  TRegionRecord rec;
  // The file stores picture-relative positions; the size is kept as is.
  rec.top = r.box.top - origin.y;
  rec.left = r.box.left - origin.x;
  rec.height = r.box.height;
  rec.width = r.box.width;
  rec.url = r.url;
  rec.target = r.target;
  return rec;
}

TRegionState StateOf(const TRegionRecord& rec, TPoint origin) {
  TRegionState r;
  r.box = {origin.x + rec.left, origin.y + rec.top, rec.width, rec.height};
  r.url = rec.url;
  r.target = rec.target;
  return r;
}

}  // namespace

TMapProject ProjectOfMap(const TMapState& map, TPoint origin) {
  TMapProject p;
  p.picture = map.picture;
  p.defaultURL = map.defaultURL;
  p.defaultTarget = map.defaultTarget;
  for (const TRegionState& r : map.rects) p.rects.push_back(RecordOf(r, origin));
  for (const TRegionState& r : map.circles) {
    TRegionRecord rec = RecordOf(r, origin);
    rec.radius = r.circle.r;
    rec.cx = r.circle.cx;
    rec.cy = r.circle.cy;
    p.circles.push_back(rec);
  }
  for (const TRegionState& r : map.polys) {
    TRegionRecord rec = RecordOf(r, origin);
    // count + 1 points, so the file holds the closing copy.
    for (int i = 0; i <= r.poly.count; ++i) rec.points.push_back(r.poly.points[size_t(i)]);
    p.polys.push_back(rec);
  }
  return p;
}

TMapState MapOfProject(const TMapProject& project, TPoint origin) {
  TMapState map;
  map.picture = project.picture;
  map.defaultURL = project.defaultURL;
  map.defaultTarget = project.defaultTarget;
  for (const TRegionRecord& rec : project.rects) map.rects.push_back(StateOf(rec, origin));
  for (const TRegionRecord& rec : project.circles) {
    TRegionState r = StateOf(rec, origin);
    r.circle.r = rec.radius;
    r.circle.cx = rec.cx;
    r.circle.cy = rec.cy;
    map.circles.push_back(r);
  }
  for (const TRegionRecord& rec : project.polys) {
    TRegionState r = StateOf(rec, origin);
    // The list is cut at the 101 slots, and the count is one less. An empty list gives a count of
    // -1.
    const size_t n = std::min(rec.points.size(), r.poly.points.size());
    r.poly.count = int(n) - 1;
    for (size_t i = 0; i < n; ++i) r.poly.points[i] = rec.points[i];
    map.polys.push_back(r);
  }
  return map;
}

}  // namespace imagemap

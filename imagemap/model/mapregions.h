#pragma once
// The map as the editor holds it, and its mapping to and from the project
// file: the editor places regions in the coordinates of the widget that holds
// the picture; the file places them relative to the picture's top-left corner.
#include <string>
#include <vector>

#include "imagemap/model/geometry.h"
#include "imagemap/model/project.h"

namespace imagemap {

// One region: its box, its link, and the shape of a circle or a polygon.
struct TRegionState {
  TBox box;
  std::string url, target;
  TCircleShape circle;  // circles: r, cx and cy
  TPolyShape poly;      // polygons: count points and the closing copy
};

struct TMapState {
  std::string picture, defaultURL, defaultTarget;
  std::vector<TRegionState> rects, circles, polys;
};

// The project of a map whose picture's top-left corner lies at origin.
TMapProject ProjectOfMap(const TMapState& map, TPoint origin);

// The map of a project read back, its picture's top-left corner at origin.
// A polygon's count is one less than its points (the last is the closing
// copy); points beyond the shape's slots are left out.
TMapState MapOfProject(const TMapProject& project, TPoint origin);

}  // namespace imagemap

#pragma once
// The map project file (".im"): the picture's path, the default link and
// every region's place, size, link and shape, one value a line. The writer
// ends lines with CR LF; the reader takes LF as well.
#include <string>
#include <vector>

#include "imagemap/model/geometry.h"

namespace imagemap {

struct TRegionRecord {
  int top = 0, left = 0, height = 0, width = 0;  // relative to the picture
  std::string url, target;
  int radius = 0, cx = 0, cy = 0;  // circles
  // Polygons: the point count n and n + 1 points, the last the closing copy
  // of point 0, in the region's own coordinates.
  std::vector<TPoint> points;
  bool operator==(const TRegionRecord&) const = default;
};

struct TMapProject {
  std::string picture, defaultURL, defaultTarget;
  std::vector<TRegionRecord> rects, circles, polys;
  bool operator==(const TMapProject&) const = default;
};

std::string WriteMapProject(const TMapProject& project);

struct TProjectRead {
  TMapProject project;  // what was read up to the first fault: whole regions only
  bool hasPicture = false;  // line 1 was there and names a file
  std::string error;    // empty when the whole file was read
};

// Checks every value it reads: a picture line that is empty or not text
// (control characters, bytes that are not UTF-8), a count or size below 0, a polygon point
// count above 98, a line that is no number where a number belongs and a file
// that ends early stop the reading with an error naming the file and line.
TProjectRead ReadMapProject(const std::string& text, const std::string& fileName);

}  // namespace imagemap

// The ".im" project file: exact texts, a round trip and hostile files.
#include <gtest/gtest.h>

#include "imagemap/model/project.h"

namespace imagemap {
namespace {

// Takes top before left and height before width, the order they have in the file, unlike TBox's
// left, top, width, height.
TRegionRecord Region(int top, int left, int height, int width, std::string url, std::string target) {
  TRegionRecord r;
  r.top = top;
  r.left = left;
  r.height = height;
  r.width = width;
  r.url = std::move(url);
  r.target = std::move(target);
  return r;
}

TMapProject AllShapes() {
  TMapProject p;
  p.picture = "/pics/map.gif";
  p.defaultURL = "home.htm";
  p.defaultTarget = "_top";
  // The second rectangle has no link but does have a target, so both empty and filled lines
  // round-trip.
  p.rects = {Region(20, 10, 40, 30, "a.htm", ""), Region(0, 0, 10, 10, "", "_blank")};
  TRegionRecord circle = Region(5, 5, 21, 21, "c.htm", "_self");
  circle.radius = 10;
  circle.cx = 10;
  circle.cy = 10;
  p.circles = {circle};
  TRegionRecord poly = Region(3, 4, 9, 11, "p.htm", "");
  poly.points = {{0, 0}, {10, 0}, {0, 8}, {0, 0}};
  p.polys = {poly};
  return p;
}

TEST(ProjectFile, ExactTexts) {
  TMapProject empty;
  empty.picture = "/pics/map.gif";
  // The picture line, the empty default link and target lines, then the rectangle, circle and
  // polygon counts.
  EXPECT_EQ(WriteMapProject(empty), "/pics/map.gif\r\n\r\n\r\n0\r\n0\r\n0\r\n");

  TMapProject triangle = empty;
  TRegionRecord poly = Region(3, 4, 9, 11, "", "");
  poly.points = {{0, 0}, {10, 0}, {0, 8}, {0, 0}};
  triangle.polys = {poly};
  // The polygon's count line says 3, yet four points follow as x and y lines, the last repeating
  // the first.
  EXPECT_EQ(WriteMapProject(triangle),
            "/pics/map.gif\r\n\r\n\r\n0\r\n0\r\n1\r\n"
            "3\r\n4\r\n9\r\n11\r\n\r\n\r\n"  // place, size, empty URL and target
            "3\r\n0\r\n0\r\n10\r\n0\r\n0\r\n8\r\n0\r\n0\r\n");
}

TEST(ProjectFile, RoundTripWithAllThreeShapes) {
  const TMapProject p = AllShapes();
  const std::string text = WriteMapProject(p);
  // The name passed in appears in any error message, as the hostile cases show.
  const TProjectRead read = ReadMapProject(text, "map.im");
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.project, p);
  // Lines ended by LF alone read the same.
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  EXPECT_EQ(ReadMapProject(lf, "map.im").project, p);
}

TEST(ProjectFile, HostileFilesStopWithTheLineAndKeepWholeRegions) {
  const std::string head = "/pics/map.gif\n\n\n";
  // A rectangle's six lines: top, left, height, width, link and target.
  const std::string rect = "1\n2\n3\n4\nu\nt\n";
  struct Case {
    const char* name;
    std::string text;
    int line;
    size_t rects, circles, polys;
  };
  const Case cases[] = {
      {"empty file", "", 1, 0, 0, 0},
      {"a JPEG", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\n\x01\x02", 16), 1, 0, 0, 0},
      {"a PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 1, 0, 0, 0},
      {"empty picture line", "\n\n\n0\n0\n0\n", 1, 0, 0, 0},
      {"control character in the picture line", "/pics/a\x01.gif\n\n\n0\n0\n0\n", 1, 0, 0, 0},
      {"ends after the default link", head, 4, 0, 0, 0},
      {"count no number", head + "two\n", 4, 0, 0, 0},
      {"negative count", head + "-1\n", 4, 0, 0, 0},
      {"negative size", head + "2\n" + rect + "1\n2\n-3\n4\nu\nt\n", 13, 1, 0, 0},
      {"ends inside a rectangle", head + "2\n" + rect + "1\n2\n", 13, 1, 0, 0},
      {"no number as a position", head + "1\n1.5\n", 5, 0, 0, 0},
      {"negative radius", head + "0\n1\n" + rect + "-2\n0\n0\n", 12, 0, 0, 0},
      {"99 polygon points", head + "1\n" + rect + "0\n1\n" + rect + "99\n", 19, 1, 0, 0},
      {"negative polygon points", head + "0\n0\n1\n" + rect + "-1\n", 13, 0, 0, 0},
      {"polygon ends early", head + "0\n0\n1\n" + rect + "2\n0\n0\n5\n5\n", 18, 0, 0, 0},
      {"number too large", head + "4294967296\n", 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TProjectRead read = ReadMapProject(c.text, "/maps/bad.im");
    EXPECT_EQ(read.error, "The file /maps/bad.im is not a valid map file (line " + std::to_string(c.line) + ").")
        << c.name;
    EXPECT_EQ(read.project.rects.size(), c.rects) << c.name;
    EXPECT_EQ(read.project.circles.size(), c.circles) << c.name;
    EXPECT_EQ(read.project.polys.size(), c.polys) << c.name;
  }
  // The largest polygon reads.
  std::string big = head + "0\n0\n1\n" + rect + "98\n";
  // 98 counted points plus the closing one make 99 x and y pairs, i = 0 through 98.
  for (int i = 0; i <= 98; ++i) big += "1\n2\n";
  const TProjectRead read = ReadMapProject(big, "big.im");
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.project.polys.size(), 1u);
  // A count of 98 is the largest that reads, and all 99 points are kept, the closing copy among
  // them.
  EXPECT_EQ(read.project.polys[0].points.size(), 99u);
}

}  // namespace
}  // namespace imagemap

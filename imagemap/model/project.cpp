/*
 * Writes and reads the project file as CRLF lines: the picture, the default URL and target, then a
 * count and records for rectangles, circles and polygons in that order. The Reader hands out lines
 * one by one and throws Stop with a line number at the end of the text or at a bad value.
 * ReadMapProject turns a Stop into an error message and keeps what was read up to that point.
 */
#include "imagemap/model/project.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "platform/errors.h"
#include "common/paths.h"

namespace imagemap {
namespace {

struct Writer {
  std::string out;
  void Line(const std::string& s) { out += s + "\r\n"; }
  void Number(int n) { Line(std::to_string(n)); }
  // The field order must match Reader::Region.
  void Region(const TRegionRecord& r) {
    Number(r.top);
    Number(r.left);
    Number(r.height);
    Number(r.width);
    Line(r.url);
    Line(r.target);
  }
};

// Stops the reading at a line: a fault or the file's end.
struct Stop {
  int line;
};

class Reader {
 public:
  // Splits on LF and drops a CR before it. Example: "a\r\nb" gives "a" and "b"; a final LF adds no
  // empty line.
  explicit Reader(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      const bool last = end == std::string::npos;
      if (last) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!last && !line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      start = end + 1;
    }
  }

  std::string Line() {
    // Past the end, the line reported is the missing one, one after the last line.
    if (next_ >= lines_.size()) throw Stop{int(next_) + 1};
    return lines_[next_++];
  }

  int Number(int low, int high) {
    const std::string text = Line();
    // next_ is now the 1-based number of the line just read.
    const int line = int(next_);
    int value = 0;
    try {
      value = vorrel::StrToInt(text);
    } catch (const vorrel::Exception&) {
      throw Stop{line};
    }
    if (value < low || value > high) throw Stop{line};
    return value;
  }
  // A line naming a file: text (UTF-8) without control characters. The
  // first line of a picture or other binary file is none, and is never shown.
  std::string Path() {
    std::string text = Line();
    // The UTF-8 round trip rejects text that is not valid UTF-8.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    if (text.empty() || control || QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8() != QByteArray::fromStdString(text))
      throw Stop{int(next_)};
    return text;
  }
  // Counts and sizes are non-negative; positions take any int.
  int Count() { return Number(0, kNoLimit); }
  int Any() { return Number(kNoLimitLow, kNoLimit); }

  TRegionRecord Region() {
    TRegionRecord r;
    r.top = Any();
    r.left = Any();
    r.height = Count();
    r.width = Count();
    r.url = Line();
    r.target = Line();
    return r;
  }

 private:
  static constexpr int kNoLimit = 2147483647;
  static constexpr int kNoLimitLow = -2147483647 - 1;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace

std::string WriteMapProject(const TMapProject& p) {
  Writer w;
  w.Line(p.picture);
  w.Line(p.defaultURL);
  w.Line(p.defaultTarget);
  w.Number(int(p.rects.size()));
  for (const TRegionRecord& r : p.rects) w.Region(r);
  w.Number(int(p.circles.size()));
  for (const TRegionRecord& r : p.circles) {
    w.Region(r);
    w.Number(r.radius);
    w.Number(r.cx);
    w.Number(r.cy);
  }
  w.Number(int(p.polys.size()));
  for (const TRegionRecord& r : p.polys) {
    w.Region(r);
    // The number written is points minus one, for the closing copy. An empty list writes 0 and one
    // point (0,0).
    const int n = r.points.empty() ? 0 : int(r.points.size()) - 1;
    w.Number(n);
    for (int i = 0; i <= n; ++i) {
      const TPoint pt = i < int(r.points.size()) ? r.points[size_t(i)] : TPoint{};
      w.Number(pt.x);
      w.Number(pt.y);
    }
  }
  return w.out;
}

TProjectRead ReadMapProject(const std::string& text, const std::string& fileName) {
  TProjectRead result;
  TMapProject& p = result.project;
  Reader in(text);
  try {
    p.picture = in.Path();
    // Set only once the picture line passes, so a later fault still leaves the picture and any
    // records read before it.
    result.hasPicture = true;
    p.defaultURL = in.Line();
    p.defaultTarget = in.Line();
    for (int n = in.Count(); n > 0; --n) p.rects.push_back(in.Region());
    for (int n = in.Count(); n > 0; --n) {
      TRegionRecord r = in.Region();
      r.radius = in.Count();
      r.cx = in.Any();
      r.cy = in.Any();
      p.circles.push_back(std::move(r));
    }
    for (int n = in.Count(); n > 0; --n) {
      TRegionRecord r = in.Region();
      // Up to 98, then that many points plus one, the closing copy.
      const int points = in.Number(0, TPolyShape::kMaxPoints);
      for (int i = 0; i <= points; ++i) {
        TPoint pt;
        pt.x = in.Any();
        pt.y = in.Any();
        r.points.push_back(pt);
      }
      p.polys.push_back(std::move(r));
    }
  } catch (const Stop& stop) {
    // The line number comes from the Stop.
    result.error = "The file " + fileName + " is not a valid map file (line " + std::to_string(stop.line) + ").";
  }
  return result;
}

}  // namespace imagemap

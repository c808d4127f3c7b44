/*
 * Integer arithmetic behind the editor's form. Digit parsing feeds the proportional fields and the
 * resize size, and PlaceText moves the text frame and the caption strip on a TextLayout value. The
 * remaining functions build size labels and save names.
 */
#include "buttonimage/model/editmath.h"

#include <algorithm>
#include <charconv>

namespace buttonimage {
namespace {

// A whole number of digits only (the fields filter other keys), or -1.
long long Digits(const std::string& text) {
  // Nine digits at most keep the value within int range for the later casts. Empty text, longer
  // text or any non-digit gives -1.
  if (text.empty() || text.size() > 9) return -1;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool FitsEditor(int width, int height) { return width <= kMaxEditWidth && height <= kMaxEditHeight; }

std::string ProportionalWidth(const std::string& heightText, int ratioHeight, int ratioWidth) {
  const long long h = Digits(heightText);
  if (h < 0 || ratioHeight <= 0) return {};
  // Integer division truncates, so height "50" with a ratio of 300 high and 400 wide gives "66".
  return std::to_string(h * ratioWidth / ratioHeight);
}

std::string ProportionalHeight(const std::string& widthText, int ratioHeight, int ratioWidth) {
  const long long w = Digits(widthText);
  if (w < 0 || ratioWidth <= 0) return {};
  return std::to_string(w * ratioHeight / ratioWidth);
}

ResizeTarget ParseResize(const std::string& heightText, const std::string& widthText) {
  const long long h = Digits(heightText), w = Digits(widthText);
  // Zero, empty or non-digit text throws. Larger values are clamped, so "1000" high and "50" wide
  // become 600 and 50.
  if (h < 1 || w < 1) throw std::invalid_argument(kBadResizeMessage);
  return {int(std::min<long long>(h, kMaxEditHeight)), int(std::min<long long>(w, kMaxEditWidth))};
}

TextLayout PlaceText(TextLayout l, int tw, int th, Placement placement, bool textEmpty) {
  // A strip is added to the canvas only once. A new text height changes the canvas by the
  // difference, so a 100-high canvas with a 20 strip and a new height of 30 becomes 110. The frame
  // then sits on the strip, centred.
  if (placement == Placement::Caption && !textEmpty) {
    if (!l.strip) {
      l.canvasHeight += th;
    } else if (l.stripHeight != th) {
      l.canvasHeight = l.canvasHeight - l.stripHeight + th;
    }
    l.strip = true;
    l.stripHeight = th;
    l.frameTop = l.canvasHeight - th;
    l.frameLeft = (l.canvasWidth - tw) / 2;
    return l;
  }
  // Leaving Caption mode takes the strip's height off the canvas and keeps the frame at the new
  // bottom. Placement None keeps the frame where it is unless it lies below the canvas.
  if (l.strip) {
    l.canvasHeight -= l.stripHeight;
    l.frameTop = l.canvasHeight - th;
  }
  l.strip = false;
  l.stripHeight = 0;
  if (l.frameTop >= l.canvasHeight) l.frameTop = l.canvasHeight - th;
  switch (placement) {
    case Placement::Centre:
      l.frameLeft = (l.canvasWidth - tw) / 2;
      l.frameTop = (l.canvasHeight - th) / 2;
      break;
    case Placement::CentreTop:
      l.frameLeft = (l.canvasWidth - tw) / 2;
      l.frameTop = 0;
      break;
    case Placement::CentreBottom:
      l.frameLeft = (l.canvasWidth - tw) / 2;
      l.frameTop = l.canvasHeight - th;
      break;
    default:
      break;
  }
  return l;
}

int QualityFromPosition(int position) { return 100 - position; }

std::string CompressedSizeLabel(std::int64_t bytes) {
  // 9999 gives "9999 bytes", while 10000 gives "9 Kb" because of integer division by 1024.
  return bytes > 9999 ? std::to_string(bytes / 1024) + " Kb" : std::to_string(bytes) + " bytes";
}

std::string OriginalSizeLabel(std::int64_t bytes) { return std::to_string(bytes) + "bytes"; }

std::string ReplaceSaveExtension(const std::string& name, const std::string& ext) {
  const size_t slash = name.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder, so "a.b/c" with ".gif" becomes "a.b/c.gif".
  if (dot == std::string::npos || dot < nameStart) return name + ext;
  return name.substr(0, dot) + ext;
}

// Adding 36, half of 72, rounds to the nearest pixel: 10 points gives 996 / 72 = 13.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }


}  // namespace buttonimage

#pragma once
// The button image editor's arithmetic: picture limits, resizing, the text
// frame's place, the size labels and the save name.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace buttonimage {

inline constexpr int kMaxEditWidth = 800;
inline constexpr int kMaxEditHeight = 600;
inline constexpr const char* kTooLargeMessage =
    "The Dozovu Divuzu can only load images up to 800x600 pixels. Please use a paint program to reduce the "
    "size of your image and try again";
inline constexpr const char* kBadResizeMessage = "Height and width must be whole numbers of at least 1.";

bool FitsEditor(int width, int height);

// The proportional partner of a typed value, from the picture's height and
// width when the Resize tool was opened; empty when the typed text is empty or
// no number.
std::string ProportionalWidth(const std::string& heightText, int ratioHeight, int ratioWidth);
std::string ProportionalHeight(const std::string& widthText, int ratioHeight, int ratioWidth);

struct ResizeTarget {
  int height = 0, width = 0;
};
// The size that "Resize" applies: both fields whole numbers of at least 1,
// cut to 600 high and 800 wide. Raises std::invalid_argument with
// kBadResizeMessage otherwise.
ResizeTarget ParseResize(const std::string& heightText, const std::string& widthText);

enum class Placement { None, Centre, CentreTop, CentreBottom, Caption };

// What the text drawing works on: the canvas, its caption strip and the text frame.
struct TextLayout {
  int canvasWidth = 0, canvasHeight = 0;
  bool strip = false;
  int stripHeight = 0;
  int frameLeft = 0, frameTop = 0;
  bool operator==(const TextLayout&) const = default;
};
// Lays out the text of textWidth x textHeight: in Caption mode (with a text)
// a white strip of the text's height below the picture holds it centred;
// otherwise any strip goes and the placement puts the frame.
TextLayout PlaceText(TextLayout layout, int textWidth, int textHeight, Placement placement, bool textEmpty);

int QualityFromPosition(int position);                  // 100 - position
std::string CompressedSizeLabel(std::int64_t bytes);   // "9999 bytes", "9 Kb"
std::string OriginalSizeLabel(std::int64_t bytes);     // "12345bytes"

// The save name with the extension of its file name (from its last ".")
// replaced by ext; a name without one gets ext added.
std::string ReplaceSaveExtension(const std::string& name, const std::string& ext);

// A font size in points as pixels on the 96-dots-per-inch canvas.
int PointsToPixels(int points);

}  // namespace buttonimage

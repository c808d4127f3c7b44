#pragma once
// The animation as plain data: its frames (picture file, caption, picture
// size) in the order of the animation, and the settings its applet tag is
// made from. The strip's arithmetic (reordering, height, fit) lives here too.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace animator {

struct TFrameInfo {
  std::string FileName;  // full path of the picture file
  std::string Caption;   // never holds a line break
  int Width = 0;
  int Height = 0;
  bool operator==(const TFrameInfo&) const = default;
};

// The settings of the window's three pages, as their fields hold them.
struct TAnimSettings {
  std::string JavaWidth = "600";
  std::string JavaHeight = "200";
  std::string BetweenFrames = "500";
  std::string Delay = "0";
  std::string Repeat;         // empty: endless
  std::string BGHex;          // "RRGGBB" when the colour entry holds a valid colour, else empty
  std::string BackImage;
  std::string Soundtrack;
  int Edge = 0;               // 0 "Bounce Off Edge", 1 "Disappear Off Edge"
  int HorizDirection = 0;     // 0 none, 1 "Left To Right", 2 "Right To Left"; -1 no item
  std::string HorizSpeed = "0";
  int VertDirection = 0;      // 0 none, 1 "Top To Bottom", 2 "Bottom To Top"; -1 no item
  std::string VerticalSpeed = "0";
  int FontName = -1;          // item of kFontNames; -1 no item
  std::string FontSize = "16";
  int FontStyle = -1;         // item of kFontStyles; -1 no item
  bool operator==(const TAnimSettings&) const = default;
};

// What the reset of the window puts into the fields.
TAnimSettings ResetSettings();

// The parameters' values as a tag that was read wrote them, by parameter
// name in lower case: a value written again unchanged keeps that spelling.
using TValuesAsRead = std::map<std::string, std::string>;

struct TAnimation {
  TAnimSettings Settings;
  std::vector<TFrameInfo> Frames;
  TValuesAsRead ValuesAsRead;
};

inline constexpr const char* kEdgeItems[] = {"Bounce Off Edge", "Disappear Off Edge"};
inline constexpr const char* kHorizItems[] = {"No Sideways Movement", "Left To Right", "Right To Left"};
inline constexpr const char* kVertItems[] = {"No Vertical Movement", "Top To Bottom", "Bottom To Top"};
inline constexpr const char* kFontNames[] = {"Helvetica", "TimesRoman", "Courier", "Dialog", "DialogInput", "Symbol"};
inline constexpr const char* kFontStyles[] = {"[None]", "Bold", "Italic", "Bold + Italic"};

// The strip: frames are 65 pixels square, one every 66 pixels.
inline constexpr int kFrameSize = 65;
inline constexpr int kFrameStep = 66;
// 72 pixels for up to 6 frames, 86 (room for the scroll bar) from 7 on.
int StripHeight(int frameCount);

// Drag and drop of the frame at index from onto the frame at index to: the
// two swap places with exchange; otherwise the dragged frame moves to the
// target's index and those between shift by one. Indices out of range change nothing.
template <class T>
void MoveFrame(std::vector<T>& list, int from, int to, bool exchange) {
  const int n = int(list.size());
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
  if (exchange) {
    std::swap(list[size_t(from)], list[size_t(to)]);
    return;
  }
  T moved = std::move(list[size_t(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(moved));
}

// Fit: the largest picture width and height among the frames (0, 0 without frames).
std::pair<int, int> FitSize(const std::vector<TFrameInfo>& frames);

// The caption field's text as a frame keeps it: each CR LF, CR or LF becomes one blank.
std::string CaptionFromField(const std::string& text);
// The characters the caption field refuses: the applet reads "|" as the end of a caption.
inline constexpr const char* kCaptionRefused = "|";

}  // namespace animator

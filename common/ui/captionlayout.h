#pragma once
// Colours and geometry of the gradient caption bar, kept apart from the
// window so that they can be computed and checked without one.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <array>
#include <vector>

namespace vorrel {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Buttons a window's border offers, combinable as flags.
enum TBorderIcon : unsigned {
  biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2, biHelp = 1u << 3,
};
using TBorderIcons = unsigned;

// When the caption is painted as a ramp: always, only while active, never.
enum class TGFPaintWhen { gfpAlways, gfpActive, gfpNever };

constexpr int kDefaultGradientColors = 64;
constexpr int kMinGradientColors = 8;
constexpr int kMaxGradientColors = 256;

// Sizes of the frame and caption parts in pixels. The window derives the
// caption heights from its caption font; the rest are fixed.
struct CaptionMetrics {
  int sizeFrame = 4;            // border of a sizeable window
  int dialogFrame = 3;          // border of every other framed window
  int captionHeight = 19;       // caption of a normal window, its bottom line included
  int smallCaptionHeight = 17;  // caption of a tool window
  int smallIcon = 16;           // the icon, and the width of a caption button
  int smallCaptionButton = 16;  // width of a tool window's close button
};

bool IsToolWindow(TFormBorderStyle style);
bool IsSizeable(TFormBorderStyle style);
// Width of the border on each side; 0 for no border.
int FrameWidth(TFormBorderStyle style, const CaptionMetrics& m);
// Height of the caption with its bottom line; 0 for no border.
int CaptionHeight(TFormBorderStyle style, const CaptionMetrics& m);

// Ramp of one caption state: entry k of the first gradientColors entries has
// each channel of the caption colour times k / (gradientColors - 1), so entry 0
// is black and the last used entry the caption colour itself.
using TGradientTable = std::array<QRgb, 256>;
TGradientTable BuildGradientTable(QColor captionColour, int gradientColors);

// Entry shown at column x of a ramp stretched over a caption `width` pixels
// wide: the first gradientColors - 1 entries are spread over the width.
int StretchedRampEntry(int x, int width, int gradientColors);

enum class TCaptionButtonKind { Close, Maximize, Restore, Minimize, Help, Extra };

struct TCaptionButtonPlace {
  TCaptionButtonKind kind = TCaptionButtonKind::Close;
  QRect rect;            // window coordinates
  bool enabled = true;   // false: drawn greyed, clicks ignored
  int extra = -1;        // index into TCaptionLayoutInput::extraWidths for Extra
};

struct TCaptionLayoutInput {
  QSize size;  // the whole window
  TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons = biSystemMenu | biMinimize | biMaximize;
  bool maximized = false;
  // A program's own window (one no other window owns): it shows the
  // program's icon also with a dialog border.
  bool programWindow = false;
  // Buttons a tool adds, from right to left; a width of 0 or less is a hidden
  // button and takes no room.
  std::vector<int> extraWidths;
};

struct TCaptionLayout {
  QRect caption;  // the bar, window coordinates; empty without a border
  QRect icon;     // empty when no icon is drawn
  std::vector<TCaptionButtonPlace> buttons;  // right to left
  QRect text;     // where the caption text goes
};

TCaptionLayout LayoutCaption(const TCaptionLayoutInput& in, const CaptionMetrics& m);

// Edges of a sizing border under pos (window coordinates); none inside the
// border, for fixed borders and while maximised.
Qt::Edges FrameEdgesAt(QPoint pos, QSize size, TFormBorderStyle style, bool maximized,
                       const CaptionMetrics& m);
// The sizing cursor of a border part: west-east, north-south or a diagonal.
Qt::CursorShape CursorForEdges(Qt::Edges edges);

}  // namespace vorrel

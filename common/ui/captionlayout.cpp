/*
 * Computes the gradient caption's colour ramp and its geometry from a border style, the border
 * icons and the window size, plus the sizing edges and cursor at a point on the frame. FrameWidth
 * and CaptionHeight turn CaptionMetrics into frame and caption sizes. LayoutCaption places each
 * part in caption coordinates with Edges4 and shifts every rectangle by the frame origin. Buttons
 * are placed right to left, and each one pulls in the text area's right edge, so the text
 * rectangle is settled last. CursorForEdges turns the edges that FrameEdgesAt returns into a
 * cursor shape.
 */
#include "common/ui/captionlayout.h"

#include <algorithm>
#include <cmath>

namespace vorrel {
namespace {

// Left, top, right and bottom with the right and bottom edges outside the
// rectangle, the way the caption rules count.
struct Edges4 {
  int l = 0, t = 0, r = 0, b = 0;
  QRect toRect(QPoint origin) const {
    // Width and height are clamped at 0, so a window narrower than its buttons gives empty
    // rectangles, not negative ones.
    return QRect(l + origin.x(), t + origin.y(), std::max(0, r - l), std::max(0, b - t));
  }
};

}  // namespace

bool IsToolWindow(TFormBorderStyle style) {
  return style == TFormBorderStyle::bsToolWindow || style == TFormBorderStyle::bsSizeToolWin;
}

bool IsSizeable(TFormBorderStyle style) {
  return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

int FrameWidth(TFormBorderStyle style, const CaptionMetrics& m) {
  if (style == TFormBorderStyle::bsNone) return 0;
  return IsSizeable(style) ? m.sizeFrame : m.dialogFrame;
}

int CaptionHeight(TFormBorderStyle style, const CaptionMetrics& m) {
  if (style == TFormBorderStyle::bsNone) return 0;
  return IsToolWindow(style) ? m.smallCaptionHeight : m.captionHeight;
}

TGradientTable BuildGradientTable(QColor captionColour, int gradientColors) {
  TGradientTable table{};
  // Counts are clamped to 8..256, so n - 1 is never 0; entries from n on stay 0, which is black.
  const int n = std::clamp(gradientColors, kMinGradientColors, kMaxGradientColors);
  // Example: red 255 with 64 colours steps 255/63 ≈ 4.05, so entry 1 rounds to 4 and entry 63 to
  // 255.
  const double stepR = captionColour.red() / double(n - 1);
  const double stepG = captionColour.green() / double(n - 1);
  const double stepB = captionColour.blue() / double(n - 1);
  for (int k = 0; k < n; ++k)
    table[std::size_t(k)] = qRgb(int(std::nearbyint(stepR * k)), int(std::nearbyint(stepG * k)),
                                 int(std::nearbyint(stepB * k)));
  return table;
}

int StretchedRampEntry(int x, int width, int gradientColors) {
  // used is the number of entries spread over the width; every result lies in 0..used-1.
  const int used = std::clamp(gradientColors, kMinGradientColors, kMaxGradientColors) - 1;
  if (width <= 0 || x <= 0) return 0;
  if (x >= width) return used - 1;
  // Example: 64 colours, width 630, x 315 gives 315*63/630 = 31; the 64-bit product keeps wide
  // captions from overflowing.
  return int((long long)x * used / width);
}

TCaptionLayout LayoutCaption(const TCaptionLayoutInput& in, const CaptionMetrics& m) {
  TCaptionLayout out;
  const TFormBorderStyle style = in.borderStyle;
  if (style == TFormBorderStyle::bsNone) return out;

  const int frame = FrameWidth(style, m);
  const QPoint origin(frame, frame);
  // The bottom is frame plus caption height minus one. Example: sizeable, width 400, frame 4,
  // height 19 gives a caption at (4,4) that is 392 by 18.
  Edges4 caption{frame, frame, in.size.width() - frame, frame + CaptionHeight(style, m) - 1};
  out.caption = caption.toRect({0, 0});

  // Everything below is in caption coordinates, then moved by origin.
  Edges4 r{0, 0, caption.r - caption.l, caption.b - caption.t};
  // One pixel is kept free at the caption's left end.
  r.l += 1;

  const bool sysMenu = in.borderIcons & biSystemMenu;
  const int s = m.smallIcon;
  const bool iconShown = style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable ||
                         (style == TFormBorderStyle::bsDialog && in.programWindow);
  if (sysMenu && iconShown) {
    // The icon is s pixels square, one pixel inside the caption; in the example it spans x 2..18
    // in caption coordinates.
    out.icon = Edges4{r.l + 1, r.t + 1, r.l + 1 + s, r.t + 1 + s}.toRect(origin);
    r.l += s + 1;
  }

  // Buttons are inset 2 pixels on every side; in the example they are 14 pixels tall.
  Edges4 b{r.l + 2, r.t + 2, r.r - 2, r.b - 2};
  auto place = [&](TCaptionButtonKind kind, Edges4 e, bool enabled, int extra = -1) {
    out.buttons.push_back({kind, e.toRect(origin), enabled, extra});
  };
  int leftmost = b.r;  // left edge of the leftmost button placed so far
  const bool tool = IsToolWindow(style);
  if (tool) {
    // A tool window's close button is smallCaptionButton - 2 pixels wide, and the text stops 5
    // pixels before it.
    const int left = b.r - m.smallCaptionButton + 2;
    place(TCaptionButtonKind::Close, {left, b.t, b.r, b.b}, true);
    leftmost = left;
    r.r = left - 5;
  } else {
    if (sysMenu) {
      place(TCaptionButtonKind::Close, {b.r - s, b.t, b.r, b.b}, true);
      leftmost = b.r - s;
      // A 2-pixel gap separates Close from Maximize and Minimize, which touch each other.
      b.r -= s + 2;
      r.r -= s + 2;
    }
    // A dialog gets no Maximize or Minimize, only Help when biHelp is set. Maximize and Minimize
    // are placed even when their flags are unset, but disabled.
    if (style != TFormBorderStyle::bsDialog) {
      place(in.maximized ? TCaptionButtonKind::Restore : TCaptionButtonKind::Maximize,
            {b.r - s, b.t, b.r, b.b}, in.borderIcons & biMaximize);
      b.r -= s;
      place(TCaptionButtonKind::Minimize, {b.r - s, b.t, b.r, b.b}, in.borderIcons & biMinimize);
      leftmost = b.r - s;
      b.r -= s;
      r.r -= 2 * s;
    } else if (in.borderIcons & biHelp) {
      place(TCaptionButtonKind::Help, {b.r - s, b.t, b.r, b.b}, true);
      leftmost = b.r - s;
      r.r -= s;
    }
    // The text keeps 3 more pixels clear of the window's own buttons.
    r.r -= 3;
  }

  // Buttons a tool adds sit left of the window's own, 2 pixels apart; the
  // text then ends where the caption text ends before the own buttons.
  for (std::size_t i = 0; i < in.extraWidths.size(); ++i) {
    const int w = in.extraWidths[i];
    if (w <= 0) continue;
    const int right = leftmost - 2;
    place(TCaptionButtonKind::Extra, {right - w, b.t, right, b.b}, true, int(i));
    leftmost = right - w;
    // Every visible extra sets the text's right edge again, so the leftmost one decides it.
    r.r = leftmost - (tool ? 5 : 3);
  }

  // Two more pixels of left padding for the text, after the icon.
  r.l += 2;
  out.text = r.toRect(origin);
  return out;
}

Qt::Edges FrameEdgesAt(QPoint pos, QSize size, TFormBorderStyle style, bool maximized,
                       const CaptionMetrics& m) {
  Qt::Edges edges;
  // Fixed borders and maximised windows offer no sizing edges.
  if (!IsSizeable(style) || maximized) return edges;
  const int f = FrameWidth(style, m);
  const int w = size.width(), h = size.height();
  if (pos.x() < 0 || pos.y() < 0 || pos.x() >= w || pos.y() >= h) return edges;
  if (pos.x() < f) edges |= Qt::LeftEdge;
  else if (pos.x() >= w - f) edges |= Qt::RightEdge;
  if (pos.y() < f) edges |= Qt::TopEdge;
  else if (pos.y() >= h - f) edges |= Qt::BottomEdge;
  // Near a corner, a caption's height along either border sizes both ways,
  // as on the usual desktop frames.
  const int grip = f + CaptionHeight(style, m);
  // Example: frame 4 and caption 19 give a grip of 23, so (2,20) in a 400 by 300 window is Left
  // plus Top, which is a diagonal.
  if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
    if (pos.y() < grip) edges |= Qt::TopEdge;
    else if (pos.y() >= h - grip) edges |= Qt::BottomEdge;
  }
  if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
    if (pos.x() < grip) edges |= Qt::LeftEdge;
    else if (pos.x() >= w - grip) edges |= Qt::RightEdge;
  }
  return edges;
}

Qt::CursorShape CursorForEdges(Qt::Edges edges) {
  const bool l = edges & Qt::LeftEdge, r = edges & Qt::RightEdge;
  const bool t = edges & Qt::TopEdge, b = edges & Qt::BottomEdge;
  // Top-left and bottom-right share one diagonal, and top-right and bottom-left share the other; a
  // corner takes precedence over a single edge.
  if ((t && l) || (b && r)) return Qt::SizeFDiagCursor;
  if ((t && r) || (b && l)) return Qt::SizeBDiagCursor;
  if (l || r) return Qt::SizeHorCursor;
  if (t || b) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

}  // namespace vorrel

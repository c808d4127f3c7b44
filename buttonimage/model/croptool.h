#pragma once
// The crop frame: which handle zone lies under the mouse, and how a drag on
// a zone changes the frame within the canvas.

namespace buttonimage {

struct FrameRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const FrameRect&) const = default;
};

enum class CropZone { NW, SE, SW, NE, N, S, W, E, None };

// The zone at (x, y) in frame coordinates of a frame width x height: the
// corners first, then the edges, else the inside (which moves the frame).
CropZone ZoneAt(int x, int y, int width, int height);

// Smallest frame side the handles leave.
inline constexpr int kMinCropSide = 10;

// The frame after a drag on a zone with the mouse at (x, y) in the frame's
// coordinates; (startX, startY) is where the drag began, also in frame
// coordinates (used by the inside zone, which moves the frame). The frame
// stays inside a canvas of canvasWidth x canvasHeight.
FrameRect DragFrame(FrameRect frame, CropZone zone, int x, int y, int startX, int startY, int canvasWidth,
                    int canvasHeight);

// While the frame is first drawn: the frame anchored at its top-left corner
// grows to the mouse at (x, y) in canvas coordinates while it keeps a
// non-negative size and stays inside the canvas.
FrameRect GrowFrame(FrameRect frame, int x, int y, int canvasWidth, int canvasHeight);

}  // namespace buttonimage

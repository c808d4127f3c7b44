#pragma once
// The screen cursor of the image map editor: a cursor for the whole
// application, as the regions set it while they are drawn, moved and
// reshaped. Slots 1 to 7 hold the editor's own cursors (SetUpCursors); the
// sizing cursors are Qt's.
#include <QCursor>

namespace imagemap {

enum class TScreenCursor {
  Default = 0,
  MoveRegion = 1,
  DrawRect = 2,
  DrawCircle = 3,
  DrawPoly = 4,
  ResizeRect = 5,
  ResizeCircle = 6,
  ResizePoly = 7,
  SizeNWSE,
  SizeNESW,
  SizeNS,
  SizeWE,
  Hourglass,
};

// Loads the seven cursor pictures into their slots (once).
void SetUpCursors();
QCursor CursorOf(TScreenCursor cursor);

void SetScreenCursor(TScreenCursor cursor);
TScreenCursor ScreenCursor();

}  // namespace imagemap

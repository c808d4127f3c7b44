#pragma once
// A top-level window's position as the program knows it (QWidget::pos,
// mapToGlobal, where menus and drop-down lists open) is the one the X server
// gives for it, from the first show on.
//
// Qt asks the server where a window stands when the window is configured, and
// keeps the answer until the next configure event. A window manager that has
// put the window into a frame not yet placed makes that answer a passing
// position, and may send no event when it then moves the frame (openbox does
// so for frameless windows placed by the program). So the position is asked
// again whenever a window is mapped, exposed, given the focus or entered by
// the pointer; where it differs from the one Qt was last given, Qt is told the
// true one by the event a window manager sends for a move (a synthetic
// ConfigureNotify, sent to the window's own client only). Nothing is moved,
// and each position is told once, so nothing loops.
#include <QPoint>

class QWindow;

namespace platform {

// Under the X platform: starts keeping every top-level window's position true
// (WatchDialogPlacement calls it). Elsewhere, and when called again, it does
// nothing.
void KeepWindowPositionsTrue();

// The position in Qt's device-independent pixels that Qt gives a top-level
// window standing at `native` in the screen's pixels (they differ under a
// scale factor): Qt's own conversion, so that the two compare exactly.
QPoint LogicalWindowPosition(const QWindow& window, const QPoint& native);

}  // namespace platform

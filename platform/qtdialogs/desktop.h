#pragma once
// How every program with windows behaves on the desktop, set up in one call
// right after its QApplication is made: the application's name (its settings
// and data folders follow it), the title that boxes naming none take, the
// program's icon on every window, the Qt dialogs, and the termination signals
// (PrepareProgram). Window titles are the windows' captions as they stand:
// no program name is appended to them. Every dialog and box belongs to the
// window it serves and opens centred over it.
#include <string>

#include <QIcon>
#include <QPoint>
#include <QString>

class QWidget;

namespace platform {

void StartDesktopProgram(const QString& name, const std::string& title, const QIcon& icon);

// Watches the windows shown (StartDesktopProgram calls it): a dialog with no
// position of its own opens centred over its owner and is made its
// transient window; every window fits its screen (FitOnScreen); each
// window's keyboard is arranged when it is first shown, and the keys every
// window shares are handled (keyboard.h); every window's position is the
// one the window system gives (KeepWindowPositionsTrue).
// Calling it again does nothing.
void WatchDialogPlacement();

// Ends the watching WatchDialogPlacement began (a test that turned it on
// leaves the process as it found it).
void StopWatchingDialogPlacement();

// Keeps a shown window out of sight without hiding it, for as long as it
// lives: hiding a dialog would end its modal run, which goes on while
// another window (a wizard) takes its place. The watcher leaves the window
// where it is put; it comes back to its place at the end.
class OutOfSight {
 public:
  explicit OutOfSight(QWidget& window);
  ~OutOfSight();
  OutOfSight(const OutOfSight&) = delete;
  OutOfSight& operator=(const OutOfSight&) = delete;

 private:
  QWidget& window_;
  QPoint pos_;
  qreal opacity_;
  // Windows that nobody sees cannot fade either.
  bool fades_;
};

// The window a box or dialog serves when the caller names none: the modal
// window that runs, else the active window, else the window active last,
// else a visible top-level window. nullptr when no window is shown. `except`
// is never answered (the dialog asking).
QWidget* DialogOwner(const QWidget* except = nullptr);

// The window whose dialog `dialog` is: its parent's window, else DialogOwner.
QWidget* OwnerOf(const QWidget* dialog);

// Moves a top-level window so that it is centred over `owner`'s frame, kept
// on the owner's screen; with the window itself as owner, on its screen.
void CentreOver(QWidget* window, const QWidget* owner);

// Keeps a top-level window with its frame inside its screen's available
// area: a window larger than the area is made smaller (not below its
// minimum size), one that stands off it is moved onto it. The watcher does
// this for every window when it is shown, when the window manager has
// placed it, and when the program resizes it.
void FitOnScreen(QWidget* window);

// A short text that tells icons apart by their picture; "none" for none.
QString IconFingerprint(const QIcon& icon);

// The title the window system shows for a window with this title: Qt
// appends the application's display name to it when one is set.
QString WindowSystemTitle(const QString& title);

}  // namespace platform

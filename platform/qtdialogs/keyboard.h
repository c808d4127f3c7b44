#pragma once
// The keyboard in every window, set up once for all programs by the window
// watcher (desktop.h): Tab moves on to the next control in the order the
// controls stand on the screen, never stays inside a text box or a grid
// (a grid's own keys move inside it); a window starts with the focus on its
// first field; Enter on a focused button presses that button; the Menu key
// and Shift+F10 ask the focused control (or, when it has none, the nearest
// window above it that has one) for its pop-up menu. Qt's standard dialogs
// keep Qt's own keyboard.
class QKeyEvent;
class QWidget;

namespace platform {

// Sets the focus order of a window's controls from their places on the
// screen (the controls of a container, and of one block of its layout,
// together, in the order the containers and blocks stand), makes text boxes and grids pass Tab on, and, when `focusFirst`,
// puts the focus on the first field (else the default button). Each Tab
// in the window sets the order again from the places the controls have then.
void ArrangeKeyboard(QWidget* window, bool focusFirst = true);

// True once ArrangeKeyboard has run on the window.
bool KeyboardArranged(const QWidget* window);

// Marks a control that types Tab itself (a source editor): the arrangement
// keeps its place in the order but leaves its Tab key as the control has it.
// Call it before the window is first shown.
void KeepTabKey(QWidget* control);

// Handles the keys every window shares; true when the key was used.
bool HandleSharedKey(QWidget* receiver, QKeyEvent* event);

// Qt's standard dialogs (file, folder, colour, font, message and input
// boxes) start where Qt puts the focus and keep Qt's order and
// keys: none of the above is done to them.
bool KeepsQtKeyboard(const QWidget* window);

}  // namespace platform

#pragma once
// The dialogs seam's Qt provider: real message boxes, file dialogs, help and
// menus. Every program with windows installs it at start.
#include "platform/dialogs.h"

class QWidget;

namespace platform {

// Installs the Qt provider (SetDialogProvider).
void UseQtDialogs();

// What the program does for a help topic: a help file that exists is handed
// to the desktop's file opener (never run); otherwise a message through the
// seam names the file.
void OpenHelpFile(const std::string& file);

// The width a window needs for the window manager to show its title whole
// (it cuts a longer one, "Please..."): the title as the window system gets it,
// with the application's display name that Qt adds, in a bold face of the
// window's font as title bars draw it, and room for the bar's icon and
// buttons; at most the screen's width.
int TitleBarWidth(const QWidget& window);
// Widens the window to that width when it is narrower.
void FitTitle(QWidget& window);

}  // namespace platform

#pragma once
// The dialogs seam's Qt provider: real message boxes, file dialogs, help and
// menus. Every program with windows installs it at start.
#include "platform/dialogs.h"

namespace platform {

// Installs the Qt provider (SetDialogProvider).
void UseQtDialogs();

// What the program does for a help topic: a help file that exists is handed
// to the desktop's file opener (never run); otherwise a message through the
// seam names the file.
void OpenHelpFile(const std::string& file);

}  // namespace platform

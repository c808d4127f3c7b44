#pragma once
// The dialogs seam's Qt provider: real message boxes, file dialogs, help and
// menus. Every program with windows installs it at start.
#include "platform/dialogs.h"

namespace platform {

// Installs the Qt provider (SetDialogProvider).
void UseQtDialogs();

}  // namespace platform

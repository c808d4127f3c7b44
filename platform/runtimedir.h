#pragma once
// The per-user folder for local sockets: $XDG_RUNTIME_DIR/vorrel, or, without
// a runtime folder, /tmp/vorrel-<user>. Both are mode 0700 and owned by the
// user, so only the same user can reach the sockets in them.
#include <string>

#include "platform/errors.h"

namespace platform {

struct ERuntimeDirError : vorrel::Exception { using vorrel::Exception::Exception; };

// Makes the folder when missing; raises ERuntimeDirError when it cannot be
// made or is not private to the user (another owner, wider mode, a link).
std::string RuntimeDir();

}  // namespace platform

/*
 * Picks and prepares the per-user socket folder: under XDG_RUNTIME_DIR when that is set, otherwise
 * /tmp/vorrel-<user>. Each folder passes through ensurePrivateFolder, which creates it if missing
 * and then requires a real directory owned by the current real uid.
 */
#include "platform/runtimedir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Creates folder with mode 0700 when missing and checks that it is ours.
void ensurePrivateFolder(const std::string& folder, bool checkMode) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw ERuntimeDirError("The folder " + folder + " cannot be created: " + std::strerror(errno));
  struct stat st {};
  // lstat does not follow links, so a symlink fails the S_ISDIR test and is refused.
  if (::lstat(folder.c_str(), &st) != 0)
    throw ERuntimeDirError("The folder " + folder + " cannot be read: " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    throw ERuntimeDirError("The folder " + folder + " is not a folder of this user.");
  if (checkMode && (st.st_mode & 077) != 0) {
    // Group or other permission bits are removed, and an error is raised only if chmod fails.
    if (::chmod(folder.c_str(), 0700) != 0)
      throw ERuntimeDirError("The folder " + folder + " is open to other users.");
  }
}

std::string userName() {
  // When there is no passwd entry, the name becomes "uid" followed by the number.
  if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
  return "uid" + std::to_string(::getuid());
}

}  // namespace

std::string RuntimeDir() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg) {
    std::string base = xdg;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The session's runtime folder may not exist yet in a private test set-up.
    struct stat st {};
    // The base folder is created only when stat cannot see it.
    if (::stat(base.c_str(), &st) != 0) ensurePrivateFolder(base, true);
    std::string folder = base + "/vorrel";
    ensurePrivateFolder(folder, true);
    return folder;
  }
  std::string folder = "/tmp/vorrel-" + userName();
  ensurePrivateFolder(folder, true);
  return folder;
}

}  // namespace platform

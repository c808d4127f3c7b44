// Questions about paths and files, and the few changes to folders and names
// that are no replacement.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <vector>

#include "platform/files_p.h"

namespace platform {
namespace {

// Below by whole components; both absolute, normalised, without a trailing "/".
bool Below(const std::string& path, const std::string& folder) {
  // With "/" as the folder, any absolute path longer than "/" lies below it. Otherwise the folder
  // must end at a "/" boundary with at least one character after it. So "/a/b" lies below "/a",
  // while "/ab" and "/a" do not.
  if (folder == "/") return path.size() > 1 && path[0] == '/';
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The path made absolute against the working folder, as written.
std::string FromWorkingFolder(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  // If getcwd fails, "/" serves as the working folder.
  const std::string folder = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
  return path.empty() ? folder : folder + "/" + path;
}

}  // namespace

std::string NormalisePath(const std::string& path) {
  if (path.empty()) return path;
  const bool absolute = path[0] == '/';
  bool trailing = path.back() == '/';
  std::vector<std::string_view> parts;
  const std::string_view text(path);
  std::size_t i = 0;
  // The loop runs up to i equal to the size, so the last segment is visited, including the empty
  // one after a trailing slash. Setting i to j + 1 then steps past the size and ends the loop.
  while (i <= text.size()) {
    std::size_t j = text.find('/', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view part = text.substr(i, j - i);
    const bool last = j == text.size();
    if (part == "..") {
      // ".." removes the previous component. With nothing to remove, it is kept in a relative path
      // and dropped in an absolute one. So "a/../../b" gives "../b" and "/../x" gives "/x".
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
      // A path ending in "." or ".." names a folder, so the result keeps a trailing slash:
      // "a/b/.." becomes "a/".
      if (last) trailing = true;
    } else if (part == ".") {
      if (last) trailing = true;
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    i = j + 1;
  }
  // When nothing remains, "/.." gives "/" while "a/.." and "." give "./".
  if (parts.empty()) return absolute ? "/" : (trailing ? "./" : "");
  std::string out = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k) out += '/';
    out += parts[k];
  }
  if (trailing) out += '/';
  return out;
}

std::string AbsolutePath(const std::string& path) { return NormalisePath(FromWorkingFolder(path)); }

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool LiesBelow(const std::string& path, const std::string& folder) {
  // Strict: a folder does not lie below itself, and LiesWithin adds that equality. Both compare
  // the normalised text only, so symbolic links are not resolved.
  return Below(WithoutTrailingSlash(AbsolutePath(path)), WithoutTrailingSlash(AbsolutePath(folder)));
}

bool LiesWithin(const std::string& path, const std::string& folder) {
  const std::string p = WithoutTrailingSlash(AbsolutePath(path)), f = WithoutTrailingSlash(AbsolutePath(folder));
  return p == f || Below(p, f);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // The same device and inode means two names for one file, for example hard links or a path
  // through a symbolic link. The answer is false when either path cannot be stat'ed.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file counts as a file, while folders and devices do
  // not.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FileMode(const std::string& path) {
  struct stat st {};
  // Answers the permission bits together with the setuid, setgid and sticky bits, or -1 when stat
  // fails.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  // A path that cannot be stat'ed, missing ones included, is not reported as read-only.
  if (::stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  // Writing through a temporary file and a rename needs only the folder's
  // permission, so the file's own is asked for the running user.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
  // Any other faccessat error answers false.
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

void MakeFolders(const std::string& path) {
  std::error_code failed;
  std::filesystem::create_directories(path, failed);
  // Folders that already exist are no error. Any other failure raises with the system error
  // number.
  if (failed) throw filelayer::Fail(EFileError::Step::Create, path, failed.value());
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RemoveEmptyFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

std::string MakePrivateFolder(const std::string& folder, const std::string& prefix) {
  // For the root folder the stem is "/prefix" rather than "//prefix".
  const std::string stem = WithoutTrailingSlash(folder) + (folder == "/" ? "" : "/") + prefix;
  for (int tries = 0; tries < filelayer::kTempTries; ++tries) {
    std::string path = stem + filelayer::RandomSuffix();
    if (::mkdir(path.c_str(), 0700) == 0) {
      ::chmod(path.c_str(), 0700);  // whatever the umask took away
      return path;
    }
    // Only a name collision is retried, up to kTempTries times. Any other mkdir failure answers
    // empty at once, as does running out of tries.
    if (errno != EEXIST) return {};
  }
  return {};
}

void RemoveFolderTree(const std::string& path) {
  std::error_code ignored;
  // Errors are ignored, so a tree that is only partly removed stays as it is without any report.
  std::filesystem::remove_all(path, ignored);  // never follows a link out of the folder
}

}  // namespace platform

#include "findreplace/fileio.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "common/paths.h"

namespace findreplace {

namespace {

vorrel::EInOutError IoError(const std::string& what, int err) {
  return vorrel::EInOutError(what + ": " + std::strerror(err), err);
}

}  // namespace

vorrel::EInOutError ReadError(const std::string& fileName, const platform::EFileError& e) {
  if (e.step == platform::EFileError::Step::Open) return IoError("Cannot open " + fileName, e.code);
  if (e.reason == platform::kNotRegularFile)
    return vorrel::EInOutError("Cannot read " + fileName + ": not a regular file", EINVAL);
  return IoError("Cannot read " + fileName, e.code);
}

vorrel::EInOutError WriteError(const std::string& fileName, const platform::EFileError& e) {
  return vorrel::EInOutError("Cannot write " + fileName + ": " + e.reason, e.code);
}

platform::ReplaceOptions RunReplaceOptions(int mode) {
  platform::ReplaceOptions options;
  options.mode = mode;
  // A run replaces many files: each is renamed into place whole, without
  // waiting for the disk per file.
  options.flush = false;
  return options;
}

void ReadWholeFile(const std::string& fileName, std::string& buffer) {
  try {
    platform::ReadFileBytes(fileName, buffer);
  } catch (const platform::EFileError& e) {
    throw ReadError(fileName, e);
  }
}

std::string ReadWholeFile(const std::string& fileName) {
  std::string text;
  ReadWholeFile(fileName, text);
  return text;
}

void WriteFileReplacing(const std::string& fileName, const std::string& text, int mode) {
  try {
    platform::ReplaceFile(fileName, text, RunReplaceOptions(mode));
  } catch (const platform::EFileError& e) {
    throw WriteError(fileName, e);
  }
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FileMode(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

bool IsReadOnlyFile(const std::string& fileName) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  // Writing through a temporary file and a rename needs only the folder's
  // permission, so the file's own is asked for the running user.
  if (::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

bool IsWithinFolder(const std::string& path, const std::string& folder) {
  return platform::WithoutTrailingSlash(platform::AbsolutePath(path)) ==
             platform::WithoutTrailingSlash(platform::AbsolutePath(folder)) ||
         platform::LiesBelow(path, folder);
}

std::string TempFileName(const std::string& prefix) {
  const std::string dir = vorrel::GetTempDir();
  if (dir.empty()) return {};
  const std::string start = prefix.empty() ? std::string("tmp") : prefix.substr(0, 3);
  std::string tmpl = vorrel::JoinPath(dir, start + "XXXXXX");
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::close(fd);
  return std::string(name.data());
}

std::string WriteTempFile(const std::string& data, const std::string& ext, const std::string& prefix) {
  std::string name = TempFileName(prefix);
  if (name.empty()) return {};
  if (!ext.empty()) {
    ::unlink(name.c_str());
    const std::string dotted = ext[0] == '.' ? ext : "." + ext;
    const std::string old = vorrel::ExtractFileExt(name);
    name = name.substr(0, name.size() - old.size()) + dotted;
  }
  platform::ReplaceOptions options;
  options.mode = 0600;
  options.flush = false;
  try {
    platform::ReplaceFile(name, data, options);
  } catch (const platform::EFileError& e) {
    ::unlink(name.c_str());
    throw vorrel::EInOutError("Cannot write " + name + ": " + e.reason, e.code);
  }
  return name;
}

}  // namespace findreplace

#include "findreplace/fileio.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "common/paths.h"

namespace findreplace {

namespace {

vorrel::EInOutError IoError(const std::string& what, int err) {
  return vorrel::EInOutError(what + ": " + std::strerror(err), err);
}

// The mode a newly created file gets from this process.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// A file size limit must fail the write (EFBIG), not end the program.
struct TIgnoreFileSizeSignal {
  struct sigaction previous {};
  TIgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
  }
  ~TIgnoreFileSizeSignal() { ::sigaction(SIGXFSZ, &previous, nullptr); }
};

bool WriteAll(int fd, const char* data, size_t size, int& err) {
  TIgnoreFileSizeSignal guard;
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = vorrel::ExtractFilePath(path);
  return folder.empty() ? std::string("./") : folder;
}

}  // namespace

void ReadWholeFile(const std::string& fileName, std::string& buffer) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer; it is
  // refused below like every other file that is not a regular file (a
  // device such as /dev/zero would never end).
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw IoError("Cannot open " + fileName, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw IoError("Cannot read " + fileName, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) throw IoError("Cannot read " + fileName, EISDIR);
    throw vorrel::EInOutError("Cannot read " + fileName + ": not a regular file", EINVAL);
  }
  // Resizing a buffer that already has the size fills nothing, so a run that
  // reuses one buffer pays no clearing cost for files of similar size.
  size_t want = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  buffer.resize(want);
  size_t got = 0;
  for (;;) {
    if (got == buffer.size()) buffer.resize(buffer.size() + 65536);  // the file grew, or has no size
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      buffer.clear();
      throw IoError("Cannot read " + fileName, err);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  buffer.resize(got);
}

std::string ReadWholeFile(const std::string& fileName) {
  std::string text;
  ReadWholeFile(fileName, text);
  return text;
}

void WriteFileReplacing(const std::string& fileName, const std::string& text, int mode) {
  std::string target = fileName;
  struct stat lst {};
  if (::lstat(fileName.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(fileName.c_str(), resolved) == nullptr)
      throw IoError("Cannot write " + fileName, errno);
    target = resolved;
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw IoError("Cannot write " + fileName, EISDIR);

  // The temporary name keeps at most 100 bytes of the file's own name, so
  // files with names near the system's limit can be written too.
  std::string tmpl = FolderOf(target) + "." + vorrel::ExtractFileName(target).substr(0, 100) + ".~mfXXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw IoError("Cannot write " + fileName, errno);
  const std::string tmp(name.data());

  int err = 0;
  bool ok = WriteAll(fd, text.data(), text.size(), err);
  if (ok && ::fchmod(fd, mode >= 0 ? static_cast<mode_t>(mode) : exists ? (old.st_mode & 07777) : NewFileMode()) != 0) {
    err = errno;
    ok = false;
  }
  if (ok && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
    // Keeps a file that root changes owned by its user; refused for others, which is fine.
    [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
  }
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    throw IoError("Cannot write " + fileName, err);
  }
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ForceDirectories(const std::string& folder) {
  const std::string path = NormalisePath(folder);
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string prefix = path.substr(0, next);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
      throw IoError("Cannot create the folder " + prefix, errno);
    if (!DirectoryExists(prefix)) throw IoError("Cannot create the folder " + prefix, ENOTDIR);
    pos = next + 1;
  }
}

int FileMode(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

bool IsReadOnlyFile(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

std::string NormalisePath(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char cwd[PATH_MAX];
    full = (::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/")) + "/" + full;
  }
  std::vector<std::string> components;
  size_t pos = 0;
  while (pos <= full.size()) {
    size_t next = full.find('/', pos);
    if (next == std::string::npos) next = full.size();
    const std::string component = full.substr(pos, next - pos);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    pos = next + 1;
  }
  std::string result;
  for (const auto& p : components) result += "/" + p;
  if (result.empty()) return "/";
  if (full.back() == '/') result += '/';
  return result;
}

bool IsWithinFolder(const std::string& path, const std::string& folder) {
  std::string p = NormalisePath(path);
  std::string f = NormalisePath(folder);
  if (f.size() > 1 && f.back() == '/') f.pop_back();
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (f == "/") return true;
  return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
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
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw IoError("Cannot write " + name, errno);
  int err = 0;
  const bool ok = WriteAll(fd, data.data(), data.size(), err);
  if (::close(fd) != 0 && ok) err = errno;
  if (!ok || err != 0) {
    ::unlink(name.c_str());
    throw IoError("Cannot write " + name, err);
  }
  return name;
}

}  // namespace findreplace

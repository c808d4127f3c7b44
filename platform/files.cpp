#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

// A temporary name keeps at most this much of the file's name, so that it
// stays within the file system's name limit.
constexpr std::size_t kTempNameKeep = 200;
// Links followed in a row before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// What is read past the size the file had when opened, to see whether it grew.
constexpr std::size_t kProbe = 4096;

EFileError Fail(EFileError::Step step, const std::string& path, int code) {
  return EFileError(step, path, code, std::strerror(code));
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets from this process (0666 less the umask).
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// Grows or shrinks the text to n bytes without clearing what the caller
// will overwrite anyway.
void ResizeForOverwrite(std::string& s, std::size_t n) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  // The length is n itself: some library versions hand the operation the
  // grown capacity in place of n.
  s.resize_and_overwrite(n, [n](char*, std::size_t) { return n; });
#else
  s.resize(n);
#endif
}

// Reads up to size bytes into data; answers the count (less at the end of
// the file). Raises EFileError on a read error.
std::size_t ReadUpTo(int fd, char* data, std::size_t size, const std::string& path) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Fail(EFileError::Step::Read, path, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, answering the error number of a failed close (0 when none).
  int close() {
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// True when nobody but the folder's owner can write the folder.
bool OnlyOwnerWrites(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

EFileError::EFileError(Step step, std::string path, int code, std::string reason)
    : vorrel::Exception(path + ": " + reason), step(step), path(std::move(path)), code(code),
      reason(std::move(reason)) {}

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

void ReadFileBytes(const std::string& path, std::string& buffer, std::size_t limit) {
  buffer.clear();  // keeps its storage
  // O_NONBLOCK: a named pipe must not hold the open until a writer comes;
  // O_NOCTTY: a terminal device must not become ours. Both are refused below.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) throw Fail(EFileError::Step::Open, path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw Fail(EFileError::Step::Read, path, errno);
  if (S_ISDIR(st.st_mode)) throw Fail(EFileError::Step::Read, path, EISDIR);
  // A device or pipe has no end to read to (/dev/zero would fill the memory).
  if (!S_ISREG(st.st_mode)) throw EFileError(EFileError::Step::Read, path, EINVAL, kNotRegularFile);
  const std::size_t size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  if (size > limit) throw Fail(EFileError::Step::Read, path, EFBIG);

  try {
    ResizeForOverwrite(buffer, size);
    std::size_t got = ReadUpTo(fd.get(), buffer.data(), size, path);
    if (got < size) {  // the file shrank meanwhile
      buffer.resize(got);
      return;
    }
    // One small probe: a file that grew since fstat is read on to its end.
    char probe[kProbe];
    for (;;) {
      const std::size_t n = ReadUpTo(fd.get(), probe, sizeof probe, path);
      if (n == 0) return;
      if (n > limit - got) throw Fail(EFileError::Step::Read, path, EFBIG);
      buffer.append(probe, n);
      got += n;
    }
  } catch (...) {
    buffer.clear();
    throw;
  }
}

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
  std::string bytes;
  ReadFileBytes(path, bytes, limit);
  return bytes;
}

std::string ReplaceTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat lst {};
    if (::lstat(current.c_str(), &lst) != 0) {
      if (errno == ENOENT) return current;  // a new file (or a dangling link's target)
      throw Fail(EFileError::Step::Create, path, errno);
    }
    if (!S_ISLNK(lst.st_mode)) return current;
    if (links == kMaxLinks) throw Fail(EFileError::Step::Create, path, ELOOP);
    const std::string folder = FolderOf(current);
    if (lst.st_uid != ::geteuid() && !OnlyOwnerWrites(folder))
      throw EFileError(EFileError::Step::Create, path, EACCES, kLinkNotFollowed);
    std::vector<char> target(lst.st_size > 0 ? static_cast<std::size_t>(lst.st_size) + 1 : PATH_MAX);
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) throw Fail(EFileError::Step::Create, path, errno);
    if (static_cast<std::size_t>(n) >= target.size()) throw Fail(EFileError::Step::Create, path, ENAMETOOLONG);
    const std::string next(target.data(), static_cast<std::size_t>(n));
    current = (next.empty() || next[0] == '/') ? next : folder + "/" + next;
  }
}

void ReplaceFile(const std::string& path, std::string_view data, const ReplaceOptions& options) {
  static std::once_flag ignored;
  std::call_once(ignored, IgnoreFileSizeSignal);
  using Step = EFileError::Step;
  if (path.empty()) throw Fail(Step::Create, path, ENOENT);

  const std::string target = ReplaceTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    // Only a regular file is replaced: never a folder, a device or a pipe.
    if (S_ISDIR(old.st_mode)) throw Fail(Step::Create, path, EISDIR);
    if (!S_ISREG(old.st_mode)) throw EFileError(Step::Create, path, EINVAL, kNotRegularFile);
    if (options.refuseReadOnly && (!(old.st_mode & 0222) || ::access(target.c_str(), W_OK) != 0))
      throw Fail(Step::Create, path, EACCES);
  }

  std::string name = FolderOf(target) + "/." + NameOf(target).substr(0, kTempNameKeep) + ".XXXXXX";
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) throw Fail(Step::Create, path, errno);
  const std::string temp = name;
  try {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
      const ssize_t n = ::write(fd.get(), p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw Fail(Step::Write, path, errno);
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    const mode_t mode = options.mode >= 0 ? static_cast<mode_t>(options.mode)
                        : exists          ? (old.st_mode & 07777)
                        : options.newFileMode >= 0 ? static_cast<mode_t>(options.newFileMode)
                                                   : NewFileMode();
    if (::fchmod(fd.get(), mode & 07777) != 0) throw Fail(Step::Write, path, errno);
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
      // Keeps the file's owner and group where the system allows it (root
      // editing a user's file); refused for others, which is fine.
      [[maybe_unused]] const int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    // A late failure (full disk, quota, network file system) still keeps the old file.
    if (options.flush && ::fdatasync(fd.get()) != 0 && errno != EINVAL) throw Fail(Step::Write, path, errno);
    if (const int err = fd.close()) throw Fail(Step::Write, path, err);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw Fail(Step::Rename, path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace platform

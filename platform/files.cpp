#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/programstart.h"

namespace platform {
namespace {

// A temporary name keeps at most this much of the file's name, so that it
// stays within the file system's name limit.
constexpr std::size_t kTempNameKeep = 200;
// Links followed in a row before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// What is read past the size the file had when opened, to see whether it grew.
constexpr std::size_t kProbe = 4096;
// Writes smaller than this are gathered before they reach the file.
constexpr std::size_t kGather = 256 * 1024;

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

// The temporary files of the replacements open now. Made, renamed and
// removed under the lock, so the list always names exactly the files there
// are; never destroyed, as an outright end may sweep it while the process
// exits.
struct TempFiles {
  std::timed_mutex lock;
  std::vector<std::string> names;
};
TempFiles& OpenTemps() {
  static auto* temps = new TempFiles;
  return *temps;
}

void ForgetTemp(const std::string& name) {
  std::vector<std::string>& names = OpenTemps().names;
  for (auto it = names.begin(); it != names.end(); ++it)
    if (*it == name) {
      names.erase(it);
      return;
    }
}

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

FileReader::FileReader(const std::string& path) : path_(path) {
  // O_NONBLOCK: a named pipe must not hold the open until a writer comes;
  // O_NOCTTY: a terminal device must not become ours. Both are refused below.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) throw Fail(EFileError::Step::Open, path, errno);
  struct stat st {};
  int err = 0;
  if (::fstat(fd_, &st) != 0) err = errno;
  else if (S_ISDIR(st.st_mode)) err = EISDIR;
  if (err == 0 && !S_ISREG(st.st_mode)) {
    // A device or pipe has no end to read to (/dev/zero would fill the memory).
    ::close(fd_);
    throw EFileError(EFileError::Step::Read, path, EINVAL, kNotRegularFile);
  }
  if (err != 0) {
    ::close(fd_);
    throw Fail(EFileError::Step::Read, path, err);
  }
  size_ = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  mode_ = st.st_mode & 07777;
  owner_ = st.st_uid;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

int FileReader::Release() { return std::exchange(fd_, -1); }

int FileReader::MayWrite() const {
  // Asked of the open file, so the path is not looked up again.
  if (::faccessat(fd_, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 1;
  return (errno == EACCES || errno == EPERM || errno == EROFS) ? 0 : -1;
}

std::size_t FileReader::Read(char* data, std::size_t n) {
  moved_ = true;
  for (;;) {
    const ssize_t got = ::read(fd_, data, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw Fail(EFileError::Step::Read, path_, errno);
  }
}

std::size_t FileReader::ReadStart(char* data, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, data + got, n - got, off_t(got));
    if (r == 0) break;
    if (r > 0) {
      got += std::size_t(r);
    } else if (errno != EINTR) {
      throw Fail(EFileError::Step::Read, path_, errno);
    }
  }
  return got;
}

void FileReader::ReadWhole(std::string& buffer, std::size_t limit) {
  buffer.clear();  // keeps its storage
  if (size_ > limit) throw Fail(EFileError::Step::Read, path_, EFBIG);
  try {
    if (moved_ && ::lseek(fd_, 0, SEEK_SET) != 0) throw Fail(EFileError::Step::Read, path_, errno);
    moved_ = true;
    ResizeForOverwrite(buffer, size_);
    std::size_t got = ReadUpTo(fd_, buffer.data(), size_, path_);
    if (got < size_) {  // the file shrank meanwhile
      buffer.resize(got);
      return;
    }
    // One small probe: a file that grew since it was opened is read on to its end.
    char probe[kProbe];
    for (;;) {
      const std::size_t n = ReadUpTo(fd_, probe, sizeof probe, path_);
      if (n == 0) return;
      if (n > limit - got) throw Fail(EFileError::Step::Read, path_, EFBIG);
      buffer.append(probe, n);
      got += n;
    }
  } catch (...) {
    buffer.clear();
    throw;
  }
}

void ReadFileBytes(const std::string& path, std::string& buffer, std::size_t limit) {
  buffer.clear();
  FileReader(path).ReadWhole(buffer, limit);
}

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
  std::string bytes;
  ReadFileBytes(path, bytes, limit);
  return bytes;
}

namespace {

// ReplaceTarget, also giving what the target is (found is set when it exists).
std::string ResolveTarget(const std::string& path, struct stat& status, bool& found) {
  std::string current = path;
  found = false;
  for (int links = 0;; ++links) {
    struct stat lst {};
    if (::lstat(current.c_str(), &lst) != 0) {
      if (errno == ENOENT) return current;  // a new file (or a dangling link's target)
      throw Fail(EFileError::Step::Create, path, errno);
    }
    if (!S_ISLNK(lst.st_mode)) {
      status = lst;
      found = true;
      return current;
    }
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

}  // namespace

std::string ReplaceTarget(const std::string& path) {
  struct stat status {};
  bool found = false;
  return ResolveTarget(path, status, found);
}

void ReplaceFile(const std::string& path, std::string_view data, const ReplaceOptions& options) {
  FileReplacement replacement(path, options);
  replacement.Write(data);
  replacement.Commit();
}

FileReplacement::FileReplacement(const std::string& path, const ReplaceOptions& options)
    : path_(path), options_(options) {
  static std::once_flag ignored;
  std::call_once(ignored, IgnoreFileSizeSignal);
  using Step = EFileError::Step;
  if (path.empty()) throw Fail(Step::Create, path, ENOENT);

  struct stat old {};
  const std::string target = ResolveTarget(path, old, exists_);
  if (exists_) {
    // Only a regular file is replaced: never a folder, a device or a pipe.
    if (S_ISDIR(old.st_mode)) throw Fail(Step::Create, path, EISDIR);
    if (!S_ISREG(old.st_mode)) throw EFileError(Step::Create, path, EINVAL, kNotRegularFile);
    if (options.refuseReadOnly && (!(old.st_mode & 0222) || ::access(target.c_str(), W_OK) != 0))
      throw Fail(Step::Create, path, EACCES);
    oldMode_ = old.st_mode & 07777;
    oldUid_ = old.st_uid;
    oldGid_ = old.st_gid;
  }
  target_ = target;
  std::string name = FolderOf(target) + "/." + NameOf(target).substr(0, kTempNameKeep) + ".XXXXXX";
  std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) throw Fail(Step::Create, path, errno);
  temp_ = name;
  OpenTemps().names.push_back(temp_);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) {
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    ::unlink(temp_.c_str());
    ForgetTemp(temp_);
  }
}

void RemoveOpenTemporaryFiles() {
  TempFiles& temps = OpenTemps();
  // Held from here to the end of the process. A writer that keeps the lock
  // (a creation on a file system that hangs) leaves the list unread rather
  // than read while it changes.
  if (!temps.lock.try_lock_for(std::chrono::milliseconds(200))) return;
  for (const std::string& name : temps.names) ::unlink(name.c_str());
  temps.names.clear();
}

void FileReplacement::StopIfEnding() {
  if (written_ >= kStopPiece && TerminationSignal() != 0)
    throw Fail(EFileError::Step::Write, path_, ECANCELED);
}

void FileReplacement::WriteOut(const char* p, std::size_t left) {
  while (left > 0) {
    StopIfEnding();
    const ssize_t n = ::write(fd_, p, std::min(left, kStopPiece));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Fail(EFileError::Step::Write, path_, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    written_ += static_cast<std::size_t>(n);
  }
}

void FileReplacement::Flush() {
  WriteOut(pending_.data(), pending_.size());
  pending_.clear();
}

void FileReplacement::Write(std::string_view data) {
  if (temp_.empty()) throw Fail(EFileError::Step::Write, path_, EBADF);
  // Small pieces are gathered so that a replacement built piece by piece
  // costs few system calls; large ones go straight to the file.
  if (pending_.size() + data.size() <= kGather) {
    if (pending_.capacity() < kGather) pending_.reserve(kGather);
    pending_.append(data);
    return;
  }
  Flush();
  if (data.size() < kGather)
    pending_.append(data);
  else
    WriteOut(data.data(), data.size());
}

void FileReplacement::Commit() {
  using Step = EFileError::Step;
  if (temp_.empty()) throw Fail(Step::Write, path_, EBADF);
  try {
    Flush();
    const mode_t mode = options_.mode >= 0 ? static_cast<mode_t>(options_.mode)
                        : exists_         ? static_cast<mode_t>(oldMode_)
                        : options_.newFileMode >= 0 ? static_cast<mode_t>(options_.newFileMode)
                                                    : NewFileMode();
    if (::fchmod(fd_, mode & 07777) != 0) throw Fail(Step::Write, path_, errno);
    if (exists_ && (oldUid_ != ::geteuid() || oldGid_ != ::getegid())) {
      // Keeps the file's owner and group where the system allows it (root
      // editing a user's file); refused for others, which is fine.
      [[maybe_unused]] const int ignored = ::fchown(fd_, oldUid_, oldGid_);
    }
    StopIfEnding();
    // A late failure (full disk, quota, network file system) still keeps the old file.
    if (options_.flush && ::fdatasync(fd_) != 0 && errno != EINVAL) throw Fail(Step::Write, path_, errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw Fail(Step::Write, path_, errno);
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw Fail(Step::Rename, path_, errno);
    ForgetTemp(temp_);
  } catch (...) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    ::unlink(temp_.c_str());
    ForgetTemp(temp_);
    temp_.clear();
    throw;
  }
  temp_.clear();
}

}  // namespace platform

namespace platform {
namespace {

// Below by whole components; both absolute, normalised, without a trailing "/".
bool Below(const std::string& path, const std::string& folder) {
  if (folder == "/") return path.size() > 1 && path[0] == '/';
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The path made absolute against the working folder, as written (a ".."
// after a link is left for the system to resolve).
std::string FromWorkingFolder(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  const std::string folder = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
  return path.empty() ? folder : folder + "/" + path;
}

// The real place of an absolute path: the longest leading part that exists,
// resolved through its links, and the rest appended by name (a folder made
// there later is a real one, so its ".." is its parent). "" when a part that
// exists cannot be resolved: a dangling link used as a folder, a loop, a
// folder that may not be looked into.
std::string RealPlace(const std::string& path) {
  std::string head = WithoutTrailingSlash(path);
  std::string tail;
  for (;;) {
    if (char* real = ::realpath(head.c_str(), nullptr)) {
      std::string out = real;
      std::free(real);
      return tail.empty() ? out : WithoutTrailingSlash(NormalisePath(out + "/" + tail));
    }
    const int err = errno;
    struct stat st {};
    if ((err != ENOENT && err != ENOTDIR) || ::lstat(head.c_str(), &st) == 0) return {};
    const std::size_t slash = head.rfind('/');
    if (slash == std::string::npos || head == "/") return {};
    const std::string part = head.substr(slash + 1);
    tail = tail.empty() ? part : part + "/" + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

// Where a replacement of the absolute path lands: its folder's real place,
// then each link at the name followed (live or dangling) from the real
// place of the folder holding it. "" when that cannot be told.
std::string Landing(const std::string& path) {
  std::string folder = FolderOf(path), name = NameOf(path);
  for (int links = 0;; ++links) {
    const std::string real = RealPlace(folder);
    if (real.empty()) return {};
    const std::string place = WithoutTrailingSlash(NormalisePath(real + "/" + name));
    if (name.empty() || name == "." || name == "..") return place;
    struct stat st {};
    if (::lstat(place.c_str(), &st) != 0) return errno == ENOENT ? place : std::string();
    if (!S_ISLNK(st.st_mode)) return place;
    if (links == kMaxLinks) return {};
    std::vector<char> target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : PATH_MAX);
    const ssize_t n = ::readlink(place.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
    const std::string next(target.data(), static_cast<std::size_t>(n));
    const std::string full = next[0] == '/' ? next : real + "/" + next;
    folder = FolderOf(full);
    name = NameOf(full);
  }
}

}  // namespace

std::string NormalisePath(const std::string& path) {
  if (path.empty()) return path;
  const bool absolute = path[0] == '/';
  bool trailing = path.back() == '/';
  std::vector<std::string_view> parts;
  const std::string_view text(path);
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t j = text.find('/', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view part = text.substr(i, j - i);
    const bool last = j == text.size();
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
      if (last) trailing = true;
    } else if (part == ".") {
      if (last) trailing = true;
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    i = j + 1;
  }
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
  return Below(WithoutTrailingSlash(AbsolutePath(path)), WithoutTrailingSlash(AbsolutePath(folder)));
}

Confinement ConfineWrite(const std::string& folder, const std::string& path) {
  if (!LiesBelow(path, folder)) return Confinement::Outside;
  const std::string realFolder = RealPlace(FromWorkingFolder(folder));
  const std::string landing = Landing(WithoutTrailingSlash(FromWorkingFolder(path)));
  if (realFolder.empty() || landing.empty()) return Confinement::Unresolvable;
  return Below(landing, realFolder) ? Confinement::Inside : Confinement::LinkOutside;
}

}  // namespace platform

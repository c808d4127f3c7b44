#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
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

// A replacement's look at its target right before the rename (FileVersion).
namespace {

FileVersion VersionOf(const struct stat& st) {
  auto nanoseconds = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileVersion{FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)},
                     std::uint64_t(st.st_size > 0 ? st.st_size : 0), nanoseconds(st.st_mtim),
                     nanoseconds(st.st_ctim)};
}

// How long a replacement waits for another that holds the same file.
constexpr int kHoldTries = 2000;  // of a millisecond each

// The file called name in folder, held while it is replaced: it must still
// be the version read (a file gone from there counts as changed too), or
// this fails with ESTALE. Replacements that check a version lock the file
// (flock) from their check to their rename, so two of them, in two
// processes, never both pass for one version: the second finds the first's
// file in its place. A file system that cannot lock it is only checked.
class HeldVersion {
 public:
  HeldVersion(int folder, const std::string& name, const FileVersion& read, const std::string& path) {
    const auto changed = [&] { return EFileError(EFileError::Step::Rename, path, ESTALE, kChangedMeanwhile); };
    fd_ = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    // Gone, or a link or a file it may no longer read put in its place.
    if (fd_ < 0 && (errno == ENOENT || errno == ELOOP || errno == EACCES)) throw changed();
    if (fd_ < 0) throw Fail(EFileError::Step::Rename, path, errno);
    for (int tries = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0;) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) break;
      if (++tries == kHoldTries) throw changed();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    struct stat held {}, named {};
    if (::fstat(fd_, &held) != 0 || VersionOf(held) != read ||
        ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || VersionOf(named).identity != read.identity)
      throw changed();
  }
  ~HeldVersion() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldVersion(const HeldVersion&) = delete;
  HeldVersion& operator=(const HeldVersion&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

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
  version_ = VersionOf(st);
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

// Tries at a free temporary name before giving up.
constexpr int kTempTries = 100;

// Six characters from letters and digits, for a temporary name.
std::string RandomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random([] {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device() ^ std::uint64_t(::getpid());
  }());
  std::string out(6, ' ');
  for (char& c : out) c = kLetters[random() % (sizeof kLetters - 1)];
  return out;
}

// The path of an open folder, as the system names it now; "" when it cannot tell.
std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = ::readlink(link, buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size() || buffer[0] != '/') return {};
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// Gives the temporary file the name, which must be free: whatever takes the
// name meanwhile stays, and the move fails with EEXIST.
void MoveIntoFreeName(int folder, const std::string& temp, const std::string& name, const std::string& path) {
  if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) throw Fail(EFileError::Step::Rename, path, errno);
  // A file system that cannot rename without replacing: a second name never replaces.
  if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) != 0) throw Fail(EFileError::Step::Rename, path, errno);
  ::unlinkat(folder, temp.c_str(), 0);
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
  bool found = false;
  std::string target = path;
  if (options.keepExisting) {
    if (::lstat(path.c_str(), &old) == 0) throw Fail(Step::Create, path, EEXIST);
  } else {
    target = ResolveTarget(path, old, found);
  }
  // The temporary file is made, and renamed, in the folder opened here.
  const std::string folder = FolderOf(target);
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) throw Fail(Step::Create, path, errno);
  name_ = NameOf(target);
  try {
    Begin(found ? &old : nullptr, folder);
  } catch (...) {
    ::close(folder_);
    throw;
  }
}

void FileReplacement::Begin(const struct stat* old, const std::string& folder) {
  using Step = EFileError::Step;
  if (old) {
    // Only a regular file is replaced: never a folder, a device or a pipe.
    if (S_ISDIR(old->st_mode)) throw Fail(Step::Create, path_, EISDIR);
    if (!S_ISREG(old->st_mode)) throw EFileError(Step::Create, path_, EINVAL, kNotRegularFile);
    if (options_.refuseReadOnly &&
        (!(old->st_mode & 0222) || ::faccessat(folder_, name_.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0))
      throw Fail(Step::Create, path_, EACCES);
    exists_ = true;
    old_ = {static_cast<std::uint64_t>(old->st_dev), static_cast<std::uint64_t>(old->st_ino)};
    oldMode_ = old->st_mode & 07777;
    oldUid_ = old->st_uid;
    oldGid_ = old->st_gid;
  }
  const std::string stem = "." + name_.substr(0, kTempNameKeep) + ".";
  // Made and listed under the list's lock: once a program ending outright
  // has taken it, no replacement makes a temporary file any more.
  std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
  for (int tries = 0;; ++tries) {
    std::string name = stem + RandomSuffix();
    fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      tempName_ = name;
      temp_ = (folder == "/" ? "" : folder) + "/" + name;
      OpenTemps().names.push_back(temp_);
      return;
    }
    if (errno != EEXIST || tries == kTempTries) throw Fail(Step::Create, path_, errno);
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempName_.empty()) {
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    ::unlinkat(folder_, tempName_.c_str(), 0);
    ForgetTemp(temp_);
  }
  ::close(folder_);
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
  if (tempName_.empty()) throw Fail(EFileError::Step::Write, path_, EBADF);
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
  if (tempName_.empty()) throw Fail(Step::Write, path_, EBADF);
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
    std::optional<HeldVersion> held;
    if (options_.unchangedSince) held.emplace(folder_, name_, *options_.unchangedSince, path_);
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    if (options_.keepExisting)
      MoveIntoFreeName(folder_, tempName_, name_, path_);
    else if (::renameat(folder_, tempName_.c_str(), folder_, name_.c_str()) != 0)
      throw Fail(Step::Rename, path_, errno);
    ForgetTemp(temp_);
  } catch (...) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    std::lock_guard<std::timed_mutex> guard(OpenTemps().lock);
    ::unlinkat(folder_, tempName_.c_str(), 0);
    ForgetTemp(temp_);
    tempName_.clear();
    throw;
  }
  tempName_.clear();
}

}  // namespace platform

namespace platform {
namespace {

// Below by whole components; both absolute, normalised, without a trailing "/".
bool Below(const std::string& path, const std::string& folder) {
  if (folder == "/") return path.size() > 1 && path[0] == '/';
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The path made absolute against the working folder, as written.
std::string FromWorkingFolder(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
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

bool LiesWithin(const std::string& path, const std::string& folder) {
  const std::string p = WithoutTrailingSlash(AbsolutePath(path)), f = WithoutTrailingSlash(AbsolutePath(folder));
  return p == f || Below(p, f);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FileMode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  // Writing through a temporary file and a rename needs only the folder's
  // permission, so the file's own is asked for the running user.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

std::string TempFileName(const std::string& folder, const std::string& prefix) {
  if (folder.empty()) return {};
  const std::string start = prefix.empty() ? std::string("tmp") : prefix.substr(0, 3);
  std::string name = WithoutTrailingSlash(folder) + (folder == "/" ? "" : "/") + start + "XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

}  // namespace platform

namespace platform {
namespace {

// An open descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~Descriptor() { Reset(); }
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::atomic<OutputFolder::Opening> gOpening{OutputFolder::Opening::Kernel};
std::atomic<bool> gKernelRefused{false};  // the system has no confined opening (or forbids it)

// The folder opened in one step below root through no link, as far as the
// system can do that; -1 (errno set) when it cannot, and -1 with ENOSYS
// where the system has no such call.
int OpenBeneath(int root, const std::string& relative) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!gKernelRefused.load()) {
    struct open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    // Not there, or refused by a filter of system calls: never asked again.
    if (errno == ENOSYS || errno == EPERM || errno == E2BIG) gKernelRefused = true;
    else return -1;
  }
#endif
  errno = ENOSYS;
  return -1;
}

// A name of the path still to walk, and whether it came from a link's text
// (such a folder is never made: the link names something that is not there).
struct WalkName {
  std::string name;
  bool fromLink = false;
};

// The names of a path, in order; a trailing "/" gives an empty last name.
std::vector<std::string> NamesOf(std::string_view path) {
  std::vector<std::string> names;
  std::size_t i = 0;
  for (;;) {
    const std::size_t slash = path.find('/', i);
    names.emplace_back(path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i));
    if (slash == std::string_view::npos) return names;
    i = slash + 1;
  }
}

// The text of the link open at fd (opened with O_PATH | O_NOFOLLOW).
std::string LinkText(int fd, const std::string& path) {
  std::vector<char> text(PATH_MAX);
  const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
  if (n < 0) throw Fail(EFileError::Step::Create, path, errno);
  if (static_cast<std::size_t>(n) >= text.size()) throw Fail(EFileError::Step::Create, path, ENAMETOOLONG);
  return std::string(text.data(), static_cast<std::size_t>(n));
}

}  // namespace

struct OutputFolder::Landing {
  Descriptor folder;  // the folder the write lands in
  std::string name;   // the name in it
  bool exists = false;
  struct stat status {};  // what is there, not followed when it is a link
};

void OutputFolder::SetOpening(Opening opening) { gOpening = opening; }

bool OutputFolder::KernelConfines() {
  Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  Descriptor opened(OpenBeneath(root.get(), "."));
  return opened.get() >= 0;
}

OutputFolder::OutputFolder(const std::string& folder, bool make) : path_(folder) {
  std::error_code made;
  if (make) std::filesystem::create_directories(folder, made);
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw Fail(EFileError::Step::Open, folder, made ? made.value() : errno);
  real_ = PathOfDescriptor(fd_);
}

OutputFolder::~OutputFolder() { ::close(fd_); }

OutputFolder::Landing OutputFolder::Land(const std::string& path, bool makeFolders, bool followLink) const {
  using StepOf = EFileError::Step;
  const std::string absolute = AbsolutePath(path);
  const std::string base = WithoutTrailingSlash(AbsolutePath(path_));
  if (!Below(WithoutTrailingSlash(absolute), base)) throw EFileError(StepOf::Create, path, EXDEV, kOutsideFolder);
  if (absolute.back() == '/') throw Fail(StepOf::Create, path, EISDIR);
  const std::string relative = absolute.substr(base == "/" ? 1 : base.size() + 1);
  auto outside = [&] { return EFileError(StepOf::Create, path, EXDEV, kLinkLeadsOutside); };

  // Where the path holds no link and its folders are there, the system finds
  // its folder in one step.
  Landing landing;
  const std::size_t slash = relative.rfind('/');
  landing.name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  if (gOpening.load() == Opening::Kernel) {
    landing.folder.Reset(slash == std::string::npos ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0)
                                                    : OpenBeneath(fd_, relative.substr(0, slash)));
    if (landing.folder.get() >= 0) {
      if (::fstatat(landing.folder.get(), landing.name.c_str(), &landing.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) throw Fail(StepOf::Create, path, errno);
        return landing;
      }
      landing.exists = true;
      if (!S_ISLNK(landing.status.st_mode) || !followLink) return landing;
    }
  }

  // Otherwise a walk, one name at a time, from the folder's descriptor. The
  // folders open on the way are kept, so that a ".." in a link's text goes
  // back where the walk came from; above the folder it may not go.
  std::vector<Descriptor> walked;
  auto current = [&] { return walked.empty() ? fd_ : walked.back().get(); };
  std::deque<WalkName> rest;
  for (std::string& name : NamesOf(relative)) rest.push_back({std::move(name), false});
  int links = 0;
  // Puts the text of the link open at fd before the names still to walk.
  auto follow = [&](int fd) {
    if (++links > kMaxLinks) throw Fail(StepOf::Create, path, ELOOP);
    std::string text = LinkText(fd, path);
    if (text.empty()) throw Fail(StepOf::Create, path, ENOENT);
    if (text[0] == '/') {
      // An absolute link stays inside when its text begins with the
      // folder's real place; the rest is walked from the folder.
      if (real_.empty()) throw outside();
      if (real_ == "/") text.erase(0, 1);
      else if (text == real_) text.clear();
      else if (text.compare(0, real_.size(), real_) == 0 && text[real_.size()] == '/') text.erase(0, real_.size() + 1);
      else throw outside();
      walked.clear();
    }
    std::vector<std::string> names = NamesOf(text);
    for (auto it = names.rbegin(); it != names.rend(); ++it) rest.push_front({std::move(*it), true});
  };
  while (!rest.empty()) {
    WalkName step = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty();
    if (!last) {
      if (step.name.empty() || step.name == ".") continue;
      if (step.name == "..") {
        if (walked.empty()) throw outside();
        walked.pop_back();
        continue;
      }
      Descriptor next(::openat(current(), step.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (next.get() < 0 && errno == ENOENT && makeFolders && !step.fromLink) {
        if (::mkdirat(current(), step.name.c_str(), 0777) != 0 && errno != EEXIST)
          throw Fail(StepOf::Create, path, errno);
        next.Reset(::openat(current(), step.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      }
      if (next.get() < 0) throw Fail(StepOf::Create, path, errno);
      struct stat st {};
      if (::fstat(next.get(), &st) != 0) throw Fail(StepOf::Create, path, errno);
      if (S_ISDIR(st.st_mode)) walked.push_back(std::move(next));
      else if (S_ISLNK(st.st_mode)) follow(next.get());
      else throw Fail(StepOf::Create, path, ENOTDIR);
      continue;
    }
    // The file's own name.
    if (step.name.empty() || step.name == "." || step.name == "..") throw Fail(StepOf::Create, path, EISDIR);
    landing.name = step.name;
    landing.exists = false;
    if (::fstatat(current(), step.name.c_str(), &landing.status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) throw Fail(StepOf::Create, path, errno);
    } else if (S_ISLNK(landing.status.st_mode) && followLink) {
      struct stat folder {};
      if (landing.status.st_uid != ::geteuid() &&
          (::fstat(current(), &folder) != 0 || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0))
        throw EFileError(StepOf::Create, path, EACCES, kLinkNotFollowed);
      Descriptor link(::openat(current(), step.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      struct stat st {};
      if (link.get() < 0 || ::fstat(link.get(), &st) != 0) throw Fail(StepOf::Create, path, errno);
      if (S_ISLNK(st.st_mode)) follow(link.get());
      else rest.push_front(std::move(step));  // no longer a link: looked at again
      continue;
    } else {
      landing.exists = true;
    }
    landing.folder.Reset(::fcntl(current(), F_DUPFD_CLOEXEC, 0));
    if (landing.folder.get() < 0) throw Fail(StepOf::Create, path, errno);
    return landing;
  }
  throw Fail(StepOf::Create, path, EISDIR);  // not reached: the last name ends the walk
}

bool OutputFolder::Remove(const std::string& path, const std::function<bool(FileIdentity)>& mayRemove) const {
  try {
    const Landing landing = Land(path, false, false);
    if (!landing.exists || S_ISDIR(landing.status.st_mode)) return false;
    if (mayRemove && !mayRemove({static_cast<std::uint64_t>(landing.status.st_dev),
                                 static_cast<std::uint64_t>(landing.status.st_ino)}))
      return false;
    return ::unlinkat(landing.folder.get(), landing.name.c_str(), 0) == 0;
  } catch (const EFileError&) {
    return false;
  }
}

FileReplacement::FileReplacement(const OutputFolder& folder, const std::string& path, const ReplaceOptions& options)
    : path_(path), options_(options) {
  static std::once_flag ignored;
  std::call_once(ignored, IgnoreFileSizeSignal);
  OutputFolder::Landing landing = folder.Land(path, true, !options.keepExisting);
  folder_ = landing.folder.Release();
  name_ = landing.name;
  try {
    if (landing.exists && options.keepExisting) throw Fail(EFileError::Step::Create, path, EEXIST);
    Begin(landing.exists ? &landing.status : nullptr, PathOfDescriptor(folder_));
  } catch (...) {
    ::close(folder_);
    throw;
  }
}

void ReplaceFile(const OutputFolder& folder, const std::string& path, std::string_view data,
                 const ReplaceOptions& options) {
  FileReplacement replacement(folder, path, options);
  replacement.Write(data);
  replacement.Commit();
}

}  // namespace platform

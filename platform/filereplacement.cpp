// Replacing: a temporary file beside the target, renamed over it, and the
// list of the temporary files open now.
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files_p.h"
#include "platform/programstart.h"

namespace platform {

using filelayer::Fail;
using filelayer::kMaxLinks;
using filelayer::kTempTries;
using filelayer::RandomSuffix;
using filelayer::VersionOf;

namespace {

// A temporary name keeps at most this much of the file's name, so that it
// stays within the file system's name limit.
constexpr std::size_t kTempNameKeep = 200;
// Writes smaller than this are gathered before they reach the file.
constexpr std::size_t kGather = 256 * 1024;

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

std::string filelayer::RandomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random([] {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device() ^ std::uint64_t(::getpid());
  }());
  std::string out(6, ' ');
  for (char& c : out) c = kLetters[random() % (sizeof kLetters - 1)];
  return out;
}

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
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
  static std::once_flag ignored;
  std::call_once(ignored, IgnoreFileSizeSignal);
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

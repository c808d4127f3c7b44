// The output folder: writes confined below a folder opened once.
#include "platform/outputfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files_p.h"

namespace platform {

using filelayer::Fail;
using filelayer::kMaxLinks;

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

// The path of an open folder, as the system names it now; "" when it cannot tell.
std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = ::readlink(link, buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size() || buffer[0] != '/') return {};
  return std::string(buffer.data(), static_cast<std::size_t>(n));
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
  int made = 0;  // why the folder could not be made, when it could not
  if (make) {
    try {
      MakeFolders(folder);
    } catch (const EFileError& e) {
      made = e.code;
    }
  }
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw Fail(EFileError::Step::Open, folder, made ? made : errno);
  real_ = PathOfDescriptor(fd_);
}

OutputFolder::~OutputFolder() { ::close(fd_); }

OutputFolder::Landing OutputFolder::Land(const std::string& path, bool makeFolders, bool followLink) const {
  using StepOf = EFileError::Step;
  const std::string absolute = AbsolutePath(path);
  const std::string base = WithoutTrailingSlash(AbsolutePath(path_));
  if (!LiesBelow(absolute, base)) throw EFileError(StepOf::Create, path, EXDEV, kOutsideFolder);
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

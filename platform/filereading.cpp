// Reading: a regular file opened without blocking, read by the size it has.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files_p.h"

namespace platform {

using filelayer::Fail;

namespace {

// What is read past the size the file had when opened, to see whether it grew.
constexpr std::size_t kProbe = 4096;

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
  version_ = filelayer::VersionOf(st);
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

}  // namespace platform

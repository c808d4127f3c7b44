/*
 * Serves a listening Unix-domain stream socket from the Qt event loop. listen binds it and sets up
 * a read notifier. The notifier calls acceptPending, which accepts every queued connection and
 * hands each descriptor to the callback. When accept fails for want of descriptors or memory,
 * outOfDescriptors either spends the reserve descriptor to accept and drop one connection, or
 * disables the notifier and looks again after kRetryMs. close releases the notifier, both
 * descriptors and the socket file; listen calls it first, so a listener can be opened again at
 * another path.
 */
#include "platform/locallistener.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace platform {

LocalListener::LocalListener(WhenOutOfDescriptors whenOut, std::function<void(int)> accepted, QObject* parent)
    : QObject(parent), whenOut_(whenOut), accepted_(std::move(accepted)) {}

LocalListener::~LocalListener() { close(); }

bool LocalListener::listen(const std::string& path, std::string* error) {
  close();
  // errno is captured before ::close can overwrite it, so the message gives the cause of the
  // failing step.
  const auto fail = [&](int fd, const char* step) {
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (error) *error = std::string(step) + ": " + std::strerror(code);
    return false;
  };
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, so a path whose length equals its size is refused
  // too.
  if (path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return fail(-1, "the socket's path is too long");
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(-1, "no socket");
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return fail(fd, "cannot bind");
  // The user's alone, as the folder it stands in is.
  if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    const int code = errno;
    ::unlink(path.c_str());
    errno = code;
    return fail(fd, "cannot listen");
  }
  fd_ = fd;
  path_ = path;
  // The reserve is a duplicate of the listening socket, held only so that closing it frees one
  // descriptor. If the duplicate fails, reserve_ stays -1 and outOfDescriptors waits instead of
  // refusing.
  if (whenOut_ == WhenOutOfDescriptors::Refuse) reserve_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptPending(); });
  return true;
}

void LocalListener::close() {
  if (fd_ < 0) return;
  delete notifier_;
  notifier_ = nullptr;
  ::close(fd_);
  fd_ = -1;
  if (reserve_ >= 0) ::close(reserve_);
  reserve_ = -1;
  ::unlink(path_.c_str());
}

void LocalListener::acceptPending() {
  while (fd_ >= 0) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      accepted_(fd);
      continue;
    }
    // A call interrupted by a signal, or a connection the client dropped before it was accepted,
    // is no reason to stop; the loop accepts the next one.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      if (outOfDescriptors()) continue;
    }
    return;  // nothing more waits (EAGAIN), or the listener waits for descriptors
  }
}

bool LocalListener::outOfDescriptors() {
  if (whenOut_ == WhenOutOfDescriptors::Refuse && reserve_ >= 0) {
    ::close(reserve_);
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    const int code = errno;
    if (fd >= 0) {
      ::close(fd);
      ++refused_;
    }
    reserve_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) return true;
    // The system answers "no descriptor" before it looks at the queue:
    // with one to spare, an empty queue shows.
    if (code == EAGAIN || code == EWOULDBLOCK) return false;
  }
  // Wait: the connection stays queued, and the notifier, which would fire
  // again at once, rests until the next look.
  notifier_->setEnabled(false);
  // After the pause the reserve is taken again if it was spent. If close ran meanwhile, notifier_
  // is null and fd_ is -1, so acceptPending returns at once.
  QTimer::singleShot(kRetryMs, this, [this] {
    if (whenOut_ == WhenOutOfDescriptors::Refuse && reserve_ < 0 && fd_ >= 0)
      reserve_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (notifier_) notifier_->setEnabled(true);
    acceptPending();
  });
  return false;
}

}  // namespace platform

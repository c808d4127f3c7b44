#include "platform/programstart.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace platform {
namespace {

// The write end of the self-pipe: the signal handler only writes the signal's
// number there; the event loop reads it and quits.
int g_signalWrite = -1;

void OnTerminationSignal(int signo) {
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_signalWrite, &byte, 1);
  errno = saved;
}

}  // namespace

void PrepareProgram() {
  IgnoreFileSizeSignal();
  if (g_signalWrite >= 0 || !QCoreApplication::instance()) return;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
  g_signalWrite = fds[0];
  const int readEnd = fds[1];
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd] {
    char bytes[16];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signo, &action, nullptr);
}

}  // namespace platform

#include "platform/programstart.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files.h"

namespace platform {
namespace {

// The write end of the self-pipe: the signal handler only writes the signal's
// number there; a thread of its own reads it, so a signal is seen even while
// no event loop runs (the main window is still being made, or the main
// thread is busy).
int g_signalWrite = -1;
std::atomic<bool> g_endRequested{false};

void OnTerminationSignal(int signo) {
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_signalWrite, &byte, 1);
  errno = saved;
}

void WatchSignals(int readEnd) {
  for (;;) {
    char byte;
    const ssize_t n = ::read(readEnd, &byte, 1);
    if (n == 1) break;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
  // The loops end on the main thread; when they cannot (the main thread is
  // busy or a loop ignores the request), the program ends here.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, &EndEventLoops, Qt::QueuedConnection);
  std::this_thread::sleep_for(std::chrono::milliseconds(kSignalEndMilliseconds));
  std::quick_exit(0);
}

}  // namespace

bool EndRequested() { return g_endRequested; }

void EndEventLoops() {
  g_endRequested = true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // exit() asks only the loops that run now to end; the timer asks again,
  // from inside whatever loop runs next, until the main loop has ended.
  QCoreApplication::exit(0);
  auto* again = new QTimer(app);
  QObject::connect(again, &QTimer::timeout, [] { QCoreApplication::exit(0); });
  again->start(10);
}

void PrepareProgram() {
  IgnoreFileSizeSignal();
  if (g_signalWrite >= 0 || !QCoreApplication::instance()) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // The handler must never block; the watcher waits on its end.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  g_signalWrite = fds[1];
  std::thread(WatchSignals, fds[0]).detach();
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signo, &action, nullptr);
}

}  // namespace platform

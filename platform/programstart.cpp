#include "platform/programstart.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

// The write end of the self-pipe: the signal handler only writes the signal's
// number there; a thread of its own reads it, so a signal is seen even while
// no event loop runs (the main window is still being made, or the main
// thread is busy).
int g_signalWrite = -1;
std::atomic<bool> g_endRequested{false};
std::atomic<int> g_signal{0};

// Who ends the process: the first to claim it. An exit that has begun is
// never raced by an outright end, nor the other way round.
enum End { kRunning, kExiting, kEndingOutright };
std::atomic<int> g_end{kRunning};

// Guards the application while the watcher posts to it: once main has
// returned through EndStatus the application is about to go, and the
// watcher no longer touches it. Never destroyed, as the watcher may use it
// while the process exits.
std::mutex& AppLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
bool g_loopsOver = false;  // under AppLock

std::mutex& CleanUpLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::vector<void (*)()>& CleanUps() {
  static auto* list = new std::vector<void (*)()>;
  return *list;
}

// Both flags are noted in the handler itself, so a run sees the signal at
// its next file even before the watcher wakes.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int signo) {
  g_signal.store(signo, std::memory_order_relaxed);
  g_endRequested.store(true, std::memory_order_relaxed);
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_signalWrite, &byte, 1);
  errno = saved;
}

// Claims the end for the program's own: from here its exit ends the process.
// EndStatus claims it as main's loop returns, so the destructors of main's
// window and application run uncut too; std::exit from elsewhere claims it
// as its handlers start. When an outright end has begun already, this waits
// for it to end the process.
void ClaimExit() {
  int expected = kRunning;
  if (g_end.compare_exchange_strong(expected, kExiting) || expected == kExiting) return;
  for (;;) ::pause();
}

[[noreturn]] void EndOutright(int signo) {
  RemoveOpenTemporaryFiles();
  {
    std::lock_guard<std::mutex> guard(CleanUpLock());
    for (auto it = CleanUps().rbegin(); it != CleanUps().rend(); ++it) (*it)();
  }
  // The signal's own end, as if the program had no handler for it.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signo, &action, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signo);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signo);
  ::_exit(128 + signo);
}

// The next signal's number from the self-pipe; 0 when it can no longer be read.
int NextSignal(int readEnd) {
  char byte = 0;
  for (;;) {
    const ssize_t n = ::read(readEnd, &byte, 1);
    if (n == 1) return static_cast<unsigned char>(byte);
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void WatchSignals(int readEnd) {
  const int signo = NextSignal(readEnd);
  if (signo == 0) return;
  NoteTerminationSignal(signo);
  g_endRequested = true;
  // The loops end on the main thread; a run there stops at its next file.
  {
    std::lock_guard<std::mutex> guard(AppLock());
    if (QCoreApplication* app = QCoreApplication::instance(); app && !g_loopsOver)
      QMetaObject::invokeMethod(app, &EndEventLoops, Qt::QueuedConnection);
  }
  // When the program has not ended by then (the main thread is busy, or a
  // loop ignores the request), it is ended here, unless its exit has begun.
  std::this_thread::sleep_for(std::chrono::milliseconds(kSignalEndMilliseconds));
  int expected = kRunning;
  if (g_end.compare_exchange_strong(expected, kEndingOutright)) EndOutright(signo);
  // The program's own end runs and is not cut short; but one that hangs
  // there (a destructor waiting for ever) still ends when it is asked again,
  // by a signal that comes from here on (one sent with the first, as a
  // log-out may send two, does not count).
  for (pollfd pending{readEnd, POLLIN, 0}; ::poll(&pending, 1, 0) == 1 && NextSignal(readEnd) != 0;) {
  }
  if (const int again = NextSignal(readEnd)) EndOutright(again);
}

}  // namespace

bool EndRequested() { return g_endRequested; }

int TerminationSignal() { return g_signal.load(std::memory_order_relaxed); }

void NoteTerminationSignal(int signo) { g_signal = signo; }

int EndStatus(int status) {
  {
    std::lock_guard<std::mutex> guard(AppLock());
    g_loopsOver = true;
  }
  // What follows (main's destructors, then the exit) is never cut short.
  ClaimExit();
  const int signo = TerminationSignal();
  return signo ? 128 + signo : status;
}

void AtOutrightEnd(void (*cleanUp)()) {
  std::lock_guard<std::mutex> guard(CleanUpLock());
  CleanUps().push_back(cleanUp);
}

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
  // An exit made without EndStatus (std::exit from elsewhere) is still not
  // raced by an outright end once this late part of it runs.
  std::atexit(ClaimExit);
  std::thread(WatchSignals, fds[0]).detach();
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signo, &action, nullptr);
}

}  // namespace platform

#pragma once
// A process out of file descriptors, as a program at its limit is, and the
// processor time its event loop spends meanwhile.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <vector>

inline double ProcessorMsWhileProcessingEvents(int ms);

// While it lives, no descriptor is free: the soft limit is lowered to just
// above the lowest free descriptor and those left below it are taken.
// release() gives them back; the limit comes back at the end.
//
// The undefined-behaviour sanitizer checks an object's type the first time
// a type is met through a pipe, which then cannot be made: code that runs
// while descriptors are used up must have run once before (a test serves
// one round first).
class DescriptorsUsedUp {
 public:
  DescriptorsUsedUp() {
    ProcessorMsWhileProcessingEvents(0);  // its own event loop, met once
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return;
    taken_.push_back(probe);
    rlimit lowered = saved_;
    lowered.rlim_cur = rlim_t(probe) + 16;
    if (lowered.rlim_cur < saved_.rlim_cur) ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = ::fcntl(probe, F_DUPFD_CLOEXEC, 0)) >= 0;) taken_.push_back(fd);
  }
  ~DescriptorsUsedUp() {
    release();
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  void release() {
    for (int fd : taken_) ::close(fd);
    taken_.clear();
  }
  // Whether another descriptor can be had now.
  static bool AnyFree() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

// Runs an event loop of this thread (which sleeps while nothing happens)
// for `ms` and answers the processor time
// the thread spent, in milliseconds.
inline double ProcessorMsWhileProcessingEvents(int ms) {
  const auto now = [] {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  const double start = now();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return now() - start;
}

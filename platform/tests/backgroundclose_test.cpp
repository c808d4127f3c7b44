#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/backgroundclose.h"

using platform::BackgroundCloser;

namespace {

// A pipe whose write end is handed over: the read end sees its end once the
// write end is closed.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() { ::close(read); }
  bool WriteEndClosed() const {
    char c;
    return ::read(read, &c, 1) == 0;  // end of file, not EAGAIN
  }
};

// Whether the descriptor is closed, waiting up to five seconds for it.
bool ClosedSoon(int fd) {
  for (int i = 0; i < 500; ++i) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) return true;
    ::usleep(10000);
  }
  return false;
}

// A connection over the loopback whose close takes a second: its sending
// side has data the other side does not take, and lingers for it.
struct SlowClose {
  int fd = -1, listener = -1, peer = -1;
  SlowClose() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    const int small = 4096;
    const int sender = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::setsockopt(sender, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    if (::connect(sender, reinterpret_cast<sockaddr*>(&address), size) != 0) {
      ::close(sender);
      return;
    }
    peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ::fcntl(sender, F_SETFL, O_NONBLOCK);
    const char data[4096] = {};
    while (::write(sender, data, sizeof data) > 0) {
    }
    ::fcntl(sender, F_SETFL, 0);
    const linger wait{1, 1};
    ::setsockopt(sender, SOL_SOCKET, SO_LINGER, &wait, sizeof wait);
    fd = sender;
  }
  ~SlowClose() {
    ::close(peer);
    ::close(listener);
  }
};

}  // namespace

// Every descriptor handed over is closed by Drain, whether closed at once
// or on the thread, under limits of one file and of a few bytes alike;
// those left are closed after the closer ends.
TEST(BackgroundCloser, ClosesEveryDescriptorHandedOver) {
  using std::chrono::microseconds;
  struct Case {
    std::size_t bytes, files, sample;
    microseconds slow;
    bool behind;  // where the descriptors go once the sample is taken
  };
  for (const Case& c : {Case{1u << 20, 64, 0, microseconds(0), true}, Case{1, 1, 0, microseconds(0), true},
                        Case{10, 0, 4, microseconds(0), true}, Case{1u << 20, 64, 4, microseconds(1000000), false}}) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.files << " files, sample " << c.sample);
    std::vector<Pipe> pipes(40);
    {
      BackgroundCloser closer(c.bytes, c.files, c.sample, c.slow);
      EXPECT_FALSE(closer.Holding());
      for (std::size_t i = 0; i < 20; ++i) closer.Close(pipes[i].write, 4);
      EXPECT_EQ(closer.Behind(), c.behind);
      closer.Drain();
      EXPECT_FALSE(closer.Holding());
      for (std::size_t i = 0; i < 20; ++i) EXPECT_TRUE(pipes[i].WriteEndClosed()) << i;
      for (std::size_t i = 20; i < 40; ++i) closer.Close(pipes[i].write, 4);
      closer.Close(-1, 4);  // nothing to close
    }
    for (std::size_t i = 20; i < 40; ++i) {
      for (int wait = 0; wait < 500 && !pipes[i].WriteEndClosed(); ++wait) ::usleep(10000);
      EXPECT_TRUE(pipes[i].WriteEndClosed()) << i;
    }
  }
}

// A closer that ends while a close is slow does not wait for it (a window's
// thread goes on painting): the close ends on the closing thread.
TEST(BackgroundCloser, EndsWithoutWaitingForASlowClose) {
  SlowClose slow;
  if (slow.fd < 0) GTEST_SKIP() << "no loopback connection";
  const int fd = slow.fd;
  const auto start = std::chrono::steady_clock::now();
  {
    BackgroundCloser closer(1u << 20, 64, 0);
    closer.Close(fd, 1);
    EXPECT_TRUE(closer.Holding());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_TRUE(ClosedSoon(fd));
}

// The descriptors held open stay within a quarter of those the process may
// open, so that the files still to be read can be opened.
TEST(BackgroundCloser, HoldsAQuarterOfTheOpenFilesAllowedAtMost) {
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  const BackgroundCloser capped(1u << 20, 256, 0);
  const BackgroundCloser small(1u << 20, 8, 0);
  ::setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(capped.MaxHeld(), 16u);
  EXPECT_EQ(small.MaxHeld(), 8u);
}

// A caller that waits for room or for the closes to end (a run on a
// window's thread) does what it does meanwhile every few milliseconds, so
// its window's events keep flowing while a close is slow.
TEST(BackgroundCloser, AWaitForASlowCloseLetsTheCallerGoOnMeanwhile) {
  using Clock = std::chrono::steady_clock;
  for (const bool drain : {false, true}) {
    SCOPED_TRACE(drain ? "Drain" : "Close at its limit");
    SlowClose slow;
    if (slow.fd < 0) GTEST_SKIP() << "no loopback connection";
    Pipe next;
    BackgroundCloser closer(1u << 20, 1, 0);  // one descriptor waits at most
    int calls = 0;
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    const BackgroundCloser::Meanwhile meanwhile = [&] {
      ++calls;
      longest = std::max(longest, Clock::now() - last);
      last = Clock::now();
    };
    closer.Close(slow.fd, 1);
    last = Clock::now();
    if (drain)
      closer.Drain(meanwhile);
    else
      closer.Close(next.write, 1, meanwhile);
    EXPECT_GT(calls, 10);
    EXPECT_LT(longest, std::chrono::milliseconds(200));
    closer.Drain();
    EXPECT_TRUE(ClosedSoon(slow.fd));
    if (!drain) EXPECT_TRUE(next.WriteEndClosed());
  }
}

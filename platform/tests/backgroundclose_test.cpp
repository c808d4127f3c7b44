#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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

}  // namespace

// Every descriptor handed over is closed by Drain, whether closed at once
// or on the thread, under limits of one file and of a few bytes alike;
// those left are closed when the closer ends.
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
    for (std::size_t i = 20; i < 40; ++i) EXPECT_TRUE(pipes[i].WriteEndClosed()) << i;
  }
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

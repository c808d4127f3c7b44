#include "platform/backgroundclose.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/files.h"

namespace platform {

namespace {

// The descriptors held open may take at most a quarter of those the process
// may open, so that the files still to be read can always be opened.
std::size_t HeldLimit(std::size_t asked) {
  rlimit files{};
  std::size_t limit = asked;
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
    limit = std::min<std::size_t>(limit, static_cast<std::size_t>(files.rlim_cur / 4));
  return std::max<std::size_t>(limit, 1);
}

struct Waiting {
  int fd;
  std::size_t bytes;
  std::shared_ptr<BackgroundCloser::Held> owner;
};

// The process's closing thread and its queue. Never destroyed: the thread
// may still be closing while the process exits.
struct ClosingThread {
  std::mutex lock;
  std::condition_variable handed, closed;
  std::deque<Waiting> queue;
  std::size_t held = 0;  // by every closer
  bool started = false;

  void Run() {
    for (;;) {
      Waiting next;
      {
        std::unique_lock<std::mutex> guard(lock);
        handed.wait(guard, [&] { return !queue.empty(); });
        next = std::move(queue.front());
        queue.pop_front();
      }
      ::close(next.fd);
      {
        std::lock_guard<std::mutex> guard(lock);
        --held;
        --next.owner->files;
        next.owner->bytes -= next.bytes;
        next.owner.reset();
      }
      closed.notify_all();
    }
  }
};

ClosingThread& Closing() {
  static auto* closing = new ClosingThread;
  return *closing;
}

// Waits under the closing thread's lock until done() holds, doing what the
// caller does meanwhile (without the lock) every kMeanwhileEvery.
template <class Done>
void WaitUntil(std::unique_lock<std::mutex>& guard, Done done, const BackgroundCloser::Meanwhile& meanwhile) {
  ClosingThread& closing = Closing();
  if (!meanwhile) {
    closing.closed.wait(guard, done);
    return;
  }
  while (!closing.closed.wait_for(guard, BackgroundCloser::kMeanwhileEvery, done)) {
    guard.unlock();
    meanwhile();
    guard.lock();
  }
}

}  // namespace

BackgroundCloser::BackgroundCloser(std::size_t maxHeldBytes, std::size_t maxHeld, std::size_t sample,
                                   std::chrono::microseconds slowClose)
    : maxHeldBytes_(maxHeldBytes), maxHeld_(HeldLimit(maxHeld)), sample_(sample), slowClose_(slowClose),
      held_(std::make_shared<Held>()) {
  behind_ = sample_ == 0;
}

BackgroundCloser::~BackgroundCloser() = default;

void BackgroundCloser::Close(FileReader& reader, std::size_t bytes, const Meanwhile& meanwhile) {
  Close(reader.Release(), bytes, meanwhile);
}

void BackgroundCloser::Close(int fd, std::size_t bytes, const Meanwhile& meanwhile) {
  if (fd < 0) return;
  if (!behind_) {
    const auto start = std::chrono::steady_clock::now();
    ::close(fd);
    sampledTime_ += std::chrono::steady_clock::now() - start;
    if (++sampled_ == sample_) behind_ = sampledTime_ > slowClose_ * sample_;
    return;
  }
  ClosingThread& closing = Closing();
  static const std::size_t processLimit = HeldLimit(SIZE_MAX);
  std::unique_lock<std::mutex> guard(closing.lock);
  if (!closing.started) {
    std::thread([&closing] { closing.Run(); }).detach();
    closing.started = true;
  }
  Held& mine = *held_;
  WaitUntil(
      guard,
      [&] {
        return mine.files == 0 ||
               (mine.files < maxHeld_ && mine.bytes + bytes <= maxHeldBytes_ && closing.held < processLimit);
      },
      meanwhile);
  closing.queue.push_back(Waiting{fd, bytes, held_});
  ++closing.held;
  ++mine.files;
  mine.bytes += bytes;
  guard.unlock();
  closing.handed.notify_one();
}

bool BackgroundCloser::Holding() const {
  std::lock_guard<std::mutex> guard(Closing().lock);
  return held_->files > 0;
}

void BackgroundCloser::Drain(const Meanwhile& meanwhile) {
  std::unique_lock<std::mutex> guard(Closing().lock);
  WaitUntil(guard, [&] { return held_->files == 0; }, meanwhile);
}

}  // namespace platform

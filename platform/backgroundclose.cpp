#include "platform/backgroundclose.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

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

}  // namespace

BackgroundCloser::BackgroundCloser(std::size_t maxHeldBytes, std::size_t maxHeld, std::size_t sample,
                                   std::chrono::microseconds slowClose)
    : maxHeldBytes_(maxHeldBytes), maxHeld_(HeldLimit(maxHeld)), sample_(sample), slowClose_(slowClose) {
  behind_ = sample_ == 0;
}

BackgroundCloser::~BackgroundCloser() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  handed_.notify_all();
  if (closer_.joinable()) closer_.join();
  for (const auto& [fd, bytes] : queue_) ::close(fd);
}

void BackgroundCloser::Close(FileReader& reader, std::size_t bytes) { Close(reader.Release(), bytes); }

void BackgroundCloser::Close(int fd, std::size_t bytes) {
  if (fd < 0) return;
  if (!behind_) {
    const auto start = std::chrono::steady_clock::now();
    ::close(fd);
    sampledTime_ += std::chrono::steady_clock::now() - start;
    if (++sampled_ == sample_) behind_ = sampledTime_ > slowClose_ * sample_;
    return;
  }
  std::unique_lock<std::mutex> guard(lock_);
  if (!closer_.joinable()) closer_ = std::thread([this] { Run(); });
  closed_.wait(guard, [&] { return held_ == 0 || (held_ < maxHeld_ && heldBytes_ + bytes <= maxHeldBytes_); });
  queue_.emplace_back(fd, bytes);
  ++held_;
  heldBytes_ += bytes;
  guard.unlock();
  handed_.notify_one();
}

bool BackgroundCloser::Holding() const {
  std::lock_guard<std::mutex> guard(lock_);
  return held_ > 0;
}

void BackgroundCloser::Drain() {
  std::unique_lock<std::mutex> guard(lock_);
  closed_.wait(guard, [&] { return held_ == 0; });
}

void BackgroundCloser::Run() {
  for (;;) {
    std::pair<int, std::size_t> next;
    {
      std::unique_lock<std::mutex> guard(lock_);
      handed_.wait(guard, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      next = queue_.front();
      queue_.pop_front();
    }
    ::close(next.first);
    {
      std::lock_guard<std::mutex> guard(lock_);
      --held_;
      heldBytes_ -= next.second;
    }
    closed_.notify_all();
  }
}

}  // namespace platform

#pragma once
// Closing files on a thread of their own. The last close of a file that was
// replaced (renamed over) frees the old file's space, which on a journalled
// file system costs far more than writing the new file did: a run that
// replaces many files hands the old ones here and goes on with the next.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class FileReader;

// Where closing costs little (a file system in memory), handing descriptors
// to another thread costs more than it saves: the first ones are closed at
// once and timed, and only when they prove slow do the rest go to the thread.
//
// The thread is the process's own, shared by every closer and never waited
// for at its end: a closer that ends leaves what it still holds to be closed
// there, so the thread that made it (a window's) goes on at once.
class BackgroundCloser {
 public:
  // At most maxHeldBytes of files (by their size) and maxHeld descriptors
  // (and no more than a quarter of the descriptors the process may open,
  // counting those every closer holds) wait at once; handing over more waits
  // for the oldest to close. The first `sample` descriptors are closed at
  // once; when they took longer than slowClose on average, the rest are
  // closed on the thread.
  BackgroundCloser(std::size_t maxHeldBytes, std::size_t maxHeld, std::size_t sample = 16,
                   std::chrono::microseconds slowClose = std::chrono::microseconds(25));
  // Returns at once; what is left is closed on the thread.
  ~BackgroundCloser();
  BackgroundCloser(const BackgroundCloser&) = delete;
  BackgroundCloser& operator=(const BackgroundCloser&) = delete;

  // What a caller does now and then (every kMeanwhileEvery) while it waits
  // for closes: a window lets its events through. Empty: nothing.
  using Meanwhile = std::function<void()>;
  static constexpr std::chrono::milliseconds kMeanwhileEvery{10};

  // Takes the reader's descriptor; bytes is what closing it may free.
  void Close(FileReader& reader, std::size_t bytes, const Meanwhile& meanwhile = {});
  void Close(int fd, std::size_t bytes, const Meanwhile& meanwhile = {});
  // Whether descriptors handed over are still open.
  bool Holding() const;
  // Whether descriptors now go to the thread.
  bool Behind() const { return behind_; }
  // How many descriptors may wait at once.
  std::size_t MaxHeld() const { return maxHeld_; }
  // Returns once every descriptor handed over is closed.
  void Drain(const Meanwhile& meanwhile = {});

  // What one closer has handed over and is not closed yet; shared with the
  // descriptors waiting, so it outlives a closer that ends before they close.
  struct Held {
    std::size_t files = 0, bytes = 0;
  };

 private:
  const std::size_t maxHeldBytes_, maxHeld_, sample_;
  const std::chrono::microseconds slowClose_;
  std::size_t sampled_ = 0;
  std::chrono::steady_clock::duration sampledTime_{};
  bool behind_ = false;
  std::shared_ptr<Held> held_;  // guarded by the thread's lock
};

}  // namespace platform

#pragma once
// Closing files on a thread of their own. The last close of a file that was
// replaced (renamed over) frees the old file's space, which on a journalled
// file system costs far more than writing the new file did: a run that
// replaces many files hands the old ones here and goes on with the next.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

class FileReader;

// Where closing costs little (a file system in memory), handing descriptors
// to another thread costs more than it saves: the first ones are closed at
// once and timed, and only when they prove slow do the rest go to the thread.
class BackgroundCloser {
 public:
  // At most maxHeldBytes of files (by their size) and maxHeld descriptors
  // (and no more than a quarter of the descriptors the process may open)
  // wait at once; handing over more waits for the oldest to close. The first
  // `sample` descriptors are closed at once; when they took longer than
  // slowClose on average, the rest are closed on the thread.
  BackgroundCloser(std::size_t maxHeldBytes, std::size_t maxHeld, std::size_t sample = 16,
                   std::chrono::microseconds slowClose = std::chrono::microseconds(25));
  // Closes whatever is left.
  ~BackgroundCloser();
  BackgroundCloser(const BackgroundCloser&) = delete;
  BackgroundCloser& operator=(const BackgroundCloser&) = delete;

  // Takes the reader's descriptor; bytes is what closing it may free.
  void Close(FileReader& reader, std::size_t bytes);
  void Close(int fd, std::size_t bytes);
  // Whether descriptors handed over are still open.
  bool Holding() const;
  // Whether descriptors now go to the thread.
  bool Behind() const { return behind_; }
  // How many descriptors may wait at once.
  std::size_t MaxHeld() const { return maxHeld_; }
  // Returns once every descriptor handed over is closed.
  void Drain();

 private:
  void Run();

  const std::size_t maxHeldBytes_, maxHeld_, sample_;
  const std::chrono::microseconds slowClose_;
  std::size_t sampled_ = 0;
  std::chrono::steady_clock::duration sampledTime_{};
  bool behind_ = false;
  mutable std::mutex lock_;
  std::condition_variable handed_, closed_;
  std::deque<std::pair<int, std::size_t>> queue_;
  std::size_t heldBytes_ = 0, held_ = 0;  // handed over and not yet closed
  bool stopping_ = false;
  std::thread closer_;  // started with the first descriptor
};

}  // namespace platform

#pragma once
// Someone else swapping a folder for a symbolic link and back, as fast as
// they can, while a test writes below it: what confined writes withstand.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LinkSwapper {
 public:
  // Swaps folder for a link to each of links in turn, the folder waiting
  // under kept (beside it) meanwhile; pause is how long each link stands and
  // how long the folder stays back between swaps. Each swap exchanges the
  // two names at once, so that the folder's name never stands empty (a
  // writer that makes missing folders would put a folder of its own there).
  LinkSwapper(std::string folder, std::string kept, std::vector<std::string> links,
              std::chrono::microseconds pause = std::chrono::microseconds(0))
      : folder_(std::move(folder)), kept_(std::move(kept)), links_(std::move(links)), pause_(pause) {
    thread_ = std::thread([this] {
      for (std::size_t i = 0; !stop_; ++i) {
        if (::symlink(links_[i % links_.size()].c_str(), kept_.c_str()) != 0) continue;
        if (Exchange()) {
          ++swaps_;
          Pause();
          Exchange();
        }
        ::unlink(kept_.c_str());
        Pause();
      }
    });
  }
  ~LinkSwapper() { Stop(); }
  LinkSwapper(const LinkSwapper&) = delete;
  LinkSwapper& operator=(const LinkSwapper&) = delete;

  // Ends the swapping with the folder back in its place.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long Swaps() const { return swaps_; }

 private:
  bool Exchange() const {
    return ::renameat2(AT_FDCWD, kept_.c_str(), AT_FDCWD, folder_.c_str(), RENAME_EXCHANGE) == 0;
  }
  void Pause() const {
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
  }
  const std::string folder_, kept_;
  const std::vector<std::string> links_;
  const std::chrono::microseconds pause_;
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};

}  // namespace testsupport

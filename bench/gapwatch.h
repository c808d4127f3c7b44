#pragma once
// The benchmarks' measure of a window that stops painting: the longest time
// its thread let no event through, seen by a timer that ticks every 2 ms.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace bench {

// The longest time between two ticks of a timer on the window's thread:
// how long its events stopped.
class GapWatch {
 public:
  GapWatch() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    longest_ = longestAfter_ = 0;
    after_ = false;
    clock_.start();
    timer_.start();
  }
  // Lets events through until the process holds no more descriptors than
  // it did before the run (the files closed behind it are closed), at most
  // ten seconds; then stops.
  void Settle(int descriptors) {
    // The gap that spans the run's end counts for the run.
    QApplication::processEvents();
    Tick();
    after_ = true;
    QElapsedTimer waited;
    waited.start();
    while (OpenDescriptors() > descriptors && waited.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Stop();
  }
  // Lets the events waiting through, then stops.
  void Stop() {
    QApplication::processEvents();
    Tick();
    timer_.stop();
  }
  // The longest gap during the command, and after it while the files
  // closed behind it were closing.
  qint64 Longest() const { return longest_; }
  qint64 LongestAfter() const { return longestAfter_; }

  static int OpenDescriptors() { return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()); }

 private:
  void Tick() {
    qint64& longest = after_ ? longestAfter_ : longest_;
    longest = std::max(longest, clock_.restart());
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0, longestAfter_ = 0;
  bool after_ = false;
};

}  // namespace bench

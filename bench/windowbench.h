#pragma once
// What the benchmarks that drive a window share: a private place for its
// settings, and the measure of a window that stops painting.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace bench {

// A private folder, removed at the end unless kept, whose "cfg" and "data"
// hold the settings and data of the windows the benchmark makes, so no
// user's are touched. Made before the application.
class PrivateHome {
 public:
  explicit PrivateHome(bool keep) {
    dir_.setAutoRemove(!keep);
    top_ = dir_.path().toStdString();
    for (const char* name : {"cfg", "data"}) std::filesystem::create_directories(top_ + "/" + name);
    setenv("VORREL_CONFIG_HOME", (top_ + "/cfg").c_str(), 1);
    setenv("VORREL_DATA_HOME", (top_ + "/data").c_str(), 1);
  }
  const std::string& Top() const { return top_; }

 private:
  QTemporaryDir dir_;
  std::string top_;
};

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

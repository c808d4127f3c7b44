/*
 * Provides folders that tests write into, readers for what a run left behind, and a sink that
 * keeps everything a run reports. TempFolder holds a QTemporaryDir that is removed along with the
 * object. write makes any missing parent folders and writes the bytes as given. Recorder keeps
 * each report in arrival order and can ask the run to cancel at one chosen poll.
 */
#pragma once
// Small folders made by the tests, and a sink that records what a run reports.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "findreplace/sink.h"

namespace frtest {

class TempFolder {
 public:
  TempFolder() { dir_.setAutoRemove(true); }
  std::string path(const std::string& rel = "") const {
    const std::string base = dir_.path().toStdString();
    // An empty rel gives the folder itself with no trailing slash; "a/b.txt" gives the folder
    // followed by "/a/b.txt".
    return rel.empty() ? base : base + "/" + rel;
  }
  // Writes a file below the folder, making its folders.
  std::string write(const std::string& rel, const std::string& text) const {
    const std::string p = path(rel);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    // Binary mode writes line ends exactly as the test typed them.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

 private:
  QTemporaryDir dir_;
};

inline std::string Read(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// symlink_status counts a dangling symbolic link as existing, where exists on the path alone would
// follow the link.
inline bool Exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

// Names in a folder (not below it), sorted.
inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Recorder : findreplace::TRunSink {
  std::vector<findreplace::TReportRecord> records;
  std::vector<std::string> statuses, messages;
  std::vector<std::pair<std::string, std::string>> failures;
  std::vector<int> progress;
  int polls = 0;
  int cancelAtPoll = 0;  // 0: never

  void Status(const std::string& text) override { statuses.push_back(text); }
  void Progress(int percent) override { progress.push_back(percent); }
  // Every poll is counted, so with cancelAtPoll 3 only the third poll answers true; with 0 none
  // does, because polls is already 1 at the first call.
  bool CancelRequested() override { return ++polls == cancelAtPoll; }
  void Record(const findreplace::TReportRecord& r) override { records.push_back(r); }
  void Message(const std::string& text) override { messages.push_back(text); }
  void Failure(const std::string& file, const std::string& text) override { failures.emplace_back(file, text); }
};

}  // namespace frtest

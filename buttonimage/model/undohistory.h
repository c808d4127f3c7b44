#pragma once
// The undo history: step names, oldest first, each with a snapshot file
// "~IT" + n + ".bmp" in the working folder, and whether the canvas changed
// since the last snapshot.
#include <functional>
#include <string>
#include <vector>

namespace buttonimage {

class UndoHistory {
 public:
  // folder ends with "/".
  explicit UndoHistory(std::string folder) : folder_(std::move(folder)) {}

  int Count() const { return int(steps_.size()); }
  const std::vector<std::string>& Steps() const { return steps_; }
  bool Changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  std::string SnapshotPath(int step) const;
  // "&" + n + " " + name, the undo menu's item of step n (1-based).
  std::string MenuCaption(int step) const;

  // When the canvas changed: adds the step and has write() write its
  // snapshot file. A failed write takes the step out again and passes the
  // error on. The canvas counts as unchanged afterwards.
  void Snapshot(const std::string& name, const std::function<void(const std::string& path)>& write);
  // Drops k + 1 newest steps with their snapshots (nothing for k < 0).
  void ClearActions(int k);
  void DropAll() { ClearActions(Count() - 1); changed_ = false; }

 private:
  std::string folder_;
  std::vector<std::string> steps_;
  bool changed_ = false;
};

// The step number of an undo-menu caption: the whole number between "&" and
// the first space; 0 when there is none.
int StepFromCaption(const std::string& caption);

}  // namespace buttonimage

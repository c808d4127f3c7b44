/*
 * Undo steps pair a name in steps_ with a bitmap in folder_ named by the step's 1-based number.
 * The changed_ flag decides whether Snapshot records anything at all.
 */
#include "buttonimage/model/undohistory.h"

#include "platform/files.h"

namespace buttonimage {

std::string UndoHistory::SnapshotPath(int step) const { return folder_ + "~IT" + std::to_string(step) + ".bmp"; }

std::string UndoHistory::MenuCaption(int step) const {
  return "&" + std::to_string(step) + " " + steps_.at(size_t(step - 1));
}

// The new step's number is the count after the push, so step k writes ~IT<k>.bmp. If writing
// throws, the name is popped and the exception rethrown, leaving changed_ as it was.
void UndoHistory::Snapshot(const std::string& name, const std::function<void(const std::string&)>& write) {
  if (changed_) {
    steps_.push_back(name);
    try {
      write(SnapshotPath(Count()));
    } catch (...) {
      steps_.pop_back();
      throw;
    }
  }
  changed_ = false;
}

// Removes the k+1 newest steps and their files, newest first, stopping early when none are left.
void UndoHistory::ClearActions(int k) {
  if (k < 0) return;
  for (int i = 0; i <= k && !steps_.empty(); ++i) {
    platform::RemoveFile(SnapshotPath(Count()));  // a missing snapshot is skipped
    steps_.pop_back();
  }
  changed_ = false;
}

// Reads the number between "&" and the next space, the form MenuCaption builds, so "&3 Crop" gives
// 3. No "&", no digits or a non-digit gives 0.
int StepFromCaption(const std::string& caption) {
  const size_t amp = caption.find('&');
  if (amp == std::string::npos) return 0;
  const size_t space = caption.find(' ', amp);
  const std::string digits = caption.substr(amp + 1, space == std::string::npos ? std::string::npos : space - amp - 1);
  if (digits.empty() || digits.size() > 9) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace buttonimage

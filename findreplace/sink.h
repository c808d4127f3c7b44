#pragma once
// What a find or replace run reports, pushed to whoever listens: the report
// window, a test recorder, the benchmark.
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/programstart.h"

namespace findreplace {

// One record of the report: a file and a term with its hit count. In a Find
// run the replacement is the term's Find text; count -1 stands for a file that
// a Find without terms lists (shown as an empty count), or for a file that
// was not processed (with its reason).
struct TReportRecord {
  TReportRecord() = default;
  TReportRecord(std::string file, std::string find, std::string replacement, int count,
                std::string notProcessed = {})
      : file(std::move(file)),
        find(std::move(find)),
        replacement(std::move(replacement)),
        count(count),
        notProcessed(std::move(notProcessed)) {}
  std::string file;
  std::string find;
  std::string replacement;
  int count = 0;
  // Why the run left the file alone without reading it as text (count -1,
  // no term); empty for every record of a file processed.
  std::string notProcessed;
  bool operator==(const TReportRecord&) const = default;
};

// Raised when a run is cancelled (Cancelled): it ends the whole run. Files
// written before stay written, with the terms of the file at work that came
// before the cancel.
struct ECancelled : vorrel::Exception {
  ECancelled() : vorrel::Exception("Operation cancelled") {}
};

class TRunSink {
 public:
  virtual ~TRunSink() = default;
  // The status line (a file name, "Building file list...", "" at the end).
  virtual void Status(const std::string& text) {}
  // The progress bar, 0 to 100.
  virtual void Progress(int percent) {}
  // Called as each piece of a file is read for counting: the file last
  // named in Status is still at work (a window that paints now and then
  // may show it now).
  virtual void Working() {}
  // Called now and then while the run waits for the files it closes behind
  // it (a busy disk is slow to free their space): a window lets its events
  // through meanwhile.
  virtual void Waiting() {}
  // The run's one cancel question, asked before each file and after each
  // term of each file: true, and the run ends with ECancelled, once a
  // termination signal has come (a log-out ends a run as Escape does) or
  // the user asked to stop.
  bool Cancelled() { return platform::TerminationSignal() != 0 || CancelRequested(); }
  // The user's request to stop (Escape in the window), polled by Cancelled.
  virtual bool CancelRequested() { return false; }
  // Called before each file's terms: a request made before the file (the
  // Escape press that closed a message box, say) must not stop it. By
  // default the poll is asked and its answer dropped; a sink that never
  // notes such requests keeps every one made during the run. A termination
  // signal is never dropped.
  virtual void ForgetEarlierCancel() { CancelRequested(); }
  virtual void Record(const TReportRecord& record) {}
  // A notice the window shows in a message box (a read-only file, a publish
  // path that is not below the source root).
  virtual void Message(const std::string& text) {}
  // A file that could not be read, backed up, written or published; it was
  // left as it was and its records show no change.
  virtual void Failure(const std::string& file, const std::string& text) {}
};

}  // namespace findreplace

#pragma once
// The window's side of a run: status and progress shown at once, records into
// the report buffer, notices in message boxes, and the Escape poll. While the
// sink lives, an application-wide filter notes Escape presses and drops every
// other input event, so nothing else starts in the middle of a run; each poll
// lets pending events (paints, the Escape press) through.
#include <QObject>

#include "findreplace/sink.h"

namespace findreplace {

class TfrmMultiFile;

// Notes Escape and swallows user input while it is installed.
class TEscapeWatch : public QObject {
 public:
  TEscapeWatch();
  ~TEscapeWatch() override;
  // Processes pending events; true when Escape was pressed since the last query.
  bool EscapePressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressed_ = false;
};

class TWindowRunSink : public TRunSink {
 public:
  explicit TWindowRunSink(TfrmMultiFile& window) : window_(window) {}
  void Status(const std::string& text) override;
  void Progress(int percent) override;
  bool CancelRequested() override { return escape_.EscapePressed(); }
  void Record(const TReportRecord& record) override;
  void Message(const std::string& text) override;
  void Failure(const std::string& file, const std::string& text) override;

 private:
  TfrmMultiFile& window_;
  TEscapeWatch escape_;
};

}  // namespace findreplace

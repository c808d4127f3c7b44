#pragma once
// The window's side of a run: status and progress shown as it goes, records
// into the report buffer, notices in message boxes, and the Escape poll.
// While the sink lives, an application-wide filter notes Escape presses and
// drops every other input event, so nothing else starts in the middle of a
// run; the polls let pending events (paints, the Escape press) through.
//
// A run over many small files moves on faster than a person can read: the
// status line and progress bar are painted at most every kPaintEvery, each
// time with the file at work then, and pending events are let through at
// most every kEventsEvery, so a run in the window costs little more than the
// run alone.
#include <QObject>
#include <chrono>
#include <string>

#include "findreplace/sink.h"

namespace findreplace {

class TfrmMultiFile;

using TRunClock = std::chrono::steady_clock;
inline constexpr std::chrono::milliseconds kPaintEvery{40};
inline constexpr std::chrono::milliseconds kEventsEvery{20};

// Notes Escape and swallows user input while it is installed.
class TEscapeWatch : public QObject {
 public:
  TEscapeWatch();
  ~TEscapeWatch() override;
  // Lets pending events through (at most every kEventsEvery); true when
  // Escape was pressed since the last query.
  bool EscapePressed();
  // Lets pending events through (at most every kEventsEvery), keeping a
  // press noted for the next query.
  void LetEventsThrough();
  // Lets pending events through and drops a press noted so far.
  void Forget();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressed_ = false;
  TRunClock::time_point lastEvents_{};
};

class TWindowRunSink : public TRunSink {
 public:
  explicit TWindowRunSink(TfrmMultiFile& window) : window_(window) {}
  void Status(const std::string& text) override;
  void Progress(int percent) override;
  void Working() override { PaintIfDue(); }
  void Waiting() override {
    PaintIfDue();
    escape_.LetEventsThrough();
  }
  bool CancelRequested() override;
  // Presses made while a message box was up went to the box, and the box's
  // leftovers are dropped when it closes (Message): a press noted since
  // belongs to this run and is kept for the next poll.
  void ForgetEarlierCancel() override {}
  void Record(const TReportRecord& record) override;
  void Message(const std::string& text) override;
  void Failure(const std::string& file, const std::string& text) override;

 private:
  // Paints what changed since the last paint once kPaintEvery has passed.
  void PaintIfDue();

  TfrmMultiFile& window_;
  TEscapeWatch escape_;
  std::string status_;         // the status line's text as last set
  bool statusShown_ = true;    // status_ is what the line shows
  int progress_ = -1;          // the progress as last set; -1: none yet
  TRunClock::time_point lastPaint_{};
};

}  // namespace findreplace

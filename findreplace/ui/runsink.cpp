/*
 * Keeps the window usable but inert while a run works. TEscapeWatch is installed as an
 * application-wide event filter for as long as it lives, and each TWindowRunSink owns one, so
 * input is blocked for exactly the sink's lifetime. The run's calls store the newest status and
 * progress, and PaintIfDue copies them to the window only when the paint interval has passed. A
 * message box lifts the filter while it is up.
 */
#include "findreplace/ui/runsink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QProgressBar>

#include "findreplace/ui/mainwindow.h"
#include "platform/dialogs.h"

namespace findreplace {

TEscapeWatch::TEscapeWatch() { QCoreApplication::instance()->installEventFilter(this); }

TEscapeWatch::~TEscapeWatch() { QCoreApplication::instance()->removeEventFilter(this); }

void TEscapeWatch::LetEventsThrough() {
  const TRunClock::time_point now = TRunClock::now();
  // lastEvents_ starts at the clock's epoch, so the first call always lets events through.
  if (now - lastEvents_ >= kEventsEvery) {
    lastEvents_ = now;
    QCoreApplication::processEvents();
  }
}

bool TEscapeWatch::EscapePressed() {
  LetEventsThrough();
  // Reading the flag clears it, so one press is reported once.
  const bool pressed = pressed_;
  pressed_ = false;
  return pressed;
}

void TEscapeWatch::Forget() {
  // Restarting the interval here makes the next poll wait a full kEventsEvery.
  lastEvents_ = TRunClock::now();
  QCoreApplication::processEvents();
  pressed_ = false;
}

bool TEscapeWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed_ = true;
      // Every key press is swallowed, not just Escape, so no widget takes typing during a run.
      return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    // Paint, timer and other events pass, so the window still redraws.
    default:
      return false;
  }
}

void TWindowRunSink::Status(const std::string& text) {
  status_ = text;
  statusShown_ = false;
  // The end of a run shows at once.
  if (text.empty()) {
    window_.Status(text);
    statusShown_ = true;
    return;
  }
  PaintIfDue();
}

void TWindowRunSink::Progress(int percent) {
  progress_ = percent;
  PaintIfDue();
}

bool TWindowRunSink::CancelRequested() {
  PaintIfDue();
  return escape_.EscapePressed();
}

void TWindowRunSink::PaintIfDue() {
  const TRunClock::time_point now = TRunClock::now();
  if (now - lastPaint_ < kPaintEvery) return;
  lastPaint_ = now;
  if (!statusShown_) {
    window_.Status(status_);
    statusShown_ = true;
  }
  // progress_ stays -1 until the first Progress call, so the bar is left alone before then.
  // repaint draws at once, because events only flow at intervals.
  if (progress_ >= 0 && progress_ != window_.prog->value()) {
    window_.prog->setValue(progress_);
    window_.prog->repaint();
  }
}

void TWindowRunSink::Record(const TReportRecord& record) { window_.report_.AddReportLine(record); }

// Notices and failures are shown the moment they happen; the box's own event
// loop runs while the filter is off, so the user can answer it.
void TWindowRunSink::Message(const std::string& text) {
  // With the filter off, the box receives keys and clicks.
  QCoreApplication::instance()->removeEventFilter(&escape_);
  platform::ShowMessage(text);
  QCoreApplication::instance()->installEventFilter(&escape_);
  // An Escape that closed the box must not stop the run.
  escape_.Forget();
}

// The file is not shown; only the text reaches the box.
void TWindowRunSink::Failure(const std::string&, const std::string& text) { Message(text); }

}  // namespace findreplace

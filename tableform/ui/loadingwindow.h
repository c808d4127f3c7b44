#pragma once
// The small status window shown, not modal, while a table is read and laid
// out: the load step writes each step's text into it and repaints it before
// the step runs, so the text is on screen while the step holds the GUI thread.
#include <string>

#include <QElapsedTimer>
#include <QWidget>

class QFrame;
class QLabel;

namespace tableform {

class TfrmLoading : public QWidget {
  Q_OBJECT

 public:
  // mainWindow is the window the status window centres itself on.
  explicit TfrmLoading(QWidget* mainWindow);

  // Sets the status label's caption and repaints the window at once.
  void SetStatus(const std::string& text);
  std::string Status() const;
  // Within a step: lets the application's events but the user's through
  // when the step has held the GUI thread for a while since the last time,
  // so that the windows keep painting. Cheap to call often.
  void KeepPainting();

  QLabel* lbTitle;
  QLabel* lblStatusCaption;
  QLabel* lblStatus;
  QFrame* panHeading;
  QFrame* panStatus;
  QFrame* panStatusText;

 protected:
  bool event(QEvent* event) override;

 private:
  // left := main left + (main width - own width) div 2; top likewise.
  void FormActivate();

  QWidget* mainWindow_;
  QElapsedTimer sinceEvents_;
};

}  // namespace tableform

// The loading window: its look, its place over the main window, and its
// status text on screen while a step holds the GUI thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>

#include "tableform/ui/loadingwindow.h"

namespace tableform {
namespace {

// Records the status label's text each time the label is painted.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint)
      painted.push_back(label_->text().toStdString());
    return false;
  }
  std::vector<std::string> painted;

 private:
  QLabel* label_;
};

TEST(LoadingWindow, LooksAsDescribed) {
  QWidget main;
  TfrmLoading loading(&main);
  EXPECT_EQ(loading.windowTitle(), "Loading Table");
  EXPECT_EQ(loading.size(), QSize(313, 82));
  EXPECT_TRUE(loading.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(loading.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(loading.isWindow());
  EXPECT_EQ(loading.lbTitle->text(), "Loading Table ");
  EXPECT_EQ(loading.lbTitle->font().pixelSize(), 16);
  EXPECT_EQ(loading.lblStatusCaption->text(), "Status :");
  EXPECT_EQ(loading.panHeading->height(), 23);
  EXPECT_EQ(loading.panStatusText->size(), QSize(258, 18));
  EXPECT_EQ(loading.panStatusText->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(loading.findChild<QLabel*>("lblStatus"), loading.lblStatus);
}

TEST(LoadingWindow, CentresItselfOnTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 120, 633, 478);
  main.show();
  TfrmLoading loading(&main);
  loading.show();
  QApplication::processEvents();
  const QRect frame = main.frameGeometry();
  EXPECT_EQ(loading.pos(), QPoint(frame.left() + (frame.width() - 313) / 2,
                                  frame.top() + (frame.height() - 82) / 2));
}

TEST(LoadingWindow, EachStatusIsPaintedBeforeTheStepRuns) {
  QWidget main;
  main.resize(633, 478);
  main.show();
  TfrmLoading loading(&main);
  loading.show();
  PaintRecorder recorder(loading.lblStatus);
  // The steps of a load: each holds the GUI thread without running the event loop.
  const std::vector<std::string> statuses = {"Loading and Parsing HTML", "Drawing Cells",
                                             "Loading Colors", "Resizing Cells",
                                             "Displaying Cells", "Table Loaded"};
  for (const std::string& status : statuses) {
    loading.SetStatus(status);
    ASSERT_FALSE(recorder.painted.empty()) << status;
    EXPECT_EQ(recorder.painted.back(), status);
    EXPECT_EQ(loading.Status(), status);
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 20) {
    }
  }
}

// Within a step, before any status: the events waiting are let through.
TEST(LoadingWindow, KeepPaintingLetsTheWaitingEventsThrough) {
  QWidget main;
  TfrmLoading loading(&main);
  bool delivered = false;
  QMetaObject::invokeMethod(&loading, [&delivered] { delivered = true; }, Qt::QueuedConnection);
  loading.KeepPainting();
  EXPECT_TRUE(delivered);
}

}  // namespace
}  // namespace tableform

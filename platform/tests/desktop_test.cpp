// Where boxes and dialogs open: over the window they serve, as its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "platform/qtdialogs/qtdialogs.h"

namespace platform {
namespace {

// What a dialog looked like while it was up.
struct Seen {
  bool shown = false;
  QWidget* parentWindow = nullptr;
  QWindow* transientParent = nullptr;
  QRect geometry;
  bool placedByProgram = false;  // a position the window manager keeps
};

// Runs `open`, which shows a modal dialog; once the dialog is up and its
// loop has turned, records it and closes it.
Seen WhileModal(const std::function<void()>& open) {
  Seen seen;
  int tries = 0;
  std::function<void()> look = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && ++tries < 200) {
      QTimer::singleShot(10, look);
      return;
    }
    if (!modal) return;
    seen.shown = true;
    seen.parentWindow = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    seen.transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
    seen.geometry = modal->geometry();
    seen.placedByProgram = modal->testAttribute(Qt::WA_Moved);
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else modal->close();
  };
  QTimer::singleShot(20, look);
  open();
  return seen;
}

class DialogPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchDialogPlacement();
    UseQtDialogs();
    // A window that is shown but, as under a window manager that has not
    // given it the focus yet, not the active one.
    window.setWindowTitle("Serving window");
    // Centred on the test screen (800 x 600), so that a dialog centred over
    // it is never pushed back onto the screen.
    window.setGeometry(150, 100, 500, 400);
    window.show();
    QApplication::setActiveWindow(nullptr);
  }
  void TearDown() override { SetDialogProvider(nullptr); }

  void ExpectCentredOverWindow(const Seen& seen) {
    ASSERT_TRUE(seen.shown) << "no dialog was shown";
    EXPECT_EQ(seen.transientParent, window.windowHandle());
    EXPECT_TRUE(seen.placedByProgram);
    const QPoint off = seen.geometry.center() - window.geometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << "dialog at " << seen.geometry.x() << "," << seen.geometry.y() << " size "
                                        << seen.geometry.width() << "x" << seen.geometry.height();
  }

  QWidget window;
};

TEST_F(DialogPlacement, BoxesAndDialogsOfTheSeamBelongToTheWindowAndOpenOverIt) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"message box", [] { MessageDlg("Save changes?", MsgDlgType::Confirmation, mbYesNoCancel); }},
      {"open dialog", [] { Dialogs().openFile({DialogRequest::Kind::OpenFile, "Open"}); }},
      {"save dialog", [] { Dialogs().saveFile({DialogRequest::Kind::SaveFile, "Choose Filename"}); }},
      {"input box", [] { InputBox("Name", "Type a name", "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Seen seen = WhileModal(c.open);
    EXPECT_EQ(seen.parentWindow, &window);
    ExpectCentredOverWindow(seen);
  }
}

TEST_F(DialogPlacement, AToolsOwnDialogWithoutParentOpensOverTheWindow) {
  QDialog dialog;
  dialog.resize(200, 120);
  ExpectCentredOverWindow(WhileModal([&] { dialog.exec(); }));
}

TEST_F(DialogPlacement, AParentedDialogOpensOverItsParentNotTheActiveWindow) {
  QWidget other;
  other.setGeometry(10, 10, 200, 200);
  other.show();
  QApplication::setActiveWindow(&other);
  QDialog dialog(&window);
  dialog.resize(180, 100);
  ExpectCentredOverWindow(WhileModal([&] { dialog.exec(); }));
}

TEST_F(DialogPlacement, ADialogThatPlacesItselfStaysWhereItWasPut) {
  QDialog dialog;
  dialog.setGeometry(30, 40, 200, 120);
  const Seen seen = WhileModal([&] { dialog.exec(); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.geometry.topLeft(), QPoint(30, 40));
  EXPECT_EQ(seen.transientParent, window.windowHandle());
}

// A box shown before any window (a program's first-start message) opens in
// the middle of the screen, at a place of the program's own.
TEST(DialogPlacementWithoutWindow, ABoxBeforeAnyWindowOpensInTheMiddleOfTheScreen) {
  WatchDialogPlacement();
  UseQtDialogs();
  const Seen seen = WhileModal([] { MessageDlg("The class files are missing.", MsgDlgType::Information, mbOK); });
  SetDialogProvider(nullptr);
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.placedByProgram);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((seen.geometry.center() - screen.center()).manhattanLength(), 2);
}

// Every window fits the screen's available area: one made larger than the
// screen or placed off it (a place stored on a larger screen), before it is
// shown or by the program while it is shown, a main window or a dialog.
TEST(WindowsFitTheScreen, LargerOrOffTheScreenTheyAreBroughtIn) {
  WatchDialogPlacement();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize tooLarge = area.size() + QSize(400, 300);
  struct Case {
    const char* what;
    bool dialog;
    std::function<void(QWidget&)> place;
  };
  const Case cases[] = {
      {"too large when shown", false, [&](QWidget& w) { w.resize(tooLarge); w.show(); }},
      {"off the screen when shown", false,
       [&](QWidget& w) { w.setGeometry(area.right() + 100, area.bottom() + 50, 200, 100); w.show(); }},
      {"made larger while shown", false, [&](QWidget& w) { w.resize(200, 100); w.show(); w.resize(tooLarge); }},
      {"moved off while shown", false, [&](QWidget& w) { w.resize(200, 100); w.show(); w.move(-1000, area.bottom()); }},
      {"a dialog too large", true, [&](QWidget& w) { w.resize(tooLarge); w.show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> window = c.dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    c.place(*window);
    QApplication::processEvents();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();
  }
}

// A window the program keeps out of sight stays there while the watcher
// watches, and comes back to its place.
TEST(WindowsFitTheScreen, AWindowKeptOutOfSightStaysThereAndComesBack) {
  WatchDialogPlacement();
  QDialog dialog;
  dialog.setGeometry(150, 100, 200, 120);
  dialog.show();
  QApplication::processEvents();
  const QPoint before = dialog.pos();
  {
    OutOfSight away(dialog);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.frameGeometry().intersects(QGuiApplication::primaryScreen()->geometry()));
    EXPECT_TRUE(dialog.isVisible());
  }
  QApplication::processEvents();
  EXPECT_EQ(dialog.pos(), before);
  // Moved off by the program otherwise, it is brought back.
  dialog.move(-32000, -32000);
  QApplication::processEvents();
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.frameGeometry()));
}

// Once stopped, the watcher leaves windows as they are put, until it is
// started again.
TEST(WindowsFitTheScreen, AStoppedWatcherLeavesWindowsAlone) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "started again" : "stopped");
    WatchDialogPlacement();
    StopWatchingDialogPlacement();
    if (watched) WatchDialogPlacement();
    QWidget window;
    window.setGeometry(area.right() + 100, 50, 200, 100);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(area.contains(window.frameGeometry()), watched);
  }
  StopWatchingDialogPlacement();
}

TEST(WindowSystemTitle, IsTheCaptionUnlessADisplayNameIsSet) {
  EXPECT_EQ(WindowSystemTitle("Insert Text"), "Insert Text");
  QApplication::setApplicationDisplayName("Tool");
  EXPECT_EQ(WindowSystemTitle("Insert Text"), QString("Insert Text \u2014 Tool"));
  QApplication::setApplicationDisplayName(QString());
  EXPECT_EQ(WindowSystemTitle("Insert Text"), "Insert Text");
}

}  // namespace
}  // namespace platform

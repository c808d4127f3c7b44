// The roll-up button on its own and on the main window, and the caption's
// context help.
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "findreplace/ui/barbutton.h"
#include "findreplace/ui/tests/window_fixture.h"
#include "platform/qtdialogs/desktop.h"

namespace findreplace {
namespace {

struct Form {
  vorrel::TGradientForm form{nullptr, Qt::Window};
  TBarButton* button = nullptr;
  std::vector<int> modes;
  Form() {
    form.resize(300, 200);
    form.show();
    button = new TBarButton(&form);
    button->SetEnabled(true);
    button->OnRoller = [this](TBarButton&, int mode) { modes.push_back(mode); };
  }
  QPoint Centre() const { return form.CaptionButtonRect(button).center(); }
};

TEST(TBarButton, TogglesOnlyWhenReleasedOnItAndWhileEnabled) {
  Form f;
  const QRect r = f.form.CaptionButtonRect(f.button);
  ASSERT_FALSE(r.isEmpty());
  // Left of the window's own close button.
  EXPECT_LT(r.right(), f.form.width() - 20);

  QTest::mousePress(&f.form, Qt::LeftButton, {}, f.Centre());
  EXPECT_TRUE(f.button->Pressed());
  QTest::mouseMove(&f.form, QPoint(10, 100));
  EXPECT_FALSE(f.button->Pressed());
  QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(10, 100));
  EXPECT_FALSE(f.button->Roller());
  EXPECT_TRUE(f.modes.empty());

  QTest::mouseClick(&f.form, Qt::LeftButton, {}, f.Centre());
  QTest::mouseClick(&f.form, Qt::LeftButton, {}, f.Centre());
  EXPECT_EQ(f.modes, (std::vector<int>{1, 0}));

  f.button->SetEnabled(false);
  QTest::mouseClick(&f.form, Qt::LeftButton, {}, f.Centre());
  f.button->SetRoller(true);
  EXPECT_FALSE(f.button->Roller());
  EXPECT_EQ(f.modes.size(), 2u);

  // It moves with the right edge of the caption.
  f.form.resize(400, 200);
  EXPECT_EQ(f.form.CaptionButtonRect(f.button).right() - r.right(), 100);
}

TEST(TBarButton, AnOwnerThatIsNoGradientFormIsRefused) {
  QWidget plain;
  try {
    TBarButton button(&plain);
    FAIL() << "no error";
  } catch (const EOwnerError& e) {
    EXPECT_STREQ(e.what(), "Class of the owner is not a TForm!");
  }
  EXPECT_THROW(TBarButton(nullptr), EOwnerError);
}

// As in the program, every window is kept on its screen (the watcher):
// the place is taken back once the window has its size again, so a place
// near the screen's far corner is kept too.
TEST_F(WindowTest, RollUpTwiceComesBackToTheStoredPlaceWithHeight360) {
  platform::WatchDialogPlacement();
  TfrmMultiFile& win = Open();
  const QRect screen = win.screen()->geometry();
  const QRect area = win.screen()->availableGeometry();
  for (const bool farCorner : {false, true}) {
    SCOPED_TRACE(farCorner ? "near the far corner" : "near the top left");
    win.resize(win.width(), 300);
    // A place where the window fits at the height it comes back with.
    win.move(farCorner ? area.bottomRight() - QPoint(win.width() + 4, kNormalHeight + 4) : QPoint(40, 30));
    const QPoint place = win.pos();
    const int width = win.width();
    const QPoint button = win.CaptionButtonRect(win.BarButton1).center();
    QTest::mouseClick(&win, Qt::LeftButton, {}, button);
    ASSERT_TRUE(win.BarButton1->Roller());
    EXPECT_EQ(win.pos(), QPoint(0, 0));
    EXPECT_EQ(win.height(), screen.height() - 40);
    EXPECT_EQ(win.MarkerLeft(), screen.width() - 150 - 10);
    EXPECT_GT(win.lvReport->width(), 500);

    QTest::mouseClick(&win, Qt::LeftButton, {}, win.CaptionButtonRect(win.BarButton1).center());
    EXPECT_FALSE(win.BarButton1->Roller());
    EXPECT_EQ(win.pos(), place);
    EXPECT_EQ(win.height(), kNormalHeight);
    EXPECT_EQ(win.width(), width);
    EXPECT_EQ(win.MarkerLeft(), kNormalMarkerLeft);
  }
}

TEST_F(WindowTest, UnrollingOverAStoredPositionThatIsNoNumberReportsItAndUnrolls) {
  TfrmMultiFile& win = Open();
  QTest::mouseClick(&win, Qt::LeftButton, {}, win.CaptionButtonRect(win.BarButton1).center());
  ASSERT_TRUE(win.BarButton1->Roller());
  win.Settings().WriteString("Form Positions\\Main", "Width", "wide");
  QTest::mouseClick(&win, Qt::LeftButton, {}, win.CaptionButtonRect(win.BarButton1).center());
  EXPECT_FALSE(win.BarButton1->Roller());
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'wide' is not a valid integer value"});
  EXPECT_EQ(win.height(), kNormalHeight);
  EXPECT_EQ(win.MarkerLeft(), kNormalMarkerLeft);
}

TEST_F(WindowTest, SidePanelsWidenTheWindowAndCloseOnTheLaterPages) {
  TfrmMultiFile& win = Open();
  const int narrow = win.width();
  win.btnSchemeWhat->click();
  EXPECT_TRUE(win.pnlSchemeWhat->isVisible());
  EXPECT_GT(win.width(), narrow + 100);
  // Special opens its own panel in place of the scheme panel.
  win.btnSpecial->click();
  EXPECT_FALSE(win.pnlSchemeWhat->isVisible());
  EXPECT_TRUE(win.pnlSpecial->isVisible());
  // A scheme button closes whatever panel is open.
  win.btnSchemeWhat->click();
  EXPECT_FALSE(win.pnlSpecial->isVisible());
  EXPECT_EQ(win.width(), narrow);
  win.btnSpecial->click();
  EXPECT_TRUE(win.pnlSpecial->isVisible());
  win.pgMFAR->setCurrentWidget(win.tbDoIt);
  EXPECT_FALSE(win.pnlSpecial->isVisible());
  EXPECT_EQ(win.width(), narrow);
}

TEST_F(WindowTest, TheHelpButtonShowsTheContextOfTheNextControlClicked) {
  TfrmMultiFile& win = Open();
  EXPECT_EQ(platform::HelpFile(), vorrel::JoinPath(vorrel::AppDir(), "r2uze.hlp") + ">concepqu");
  win.pgMFAR->setCurrentWidget(win.tbWhere);
  QApplication::processEvents();
  // The help button is the caption's second button from the right.
  QRect help;
  for (const auto& place : win.CaptionLayout().buttons)
    if (place.kind == vorrel::TCaptionButtonKind::Help) help = place.rect;
  ASSERT_FALSE(help.isEmpty());
  QTest::mouseClick(&win, Qt::LeftButton, {}, help.center());
  QTest::mouseClick(win.dirLocal->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_FALSE(dialogs.shown.empty());
  const platform::DialogRequest& r = dialogs.shown.back();
  EXPECT_EQ(r.kind, platform::DialogRequest::Kind::Help);
  EXPECT_EQ(r.help, platform::HelpCommand::Popup);
  EXPECT_EQ(r.context, 24);
  // Only the next click: a later one is an ordinary click.
  const size_t shown = dialogs.shown.size();
  QTest::mouseClick(win.dirLocal->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialogs.shown.size(), shown);
}

}  // namespace
}  // namespace findreplace

// The shared dialogs walked with Tab as a person does, with the keyboard set
// up as in the programs: the focus leaves each control and reaches every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QPushButton>
#include <QTest>

#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/magnifier.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/tabwalk.h"

namespace vorrel {
namespace {

TEST(SharedDialogsKeyboard, TabReachesEveryControlOfEveryWindow) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"colour picker", [] { return std::make_unique<TfrmColorPicker>(); }},
      {"magnifier", [] { return std::make_unique<TfrmZoom>(); }},
  });
}

// The colour picker walked with Tab goes row by row as the window shows its
// controls, the custom colour swatches among them, also once a scheme has
// made the swatches anew; a swatch answers Space, Enter, the arrow keys and
// the Menu key as a row of buttons does.
TEST(SharedDialogsKeyboard, ColourPickerTabGoesRowByRowAndCustomColoursAnswerTheirKeys) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  TfrmColorPicker picker;
  const std::vector<TColourSwatch*>& swatches = picker.Swatches();
  ASSERT_EQ(swatches.size(), 16u);
  picker.show();  // it puts the focus on the palette at its first showing
  for (int scheme = 0; scheme < 2; ++scheme) {
    SCOPED_TRACE(scheme == 0 ? "as opened" : "after choosing a scheme");
    if (scheme == 1) picker.cmbSchemesClick();
    picker.findChild<QWidget*>("cmbPal")->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> walk = testsupport::ExpectTabReachesEveryControl(&picker);
    testsupport::ExpectRowsInReadingOrder(&picker, walk);
    for (TColourSwatch* s : swatches) EXPECT_NE(std::find(walk.begin(), walk.end(), s), walk.end());
  }

  swatches[2]->SetColour(RGB(10, 20, 30));
  swatches[3]->SetColour(RGB(40, 50, 60));
  swatches[0]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(swatches[0], Qt::Key_Left);  // the first stays
  EXPECT_TRUE(swatches[0]->hasFocus());
  QTest::keyClick(swatches[0], Qt::Key_Right);
  QTest::keyClick(swatches[1], Qt::Key_Down);
  ASSERT_TRUE(swatches[2]->hasFocus());
  QTest::keyClick(swatches[2], Qt::Key_Space);
  EXPECT_EQ(picker.CurrentColour(), RGB(10, 20, 30));
  QTest::keyClick(swatches[2], Qt::Key_Right);
  QTest::keyClick(swatches[3], Qt::Key_Return);
  EXPECT_EQ(picker.CurrentColour(), RGB(40, 50, 60));
  EXPECT_TRUE(picker.isVisible()) << "Enter on a swatch is not the window's OK";
  QTest::keyClick(swatches[3], Qt::Key_Up);
  EXPECT_TRUE(swatches[2]->hasFocus());

  // With the spectrum shown the arrow keys still go from swatch to swatch.
  picker.findChild<QPushButton*>("btnMoreColor")->click();
  swatches[2]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(swatches[2], Qt::Key_Right);
  EXPECT_TRUE(swatches[3]->hasFocus());

  // The Menu key opens the swatch's menu at the swatch: Set Current Color.
  dialogs.menuAnswers = {0};
  QTest::keyClick(swatches[3], Qt::Key_Menu);
  ASSERT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::PopupMenu);
  EXPECT_EQ(QPoint(dialogs.shown.back().x, dialogs.shown.back().y),
            swatches[3]->mapToGlobal(swatches[3]->rect().center()));
  picker.SetCurrentColour(RGB(7, 8, 9));
  dialogs.menuAnswers = {0};
  QTest::keyClick(swatches[5], Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(swatches[5]->Colour(), RGB(7, 8, 9));
}

}  // namespace
}  // namespace vorrel

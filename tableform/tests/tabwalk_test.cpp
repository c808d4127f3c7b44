// Every window of the table editor walked with Tab as a person does, with the
// keyboard set up as in the program: the focus leaves each control and
// reaches every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "platform/qtdialogs/desktop.h"
#include "tableform/ui/colorgrid.h"
#include "tableform/ui/aboutbox.h"
#include "tableform/ui/cellproperties.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/formdialogs.h"
#include "tableform/ui/linkdialog.h"
#include "tableform/ui/linkwizard.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/newtable.h"
#include "tableform/ui/quicktable.h"
#include "tableform/ui/tableproperties.h"
#include "tableform/ui/tablewizard.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/tabwalk.h"

namespace tableform {
namespace {

template <class Window>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<Window>();
}

TEST(TabWalk, EveryWindowPassesTheFocusOnToEachControl) {
  platform::ScriptedDialogs dialogs;
  platform::FakeHostScope scope;
  platform::WatchDialogPlacement();
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"main window", Make<TfrmMain>},
      {"Table Properties", Make<TTableForm>},
      {"Cell Properties", Make<TfrmCells>},
      {"Insert Text", Make<TTextform>},
      {"picture", Make<TfrmImage>},
      {"link", Make<TfrmLink>},
      {"link wizard", Make<TfrmLinkWiz>},
      {"table wizard", Make<TfrmTableWizard>},
      {"quick table", Make<TfrmQuickTable>},
      {"new table", Make<TfrmNew>},
      {"about", Make<TfrmPre>},
      {"text field", Make<TfrmFText>},
      {"password", Make<TfrmPassword>},
      {"text area", Make<TfrmTextArea>},
      {"radio button", Make<TfrmRadio>},
      {"check box", Make<TfrmCheckbox>},
      {"reset", Make<TfrmReset>},
      {"submit", Make<TfrmSubmit>},
      {"hidden", Make<TfrmHidden>},
      {"list", Make<TfrmList>},
      {"image button", Make<TfrmFImage>},
      {"form edit", Make<TfrmEdit>},
  });
}

// The main window's tool bar, page tabs and colour rows are reached by Tab;
// the tool bar's buttons, which show only a glyph, say what they are to a
// screen reader; the arrow keys on the page tabs turn the pages.
TEST(TabWalk, MainWindowReachesAndNamesTheToolBarThePageTabsAndTheColourRows) {
  platform::ScriptedDialogs dialogs;
  platform::FakeHostScope scope;
  platform::WatchDialogPlacement();
  TfrmMain window;
  const std::vector<QWidget*> walk = testsupport::ExpectTabReachesEveryControl(&window);
  QTabBar* tabs = window.pageToolbar->tabBar();
  for (QWidget* w : std::initializer_list<QWidget*>{tabs, window.colorBG, window.colorBCLight, window.ColorBCDark})
    EXPECT_NE(std::find(walk.begin(), walk.end(), w), walk.end()) << w->objectName().toStdString();
  for (QWidget* w : walk) {
    auto* button = qobject_cast<QToolButton*>(w);
    if (!button) continue;
    EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty())
        << button->objectName().toStdString() << " has no name";
  }
  EXPECT_EQ(window.btnNew->accessibleName(), "Quickly Create a new Table");
  tabs->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tabs, Qt::Key_Right);
  EXPECT_EQ(window.pageToolbar->currentIndex(), 1);
  QTest::keyClick(tabs, Qt::Key_Left);
  EXPECT_EQ(window.pageToolbar->currentIndex(), 0);
}

}  // namespace
}  // namespace tableform

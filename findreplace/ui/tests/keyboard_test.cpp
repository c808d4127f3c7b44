// The window walked with Tab as a person does, with the keyboard set up as in
// the program: on every page the focus leaves each control and reaches every
// one, in the order the controls stand; a term is chosen with the keys.
#include <QStackedWidget>

#include <algorithm>

#include "findreplace/ui/tests/window_fixture.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/ui/tabwalk.h"

namespace findreplace {
namespace {

class KeyboardTest : public WindowTest {};

TEST_F(KeyboardTest, TabReachesEveryControlOfEveryPage) {
  platform::WatchDialogPlacement();
  TfrmMultiFile& window = Open();
  auto* pages = window.pgMFAR->findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  testsupport::ExpectTabReachesEveryControlOnEachPage(&window, pages, nullptr, window.pgMFAR);
}

// The term list and its boxes before the buttons beside them; on "Go !" the
// Find and Replace row before the list and the row below it; with Publish
// ticked each folder field before its browse button.
TEST_F(KeyboardTest, TabFollowsTheScreenOnEachPage) {
  platform::WatchDialogPlacement();
  TfrmMultiFile& w = Open();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    QWidget* page;
    std::function<void()> prepare;
    std::vector<const char*> order;
  } cases[] = {
      {w.tbTargets, [&] { w.lvTerms->setCurrentItem(w.lvTerms->topLevelItem(0)); },
       {"lvTerms", "txtFind", "txtReplace", "chkCaseSensitive", "btnAdd", "btnDeleteTerm", "btnClear",
        "btnSchemeWhat", "btnSpecial"}},
      {w.tbDoIt, [] {}, {"btnFind", "btnReplace", "lvReport", "btnClipboard", "btnCreateScheme"}},
      {w.tbSpecial, [&] { w.chkPublish->click(); },
       {"chkPublish", "txtPublishSourceDir", "btnBrowseSource", "txtPublishDestDir", "btnBrowseDest",
        "chkPublishAll", "chkBackup", "txtBackupDir", "btnBrowseBackup"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page->objectName().toStdString());
    w.pgMFAR->setCurrentWidget(c.page);
    c.prepare();
    w.pgMFAR->tabBar()->setFocus();
    std::vector<std::string> walked;
    for (QWidget* v : testsupport::WalkTab(&w)) walked.push_back(v->objectName().toStdString());
    std::vector<std::string> seen;
    for (const std::string& name : walked)
      for (const char* wanted : c.order)
        if (name == wanted) seen.push_back(name);
    EXPECT_EQ(seen, std::vector<std::string>(c.order.begin(), c.order.end())) << ::testing::PrintToString(walked);
  }
}

// A term chosen with the arrow keys or Space, or the line under the list's
// cursor when Tab comes to the list, shows in Find and Replace as a clicked
// one does; the focus stays in the list. Until a term is chosen the boxes
// take no text and say so.
TEST_F(KeyboardTest, ATermChosenWithTheKeysShowsInItsBoxes) {
  platform::WatchDialogPlacement();
  TfrmMultiFile& w = Open();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The window starts in the list, on its one line (the placeholder term),
  // which is chosen.
  EXPECT_EQ(w.focusWidget(), w.lvTerms) << (w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "none");
  EXPECT_TRUE(w.txtFind->isEnabled());
  EXPECT_EQ(w.txtFind->toPlainText().toStdString(), "[New Search Term]");
  w.lvTerms->clear();
  w.lvTerms->addTopLevelItem(new QTreeWidgetItem({"alpha", "beta", ""}));
  w.lvTerms->addTopLevelItem(new QTreeWidgetItem({"gamma", "delta", "Yes"}));
  w.ShowForm("NOSELECT");
  for (QPlainTextEdit* box : {w.txtFind, w.txtReplace}) {
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->placeholderText().isEmpty()) << "a disabled box says nothing";
  }

  w.lvTerms->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w.lvTerms, Qt::Key_Down);
  EXPECT_EQ(w.txtFind->toPlainText().toStdString(), "alpha");
  EXPECT_EQ(w.txtReplace->toPlainText().toStdString(), "beta");
  EXPECT_TRUE(w.txtFind->isEnabled());
  EXPECT_TRUE(w.txtFind->placeholderText().isEmpty());
  EXPECT_FALSE(w.chkCaseSensitive->isChecked());
  EXPECT_TRUE(w.lvTerms->hasFocus());

  // The line under the list's cursor, not selected yet: Space chooses it.
  w.ShowForm("NOSELECT");
  w.lvTerms->setFocus(Qt::TabFocusReason);
  w.lvTerms->selectionModel()->setCurrentIndex(w.lvTerms->model()->index(1, 0), QItemSelectionModel::NoUpdate);
  QTest::keyClick(w.lvTerms, Qt::Key_Space);
  EXPECT_EQ(w.txtFind->toPlainText().toStdString(), "gamma");
  EXPECT_EQ(w.txtReplace->toPlainText().toStdString(), "delta");
  EXPECT_TRUE(w.chkCaseSensitive->isChecked());

  // What is typed now goes into the chosen term.
  QTest::keyClick(w.lvTerms, Qt::Key_Tab);
  ASSERT_TRUE(w.txtFind->hasFocus());
  QTest::keyClicks(w.txtFind, "X");
  EXPECT_EQ(w.lvTerms->topLevelItem(1)->text(0).toStdString(), "X");
  EXPECT_EQ(w.lvTerms->topLevelItem(0)->text(0).toStdString(), "alpha");
}

// Enter on a list's line does what a double-click there does: a folder
// opens, a file becomes a target, a target's folder is shown.
TEST_F(KeyboardTest, EnterOnAListLineDoesWhatADoubleClickDoes) {
  site.write("sub/x.htm", "d");
  platform::WatchDialogPlacement();
  TfrmMultiFile& w = Open();
  w.SetDirectory(site.path());
  const auto enterOn = [](QAbstractItemView* list, const QModelIndex& at) {
    ASSERT_TRUE(at.isValid());
    list->setCurrentIndex(at);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
  };
  const auto folderLine = [&](const std::string& path) {
    for (int i = 0; i < w.dirLocal->count(); ++i)
      if (w.dirLocal->item(i)->data(Qt::UserRole).toString().toStdString() == path)
        return w.dirLocal->model()->index(i, 0);
    return QModelIndex();
  };
  enterOn(w.dirLocal, folderLine(site.path("sub")));
  EXPECT_EQ(w.Directory(), site.path("sub"));
  ASSERT_EQ(w.fileLocal->count(), 1);
  enterOn(w.fileLocal, w.fileLocal->model()->index(0, 0));
  EXPECT_EQ(Column(w.lvWhere, 0), std::vector<std::string>{site.path("sub/x.htm")});
  w.SetDirectory(site.path());
  enterOn(w.lvWhere, w.lvWhere->model()->index(0, 0));
  EXPECT_EQ(w.Directory(), site.path("sub"));
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace findreplace

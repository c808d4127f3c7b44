// The "What" and "Where" pages: first start, terms, targets, special texts
// and schemes.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include "findreplace/schemes.h"
#include "findreplace/ui/tests/window_fixture.h"
#include "platform/registry.h"

namespace findreplace {
namespace {

void Enter(QWidget* edit) {
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(edit, &in);
}

TEST_F(WindowTest, FirstStartOnAnEmptyStore) {
  TfrmMultiFile& win = Open();
  EXPECT_EQ(win.Terms(), (std::vector<TTerm>{NewTerm()}));
  EXPECT_TRUE(win.Targets().empty());
  EXPECT_EQ(win.cmbLocal->currentText().toStdString(), "HTM (*.htm)");
  EXPECT_EQ(win.Directory(), home.home.path());
  EXPECT_EQ(win.Caption(), "Vediz Ozoz Avev Ove Dovuviv 1.11");
  EXPECT_EQ(win.height(), kNormalHeight);
  EXPECT_FALSE(win.txtFind->isEnabled());
  EXPECT_FALSE(win.chkSubDirs->isEnabled());
}

TEST_F(WindowTest, TermsAreAddedEditedAndSwappedWithShiftAndTheRightButton) {
  TfrmMultiFile& win = Open();
  win.btnAddClick();
  ASSERT_EQ(win.lvTerms->topLevelItemCount(), 2);
  EXPECT_EQ(win.CurrentTerm(), win.lvTerms->topLevelItem(1));
  EXPECT_TRUE(win.txtFind->isEnabled());
  win.txtFind->setPlainText("colour");
  win.txtReplace->setPlainText("color");
  win.chkCaseSensitive->click();
  EXPECT_EQ(win.Terms()[1], (TTerm{"colour", "color", true}));

  // A click right of the Find column takes the term and puts the focus into Replace.
  win.activateWindow();
  QTreeWidget* list = win.lvTerms;
  const QRect row0 = list->visualItemRect(list->topLevelItem(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->columnWidth(0) + 5, row0.center().y()));
  EXPECT_EQ(win.CurrentTerm(), list->topLevelItem(0));
  EXPECT_EQ(win.txtFind->toPlainText().toStdString(), kNewSearchTerm);
  EXPECT_FALSE(win.chkCaseSensitive->isChecked());

  const std::vector<TTerm> before = win.Terms();
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::ShiftModifier, row0.center());
  EXPECT_EQ(win.Terms(), (std::vector<TTerm>{{kNewReplaceTerm, kNewSearchTerm, false}, {"color", "colour", true}}));
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::ShiftModifier, row0.center());
  EXPECT_EQ(win.Terms(), before);

  // Delete asks first; No keeps the term.
  list->setCurrentItem(list->topLevelItem(0));
  dialogs.messageAnswers = {platform::ModalResult::No, platform::ModalResult::Yes};
  win.btnDeleteTermClick();
  EXPECT_EQ(win.Terms().size(), 2u);
  win.btnDeleteTermClick();
  EXPECT_EQ(win.Terms(), (std::vector<TTerm>{{"colour", "color", true}}));
  EXPECT_EQ(win.CurrentTerm(), nullptr);
  EXPECT_FALSE(win.txtFind->isEnabled());
  EXPECT_EQ(dialogs.shown.back().text, "Are you sure you want to remove the selected items(s) ?");
  EXPECT_EQ(dialogs.shown.back().caption, "Removing From List");
}

TEST_F(WindowTest, SpecialTextGoesInAtTheCaretAndBetweenOnlyAfterOneInFind) {
  TfrmMultiFile& win = Open();
  win.cmbSpecial->setCurrentIndex(win.cmbSpecial->findText(kSpecialBetween));
  // No edit box entered yet: nothing happens.
  win.btnUseSpecialCharClick();
  EXPECT_EQ(win.Terms(), std::vector<TTerm>{NewTerm()});

  win.lvTerms->setCurrentItem(win.lvTerms->topLevelItem(0));
  win.lvTermsClick(false);
  win.txtFind->setPlainText("<b>");
  win.txtReplace->setPlainText("<i></i>");

  Enter(win.txtReplace);
  QTextCursor c = win.txtReplace->textCursor();
  c.setPosition(3);
  win.txtReplace->setTextCursor(c);
  win.btnUseSpecialCharClick();
  EXPECT_EQ(win.txtReplace->toPlainText().toStdString(), "<i></i>");
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages().back(),
            "The [BETWEEN] variable can only be placed in the 'Replace' box if the 'Find' box also contains one.");

  // Into Find, after a selection that stays as it was.
  Enter(win.txtFind);
  c = win.txtFind->textCursor();
  c.setPosition(0);
  c.setPosition(3, QTextCursor::KeepAnchor);
  win.txtFind->setTextCursor(c);
  win.btnUseSpecialCharClick();
  win.txtFind->insertPlainText("</b>");
  EXPECT_EQ(win.txtFind->toPlainText().toStdString(), "<b>[BETWEEN]</b>");

  // Now Replace takes it too (the rule ignores case).
  win.txtFind->setPlainText("<b>[between]</b>");
  Enter(win.txtReplace);
  c = win.txtReplace->textCursor();
  c.setPosition(3);
  win.txtReplace->setTextCursor(c);
  win.btnUseSpecialCharClick();
  EXPECT_EQ(win.txtReplace->toPlainText().toStdString(), "<i>[BETWEEN]</i>");
  win.cmbSpecial->setCurrentIndex(win.cmbSpecial->findText(kSpecialTab));
  win.btnUseSpecialCharClick();
  EXPECT_EQ(win.Terms()[0], (TTerm{"<b>[between]</b>", "<i>[BETWEEN][TAB]</i>", false}));
}

TEST_F(WindowTest, TargetsFromTheFileAndFolderListsWithSubDirs) {
  site.write("Index.htm", "a");
  site.write("index.htm", "b");
  site.write("page.html", "c");
  site.write("sub/x.htm", "d");
  TfrmMultiFile& win = Open();
  win.SetDirectory(site.path());
  // The mask of the filter box: *.htm lists neither page.html nor the folder.
  std::vector<std::string> files;
  for (int i = 0; i < win.fileLocal->count(); ++i) files.push_back(win.fileLocal->item(i)->text().toStdString());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Index.htm", "index.htm"}));

  PickFiles({"Index.htm", "index.htm"});
  win.btnAddFilesClick();
  PickFolder(site.path("sub"));
  win.btnAddFilesClick();
  win.btnAddFilesClick();  // the same folder and mask again
  const std::vector<TTarget> expected = {{site.path("Index.htm"), "File", false},
                                         {site.path("index.htm"), "File", false},
                                         {site.path("sub/*.htm"), "Dir", false}};
  auto sorted = [](std::vector<TTarget> t) {
    std::sort(t.begin(), t.end(), [](const TTarget& a, const TTarget& b) { return a.target < b.target; });
    return t;
  };
  EXPECT_EQ(sorted(win.Targets()), sorted(expected));

  // Only the folder and file lists may be dropped on the targets list.
  EXPECT_FALSE(win.DropOnTargets(win.lvTerms));
  EXPECT_EQ(win.Targets().size(), 3u);

  // "Sub Dirs" on a Dir and a File target sets the Dir only; the box then shows grey.
  const std::vector<std::string> names = Column(win.lvWhere, 0);
  const int dir = int(std::find(names.begin(), names.end(), site.path("sub/*.htm")) - names.begin());
  const int file = dir == 0 ? 1 : 0;
  SelectTargets({dir, file});
  EXPECT_TRUE(win.chkSubDirs->isEnabled());
  EXPECT_EQ(win.chkSubDirs->checkState(), Qt::Unchecked);
  win.chkSubDirs->click();
  EXPECT_EQ(win.lvWhere->topLevelItem(dir)->text(2).toStdString(), "Yes");
  EXPECT_EQ(win.lvWhere->topLevelItem(file)->text(2).toStdString(), "");
  SelectTargets({dir, file});
  EXPECT_EQ(win.chkSubDirs->checkState(), Qt::PartiallyChecked);
  SelectTargets({dir});
  EXPECT_EQ(win.chkSubDirs->checkState(), Qt::Checked);
  // A click on the grey box ticks it.
  SelectTargets({dir, file});
  win.chkSubDirs->click();
  EXPECT_EQ(win.chkSubDirs->checkState(), Qt::Checked);
  EXPECT_EQ(win.lvWhere->topLevelItem(file)->text(2).toStdString(), "");

  // A filter typed into the box is applied and kept.
  win.cmbLocal->setCurrentText("Pages (*.html)");
  win.ApplyFilter();
  ASSERT_EQ(win.fileLocal->count(), 1);
  EXPECT_EQ(win.fileLocal->item(0)->text().toStdString(), "page.html");
  EXPECT_EQ(win.Settings().ReadString("", "Last Filter", ""), "Pages (*.html)");
  EXPECT_EQ(win.Settings().ReadString("", "Last Dir", ""), site.path());
}

TEST_F(WindowTest, SchemesSavedUsedWithAndWithoutAppendAndDeleted) {
  TfrmMultiFile& win = Open();
  win.btnAddClick();
  win.txtFind->setPlainText("colour");
  win.txtReplace->setPlainText("color");
  win.btnAddClick();
  win.txtFind->setPlainText("");  // left out of the scheme
  const std::vector<TTerm> saved = {NewTerm(), {"colour", "color", false}};

  // An empty name saves nothing; a name saves the terms with a Find text.
  dialogs.inputAnswers = {std::string(), std::string("site")};
  win.btnSaveSchemeClick(kWhat);
  EXPECT_EQ(win.cmbSchemeWhat->count(), 0);
  win.btnSaveSchemeClick(kWhat);
  ASSERT_EQ(win.cmbSchemeWhat->count(), 1);
  EXPECT_EQ(win.cmbSchemeWhat->currentText().toStdString(), "site");

  // Save with the scheme chosen asks before overwriting; No writes nothing.
  win.btnAddClick();
  dialogs.messageAnswers = {platform::ModalResult::No};
  win.btnSaveSchemeClick(kWhat);
  EXPECT_EQ(dialogs.messages().back(), "A scheme with this name already exists.  Would you like to overwrite it ?");

  dialogs.messageAnswers = {platform::ModalResult::Yes};
  win.btnClearClick();
  EXPECT_TRUE(win.Terms().empty());
  EXPECT_EQ(win.cmbSchemeWhat->currentIndex(), -1);
  win.cmbSchemeWhat->setCurrentIndex(0);
  win.btnUseSchemeClick(kWhat);
  EXPECT_EQ(win.Terms(), saved);
  win.chkAppend->setChecked(true);
  win.btnUseSchemeClick(kWhat);
  EXPECT_EQ(win.Terms().size(), 4u);
  EXPECT_EQ(win.Settings().ReadString("", "Last Scheme", ""), "site");

  // Targets the same way.
  win.AddToList("/srv/site/*.htm", "Dir");
  dialogs.inputAnswers = {std::string("web")};
  win.btnSaveAsClick(kWhere);
  win.lvWhere->clear();
  win.btnUseSchemeClick(kWhere);
  EXPECT_EQ(win.Targets(), (std::vector<TTarget>{{"/srv/site/*.htm", "Dir", false}}));

  // Deleting asks, then removes the name from the box and the store.
  dialogs.messageAnswers = {platform::ModalResult::Yes};
  win.btnDeleteSchemeClick(kWhat);
  EXPECT_EQ(win.cmbSchemeWhat->count(), 0);
  EXPECT_EQ(dialogs.shown.back().caption, "Deleting Scheme");
  platform::TRegIniFile key(kToolKey);
  EXPECT_TRUE(key.ReadSection("Schemes\\What").empty());
  EXPECT_EQ(key.ReadSection("Schemes\\Where"), std::vector<std::string>{"web"});

  // An unknown scheme leaves the list as it was.
  const size_t count = win.Terms().size();
  EXPECT_FALSE(win.DisplayWhatScheme("gone"));
  EXPECT_EQ(dialogs.messages().back(), "Scheme contains no information !");
  EXPECT_EQ(win.Terms().size(), count);
}

TEST_F(WindowTest, TheLastSchemesComeBackAtTheNextStart) {
  {
    TfrmMultiFile& win = Open();
    win.txtFind->setPlainText("unused");
    dialogs.inputAnswers = {std::string("mine")};
    win.btnAddClick();
    win.txtFind->setPlainText("x");
    win.btnSaveAsClick(kWhat);
    w.reset();
  }
  TfrmMultiFile& again = Open();
  EXPECT_EQ(again.cmbSchemeWhat->currentText().toStdString(), "mine");
  EXPECT_EQ(again.Terms(), (std::vector<TTerm>{NewTerm(), {"x", kNewReplaceTerm, false}}));
}

TEST_F(WindowTest, PublishingSwitchedOnFillsItsFields) {
  TfrmMultiFile& win = Open();
  win.Settings().WriteString("Default Dirs", "Publish Destination Dir", "/srv/out");
  win.AddToList(site.path("pages/*.htm"), "Dir");
  EXPECT_FALSE(win.grpPublish->isEnabled());
  win.chkPublish->click();
  EXPECT_TRUE(win.grpPublish->isEnabled());
  EXPECT_EQ(win.txtPublishSourceDir->text().toStdString(), site.path("pages/"));
  EXPECT_EQ(win.txtPublishDestDir->text().toStdString(), "/srv/out");

  // Leaving the source field stores only a folder that exists; the destination any text.
  win.txtPublishSourceDirExit();
  EXPECT_EQ(win.Settings().ReadString("Default Dirs", "Publish Source Dir", "none"), "none");
  win.txtPublishSourceDir->setText(QString::fromStdString(site.path()));
  win.txtPublishSourceDirExit();
  EXPECT_EQ(win.Settings().ReadString("Default Dirs", "Publish Source Dir", "none"), site.path());
  win.txtPublishDestDir->setText("/srv/elsewhere");
  win.txtPublishDestDirExit();
  EXPECT_EQ(win.Settings().ReadString("Default Dirs", "Publish Destination Dir", ""), "/srv/elsewhere");

  // Browsing starts in the stored folder and keeps the one chosen.
  dialogs.fileAnswers = {std::string("/srv/backups")};
  win.btnBrowseBackup->click();
  EXPECT_EQ(win.txtBackupDir->text().toStdString(), "/srv/backups");
  EXPECT_EQ(dialogs.shown.back().text, "Browse for Folder");
  EXPECT_EQ(win.Settings().ReadString("Default Dirs", "Publish Backup Dir", ""), "/srv/backups");
}

}  // namespace
}  // namespace findreplace

// The "Go !" page: Find and Replace through the window, the report views,
// sorting, removing rows, the clipboard, Build Scheme, Escape and read-only files.
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QProgressBar>
#include <QTimer>
#include <optional>
#include <sys/stat.h>

#include "findreplace/schemes.h"
#include "findreplace/ui/tests/window_fixture.h"
#include "platform/registry.h"
#include "testsupport/recordinglauncher.h"
#include "testsupport/terminationsignal.h"

namespace findreplace {
namespace {

class GoTest : public WindowTest {
 protected:
  void SetUp() override {
    a = site.write("a.htm", "colour colour, Colour");
    b = site.write("b.htm", "one colour");
    c = site.write("c.htm", "nothing");
  }
  TfrmMultiFile& OpenWithTerms() {
    TfrmMultiFile& win = Open();
    win.lvTerms->topLevelItem(0)->setText(0, "colour");
    win.lvTerms->topLevelItem(0)->setText(1, "color");
    win.btnAddClick();
    win.txtFind->setPlainText("nothing");
    win.txtReplace->setPlainText("something");
    win.AddToList(site.path("*.htm"), "Dir");
    win.pgMFAR->setCurrentWidget(win.tbDoIt);
    return win;
  }
  std::string Label(QLabel* l) { return l->text().toStdString(); }
  std::string a, b, c;
};

TEST_F(GoTest, FindShowsTheReportInLowHighAndMessageOnly) {
  TfrmMultiFile& win = OpenWithTerms();
  win.btnFindClick();
  EXPECT_EQ(win.lvReport->headerItem()->text(1).toStdString(), "# of Occurrences");
  EXPECT_EQ(Column(win.lvReport, 0), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(Column(win.lvReport, 1), (std::vector<std::string>{"3", "1", "1"}));
  EXPECT_EQ(Label(win.lblItems), "Items : 6");
  EXPECT_EQ(Label(win.lblChanges), "Found : 5");
  EXPECT_FALSE(win.ListsChanged());
  EXPECT_EQ(Label(win.lblStatus), "");
  EXPECT_EQ(frtest::Read(a), "colour colour, Colour");

  win.rbReportHigh->click();
  ASSERT_EQ(win.lvReport->columnCount(), 4);
  EXPECT_EQ(win.lvReport->headerItem()->text(3).toStdString(), "# of Occurrences");
  EXPECT_EQ(Column(win.lvReport, 1),
            (std::vector<std::string>{"colour", "nothing", "colour", "nothing", "colour", "nothing"}));
  EXPECT_EQ(Column(win.lvReport, 3), (std::vector<std::string>{"3", "0", "1", "0", "0", "1"}));

  // A deleted row comes back with the next view.
  win.lvReport->setCurrentItem(win.lvReport->topLevelItem(0));
  dialogs.messageAnswers = {platform::ModalResult::Yes};
  win.lvReportDeleteKey();
  EXPECT_EQ(win.lvReport->topLevelItemCount(), 5);
  EXPECT_EQ(dialogs.messages().back(), "Are you sure you want to remove " + a + " ?");
  win.rbReportLow->click();
  EXPECT_EQ(Column(win.lvReport, 1), (std::vector<std::string>{"3", "1", "1"}));

  win.rbNoReport->click();
  win.btnFindClick();
  EXPECT_EQ(win.lvReport->topLevelItemCount(), 0);
  EXPECT_EQ(dialogs.messages().back(), "Items Found : 6\r\n# of Occurrences : 5");
}

TEST_F(GoTest, ColumnClicksFlipOneDirection) {
  TfrmMultiFile& win = OpenWithTerms();
  win.btnFindClick();
  win.lvReportColumnClick(1);  // ascending
  EXPECT_EQ(Column(win.lvReport, 1), (std::vector<std::string>{"1", "1", "3"}));
  win.lvReportColumnClick(1);  // descending
  EXPECT_EQ(Column(win.lvReport, 1), (std::vector<std::string>{"3", "1", "1"}));
  win.lvReportColumnClick(0);  // the direction is shared: ascending again
  EXPECT_EQ(Column(win.lvReport, 0), (std::vector<std::string>{a, b, c}));
}

TEST_F(GoTest, ReplaceAfterAFindTakesTheReportedFilesAndBacksThemUp) {
  TfrmMultiFile& win = OpenWithTerms();
  win.btnFindClick();
  win.lvReport->setCurrentItem(win.lvReport->topLevelItem(1));
  dialogs.messageAnswers = {platform::ModalResult::Yes};
  win.lvReportDeleteKey();  // b.htm is no longer in the report: it stays as it is
  win.btnReplaceClick();
  EXPECT_EQ(frtest::Read(a), "color color, color");
  EXPECT_EQ(frtest::Read(a + ".bak"), "colour colour, Colour");
  EXPECT_EQ(frtest::Read(b), "one colour");
  EXPECT_EQ(frtest::Read(c), "something");
  EXPECT_EQ(win.lvReport->headerItem()->text(1).toStdString(), "# of Changes");
  EXPECT_EQ(Column(win.lvReport, 0), (std::vector<std::string>{a, c}));
  EXPECT_EQ(win.Settings().ReadInteger("", "Last Operation", -1), 0);

  // Once the lists change, Replace builds the file list again.
  win.AddToList(site.path("none.htm"), "File");
  EXPECT_TRUE(win.ListsChanged());
  win.btnReplaceClick();
  EXPECT_EQ(frtest::Read(b), "one color");

  // Message Only: the totals in a message, and the list built again.
  site.write("d.htm", "colour, colour, nothing");
  win.rbNoReport->click();
  win.btnFindClick();
  win.btnReplaceClick();
  EXPECT_EQ(frtest::Read(site.path("d.htm")), "color, color, something");
  EXPECT_EQ(dialogs.messages().back(), "Items Found : 8\r\n# of Changes : 3");
}

// A termination signal (a log-out) that comes during a Replace ends it as
// Escape does: the files after it stay as they were, the box says the run
// was cancelled (a program that is ending answers it unseen), the report of
// the Find before stays, and nothing leaves the command as an exception.
TEST_F(GoTest, ATerminationSignalDuringAReplaceEndsItAsEscapeDoes) {
  for (int i = 0; i < 50; ++i) site.write("p" + std::to_string(i) + ".htm", "colour");
  TfrmMultiFile& win = OpenWithTerms();
  win.btnFindClick();
  const std::vector<std::string> found = Column(win.lvReport, 0);
  ASSERT_EQ(found.size(), 53u);
  std::optional<testsupport::NotedTerminationSignal> signal;
  QTimer::singleShot(0, &win, [&signal] { signal.emplace(); });
  EXPECT_NO_THROW(win.btnReplaceClick());
  ASSERT_TRUE(signal.has_value()) << "the run let no event through";
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages().back(), "Operation cancelled");
  EXPECT_EQ(Column(win.lvReport, 0), found);
  EXPECT_EQ(Label(win.lblStatus), "");
  int untouched = 0;
  for (const std::string& file : found) untouched += frtest::Read(file).find("colour") != std::string::npos;
  EXPECT_GT(untouched, 40);
}

TEST_F(GoTest, ClipboardTextWithAFixedClockAndBuildScheme) {
  TfrmMultiFile& win = OpenWithTerms();
  dialogs.inputAnswers = {std::string("found")};
  win.btnCreateSchemeClick();
  EXPECT_EQ(dialogs.messages().back(),
            "There must be at least one file listed in the report above before building a scheme.");
  EXPECT_EQ(win.cmbSchemeWhere->count(), 0);

  win.btnFindClick();
  const QDateTime fixed(QDate(2024, 3, 5), QTime(14, 7, 9));
  win.Clock = [fixed] { return fixed; };
  win.btnClipboardClick();
  const QLocale locale = QLocale::system();
  const std::string moment = (locale.toString(fixed.date(), QLocale::ShortFormat) + " " +
                              locale.toString(fixed.time(), QLocale::LongFormat)).toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "Report Generated at " + moment + "\r\n\r\nSearching For :\r\n" +
                "Find: colour,Replace: color,Replace: \r\nFind: nothing,Replace: something,Replace: \r\n\r\n" +
                "Target Files :\r\n" + site.path("*.htm") + ",Dir,\r\n\r\nResults : \r\n" + a + ",3\r\n" + b +
                ",1\r\n" + c + ",1\r\n");
  EXPECT_EQ(dialogs.messages().back(), "The report has been pasted into the clipboard.");

  win.btnCreateSchemeClick();
  EXPECT_EQ(win.cmbSchemeWhere->currentText().toStdString(), "found");
  win.lvWhere->clear();
  win.btnUseSchemeClick(kWhere);
  EXPECT_EQ(win.Targets(), (std::vector<TTarget>{{a, "File", false}, {b, "File", false}, {c, "File", false}}));
}

// Escape pressed during a run, once or several times, delivered to the
// window as the window system delivers a key, at the first moment the run
// lets events through: the run stops there, and the command shows the
// cancel itself (no exception leaves the handler).
TEST_F(GoTest, EscapePressedDuringARunCancelsIt) {
  for (int i = 0; i < 50; ++i) site.write("p" + std::to_string(i) + ".htm", "colour");
  for (int presses : {1, 5}) {
    SCOPED_TRACE(presses);
    TfrmMultiFile& win = OpenWithTerms();
    QTimer::singleShot(0, &win, [&win, presses] {
      // A click on Add meanwhile must not start anything.
      const QPointF at(5, 5);
      QCoreApplication::postEvent(win.btnAdd, new QMouseEvent(QEvent::MouseButtonPress, at, win.btnAdd->mapToGlobal(at),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(win.btnAdd, new QMouseEvent(QEvent::MouseButtonRelease, at, win.btnAdd->mapToGlobal(at),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      for (int k = 0; k < presses; ++k) QTest::keyClick(win.windowHandle(), Qt::Key_Escape);
    });
    EXPECT_NO_THROW(win.btnFindClick());
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), "Operation cancelled");
    EXPECT_EQ(win.lvReport->topLevelItemCount(), 0);
    EXPECT_EQ(Label(win.lblStatus), "");
    QApplication::processEvents();
    EXPECT_EQ(win.lvTerms->topLevelItemCount(), 2);
    // Input is no longer swallowed once the run has ended.
    QTest::mouseClick(win.btnAdd, Qt::LeftButton);
    EXPECT_EQ(win.lvTerms->topLevelItemCount(), 3);
  }
}

TEST_F(GoTest, AReadOnlyFileIsNamedInAReplace) {
  TfrmMultiFile& win = OpenWithTerms();
  ::chmod(b.c_str(), 0444);
  win.btnReplaceClick();
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"The file " + b + " is read-only and will not be processed."});
  EXPECT_EQ(frtest::Read(b), "one colour");
  EXPECT_EQ(frtest::Read(a), "color color, color");
  ::chmod(b.c_str(), 0644);
}

// A binary file is listed as not processed, its reason shown whole in the
// count column, and is not written.
TEST_F(GoTest, ABinaryFileIsListedAsNotProcessed) {
  const std::string zipped = site.write("z.htm", std::string("colour\0\x8B", 8));
  TfrmMultiFile& win = OpenWithTerms();
  win.btnReplaceClick();
  EXPECT_EQ(Column(win.lvReport, 0), (std::vector<std::string>{a, b, c, zipped}));
  EXPECT_EQ(Column(win.lvReport, 1), (std::vector<std::string>{"3", "1", "1", "not processed (binary file)"}));
  EXPECT_EQ(frtest::Read(zipped), std::string("colour\0\x8B", 8));
  EXPECT_EQ(Label(win.lblItems), "Items : 6");
  const int text = win.lvReport->fontMetrics().horizontalAdvance("not processed (binary file)");
  EXPECT_GE(win.lvReport->columnWidth(1), text);
  EXPECT_TRUE(dialogs.messages().empty());
}

// A double-click on a row, or Enter on it, opens its file in a text editor.
TEST_F(GoTest, ADoubleClickedRowOpensInATextEditor) {
  TfrmMultiFile& win = OpenWithTerms();
  platform::RecordingLauncher launcher;
  win.btnFindClick();
  QTreeWidgetItem* row = win.lvReport->topLevelItem(2);
  const QPoint at = win.lvReport->visualItemRect(row).center();
  QTest::mouseClick(win.lvReport->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(win.lvReport->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].args, std::vector<std::string>{c});
  win.lvReport->setCurrentItem(win.lvReport->topLevelItem(0));
  win.lvReport->setFocus();
  QTest::keyClick(win.lvReport, Qt::Key_Return);
  ASSERT_EQ(launcher.starts.size(), 2u);
  EXPECT_EQ(launcher.starts[1].args, std::vector<std::string>{a});
}

}  // namespace
}  // namespace findreplace

// The table editor's main window, offscreen, with the in-process fake host
// and scripted dialogs: start, first showing, the file commands, Compile,
// Preview, the pickers and the hook points.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "common/paths.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/fakehost.h"
#include "testsupport/ui/modal.h"
#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/ui/colorgrid.h"
#include "tableform/ui/filecommands.h"
#include "tableform/ui/hostcommands.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/newtable.h"
#include "tableform/ui/pickerlogic.h"
#include "tableform/ui/quicktable.h"

namespace tableform {
namespace {

using platform::DialogRequest;
using platform::ModalResult;
using platform::Variant;

// A one-byte string of value 30. The Preview test puts it between browser entries in the host's
// BrowserList answer and expects one menu item per entry, so it splits entries. Inside an entry,
// '=' splits the fields.
const std::string kRS(1, char(30));

// Reads in binary mode so that "\r\n" pairs come back unchanged, which the byte-for-byte save
// checks need. A file that cannot be opened yields an empty string, because the failed stream
// gives an empty iterator range.
std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode writes exactly the given bytes: the LF-only page stays LF-only, and the embedded
// NULs of the picture bytes survive. The temporary stream closes at the end of the statement, so
// the file is complete before the window reads it.
void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

using testsupport::WhenModal;

// The shape of the loaded table: cells per row, "2 3" for two rows of 2 and 3.
std::string Shape(const TTable* table) {
  // A null table gives "none". That keeps it apart from a table without rows, whose shape is the
  // empty string.
  if (!table) return "none";
  std::string out;
  // A space goes only between counts. For example, rows of 2 and 3 cells give "2 3", and zero rows
  // give "".
  for (TRow* row : table->Rows) out += (out.empty() ? "" : " ") + std::to_string(row->Cells.Count());
  return out;
}

// Two rows of two cells. Tests that load it expect the shape "2 2".
const std::string kTwoByTwo = "<TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>";

// Each test gets its own scripted dialogs, its own fake host scope and a temporary directory that
// is removed with the fixture. Members are built in declaration order and torn down in reverse.
class MainWindowTest : public ::testing::Test {
 protected:
  // Preset with one browser. Tests that need another list answer "BrowserList" on the host
  // themselves.
  MainWindowTest() { scope.host->browserList = {{"Web", "/usr/bin/web"}}; }

  // The main window, shown with the host's selection being `selection`.
  std::unique_ptr<TfrmMain> Shown(const std::string& selection = "") {
    // "<p>x</p>" is 8 characters long. Start 8 with length selection.size() therefore covers
    // exactly the selection between the two paragraphs. The window is made after this, because its
    // first showing reads the host's selection.
    if (!selection.empty()) host().setText("<p>x</p>" + selection + "<p>y</p>", 8, selection.size());
    // Returned as a unique_ptr so that the test decides when the window goes away. Each call makes
    // a new window, so each call gets a new first showing.
    auto w = std::make_unique<TfrmMain>();
    w->show();
    return w;
  }

  platform::FakeHost& host() { return *scope.host; }

  // Collects, in the order shown, the text of each recorded dialog of one kind.
  std::vector<std::string> Requests(DialogRequest::Kind kind) const {
    std::vector<std::string> out;
    for (const DialogRequest& r : script.shown)
      if (r.kind == kind) out.push_back(r.text);
    return out;
  }

  // Holds the queued answers (file, message and menu answers) and records every dialog the window
  // asks for, in `shown`.
  platform::ScriptedDialogs script;
  // Gives the window its fake host. `answering` and `created` let tests choose whether a host
  // answers and count how many were made.
  platform::FakeHostScope scope;
  // Removed with everything in it when the test ends, so files saved by one test never reach
  // another.
  QTemporaryDir dir;
};

// Checks the whole starting state: caption, size, toolbar order and hints, colour grids, palette
// pictures, menu shortcuts and scroll step.
TEST_F(MainWindowTest, StartsWithItsControlsGlyphsAndNoTable) {
  auto shown = Shown();
  TfrmMain& w = *shown;
  EXPECT_TRUE(w.HostCreated());
  EXPECT_EQ(w.Caption(), "Vadaro Rerod Uvudez");
  EXPECT_EQ(w.size(), QSize(633, 478));
  EXPECT_EQ(w.State.CurrentTable, nullptr);
  EXPECT_EQ(w.State.CellNameCounter, "0");
  // The scope counted one host creation for this one window.
  EXPECT_EQ(scope.created, 1);

  const std::pair<QToolButton*, const char*> buttons[] = {
      {w.btnPreview, "Preview Table in a Browser"}, {w.btnNew, "Quickly Create a new Table"},
      {w.btnWizard, "Create a new Table using a Wizard"}, {w.btnOpen, "Open a Table"},
      {w.btnSave, "Save a Table"}, {w.btnCompile, "Compile Tabe to HTML"}, {w.btnQuit, "Exit the Program"}};
  // Starting at -1 lets a first button at x 0 pass the strict check. Each later button must then
  // lie right of the previous one, which proves the toolbar order.
  int left = -1;
  for (const auto& [button, hint] : buttons) {
    EXPECT_EQ(button->toolTip(), QString(hint));
    EXPECT_FALSE(button->icon().isNull()) << hint;
    EXPECT_EQ(button->size(), QSize(32, 32));
    EXPECT_GT(button->x(), left) << "left to right in toolbar order";
    left = button->x();
  }
  // findChild matches object names exactly, so each differing capital here must match the window's
  // own names.
  for (const char* grid : {"colorBG", "colorBCLight", "ColorBCDark"}) {
    auto* g = w.findChild<TColorGrid*>(grid);
    ASSERT_NE(g, nullptr) << grid;
    EXPECT_FALSE(g->ForegroundColor().isValid()) << "no colour chosen at start";
  }

  // Tab 1, "Forms", is the page the palette test later makes current.
  ASSERT_EQ(w.pageToolbar->count(), 2);
  EXPECT_EQ(w.pageToolbar->tabText(0), "Standard");
  EXPECT_EQ(w.pageToolbar->tabText(1), "Forms");
  const char* pictures[] = {"imgText",     "imgURL",          "imgHTMLImage",    "imgUnknown",  "imgTable",
                            "imgTextBox",  "imgListBox",      "imgRadio",        "imgCheck",    "imgTextArea",
                            "imgResetButton", "imgSubmitButton", "imgPassword",  "imgHidden",   "imgImage"};
  for (const char* name : pictures) {
    auto* picture = w.findChild<QLabel*>(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_FALSE(picture->pixmap().isNull()) << name;
    // A bitmap cursor is a custom cursor, not one of Qt's standard shapes. The message names it as
    // the open hand.
    EXPECT_EQ(picture->cursor().shape(), Qt::BitmapCursor) << name << " shows the open hand";
  }
  // The table picture exists among the others but starts hidden.
  EXPECT_TRUE(w.imgTable->isHidden());

  EXPECT_EQ(w.mmAddRight->text(), "Add Right\tF2");
  EXPECT_EQ(w.mmDelete->text(), "Delete\tF7");
  // The menu item exists but is not visible at start.
  EXPECT_FALSE(w.ShowBlankCells1->isVisible());
  EXPECT_EQ(w.ScrollBox->verticalScrollBar()->singleStep(), 14);
}

// Saves the application name so that it can be restored at the end and later tests in this process
// see the original.
TEST(Application, WindowTitlesReachTheWindowSystemAsCaptionsAlone) {
  const QString name = QCoreApplication::applicationName();
  SetUpApplication();
  EXPECT_EQ(platform::ApplicationTitle(), kProgramTitle);
  // Qt appends a display name, once one is set, to every title it hands the
  // window system. Without one the display name follows the application name.
  QCoreApplication::setApplicationName("probe");
  // The display name follows the application name here, which shows that no display name of its
  // own was set. Titles therefore reach the window system unchanged.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString("probe"));
  QCoreApplication::setApplicationName(name);
}

TEST_F(MainWindowTest, WithoutAHostTheProgramEndsQuietly) {
  // With no host answering, the constructor reports failure. No dialog is shown, so the program
  // can end quietly.
  scope.answering = false;
  TfrmMain w;
  EXPECT_FALSE(w.HostCreated());
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(MainWindowTest, FirstShowingLoadsTheHostSelectionWithoutItsBlankLines) {
  // Blank lines and spaces around the table are dropped, not kept as the table's text before or
  // after.
  auto w = Shown("\r\n\r\n  " + kTwoByTwo + "\r\n\r\n");
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
  EXPECT_EQ(w->State.CurrentTable->GetTextBefore(), "");
  EXPECT_EQ(w->State.CurrentTable->GetTextAfter(), "");
  // The first showing makes exactly these two host calls, in this order.
  EXPECT_EQ(host().callNames(), (std::vector<std::string>{"IsOpenDoc", "GetSelText"}));
  EXPECT_TRUE(script.shown.empty());
  EXPECT_TRUE(w->State.CurrentTable->Panel->isVisible());
  // The scroll box can reach the whole table.
  const QRect panel = w->State.CurrentTable->Panel->geometry();
  // The canvas must reach past the panel's right and bottom edges, or the scroll area could not
  // scroll to the table's last row and column.
  EXPECT_GT(w->Canvas()->minimumWidth(), panel.right());
  EXPECT_GT(w->Canvas()->minimumHeight(), panel.bottom());

  // Only the first showing loads.
  w->hide();
  // Hiding and showing again does not read the host's selection a second time.
  w->show();
  EXPECT_EQ(host().callCount("GetSelText"), 1);
}

TEST_F(MainWindowTest, NothingSelectedOrNoDocumentLeavesTheCanvasEmpty) {
  // Start 3 with length 0 is a caret without a selection, so no table is loaded.
  host().setText("<p>abc</p>", 3, 0);
  EXPECT_EQ(Shown()->State.CurrentTable, nullptr);
  // With the document closed, only IsOpenDoc is asked; GetSelText is never called.
  host().closeDocument();
  host().calls.clear();
  EXPECT_EQ(Shown()->State.CurrentTable, nullptr);
  EXPECT_EQ(host().callNames(), std::vector<std::string>{"IsOpenDoc"});
  host().setText("<p>abc</p>", 0, 3);
  host().fail("GetSelText", "no answer");
  EXPECT_EQ(Shown()->State.CurrentTable, nullptr);
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(MainWindowTest, ATableThatCannotBeReadLeavesTheCanvasEmptyWithoutAMessage) {
  auto w = Shown(kTwoByTwo);
  // A TD outside every TR cannot be read. The earlier table is gone as well: the canvas keeps no
  // direct child widget.
  w->OpenFile("<TABLE><TD>outside every row</TD></TABLE>");
  EXPECT_EQ(w->State.CurrentTable, nullptr);
  EXPECT_TRUE(w->Canvas()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
  EXPECT_TRUE(script.shown.empty());
}

// The load lets events through while it reads and lays out the table: a
// close that comes then waits for the load to end, then frees the table.
TEST_F(MainWindowTest, ACloseDuringALoadWaitsForTheLoadToEnd) {
  auto w = Shown(kTwoByTwo);
  ASSERT_NE(w->State.CurrentTable, nullptr);
  // Queued before OpenFile, so the close is delivered only while the load itself lets events
  // through.
  QMetaObject::invokeMethod(w.get(), [&w] { w->close(); }, Qt::QueuedConnection);
  w->OpenFile(kTwoByTwo);
  // The load finishes in full (4 cells, panel shown) even though the close already arrived.
  ASSERT_NE(w->State.CurrentTable, nullptr);
  EXPECT_EQ(AllCells(*w->State.CurrentTable).size(), 4u);
  EXPECT_TRUE(w->State.CurrentTable->Panel->isVisible());
  // The deferred close runs on the next event pass. Only then is the window hidden and the table
  // freed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->State.CurrentTable, nullptr);
  // A close with no load under way closes at once, as before.
  w->show();
  w->OpenFile(kTwoByTwo);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->State.CurrentTable, nullptr);
}

TEST_F(MainWindowTest, CompileInsertsTheTableIntoANewDocumentWhenNoneIsOpen) {
  auto w = Shown(kTwoByTwo);
  // Built with an empty file name, because a table read from the host has no file of its own.
  const std::string html = CompileToHTML(*w->State.CurrentTable, "");
  host().closeDocument();
  host().calls.clear();
  w->btnCompile->click();
  EXPECT_TRUE(host().doc.isOpen());
  EXPECT_EQ(host().doc.text(), html);
  // No document is open, so the window opens a new one, checks again, and only then puts the text
  // at the cursor.
  EXPECT_EQ(host().callNames(),
            (std::vector<std::string>{"IsOpenDoc", "OpenNewFile", "IsOpenDoc", "PutTextAtCursor"}));
  EXPECT_EQ(script.messages(), std::vector<std::string>{kCompiledMessage});

  // Into an open document it goes at the caret, in place of the selection.
  host().setText("<p>one</p><p>two</p>", 10, 0);
  w->Compile2->trigger();
  EXPECT_EQ(host().doc.text(), "<p>one</p>" + html + "<p>two</p>");
  // Compiling leaves the loaded table in place.
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
}

TEST_F(MainWindowTest, PreviewBuildsTheBrowserMenuAndShowsThePageBesideTheTableFile) {
  const std::string file = dir.filePath("table.htm").toStdString();
  WriteBytes(file, kTwoByTwo);
  auto w = Shown();
  // Opening through the dialog gives the table a file, and the preview page is written beside it.
  script.fileAnswers.push_back(file);
  w->btnOpen->click();
  ASSERT_EQ(w->Caption(), "Vadaro Rerod Uvudez - " + file);

  // The first entry has a third field ("extra"). Only the name and the path are used, as the
  // status tip at 359 shows.
  host().answer("BrowserList", Variant("Web=/usr/bin/web=extra" + kRS + "Other=/bin/other"));
  // Picks the first menu item, "Web".
  script.menuAnswers.push_back(0);
  w->btnPreview->click();

  const QList<QAction*> items = w->popBrowser->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Web");
  EXPECT_EQ(items[0]->statusTip(), "/usr/bin/web");
  EXPECT_EQ(items[1]->text(), "Other");
  ASSERT_EQ(Requests(DialogRequest::Kind::PopupMenu).size(), 1u);
  EXPECT_EQ(script.shown.back().items, (std::vector<std::string>{"Web", "Other"}));
  // It drops out of the Preview button's top-right corner.
  const QPoint corner = w->btnPreview->mapToGlobal(QPoint(w->btnPreview->width(), 0));
  EXPECT_TRUE(script.shown.back().hasPoint);
  EXPECT_EQ(QPoint(script.shown.back().x, script.shown.back().y), corner);

  const std::string page = dir.filePath("tbltemp.htm").toStdString();
  // The page holds the preview wrapping of the table compiled relative to its own file.
  EXPECT_EQ(ReadBytes(page), PreviewPageText(CompileToHTML(*w->State.CurrentTable, file)));
  const platform::HostCall* call = host().lastCall("PreviewWith");
  ASSERT_NE(call, nullptr);
  // The host is asked to preview that page with the chosen item's path, which is taken from its
  // status tip.
  EXPECT_EQ(call->args, (std::vector<Variant>{Variant(page), Variant("/usr/bin/web")}));
  EXPECT_EQ(host().startedBrowsers, (std::vector<std::pair<std::string, std::string>>{{"/usr/bin/web", page}}));

  // The menu is rebuilt each time; dismissing it previews nothing.
  host().answer("BrowserList", Variant("Only=/bin/only"));
  w->Preview1->trigger();
  EXPECT_EQ(w->popBrowser->actions().size(), 1);
  EXPECT_EQ(host().callCount("PreviewWith"), 1);
}

// A table from the host has no file, so the page goes into the program's folder instead.
TEST_F(MainWindowTest, ATableFromTheHostIsPreviewedFromTheProgramsFolder) {
  auto w = Shown(kTwoByTwo);
  host().answer("BrowserList", Variant("Web=/usr/bin/web"));
  script.menuAnswers.push_back(0);
  w->btnPreview->click();
  const std::string page = vorrel::JoinPath(vorrel::AppDir(), "tbltemp.htm");
  EXPECT_TRUE(std::filesystem::exists(page));
  ASSERT_NE(host().lastCall("PreviewWith"), nullptr);
  EXPECT_EQ(host().lastCall("PreviewWith")->args[0], Variant(page));
}

TEST_F(MainWindowTest, PreviewWithoutBrowsersWarnsAndHostFailuresAreDroppedUntilABrowserIsChosen) {
  auto w = Shown(kTwoByTwo);
  // An empty list is not an error. It gives a warning, and no menu is shown.
  host().answer("BrowserList", Variant(""));
  w->btnPreview->click();
  EXPECT_EQ(script.messages(), std::vector<std::string>{kNoBrowserMessage});
  EXPECT_EQ(script.shown.back().type, platform::MsgDlgType::Warning);
  EXPECT_TRUE(Requests(DialogRequest::Kind::PopupMenu).empty());

  script.shown.clear();
  // A failing BrowserList shows nothing: host failures before a browser is chosen are dropped.
  host().fail("BrowserList", "no answer");
  w->btnPreview->click();
  EXPECT_TRUE(script.shown.empty());

  // Once a browser was chosen a failure is shown.
  host().answer("BrowserList", Variant("Web=/usr/bin/web"));
  // After a browser is picked, the PreviewWith failure text reaches the user as a message.
  host().fail("PreviewWith", "The browser cannot be started.");
  script.menuAnswers.push_back(0);
  w->btnPreview->click();
  EXPECT_EQ(script.messages(), std::vector<std::string>{"The browser cannot be started."});

  // No table: no host call at all.
  w->OpenFile("<p>no table</p>");
  host().calls.clear();
  w->btnPreview->click();
  EXPECT_EQ(host().callCount("BrowserList"), 0);
}

TEST_F(MainWindowTest, NewAsksToSaveAFilledTableThenLoadsTheSizeChosen) {
  const std::string file = dir.filePath("t.htm").toStdString();
  WriteBytes(file, kTwoByTwo);
  auto w = Shown();
  script.fileAnswers.push_back(file);
  w->btnOpen->click();
  script.shown.clear();

  // The open table has cells, so New first asks whether to save. No skips the save dialog.
  script.messageAnswers.push_back(ModalResult::No);
  WhenModal<TfrmNew>([](TfrmNew& d) {
    d.editRows->setText("2");
    d.editColumns->setText("3");
    d.btnOk->click();
  });
  w->New1->trigger();
  EXPECT_EQ(script.messages(), std::vector<std::string>{kSaveTableQuestion});
  EXPECT_EQ(script.shown[0].buttons, platform::mbYesNo);
  EXPECT_TRUE(Requests(DialogRequest::Kind::SaveFile).empty()) << "No goes straight on";
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "3 3");
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez");
  // A new table compiles with a border of 2.
  EXPECT_EQ(CompileToHTML(*w->State.CurrentTable, "").find("<TABLE BORDER=2>"), 0u);

  // Cancel, or two counts of 0, change nothing.
  TTable* before = w->State.CurrentTable.get();
  script.messageAnswers.push_back(ModalResult::No);
  WhenModal<TfrmNew>([](TfrmNew& d) { d.btnCancel->click(); });
  w->New1Click();
  script.messageAnswers.push_back(ModalResult::No);
  WhenModal<TfrmNew>([](TfrmNew& d) {
    // Text that is not a number in the rows box also leaves the table untouched.
    d.editRows->setText("none");
    d.btnOk->click();
  });
  w->New1Click();
  EXPECT_EQ(w->State.CurrentTable.get(), before);
}

// How often `what` stands in `text`, case ignored.
long CountNoCase(const std::string& text, const std::string& what) {
  // Example: counting "<HEAD>" in "<head></HEAD>" gives 1, because "</HEAD>" does not contain
  // "<HEAD>".
  const QString t = QString::fromStdString(text);
  return t.count(QString::fromStdString(what), Qt::CaseInsensitive);
}

TEST_F(MainWindowTest, ANewTableIsTheTableAloneSoCompileAndSaveWriteOneHeadBeforeTheBody) {
  auto w = Shown();
  WhenModal<TfrmNew>([](TfrmNew& d) {
    d.editRows->setText("2");
    d.editColumns->setText("2");
    d.btnOk->click();
  });
  w->New1->trigger();
  ASSERT_EQ(Shape(w->State.CurrentTable.get()), "2 2");

  // Compile puts the table alone into the body of the host's page.
  const std::string page = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
  // The caret sits at the start of "</BODY>", so the table must land inside the body.
  const size_t caret = page.find("</BODY>");
  host().setText(page, caret, 0);
  w->btnCompile->click();
  const std::string compiled = host().doc.text();
  EXPECT_EQ(CountNoCase(compiled, "<HEAD>"), 1) << compiled;
  EXPECT_EQ(CountNoCase(compiled, "</HEAD>"), 1) << compiled;
  // "<TABLE BORDER=2>" is 16 characters long, so the 16 characters at the caret must be exactly
  // the new table's opening tag.
  EXPECT_EQ(compiled.substr(caret, 16), "<TABLE BORDER=2>") << compiled;

  // Save writes one HEAD, before the BODY, and the same page again after a reload.
  const std::string file = dir.filePath("new.htm").toStdString();
  script.fileAnswers.push_back(file);
  w->Save1->trigger();
  const std::string saved = ReadBytes(file);
  EXPECT_EQ(CountNoCase(saved, "<HEAD>"), 1) << saved;
  EXPECT_EQ(CountNoCase(saved, "</HEAD>"), 1) << saved;
  EXPECT_LT(saved.find("</HEAD>"), saved.find("<BODY>")) << saved;
  // The table tag must follow the first "<BODY>" right after its line break.
  EXPECT_EQ(saved.find("<BODY>\r\n<TABLE BORDER=2>"), saved.find("<BODY>")) << saved;
  // A second save of the reloaded page must write the same bytes.
  script.fileAnswers.push_back(file);
  w->Save1->trigger();
  EXPECT_EQ(ReadBytes(file), saved);
}

TEST_F(MainWindowTest, OpenSaysWhenAFileHoldsNoTableAndKeepsTheTableThatWasOpen) {
  const std::string table = dir.filePath("t.htm").toStdString();
  WriteBytes(table, kTwoByTwo);
  auto w = Shown();
  script.fileAnswers.push_back(table);
  w->btnOpen->click();
  ASSERT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
  TTable* before = w->State.CurrentTable.get();

  std::string jpeg = "\xFF\xD8\xFF\xE0";
  // Passing the length 16 keeps the embedded NUL bytes that a C string would cut short.
  jpeg += std::string("\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 16);
  // Adds 200 filler bytes. For example, i = 7 gives 259 & 255 = 3.
  for (int i = 0; i < 200; ++i) jpeg += char((i * 37) & 0xFF);
  jpeg += "\xFF\xD9";
  const std::pair<const char*, std::string> files[] = {
      {"photo.jpg", jpeg},
      {"notes.txt", "Plain text, no markup at all.\nA second line < a third.\n"},
      {"page.htm", "<HTML><BODY><P>A page without a table.</P></BODY></HTML>"},
  };
  for (const auto& [name, bytes] : files) {
    const std::string file = dir.filePath(name).toStdString();
    WriteBytes(file, bytes);
    script.shown.clear();
    script.fileAnswers.push_back(file);
    w->Open1->trigger();
    // The message quotes the full path. The table, its shape and its file all stay as they were.
    EXPECT_EQ(script.messages(), std::vector<std::string>{"The file \"" + file + "\" holds no table."}) << name;
    EXPECT_EQ(w->State.CurrentTable.get(), before) << name;
    EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2") << name;
    EXPECT_EQ(w->TableFile(), table) << name;
  }
}

TEST_F(MainWindowTest, NewWithNoRowsLoadsAnEmptyTableAndAsksNothingNext) {
  auto w = Shown();
  WhenModal<TfrmNew>([](TfrmNew& d) {
    d.editRows->setText("0");
    d.editColumns->setText("3");
    // accept() is called directly rather than through the Ok button.
    d.accept();
  });
  w->New1Click();
  ASSERT_NE(w->State.CurrentTable, nullptr);
  // Zero rows still make a table, one with no rows.
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "");
  EXPECT_TRUE(script.messages().empty()) << "no table before: nothing to save";

  // A table without cells is not offered for saving either.
  WhenModal<TfrmNew>([](TfrmNew& d) { d.btnCancel->click(); });
  w->New1Click();
  EXPECT_TRUE(script.messages().empty());
}

TEST_F(MainWindowTest, NewRefusesMoreThanFiveHundredRowsOrColumns) {
  auto w = Shown(kTwoByTwo);
  script.messageAnswers.push_back(ModalResult::No);
  // Past the dialog's own check, the command still refuses.
  WhenModal<TfrmNew>([](TfrmNew& d) {
    d.editRows->setText("2");
    d.editColumns->setText("100000");
    // accept() skips the dialog's own check on the typed values.
    d.accept();
  });
  w->New1Click();
  // The refusal message the test expects for the oversized column count; the two-by-two table
  // stays.
  EXPECT_EQ(script.messages().back(), TableSizeError(1, 501));
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
}

TEST_F(MainWindowTest, TheNewButtonOpensTheQuickPickerOnItsPress) {
  auto w = Shown(kTwoByTwo);
  w->SetCaption(MainCaption("/home/ann/t.htm"));
  bool clippedWhileOpen = false;
  WhenModal<TfrmQuickTable>([&](TfrmQuickTable& picker) {
    // Records whether the pointer was clipped to the picker while it was open.
    clippedWhileOpen = script.clippedTo == &picker;
    auto send = [&](QEvent::Type type, QPoint pos) {
      // A move carries the held left button; the release carries no buttons any more, as after a
      // real release.
      QMouseEvent e(type, QPointF(pos), QPointF(picker.mapToGlobal(pos)), Qt::LeftButton,
                    type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&picker, &e);
    };
    // 2 plus whole steps reaches a cell's edge, and 10 more lands inside it.
    const QPoint cell(2 + kPickerStep * 2 + 10, 2 + kPickerStep * 1 + 10);  // third column, second row
    send(QEvent::MouseMove, cell);
    send(QEvent::MouseButtonRelease, cell);
  });
  // A press, not a click: the picker opens on the press, while the button is still down.
  QTest::mousePress(w->btnNew, Qt::LeftButton);
  EXPECT_TRUE(clippedWhileOpen) << "the picker holds the pointer from the press on";
  // After the picker closes, the pointer is no longer clipped and the button is no longer down.
  EXPECT_EQ(script.clippedTo, nullptr);
  EXPECT_FALSE(w->btnNew->isDown());
  // Choosing from the picker makes a new table with no file, so the caption drops the file name.
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "3 3");
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez");

  // Escape closes it with Cancel and leaves the table as it was.
  TTable* before = w->State.CurrentTable.get();
  w->SetCaption(MainCaption("/home/ann/t.htm"));
  WhenModal<TfrmQuickTable>([](TfrmQuickTable& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
  QTest::mousePress(w->btnNew, Qt::LeftButton);
  EXPECT_EQ(w->State.CurrentTable.get(), before);
  // With Cancel the caption still names the file set before.
  EXPECT_EQ(w->Caption(), MainCaption("/home/ann/t.htm"));
  EXPECT_EQ(script.clippedTo, nullptr);
  EXPECT_FALSE(w->btnNew->isDown());
}

TEST_F(MainWindowTest, OpenReadsTheFileAndNamesItInTheCaption) {
  const std::string file = dir.filePath("lf.htm").toStdString();
  // A page with LF-only line ends around the table.
  WriteBytes(file, "<p>\n<TABLE>\n<TR><TD>1</TD></TR>\n</TABLE>\n</p>\n");
  auto w = Shown(kTwoByTwo);
  script.fileAnswers.push_back(file);
  w->Open1->trigger();
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez - " + file);
  EXPECT_EQ(w->TableFile(), file);
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "1");
  // The text before the table is kept with its LF turned into CRLF.
  EXPECT_EQ(w->State.CurrentTable->GetTextBefore(), "<p>\r\n");
  ASSERT_EQ(script.shown[0].kind, DialogRequest::Kind::OpenFile);
  // The open dialog's filter is recorded in its caption field.
  EXPECT_EQ(script.shown[0].caption, QtFileFilter(kOpenFilter));

  // A file that cannot be read: the error, and the table stays.
  TTable* before = w->State.CurrentTable.get();
  // The missing file yields one error naming it; the loaded table and its file stay.
  script.fileAnswers.push_back(dir.filePath("missing.htm").toStdString());
  w->btnOpen->click();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("missing.htm"), std::string::npos);
  EXPECT_EQ(w->State.CurrentTable.get(), before);
  EXPECT_EQ(w->TableFile(), file);

  // Cancelled: nothing happens.
  w->btnOpen->click();
  EXPECT_EQ(w->State.CurrentTable.get(), before);
}

TEST_F(MainWindowTest, SaveAddsThePageTagsKeepsTheSurroundingTextAndNamesTheFile) {
  auto w = Shown(kTwoByTwo);
  const std::string chosen = dir.filePath("saved").toStdString();
  script.fileAnswers.push_back(chosen);
  w->btnSave->click();
  // A name without an extension is saved with ".HTM" added.
  const std::string file = chosen + ".HTM";
  ASSERT_EQ(Requests(DialogRequest::Kind::SaveFile).size(), 1u);
  EXPECT_EQ(script.shown[0].caption, QtFileFilter(kSaveFilter));

  const std::string bytes = ReadBytes(file);
  // rfind from position 0 can only match at 0, so this checks that the file starts with the page
  // tags followed by the table.
  EXPECT_EQ(bytes.rfind("<HTML>\r\n<HEAD>\r\n<TITLE>  Brannic4 HTML Document </TITLE>\r\n</HEAD>\r\n<BODY>\r\n<TABLE", 0),
            0u)
      << bytes;
  // "</BODY>\r\n</HTML>\r\n" is 18 bytes long, so these are the file's last 18 bytes.
  EXPECT_EQ(bytes.substr(bytes.size() - 18), "</BODY>\r\n</HTML>\r\n");
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez - " + file);
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
  // The added tags did not become the table's own text.
  EXPECT_EQ(w->State.CurrentTable->GetTextBefore(), "");
  EXPECT_EQ(w->State.CurrentTable->GetTextAfter(), "");
  EXPECT_TRUE(script.messages().empty());

  // Saved again, the page is the same: nothing is added twice.
  script.fileAnswers.push_back(file);
  w->Save1->trigger();
  EXPECT_EQ(ReadBytes(file), bytes);
}

// Save reads the page it wrote back into the window, as a load; when the
// page reads as the very text the table was last read from, into the same
// folder, and the table still has the shape it had then, the load would
// make the table that stands: the table stays, and what a load resets (the
// selection) is reset.
TEST_F(MainWindowTest, SaveReadsThePageBackUnlessThatMakesTheTableThatStands) {
  auto w = Shown(kTwoByTwo);
  const std::string file = dir.filePath("kept.htm").toStdString();
  // Whether the table shown is the one `panel` was made for (a table read
  // back is made anew, with a new panel).
  QPointer<TBevelPanel> panel;
  // Keeps a weak pointer to the current panel. It turns null once that panel is destroyed, which
  // shows the table was rebuilt.
  auto watch = [&] { panel = w->State.CurrentTable->Panel.data(); };
  auto save = [&](const std::string& to) {
    script.fileAnswers.push_back(to);
    w->Save1->trigger();
    EXPECT_EQ(w->TableFile(), to);
    EXPECT_TRUE(script.messages().empty());
  };
  watch();
  save(file);  // the host's selection had no page around it: read back
  // The first save reads the page back, so the old panel is gone.
  ASSERT_TRUE(panel.isNull());
  const std::string bytes = ReadBytes(file);

  // Saved again unchanged: the same table, its selection gone.
  watch();
  TTable* saved = w->State.CurrentTable.get();
  TCell* first = AllCells(*saved)[0];
  // Sets up a selection, an active panel and an anchor, so the test can check that a kept table
  // loses all three.
  SelectCell(*first);
  w->State.ActivePanel = first->ForePanel.data();
  w->State.SelectionAnchor = first->ForePanel.data();
  save(file);
  EXPECT_FALSE(panel.isNull());
  EXPECT_EQ(w->State.CurrentTable.get(), saved);
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_FALSE(first->Selected);
  EXPECT_NE(first->ForePanel->Color(), SelectionGrey);
  EXPECT_TRUE(w->State.ActivePanel.isNull());
  EXPECT_TRUE(w->State.SelectionAnchor.isNull());

  // A text out of its size writes the same page, but the page does not read
  // as that table: it is read back.
  const std::string written = CompileToHTML(*saved, file);
  // The first object of the second cell; its size is not part of the compiled HTML.
  QWidget* text = AllCells(*saved)[1]->Objects().at(0);
  const QSize natural = text->size();
  text->resize(natural.width() + 40, natural.height());
  // The HTML is unchanged, yet the table no longer has the shape it was read with, so the save
  // reads it back.
  ASSERT_EQ(CompileToHTML(*saved, file), written);
  save(file);
  EXPECT_TRUE(panel.isNull());
  // Reading it back restores the object's natural size.
  EXPECT_EQ(AllCells(*w->State.CurrentTable)[1]->Objects().at(0)->size(), natural);
  EXPECT_EQ(ReadBytes(file), bytes);

  // Into another folder: read back, relative to it.
  std::filesystem::create_directories(dir.filePath("other").toStdString());
  watch();
  // A save into another folder always reads the table back, with paths made relative to the new
  // folder.
  save(dir.filePath("other/kept.htm").toStdString());
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");
}

TEST_F(MainWindowTest, SaveKeepsTheFormDefinitionAcrossItsReload) {
  // A definition set in the editor, with a ">" in its ACTION: reading the
  // saved page back does not take such a FORM tag for the table's own.
  auto w = Shown(kTwoByTwo);
  ASSERT_NE(w->State.CurrentTable, nullptr);
  TCForm& form = w->State.CurrentTable->Form;
  // The ">" inside the ACTION must not end the FORM tag when the saved page is read back.
  form.SetAction("/cgi-bin/ask?to=a>b");
  form.SetMethod("POST");
  form.SetEncType("text/plain");
  form.SetTarget("_top");

  const std::string file = dir.filePath("form.htm").toStdString();
  script.fileAnswers.push_back(file);
  w->btnSave->click();
  ASSERT_EQ(w->TableFile(), file);
  const TCForm& kept = w->State.CurrentTable->Form;
  EXPECT_EQ(kept.GetAction(), "/cgi-bin/ask?to=a>b");
  EXPECT_EQ(kept.GetMethod(), "POST");
  EXPECT_EQ(kept.GetEncType(), "text/plain");
  EXPECT_EQ(kept.GetTarget(), "_top");
  const std::string html = CompileToHTML(*w->State.CurrentTable, file);
  EXPECT_EQ(html.find("<FORM"), html.rfind("<FORM")) << "one FORM tag: " << html;
  // The ">" is written escaped as "&gt;" in the ACTION attribute.
  EXPECT_NE(html.find("ACTION=\"/cgi-bin/ask?to=a&gt;b\""), std::string::npos);
  EXPECT_TRUE(script.messages().empty());
}

TEST_F(MainWindowTest, AfterSavePicturesAreRelativeToTheSavedFile) {
  // A page in site/ whose picture is site/pics/dot.png, saved into other/.
  const std::string site = dir.filePath("site").toStdString();
  const std::string other = dir.filePath("other").toStdString();
  std::filesystem::create_directories(site + "/pics");
  std::filesystem::create_directories(other);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(site + "/pics/dot.png")));
  // The picture path is relative to site/.
  WriteBytes(site + "/page.htm", "<TABLE><TR><TD><IMG SRC=\"pics/dot.png\"></TD></TR></TABLE>");

  auto w = Shown();
  script.fileAnswers.push_back(site + "/page.htm");
  w->btnOpen->click();
  script.fileAnswers.push_back(other + "/copy.htm");
  w->btnSave->click();
  ASSERT_EQ(w->TableFile(), other + "/copy.htm");
  // From other/copy.htm, the same picture is reached through "../site/pics/dot.png".
  EXPECT_NE(ReadBytes(other + "/copy.htm").find("SRC=\"../site/pics/dot.png\""), std::string::npos)
      << ReadBytes(other + "/copy.htm");

  // A later Compile makes them relative to the saved file as well.
  host().setText("", 0, 0);
  w->btnCompile->click();
  EXPECT_NE(host().doc.text().find("SRC=\"../site/pics/dot.png\""), std::string::npos) << host().doc.text();
  EXPECT_EQ(script.messages(), std::vector<std::string>{kCompiledMessage});
}

TEST_F(MainWindowTest, AFailedSaveShowsTheErrorAndKeepsTableAndCaption) {
  auto w = Shown(kTwoByTwo);
  TTable* before = w->State.CurrentTable.get();
  // A folder that does not exist makes the save fail with an error-type message naming the file.
  script.fileAnswers.push_back(dir.filePath("no/such/folder/t.htm").toStdString());
  w->btnSave->click();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("t.htm"), std::string::npos) << script.messages()[0];
  EXPECT_EQ(script.shown.back().type, platform::MsgDlgType::Error);
  EXPECT_EQ(w->State.CurrentTable.get(), before);
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez");

  // Over a file that cannot be replaced: the old file stays whole.
  const std::string locked = dir.filePath("locked.htm").toStdString();
  WriteBytes(locked, "the old page");
  // The file is made readable only, so it cannot be replaced; its old contents must remain whole.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  script.shown.clear();
  script.fileAnswers.push_back(locked);
  w->Save1->trigger();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("locked.htm"), std::string::npos) << script.messages()[0];
  EXPECT_EQ(ReadBytes(locked), "the old page");
  EXPECT_EQ(w->State.CurrentTable.get(), before);
  EXPECT_EQ(w->Caption(), "Vadaro Rerod Uvudez");

  // Without rows there is nothing to save: no dialog.
  script.shown.clear();
  // This load leaves no rows, so Save opens no dialog at all.
  w->OpenFile("<p>none</p>");
  w->btnSave->click();
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(MainWindowTest, TheWizardHookLoadsNonBlankTextAndKeepsTheCaption) {
  auto w = Shown(kTwoByTwo);
  // With no wizard hook, the button does nothing.
  w->Hooks.RunTableWizard = nullptr;
  w->btnWizard->click();  // no wizard: nothing happens
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "2 2");

  // Blank text from the wizard loads nothing, and the table stays.
  std::string answer = " \r\n ";
  w->Hooks.RunTableWizard = [&](TfrmMain&) { return answer; };
  TTable* before = w->State.CurrentTable.get();
  w->btnWizard->click();
  EXPECT_EQ(w->State.CurrentTable.get(), before);

  // The table file follows the caption set here; the wizard's load keeps it.
  w->SetCaption(MainCaption("/home/ann/t.htm"));
  answer = "<TABLE><TR><TD>1</TD><TD>2</TD><TD>3</TD></TR></TABLE>";
  w->btnWizard->click();
  EXPECT_EQ(Shape(w->State.CurrentTable.get()), "3");
  EXPECT_EQ(w->TableFile(), "/home/ann/t.htm");
}

TEST_F(MainWindowTest, PaletteAndAboutReachTheirHooks) {
  auto w = Shown();
  std::vector<std::string> log;
  w->Hooks.PaletteMouseDown = [&](TfrmMain&, QLabel& picture, QMouseEvent&) {
    log.push_back(picture.objectName().toStdString());
  };
  w->Hooks.ShowAbout = [&](TfrmMain&) { log.push_back("about"); };

  // Makes the "Forms" tab current before the press.
  w->pageToolbar->setCurrentIndex(1);
  QTest::mousePress(w->imgTextBox, Qt::LeftButton);
  w->About1->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"imgTextBox", "about"}));
}

TEST_F(MainWindowTest, HelpOpensContextOneOfTheProgramsHelpFile) {
  auto w = Shown();
  w->Help2->trigger();
  ASSERT_EQ(script.shown.size(), 1u);
  const DialogRequest& r = script.shown[0];
  EXPECT_EQ(r.kind, DialogRequest::Kind::Help);
  // The help request names a file in the program's folder and opens context 1.
  EXPECT_EQ(r.text, vorrel::JoinPath(vorrel::AppDir(), "ZOzeru.hlp"));
  EXPECT_EQ(r.caption, "concepte");
  EXPECT_EQ(r.context, 1);
}

TEST_F(MainWindowTest, ClosingFreesTheTableAndAsksNothing) {
  auto w = Shown(kTwoByTwo);
  // A weak pointer, so the test can see the panel destroyed after the quit.
  QPointer<QWidget> panel = w->State.CurrentTable->Panel.data();
  w->btnQuit->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->State.CurrentTable, nullptr);
  EXPECT_TRUE(panel.isNull());
  // Quitting asks nothing, even with a table loaded.
  EXPECT_TRUE(script.shown.empty());
}

}  // namespace
}  // namespace tableform

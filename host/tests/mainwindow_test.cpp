#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "host/core/hostsession.h"
#include "host/ui/browsersdialog.h"
#include "host/ui/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/tests/testfolders.h"

using namespace host;
using platform::Variant;

namespace {

struct Host {
  PrivateFolders folders;
  QTemporaryDir app;
  platform::ScriptedDialogs dialogs;
  HostSession session{app.path().toStdString()};
  MainWindow window{session};
  Host() {
    session.doc.openNew();
    window.show();
  }
  QPlainTextEdit* editor() { return window.editor(); }
  std::string file(const std::string& name) { return folders.root() + "/" + name; }
};

std::string readFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

void writeFile(const std::string& path, const std::string& bytes) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::WriteOnly);
  f.write(bytes.data(), qint64(bytes.size()));
}

}  // namespace

TEST(HostWindow, ShowsWhatTheToolsDoAndTheToolsSeeWhatTheUserDoes) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("<p>one</p>")});
  h.session.call("setselection", {Variant(3), Variant(3)});
  EXPECT_EQ(h.editor()->toPlainText(), "<p>one</p>");
  EXPECT_EQ(h.editor()->textCursor().selectedText(), "one");

  // The user types over the selection.
  h.editor()->setFocus();
  QTest::keyClicks(h.editor(), "two");
  EXPECT_EQ(h.session.call("getalltext", {}), Variant("<p>two</p>"));
  EXPECT_EQ(h.session.call("getselstart", {}), Variant(6LL));
  // ... and selects with the keyboard.
  QTest::keyClick(h.editor(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(h.editor(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(h.session.call("GetSelText", {}), Variant("wo"));
  EXPECT_TRUE(h.window.windowTitle().startsWith("Untitled *"));
}

TEST(HostWindow, UserEditsKeepTheFilesOtherBytes) {
  Host h;
  // Latin-1 bytes, a UTF-8 non-breaking space, CRLF line ends.
  const std::string page = "<html>\r\n<body>\xE9t\xE9\xC2\xA0</body>\r\n</html>\r\n";
  writeFile(h.file("page.htm"), page);
  h.window.openPath(h.file("page.htm"));
  EXPECT_EQ(h.session.doc.text(), page);
  // Saving an untouched page writes it back unchanged.
  ASSERT_TRUE(h.window.saveCommand());
  EXPECT_EQ(readFile(h.file("page.htm")), page);

  // A line typed after "<html>" gets the page's line end; nothing else changes.
  QTextCursor c = h.editor()->textCursor();
  c.setPosition(6);
  h.editor()->setTextCursor(c);
  h.editor()->setFocus();
  QTest::keyClick(h.editor(), Qt::Key_Return);
  QTest::keyClicks(h.editor(), "<!-- x -->");
  EXPECT_EQ(h.session.doc.text(), "<html>\r\n<!-- x -->\r\n<body>\xE9t\xE9\xC2\xA0</body>\r\n</html>\r\n");
  EXPECT_EQ(h.session.call("getselstart", {}), Variant(18LL));
}

TEST(HostWindow, ForceSaveAsksForANameWhenTheDocumentHasNone) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("<p>saved</p>")});
  h.dialogs.fileAnswers = {h.file("new page.htm")};
  h.session.call("ForceSave", {});  // answers at once
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(""));
  QApplication::processEvents();  // the Save that follows
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].kind, platform::DialogRequest::Kind::SaveFile);
  EXPECT_EQ(readFile(h.file("new page.htm")), "<p>saved</p>");
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(h.file("new page.htm")));
  EXPECT_EQ(h.session.call("getworkdir", {}), Variant(h.folders.root() + "/"));
  EXPECT_FALSE(h.session.doc.modified());
}

TEST(HostWindow, ClosingAndNewAskBeforeDroppingChanges) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("draft")});
  h.dialogs.messageAnswers = {platform::ModalResult::Cancel};
  h.window.newCommand();
  EXPECT_EQ(h.session.doc.text(), "draft");
  EXPECT_EQ(h.dialogs.messages(), std::vector<std::string>{"Save changes to Untitled?"});

  h.dialogs.messageAnswers = {platform::ModalResult::No};
  h.window.closeDocumentCommand();
  EXPECT_EQ(h.session.call("IsOpenDoc", {}), Variant(false));
  EXPECT_FALSE(h.editor()->isEnabled());
  EXPECT_EQ(h.window.windowTitle(), "No document - brannic-host");
  h.session.call("OpenNewFile", {});
  EXPECT_TRUE(h.editor()->isEnabled());
  EXPECT_EQ(h.editor()->toPlainText(), "");
}

TEST(HostWindow, OpenFailureIsShownAndKeepsTheDocument) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("mine")});
  h.window.openPath(h.file("missing.htm"));
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_NE(h.dialogs.messages()[0].find("missing.htm"), std::string::npos);
  EXPECT_EQ(h.session.doc.text(), "mine");
}

TEST(BrowsersDialog, RefusesEntriesTheToolsCouldNotRead) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  BrowsersDialog d(std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}});
  EXPECT_EQ(d.browsers(), (std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}}));
  auto* grid = d.findChild<QTableWidget*>("gridBrowsers");
  ASSERT_NE(grid, nullptr);
  QTest::mouseClick(d.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
  grid->item(1, 0)->setText("Lynx=text");
  grid->item(1, 1)->setText("/usr/bin/lynx");
  d.accept();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  grid->item(1, 0)->setText("Lynx");
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.browsers().size(), 2u);
}

/*
 * Drives the host's main window and browsers dialog with QTest keys and clicks and with
 * HostSession::call, the path the tools take. The tests check that the document's bytes
 * (session.doc) stay in step with what the editor shows. Host builds a session with an untitled
 * document and a shown MainWindow over it, with ScriptedDialogs answering prompts from queued
 * answers and recording the messages. KeyboardSession also calls WatchDialogPlacement for the
 * focus tests, and SameBytes compares long texts while reporting only their first difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "host/core/hostsession.h"
#include "host/core/textmap.h"
#include "host/ui/browsersdialog.h"
#include "host/ui/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/tabwalk.h"
#include "testsupport/testfolders.h"

using namespace host;
using platform::Variant;

namespace {

// The members are built in order: the folders and temporary app folder first, then the session in
// that app folder, then the window, which takes the session by reference.
struct Host {
  PrivateFolders folders;
  QTemporaryDir app;
  platform::ScriptedDialogs dialogs;
  HostSession session{app.path().toStdString()};
  MainWindow window{session};
  Host() {
    // Every test starts with an open untitled document, so tool calls such as PutTextAtCursor have
    // a document to act on.
    session.doc.openNew();
    window.show();
  }
  QPlainTextEdit* editor() { return window.editor(); }
  std::string file(const std::string& name) { return folders.root() + "/" + name; }
};

// A session with an open document, its windows arranged as the program
// arranges them (the shared keyboard included).
struct KeyboardSession {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  QTemporaryDir app;
  HostSession session{app.path().toStdString()};
  KeyboardSession() {
    platform::WatchDialogPlacement();
    session.doc.openNew();
  }
};

// Long texts compared, with only the first difference shown.
testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  // std::mismatch runs over the shorter length only, so a text that is a prefix of the other
  // reports its own size as the difference. For example, "abc" against "abd" gives 2.
  const size_t at = size_t(std::mismatch(got.begin(), got.begin() + std::min(got.size(), expected.size()), expected.begin()).first - got.begin());
  // The excerpt starts up to 20 bytes before the difference, clamped at 0, and shows up to 60
  // bytes of each text.
  const size_t from = at < 20 ? 0 : at - 20;
  return testing::AssertionFailure() << "sizes " << got.size() << " and " << expected.size() << ", first difference at "
                                     << at << ": \"" << got.substr(from, 60) << "\" against \"" << expected.substr(from, 60) << "\"";
}

}  // namespace

TEST(HostWindow, ShowsWhatTheToolsDoAndTheToolsSeeWhatTheUserDoes) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("<p>one</p>")});
  // Bytes 3 to 5 are "one" inside "<p>one</p>".
  h.session.call("setselection", {Variant(3), Variant(3)});
  EXPECT_EQ(h.editor()->toPlainText(), "<p>one</p>");
  EXPECT_EQ(h.editor()->textCursor().selectedText(), "one");

  // The user types over the selection.
  h.editor()->setFocus();
  QTest::keyClicks(h.editor(), "two");
  EXPECT_EQ(h.session.call("getalltext", {}), Variant("<p>two</p>"));
  // Typing "two" over the selection starting at 3 leaves the caret at 3 + 3 = 6.
  EXPECT_EQ(h.session.call("getselstart", {}), Variant(6LL));
  // ... and selects with the keyboard.
  QTest::keyClick(h.editor(), Qt::Key_Left, Qt::ShiftModifier);
  // Two Shift+Left presses from 6 select bytes 4 and 5, which hold "wo".
  QTest::keyClick(h.editor(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(h.session.call("GetSelText", {}), Variant("wo"));
  // The " *" after "Untitled" marks the typed change.
  EXPECT_TRUE(h.window.windowTitle().startsWith("Untitled *"));
}

TEST(HostWindow, AToolsEditChangesOnlyItsPlaceInTheEditor) {
  Host h;
  std::string page;
  // Each line ends in a lone lead byte \xC3 before its CRLF, which gives the edits below stray
  // bytes and CRLFs to meet.
  for (int i = 0; i < 2000; ++i) page += "<p>line " + std::to_string(i) + "\xC3\r\n";
  h.session.call("replacealltext", {Variant(page)});
  struct Change {
    int position, removed, added;
  };
  std::vector<Change> changes;
  // Every contentsChange is recorded so the test can check how much of the editor each tool edit
  // rewrites.
  QObject::connect(h.editor()->document(), &QTextDocument::contentsChange,
                   [&](int p, int r, int a) { changes.push_back({p, r, a}); });

  // Insertions that join what is around them: an LF after a CR, a
  // continuation byte after a stray lead byte; a selection replaced; a head insertion.
  const size_t cr = page.find("\r\n", 30000);
  const struct {
    const char* method;
    long long start, length;
    std::string text;
  } edits[] = {
      {"PutTextAtCursor", 5, 0, "<b>bold</b>"},
      {"PutTextAtCursor", (long long)cr + 1, 0, "\nX\r"},
      {"PutTextAtCursor", (long long)cr - 1, 0, "\xA9"},
      {"PutTextAtCursor", 100, 40, "\xF0\x9F\x98\x80"},
      {"puttextHead", 0, 0, "<title>t</title>\r\n"},
  };
  // The edits run in order on the same text, so each one lands on the text the earlier ones left.
  for (const auto& e : edits) {
    changes.clear();
    h.session.call("setselection", {Variant(e.start), Variant(e.length)});
    h.session.call(e.method, {Variant(e.text)});
    // There must be at least one change, and each one at most 80 characters. A reload of the whole
    // page of about 30 KB would far exceed that.
    ASSERT_FALSE(changes.empty()) << e.method;
    for (const Change& c : changes) EXPECT_LE(c.removed + c.added, 80) << e.method << " at " << e.start;
    // The editor's raw text, with paragraph separators turned back into '\n', must equal
    // DisplayText of the bytes after every edit.
    EXPECT_EQ(h.editor()->document()->toRawText().replace(QChar::ParagraphSeparator, '\n'),
              DisplayText(h.session.doc.text()))
        << e.method << " at " << e.start;
    const QTextCursor c = h.editor()->textCursor();
    // BytePos maps editor positions to byte offsets. Both caret and anchor are checked, so the
    // direction of the selection must match as well.
    EXPECT_EQ(BytePos(h.session.doc.text(), c.position()), h.session.doc.caret());
    EXPECT_EQ(BytePos(h.session.doc.text(), c.anchor()), h.session.doc.anchor());
  }
  // The user keeps typing where the tool left the caret, and the bytes follow.
  h.editor()->setFocus();
  QTest::keyClicks(h.editor(), "!");
  const std::string text = h.session.doc.text();
  // The head insertion lands at the start of this page and leaves the caret after its 18 bytes, so
  // "!" goes to byte 18 and the caret moves to 19.
  EXPECT_EQ(text.substr(0, 19), "<title>t</title>\r\n!");
  EXPECT_EQ(h.session.call("getselstart", {}).toInt(), 19);
}

TEST(HostWindow, UserEditsKeepTheFilesOtherBytes) {
  Host h;
  // Latin-1 bytes, a UTF-8 non-breaking space, CRLF line ends.
  const std::string page = "<html>\r\n<body>\xE9t\xE9\xC2\xA0</body>\r\n</html>\r\n";
  WriteTestFile(h.file("page.htm"), page);
  h.window.openPath(h.file("page.htm"));
  // Opening keeps the Latin-1 bytes and the UTF-8 space exactly as read.
  EXPECT_EQ(h.session.doc.text(), page);
  // Saving an untouched page writes it back unchanged.
  ASSERT_TRUE(h.window.saveCommand());
  EXPECT_EQ(ReadTestFile(h.file("page.htm")), page);

  // A line typed after "<html>" gets the page's line end; nothing else changes.
  QTextCursor c = h.editor()->textCursor();
  // Character 6 and byte 6 agree here because everything before it is ASCII, right after "<html>".
  c.setPosition(6);
  h.editor()->setTextCursor(c);
  h.editor()->setFocus();
  // Return inserts "\r\n", matching the page, so the comment ends at 6 + 2 + 10 = 18, which is the
  // caret checked below.
  QTest::keyClick(h.editor(), Qt::Key_Return);
  QTest::keyClicks(h.editor(), "<!-- x -->");
  EXPECT_EQ(h.session.doc.text(), "<html>\r\n<!-- x -->\r\n<body>\xE9t\xE9\xC2\xA0</body>\r\n</html>\r\n");
  EXPECT_EQ(h.session.call("getselstart", {}), Variant(18LL));
}

// Keys, a paste, undo and redo far into a large page: the bytes follow each
// change at its place and keep the page's other bytes (stray bytes, CRLF).
TEST(HostWindow, TypingInALargePageKeepsTheBytesInStep) {
  Host h;
  std::string page;
  // Each of the 20000 lines holds a Latin-1 é (\xE9) and a UTF-8 é (\xC3\xA9), so character and
  // byte positions drift apart further into the page.
  for (int i = 0; i < 20000; ++i) page += "<p>line " + std::to_string(i) + " \xE9t\xE9 \xC3\xA9</p>\r\n";
  h.session.call("replacealltext", {Variant(page)});
  // Clearing the modified flag here means the modified() check further down can only be set by the
  // typing.
  h.session.doc.setModified(false);
  auto shownBytes = [&] {
    return h.editor()->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
  };
  // The caret is placed with the tool call, the keys run, and then both the display and the
  // caret's byte position are checked against the bytes.
  auto typeAt = [&](size_t byte, const std::function<void()>& keys) {
    h.session.call("setselection", {Variant((long long)byte), Variant(0LL)});
    h.editor()->setFocus();
    keys();
    // The texts are compared with == inside EXPECT_TRUE, so a failure does not print two texts of
    // some 700 KB.
    EXPECT_TRUE(shownBytes() == DisplayText(h.session.doc.text()));
    const QTextCursor c = h.editor()->textCursor();
    EXPECT_EQ(BytePos(h.session.doc.text(), c.position()), h.session.doc.caret());
  };
  std::string expected = page;
  const size_t far = page.find("<p>line 15000 ");
  typeAt(far, [&] { QTest::keyClicks(h.editor(), "ab"); });
  expected.insert(far, "ab");
  EXPECT_TRUE(SameBytes(h.session.doc.text(), expected));

  // This is the CRLF that ends the line just typed in.
  const size_t lineEnd = expected.find("\r\n", far);
  typeAt(lineEnd, [&] {
    // Return adds a line end that a single Backspace removes whole. The second Backspace then
    // removes the '>' before the old CRLF.
    QTest::keyClick(h.editor(), Qt::Key_Return);
    QTest::keyClick(h.editor(), Qt::Key_Backspace);
    QTest::keyClick(h.editor(), Qt::Key_Backspace);  // the "\xC3\xA9</p>" stays but for its ">"
    // A key event carrying ü types a character with no key code of its own, and it must become the
    // two UTF-8 bytes C3 BC.
    QTest::sendKeyEvent(QTest::Click, h.editor(), Qt::Key_unknown, QString::fromUtf8("\xC3\xBC"), Qt::NoModifier);
    QTest::keyClicks(h.editor(), ">");
  });
  // The net change is that the '>' at lineEnd - 1 becomes "\xC3\xBC>".
  expected.replace(lineEnd - 1, 1, "\xC3\xBC>");
  EXPECT_TRUE(SameBytes(h.session.doc.text(), expected));

  // Deleting a selection that holds a two-byte character and a line end,
  // then undo and redo.
  const size_t stray = expected.find("\xC3\xA9</p>", far + 200);
  h.session.call("setselection", {Variant((long long)stray), Variant(22LL)});
  h.editor()->setFocus();
  const std::string beforeDelete = h.session.doc.text();
  ASSERT_EQ(h.session.doc.selStart(), stray);
  ASSERT_EQ(h.session.doc.selLength(), 22u);
  QTest::keyClick(h.editor(), Qt::Key_Delete);
  std::string deleted = beforeDelete;
  deleted.erase(stray, 22);
  EXPECT_TRUE(SameBytes(h.session.doc.text(), deleted));
  EXPECT_TRUE(shownBytes() == DisplayText(h.session.doc.text()));
  // Ctrl+Z puts back exactly the bytes from before the Delete, and Ctrl+Y removes them again.
  QTest::keyClick(h.editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(h.session.doc.text(), beforeDelete));
  QTest::keyClick(h.editor(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(SameBytes(h.session.doc.text(), deleted));
  EXPECT_TRUE(h.session.doc.modified());

  // A tool's edit after the typing lands where the tool says, and shows.
  h.session.call("setselection", {Variant(10LL), Variant(0LL)});
  // After the typing, a tool's insertion at byte 10 must still land at byte 10 of the bytes and
  // show in the editor.
  h.session.call("PutTextAtCursor", {Variant("<b>")});
  deleted.insert(10, "<b>");
  EXPECT_TRUE(SameBytes(h.session.doc.text(), deleted));
  EXPECT_TRUE(shownBytes() == DisplayText(h.session.doc.text()));
}

// A key changes the bytes of its own place only, also where it stands next
// to a lone CR or stray bytes, and undo and redo put back exactly the bytes
// there were; the box shows the bytes as they are.
TEST(HostWindow, KeysChangeOnlyTheirOwnBytesThroughUndoAndRedo) {
  // Each case opens its page from a file, sets the selection, runs its keys, expects the bytes
  // "after", then undoes and redoes.
  struct Case {
    const char* name;
    std::string page;
    long long start, length;  // the selection the keys start from
    std::function<void(QWidget*)> keys;
    std::string after;
  };
  // This makes a key action that presses a single key.
  const auto key = [](Qt::Key k) { return [k](QWidget* w) { QTest::keyClick(w, k); }; };
  // Each case puts its key next to a lone CR, a lone lead byte, or stray bytes such as \xFF, where
  // the key must not merge or rewrite its neighbours. For example, the Backspace after X in
  // "a\rX\nb" joins the CR and the LF into one CRLF with no other change.
  const std::vector<Case> cases = {
      {"Enter after a lone CR", "a\rb \xFF c", 2, 0, key(Qt::Key_Return), "a\r\rb \xFF c"},
      {"Enter and text after a lone CR", "a\rb \xFF c", 2, 0,
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_Return);
         QTest::keyClicks(w, "x");
       },
       "a\r\rxb \xFF c"},
      {"deleting what stood between a CR and an LF", "a\rX\nb \xFF", 3, 0, key(Qt::Key_Backspace), "a\r\nb \xFF"},
      {"deleting what stood between a lead byte and its continuation", "x\xC3Y\xA9 \xFF", 2, 1,
       key(Qt::Key_Delete), "x\xC3\xA9 \xFF"},
      {"deleting a stray byte", "a\xFF" "b\xFE", 2, 0, key(Qt::Key_Backspace), "ab\xFE"},
      {"typing over stray bytes", "<\xFE\xFF>\r\n\xFF", 1, 2,
       [](QWidget* w) { QTest::keyClicks(w, "ok"); },
       "<ok>\r\n\xFF"},
  };
  for (const Case& c : cases) {
    Host h;
    WriteTestFile(h.file("page.htm"), c.page);
    h.window.openPath(h.file("page.htm"));
    h.session.call("setselection", {Variant(c.start), Variant(c.length)});
    h.editor()->setFocus();
    c.keys(h.editor());
    const auto shown = [&] {
      return h.editor()->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
    };
    EXPECT_TRUE(SameBytes(h.session.doc.text(), c.after)) << c.name;
    EXPECT_EQ(shown(), DisplayText(h.session.doc.text())) << c.name;
    // Up to five undos, stopping once none is left, must restore the page and the starting
    // selection.
    for (int n = 0; n < 5 && h.session.doc.canUndo(); ++n) QTest::keyClick(h.editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameBytes(h.session.doc.text(), c.page)) << c.name << ", undone";
    EXPECT_EQ(shown(), DisplayText(c.page)) << c.name << ", undone";
    EXPECT_EQ(h.session.doc.selStart(), size_t(c.start)) << c.name << ", undone";
    EXPECT_EQ(h.session.doc.selLength(), size_t(c.length)) << c.name << ", undone";
    // Redoing in the same way must give the "after" bytes again.
    for (int n = 0; n < 5 && h.session.doc.canRedo(); ++n) QTest::keyClick(h.editor(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(SameBytes(h.session.doc.text(), c.after)) << c.name << ", redone";
    EXPECT_EQ(shown(), DisplayText(h.session.doc.text())) << c.name << ", redone";
  }
}

// The document is HTML source: Tab types a tab there, and Ctrl+Tab and
// Ctrl+Shift+Tab take the focus on to the window's other controls and back.
TEST(HostKeyboard, TabTypesATabAndCtrlTabLeavesTheDocument) {
  KeyboardSession k;
  HostSession& session = k.session;
  MainWindow window(session);
  // A line edit in the status bar gives the focus a second place to go. The window owns it.
  auto* other = new QLineEdit(&window);  // a control beside the document
  window.statusBar()->addWidget(other);
  window.show();
  // Focus moves and key clicks rely on an active window, so the test waits for one.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QPlainTextEdit* editor = window.editor();
  editor->setFocus();
  QTest::keyClicks(editor, "<p>");
  // Plain Tab types a tab character into the HTML source.
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(session.doc.text(), "<p>\tx");
  EXPECT_TRUE(editor->hasFocus());

  // Ctrl+Tab takes the focus from the document to the next control.
  QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(other->hasFocus());
  QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(editor->hasFocus());
  // Ctrl+Shift+Tab, sent as Backtab, also leaves the document. The text check below shows that
  // neither control key typed anything.
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(session.doc.text(), "<p>\tx");
}

TEST(HostWindow, ForceSaveAsksForANameWhenTheDocumentHasNone) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("<p>saved</p>")});
  h.dialogs.fileAnswers = {h.file("new page.htm")};
  // ForceSave returns before the save is done, which is why the name is still empty just after the
  // call.
  h.session.call("ForceSave", {});  // answers at once
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(""));
  // Processing the queued events runs the Save, which shows one save-file dialog and takes the
  // scripted name.
  QApplication::processEvents();  // the Save that follows
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].kind, platform::DialogRequest::Kind::SaveFile);
  EXPECT_EQ(ReadTestFile(h.file("new page.htm")), "<p>saved</p>");
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(h.file("new page.htm")));
  // Once the page is saved, the working folder follows it to the page's folder.
  EXPECT_EQ(h.session.call("getworkdir", {}), Variant(h.folders.root() + "/"));
  EXPECT_FALSE(h.session.doc.modified());
}

TEST(HostWindow, ClosingAndNewAskBeforeDroppingChanges) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("draft")});
  h.dialogs.messageAnswers = {platform::ModalResult::Cancel};
  // Cancel on the prompt leaves the draft in place.
  h.window.newCommand();
  EXPECT_EQ(h.session.doc.text(), "draft");
  EXPECT_EQ(h.dialogs.messages(), std::vector<std::string>{"Save changes to Untitled?"});

  h.dialogs.messageAnswers = {platform::ModalResult::No};
  // Answering No drops the changes and closes the document, which disables the editor.
  h.window.closeDocumentCommand();
  EXPECT_EQ(h.session.call("IsOpenDoc", {}), Variant(false));
  EXPECT_FALSE(h.editor()->isEnabled());
  EXPECT_EQ(h.window.windowTitle(), "No document - brannic-host");
  // A tool's OpenNewFile opens a document again and enables the editor.
  h.session.call("OpenNewFile", {});
  EXPECT_TRUE(h.editor()->isEnabled());
  EXPECT_EQ(h.editor()->toPlainText(), "");
}

TEST(HostWindow, OpenFailureIsShownAndKeepsTheDocument) {
  Host h;
  h.session.call("PutTextAtCursor", {Variant("mine")});
  // The failed open shows one message naming the file and keeps the current text.
  h.window.openPath(h.file("missing.htm"));
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_NE(h.dialogs.messages()[0].find("missing.htm"), std::string::npos);
  EXPECT_EQ(h.session.doc.text(), "mine");
}

// A page larger than the host opens is refused before it is read, with a
// message naming its size and the limit; one at the limit opens.
TEST(HostWindow, OpenRefusesAPageOverTheLimit) {
  struct Case {
    const char* name;
    size_t limit, size;
    const char* sizeText;
    const char* limitText;
  };
  // A small limit shows the sizes in plain bytes. At the host's own 32 MiB limit, sizes are shown
  // in MiB with the byte count after.
  const Case cases[] = {
      {"a byte over a small limit", 1000, 1001, "1001 bytes", "1000 bytes"},
      {"3 GiB under the host's own limit", HostSession::kMaxPageBytes, size_t(3) << 30,
       "3072 MiB (3221225472 bytes)", "32 MiB (33554432 bytes)"},
  };
  for (const Case& c : cases) {
    Host h;
    // The limit is set on each session, so a test can shrink it.
    h.session.maxPageBytes = c.limit;
    h.session.call("PutTextAtCursor", {Variant("mine")});
    QFile big(QString::fromStdString(h.file("big.htm")));
    // resize makes a sparse file of the wanted size. The refusal must come before the page is
    // read.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64(c.size)));  // sparse: no disk used
    big.close();
    h.window.openPath(h.file("big.htm"));
    ASSERT_EQ(h.dialogs.messages().size(), 1u) << c.name;
    const std::string message = h.dialogs.messages()[0];
    EXPECT_NE(message.find(h.file("big.htm")), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("it is ") + c.sizeText), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("at most ") + c.limitText), std::string::npos) << message;
    EXPECT_EQ(h.session.doc.text(), "mine") << c.name;
    // The untitled document stays untitled.
    EXPECT_TRUE(h.session.doc.fileName().empty()) << c.name;
  }
  // A page of exactly the limit opens, so the limit is inclusive.
  Host h;
  h.session.maxPageBytes = 1000;
  WriteTestFile(h.file("fits.htm"), std::string(1000, 'x'));
  h.window.openPath(h.file("fits.htm"));
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(h.session.doc.size(), 1000u);
}

TEST(HostWindow, AFailedSaveIsShownAndKeepsTheChangesAndTheName) {
  Host h;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(h.file("site"))));
  WriteTestFile(h.file("site/page.htm"), "old");
  h.window.openPath(h.file("site/page.htm"));
  h.session.call("PutTextAtCursor", {Variant("new ")});
  // The page's folder goes away under the host.
  ASSERT_TRUE(QDir().rename(QString::fromStdString(h.file("site")), QString::fromStdString(h.file("moved"))));
  EXPECT_FALSE(h.window.saveCommand());
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_NE(h.dialogs.messages()[0].find("page.htm"), std::string::npos) << h.dialogs.messages()[0];
  EXPECT_TRUE(h.session.doc.modified());
  // The tool's insertion went to the caret at byte 0 after the open.
  EXPECT_EQ(h.session.doc.text(), "new old");
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(h.file("site/page.htm")));
  EXPECT_EQ(ReadTestFile(h.file("moved/page.htm")), "old");

  // Save As into a folder that does not exist fails too, and the document keeps its old name.
  h.dialogs.fileAnswers = {h.file("no such folder/copy.htm")};
  EXPECT_FALSE(h.window.saveAsCommand());
  EXPECT_EQ(h.dialogs.messages().size(), 2u);
  EXPECT_TRUE(h.session.doc.modified());
  EXPECT_EQ(h.session.call("CurrentDocName", {}), Variant(h.file("site/page.htm")));
}

TEST(HostWindow, OpenAsksOnceWhenNothingChangedDuringTheDialog) {
  Host h;
  WriteTestFile(h.file("a.htm"), "a");
  WriteTestFile(h.file("b.htm"), "b");
  h.window.openPath(h.file("a.htm"));
  h.session.call("PutTextAtCursor", {Variant("typed ")});
  h.dialogs.messageAnswers = {platform::ModalResult::No};
  h.dialogs.fileAnswers = {h.file("b.htm")};
  // The single prompt was answered No, so a.htm keeps its old bytes and b.htm opens.
  h.window.openCommand();
  EXPECT_EQ(h.dialogs.messages(), std::vector<std::string>{"Save changes to " + h.file("a.htm") + "?"});
  EXPECT_EQ(h.session.doc.text(), "b");
  EXPECT_EQ(ReadTestFile(h.file("a.htm")), "a");
}

TEST(HostWindow, OpenAsksAgainWhenAToolChangedTheDocumentDuringTheDialog) {
  Host h;
  WriteTestFile(h.file("a.htm"), "a");
  WriteTestFile(h.file("b.htm"), "b");
  h.window.openPath(h.file("a.htm"));
  // A tool inserts text while the user picks the file to open.
  struct ToolEditsMeanwhile : platform::ScriptedDialogs {
    HostSession* session = nullptr;
    std::optional<std::string> openFile(const platform::DialogRequest& r) override {
      session->call("PutTextAtCursor", {Variant("tool ")});
      return ScriptedDialogs::openFile(r);
    }
  } dialogs;
  // The session must be set before openCommand, since openFile uses it.
  dialogs.session = &h.session;

  dialogs.fileAnswers = {h.file("b.htm")};
  dialogs.messageAnswers = {platform::ModalResult::Cancel};
  // The only prompt is the one raised by the tool's change. Cancel keeps that change and the name.
  h.window.openCommand();
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save changes to " + h.file("a.htm") + "?"});
  EXPECT_EQ(h.session.doc.text(), "tool a");
  EXPECT_EQ(h.session.doc.fileName(), h.file("a.htm"));

  dialogs.fileAnswers = {h.file("b.htm")};
  dialogs.messageAnswers = {platform::ModalResult::Yes};
  h.window.openCommand();
  // With Yes, the saved file holds the tool's second insertion as well, so the save came after the
  // dialog had closed.
  EXPECT_EQ(ReadTestFile(h.file("a.htm")), "tool tool a");
  EXPECT_EQ(h.session.doc.text(), "b");
}

// As shown in the program: Tab leaves the grid (its arrow keys move inside
// it) and visits every control in the order they stand.
TEST(BrowsersDialog, TabLeavesTheGridAndVisitsEveryControl) {
  PrivateFolders folders;
  platform::WatchDialogPlacement();
  BrowsersDialog d(std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}, {"Lynx", "/usr/bin/lynx"}});
  d.show();
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  auto* grid = d.findChild<QTableWidget*>("gridBrowsers");
  ASSERT_NE(grid, nullptr);
  // WalkTab gives the widgets reached by pressing Tab.
  const std::vector<QWidget*> walk = testsupport::WalkTab(&d);
  // The grid appears once in the walk, so Tab leaves it rather than moving between its cells.
  EXPECT_EQ(std::count(walk.begin(), walk.end(), grid), 1);
  for (auto* button : d.findChildren<QPushButton*>())
    EXPECT_EQ(std::count(walk.begin(), walk.end(), button), 1) << button->text().toStdString();
  d.reject();
}

// As shown in the program, Tab leaves each control of every window and
// reaches every one.
TEST(HostKeyboard, TabReachesEveryControlOfEveryWindow) {
  KeyboardSession k;
  HostSession& session = k.session;
  // Each window is made by its factory, and every one of its controls must be reached by Tab.
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"main window", [&session] { return std::make_unique<MainWindow>(session); }},
      {"Browsers", [] {
         return std::make_unique<BrowsersDialog>(std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}});
       }},
  });
}

TEST(BrowsersDialog, RefusesEntriesTheToolsCouldNotRead) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  BrowsersDialog d(std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}});
  EXPECT_EQ(d.browsers(), (std::vector<platform::HostBrowser>{{"Firefox", "/usr/bin/firefox"}}));
  auto* grid = d.findChild<QTableWidget*>("gridBrowsers");
  ASSERT_NE(grid, nullptr);
  // Add adds row 1, which the test fills in next.
  QTest::mouseClick(d.findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
  grid->item(1, 0)->setText("Lynx=text");
  grid->item(1, 1)->setText("/usr/bin/lynx");
  // "Lynx=text" holds "=", so accept shows one message and the dialog stays open.
  d.accept();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  grid->item(1, 0)->setText("Lynx");
  // Once the name has no "=", accept closes the dialog and both rows are kept.
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.browsers().size(), 2u);
}

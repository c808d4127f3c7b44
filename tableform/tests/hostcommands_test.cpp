// The host commands apart from the window: the host's answers as the editor
// reads them, loading the selection, Compile and the preview, against the
// in-process fake host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>
#include <QWidget>

#include "common/paths.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/fakehost.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/ui/hostcommands.h"

namespace tableform {
namespace {

using platform::FakeHost;
using platform::ScriptedDialogs;
using platform::Variant;

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HostCommandsTest : public ::testing::Test {
 protected:
  HostCommandsTest() : table(&canvas) {
    ParseTable("<TABLE BORDER=1><TR><TD>one</TD><TD>two</TD></TR></TABLE>", &canvas, table);
    host.browserList = {{"Browser", "/usr/bin/browser"}};
  }
  QWidget canvas;
  TTable table;
  FakeHost host;
  ScriptedDialogs script;
};

TEST(HostAnswers, OnlyABooleanOrItsLowerCaseTextCounts) {
  struct Case {
    Variant answer;
    bool isTrue, isFalse;
  };
  const Case cases[] = {
      {Variant(true), true, false},   {Variant(false), false, true},  {Variant("true"), true, false},
      {Variant("false"), false, true}, {Variant("TRUE"), false, false}, {Variant(1), false, false},
      {Variant(0), false, false},     {Variant(), false, false},      {Variant(""), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHostTrue(c.answer), c.isTrue) << c.answer.toString();
    EXPECT_EQ(IsHostFalse(c.answer), c.isFalse) << c.answer.toString();
  }
}

TEST_F(HostCommandsTest, SelectionIsTrimmedAndNeedsAnOpenDocument) {
  const std::string page = "<p>\r\n\r\n  <TABLE><TR><TD>x</TD></TR></TABLE>\r\n\r\n\t</p>";
  host.setText(page, 3, page.size() - 7);
  EXPECT_EQ(ReadHostSelection(host), "<TABLE><TR><TD>x</TD></TR></TABLE>");

  host.closeDocument();
  host.calls.clear();
  EXPECT_EQ(ReadHostSelection(host), "");
  EXPECT_EQ(host.callNames(), std::vector<std::string>{"IsOpenDoc"});

  // A host that answers the text "true" is taken at its word.
  host.setText("abc", 0, 3);
  host.answer("IsOpenDoc", Variant("true"));
  EXPECT_EQ(ReadHostSelection(host), "abc");
}

TEST_F(HostCommandsTest, CompileInsertsTheExactTextAtTheCaretAndSaysSo) {
  host.setText("<p>before</p><p>after</p>", 13, 0);
  const std::string html = CompileToHTML(table, "");
  const TCompileResult result = CompileTable(&table, "", &host);
  EXPECT_EQ(result.outcome, TCompileOutcome::Pasted);
  EXPECT_EQ(host.doc.text(), "<p>before</p>" + html + "<p>after</p>");
  EXPECT_EQ(host.callNames(), (std::vector<std::string>{"IsOpenDoc", "IsOpenDoc", "PutTextAtCursor"}));
  EXPECT_EQ(script.messages(), std::vector<std::string>{kCompiledMessage});
  EXPECT_EQ(script.shown.back().type, platform::MsgDlgType::Information);
}

TEST_F(HostCommandsTest, CompileOpensANewDocumentWhenNoneIsOpen) {
  host.closeDocument();
  EXPECT_EQ(CompileTable(&table, "", &host).outcome, TCompileOutcome::Pasted);
  EXPECT_TRUE(host.doc.isOpen());
  EXPECT_EQ(host.doc.text(), CompileToHTML(table, ""));
  EXPECT_EQ(host.callNames(),
            (std::vector<std::string>{"IsOpenDoc", "OpenNewFile", "IsOpenDoc", "PutTextAtCursor"}));
}

TEST_F(HostCommandsTest, CompileStopsSilentlyWhenTheHostStillHasNoDocument) {
  host.closeDocument();
  host.answer("OpenNewFile", Variant());  // the host ignores the request
  EXPECT_EQ(CompileTable(&table, "", &host).outcome, TCompileOutcome::NoDocument);
  EXPECT_EQ(host.callCount("PutTextAtCursor"), 0);
  EXPECT_TRUE(script.shown.empty());

  // An answer that is neither True nor False opens nothing and inserts nothing.
  host.calls.clear();
  host.answer("IsOpenDoc", Variant("maybe"));
  EXPECT_EQ(CompileTable(&table, "", &host).outcome, TCompileOutcome::NoDocument);
  EXPECT_EQ(host.callNames(), (std::vector<std::string>{"IsOpenDoc", "IsOpenDoc"}));
}

TEST_F(HostCommandsTest, AFailedInsertionIsReportedNotPassedOffAsPasted) {
  host.setText("<p>x</p>", 0, 0);
  host.fail("PutTextAtCursor", "The document is read-only.");
  const TCompileResult result = CompileTable(&table, "", &host);
  EXPECT_EQ(result.outcome, TCompileOutcome::InsertFailed);
  EXPECT_EQ(result.error, "The document is read-only.");
  EXPECT_EQ(host.doc.text(), "<p>x</p>");
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.messages()[0], std::string(kCompileFailedMessage) + "\r\n\r\nThe document is read-only.");
  EXPECT_EQ(script.shown.back().type, platform::MsgDlgType::Error);
}

TEST_F(HostCommandsTest, CompileDropsEarlierFailuresAndSkipsEmptyTables) {
  host.fail("IsOpenDoc", "no answer");
  EXPECT_EQ(CompileTable(&table, "", &host).outcome, TCompileOutcome::Dropped);
  EXPECT_EQ(CompileTable(&table, "", nullptr).outcome, TCompileOutcome::Dropped);
  EXPECT_TRUE(script.shown.empty());

  host.restore("IsOpenDoc");
  host.calls.clear();
  TTable empty(&canvas);
  EXPECT_EQ(CompileTable(&empty, "", &host).outcome, TCompileOutcome::NothingToCompile);
  EXPECT_EQ(CompileTable(nullptr, "", &host).outcome, TCompileOutcome::NothingToCompile);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(script.shown.empty());
}

TEST(BrowserMenu, ItemsFromTheCharacter30List) {
  const std::string rs(1, char(30));
  struct Case {
    const char* what;
    std::string list;
    std::vector<TBrowserItem> items;
  };
  const std::vector<Case> cases = {
      {"one browser", "Firefox=/usr/bin/firefox", {{"Firefox", "/usr/bin/firefox"}}},
      {"caption and hint from the first two pieces", "A=B=C", {{"A", "B"}}},
      {"in order", "A=a" + rs + "B=b", {{"A", "a"}, {"B", "b"}}},
      {"a trailing separator adds nothing", "A=a" + rs, {{"A", "a"}}},
      {"nothing before the =", "=/bin/b", {{"", "/bin/b"}}},
      {"an entry without = ends the menu", "A=a" + rs + "B" + rs + "C=c", {{"A", "a"}}},
      {"an empty list", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserItems(c.list), c.items) << c.what;
}

TEST(PreviewPage, TextAndPlace) {
  EXPECT_EQ(PreviewPageText("<TABLE>\r\n</TABLE>\r\n"),
            "<HTML>\r\n<HEAD>\r\n<TITLE> type_Document_Title_here </TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
            "<TABLE>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
  EXPECT_EQ(PreviewPageFile("/home/ann/site/tables/t.htm"), "/home/ann/site/tables/tbltemp.htm");
  EXPECT_EQ(PreviewPageFile(""), vorrel::JoinPath(vorrel::AppDir(), "tbltemp.htm"));
}

TEST_F(HostCommandsTest, PreviewWritesThePageBesideTheTableFileAndCallsPreviewWith) {
  QTemporaryDir dir;
  const std::string tableFile = dir.filePath("table.htm").toStdString();
  const std::string page = dir.filePath("tbltemp.htm").toStdString();
  std::ofstream(page) << "an older page";
  ShowPreview(host, table, tableFile, "/usr/bin/browser");
  EXPECT_EQ(ReadBytes(page), PreviewPageText(CompileToHTML(table, tableFile)));
  const platform::HostCall* call = host.lastCall("PreviewWith");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args, (std::vector<Variant>{Variant(page), Variant("/usr/bin/browser")}));

  // Without a table file the page goes into the program's own folder.
  ShowPreview(host, table, "", "/usr/bin/browser");
  EXPECT_EQ(host.lastCall("PreviewWith")->args[0], Variant(PreviewPageFile("")));
  EXPECT_TRUE(std::filesystem::exists(PreviewPageFile("")));
}

TEST_F(HostCommandsTest, PreviewFailuresReachTheCaller) {
  host.fail("PreviewWith", "cannot start the browser");
  EXPECT_THROW(ShowPreview(host, table, "", "/usr/bin/browser"), platform::EOleError);
  EXPECT_THROW(ShowPreview(host, table, "/no/such/folder/t.htm", "/usr/bin/browser"), vorrel::EInOutError);
}

}  // namespace
}  // namespace tableform

/*
 * Tests GetHostText and SendToHost against a FakeHost placed in the global HostObject, while
 * ScriptedDialogs records every message box. Each test checks the names and arguments of the host
 * calls made, the host document's text and selection afterwards, and which dialogs appeared.
 */
#include <gtest/gtest.h>

#include "common/brannic.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/fakehost.h"

using namespace vorrel;
using platform::FakeHost;
using platform::Variant;

namespace {

const char* kNoLink = "No link with Brannic exists - the text cannot be sent out to Brannic.";
const char* kNoDocument = "There is no open document in Brannic. A new document will be created.";

// A fake host in HostObject for one test.
struct Linked {
  // The constructor installs the fake host and the destructor resets HostObject, so no host is
  // left behind for the next test.
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  platform::ScriptedDialogs dialogs;
  Linked() { HostObject = host; }
  ~Linked() { HostObject.reset(); }
};

}  // namespace

TEST(GetHostText, SelectionOrWholeDocument) {
  Linked l;
  // Selection start 3 and length 5 cover "Hello" inside "<p>Hello</p>".
  l.host->setText("<p>Hello</p>", 3, 5);
  EXPECT_EQ(GetHostText(kScopeSelection), "Hello");
  EXPECT_EQ(GetHostText(kScopeDocument), "<p>Hello</p>");
  // Each GetHostText call asks "isopendoc" first, then "getseltext" or "getalltext" according to
  // the scope.
  EXPECT_EQ(l.host->callNames(), (std::vector<std::string>{"isopendoc", "getseltext", "isopendoc", "getalltext"}));
  EXPECT_TRUE(l.dialogs.shown.empty());
}

TEST(GetHostText, EmptyWithoutLinkOrDocumentAndNoMessage) {
  platform::ScriptedDialogs dialogs;
  HostObject.reset();
  EXPECT_EQ(GetHostText(kScopeSelection), "");
  {
    Linked l;
    l.host->closeDocument();
    EXPECT_EQ(GetHostText(kScopeSelection), "");
    // With the document closed, only "isopendoc" is called and no text is requested.
    EXPECT_EQ(l.host->callNames(), std::vector<std::string>{"isopendoc"});
    // Only the text "true" counts as an open document here.
    l.host->setText("abc", 0, 3);
    // Upper-case "TRUE", an empty Variant, the integer 1 and "yes" all read as no open document.
    for (Variant answer : {Variant("TRUE"), Variant(), Variant(1), Variant("yes")}) {
      l.host->answer("isopendoc", answer);
      EXPECT_EQ(GetHostText(kScopeSelection), "") << answer.toString();
    }
    l.host->answer("isopendoc", Variant("true"));
    EXPECT_EQ(GetHostText(kScopeSelection), "abc");
    EXPECT_TRUE(l.dialogs.shown.empty());
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SendToHost, WithoutLinkSaysSoAndSendsNothing) {
  platform::ScriptedDialogs dialogs;
  HostObject.reset();
  EXPECT_FALSE(SendToHost("<b>x</b>", kScopeSelection, true));
  ASSERT_EQ(dialogs.messages(), std::vector<std::string>{kNoLink});
  // A missing link shows a Custom-type dialog, while a missing document shows an Error dialog.
  EXPECT_EQ(dialogs.shown[0].type, platform::MsgDlgType::Custom);
}

TEST(SendToHost, InsertsAtTheCaretAndSelectsTheInsertion) {
  Linked l;
  l.host->setText("<p>old</p>", 3, 3);
  EXPECT_TRUE(SendToHost("<applet>\xC3\xA9</applet>", kScopeSelection, true));
  EXPECT_EQ(l.host->doc.text(), "<p><applet>\xC3\xA9</applet></p>");
  EXPECT_EQ(l.host->doc.selectedText(), "<applet>\xC3\xA9</applet>");
  EXPECT_EQ(l.host->callNames(),
            (std::vector<std::string>{"isopendoc", "getselstart", "puttextatcursor", "setselection"}));
  // The start 3 comes from "getselstart"; the length 19 is the byte count of the inserted text (8
  // + 2 + 9).
  EXPECT_EQ(l.host->lastCall("setselection")->args, (std::vector<Variant>{Variant(3LL), Variant(19LL)}));
  EXPECT_TRUE(l.dialogs.shown.empty());

  // Without selecting, the caret stays at the start of the insertion.
  EXPECT_TRUE(SendToHost("X", kScopeSelection, false));
  EXPECT_EQ(l.host->doc.text(), "<p>X</p>");
  EXPECT_EQ(l.host->doc.selLength(), 0u);
  EXPECT_EQ(l.host->doc.caret(), 3u);
}

TEST(SendToHost, NoOpenDocumentWarnsOnceThenCreatesOne) {
  Linked l;
  l.host->closeDocument();
  // SendToHost still returns true here; the warning has only an OK button, and "BN_CREATENEWDOC"
  // runs before the usual insertion calls.
  EXPECT_TRUE(SendToHost("<hr>", kScopeSelection, true));
  ASSERT_EQ(l.dialogs.messages(), std::vector<std::string>{kNoDocument});
  EXPECT_EQ(l.dialogs.shown[0].type, platform::MsgDlgType::Error);
  EXPECT_EQ(l.dialogs.shown[0].buttons, unsigned(platform::mbOK));
  EXPECT_EQ(l.host->callNames(), (std::vector<std::string>{"isopendoc", "BN_CREATENEWDOC", "getselstart",
                                                           "puttextatcursor", "setselection"}));
  EXPECT_EQ(l.host->doc.text(), "<hr>");
  EXPECT_EQ(l.host->doc.selectedText(), "<hr>");
}

TEST(SendToHost, EmptyTextStillGoesThroughTheHost) {
  Linked l;
  l.host->setText("abc", 1, 0);
  // An empty text still calls "puttextatcursor", then "setselection(1, 0)", and leaves the
  // document unchanged.
  EXPECT_TRUE(SendToHost("", kScopeSelection, true));
  ASSERT_NE(l.host->lastCall("puttextatcursor"), nullptr);
  EXPECT_EQ(l.host->lastCall("puttextatcursor")->args, std::vector<Variant>{Variant("")});
  EXPECT_EQ(l.host->lastCall("setselection")->args, (std::vector<Variant>{Variant(1LL), Variant(0LL)}));
  EXPECT_EQ(l.host->doc.text(), "abc");
}

TEST(SendToHost, WholeDocumentScopeReplacesTheText) {
  Linked l;
  l.host->setText("old page", 2, 2);
  EXPECT_TRUE(SendToHost("<html></html>", kScopeDocument, true));
  // The document scope skips "getselstart" and selects from 0 over the whole replacement.
  EXPECT_EQ(l.host->callNames(), (std::vector<std::string>{"isopendoc", "replacealltext", "setselection"}));
  EXPECT_EQ(l.host->doc.text(), "<html></html>");
  EXPECT_EQ(l.host->doc.selStart(), 0u);
  EXPECT_EQ(l.host->doc.selectedText(), "<html></html>");
}

TEST(SendToHost, AnswerOtherThanFalseCountsAsOpen) {
  Linked l;
  l.host->setText("", 0, 0);
  // An empty Variant counts as open for SendToHost, though GetHostText treats it as closed.
  l.host->answer("isopendoc", Variant());
  EXPECT_TRUE(SendToHost("t", kScopeSelection, false));
  EXPECT_EQ(l.host->callCount("BN_CREATENEWDOC"), 0);
  EXPECT_TRUE(l.dialogs.shown.empty());
  l.host->answer("isopendoc", Variant(false));  // a Boolean False reads as "false"
  l.host->closeDocument();
  EXPECT_TRUE(SendToHost("t", kScopeSelection, false));
  EXPECT_EQ(l.host->callCount("BN_CREATENEWDOC"), 1);
}

TEST(SendToHost, HostErrorsReachTheCaller) {
  Linked l;
  l.host->setText("abc", 0, 0);
  // The named call now throws EOleError with this message; the failure stops before "setselection"
  // and leaves the text "abc".
  l.host->fail("puttextatcursor", "The host is busy.");
  try {
    SendToHost("x", kScopeSelection, true);
    FAIL() << "no error";
  } catch (const platform::EOleError& e) {
    EXPECT_STREQ(e.what(), "The host is busy.");
  }
  EXPECT_EQ(l.host->callCount("setselection"), 0);
  EXPECT_EQ(l.host->doc.text(), "abc");
  l.host->fail("isopendoc", "gone");
  // GetHostText passes host errors on to its caller as well.
  EXPECT_THROW(GetHostText(kScopeSelection), platform::EOleError);
}

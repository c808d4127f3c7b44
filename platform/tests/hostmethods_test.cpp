// The host methods' semantics, exercised through the fake host, which runs
// the same code as brannic-host.
#include <gtest/gtest.h>

#include <QDir>

#include "testsupport/fakehost.h"

using namespace platform;

namespace {

// Forwards to FakeHost::call; the arguments default to none, so a call to a method that takes
// nothing stays short.
Variant call(FakeHost& h, const std::string& m, std::vector<Variant> args = {}) { return h.call(m, args); }

// Gives back the EOleError's text so that a test can compare the whole message. A call that
// succeeds yields "(no error)", which then fails the comparison instead of passing quietly.
// Exceptions of any other type are not caught.
std::string errorOf(FakeHost& h, const std::string& m, std::vector<Variant> args = {}) {
  try {
    h.call(m, args);
  } catch (const EOleError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(HostMethods, InsertAtCaretThenSelectItAsTheHostLinkDoes) {
  FakeHost h;
  // Start 3 and length 3 cover the bytes of "old" between "<p>" and "</p>".
  h.setText("<p>old</p>", 3, 3);  // "old" selected
  EXPECT_EQ(call(h, "isopendoc"), Variant(true));
  EXPECT_EQ(call(h, "getseltext"), Variant("old"));
  long long start = call(h, "getselstart").toInt();
  EXPECT_EQ(start, 3);
  // The caret lands at 3 + 8 = 11, just past the eight bytes of "new text".
  call(h, "puttextatcursor", {Variant("new text")});  // replaces the selection
  EXPECT_EQ(h.doc.text(), "<p>new text</p>");
  EXPECT_EQ(h.doc.caret(), 11u);
  // Selecting from the saved start with the inserted text's length selects the new text again.
  // GetSelText below shows that method names match whatever their case.
  call(h, "setselection", {Variant(start), Variant(8)});
  EXPECT_EQ(call(h, "GetSelText"), Variant("new text"));
  EXPECT_TRUE(h.doc.modified());
}

TEST(HostMethods, WholeDocumentScope) {
  FakeHost h;
  h.setText("abc", 1, 1);
  EXPECT_EQ(call(h, "GETALLTEXT"), Variant("abc"));
  // Replacing the whole text leaves an empty selection at offset 0.
  call(h, "replacealltext", {Variant("<html></html>")});
  EXPECT_EQ(h.doc.text(), "<html></html>");
  EXPECT_EQ(call(h, "getselstart"), Variant(0LL));
  EXPECT_EQ(call(h, "getseltext"), Variant(""));
}

TEST(HostMethods, SetSelectionClampsAndKeepsWholeCharacters) {
  FakeHost h;
  // The bytes stand at a=0, é=1..2, b=3, €=4..6 and c=7, so the text is 8 bytes long.
  const std::string text = "a\xC3\xA9" "b\xE2\x82\xAC" "c";  // a é b € c: 1+2+1+3+1 bytes
  struct Case { long long start, length; size_t selStart, selLength; };
  // Worked cases: start -5 clamps to 0. Start 5 snaps back to 4, and its end clamps to 8, giving
  // length 4. Start 100 clamps to 8 with nothing selected. A negative length leaves an empty
  // selection at the start.
  const Case cases[] = {
      {0, 1, 0, 1},     {-5, 3, 0, 3},       {2, 1, 1, 2},  // start inside "é" snaps back to it
      {1, 1, 1, 0},                                          // end inside "é" snaps back too
      {5, 100, 4, 4},   {100, 5, 8, 0},      {3, -4, 3, 0},
  };
  for (const auto& c : cases) {
    // Each case starts from fresh text with no selection, so no case depends on the one before.
    h.setText(text);
    call(h, "setselection", {Variant(c.start), Variant(c.length)});
    EXPECT_EQ(h.doc.selStart(), c.selStart) << c.start << "," << c.length;
    EXPECT_EQ(h.doc.selLength(), c.selLength) << c.start << "," << c.length;
  }
}

// SnapToCharStart treats any byte that is not part of a well-formed sequence as a one-byte
// character. An offset inside such bytes is therefore already a boundary. Only an offset inside a
// well-formed sequence moves back to that sequence's first byte.
TEST(HostMethods, CharacterBoundariesCountStrayBytesAsCharacters) {
  // Each case: text, a position, the boundary at or before it.
  struct Case { std::string text; size_t pos, boundary; };
  const Case cases[] = {
      {"\xE2\x82\xAC", 1, 0},   {"\xE2\x82\xAC", 3, 3},   {"\x80\x80", 1, 1},      // stray continuation bytes
      {"\xC3(", 1, 1},          {"\xF0\x9F\x98\x80x", 2, 0}, {"\xE2\x82", 1, 1},     // truncated sequence
      {"\xED\xA0\x80", 1, 1},   // a surrogate is no valid sequence
  };
  for (const auto& c : cases) EXPECT_EQ(SnapToCharStart(c.text, c.pos), c.boundary) << c.pos;
  EXPECT_EQ(Utf8CharLength("\xF0\x9F\x98\x80", 0), 4u);
  // An overlong two-byte form is refused and counts as a single byte.
  EXPECT_EQ(Utf8CharLength("\xC0\x80", 0), 1u);  // overlong
}

TEST(HostMethods, HeadInsertionGoesBeforeTheClosingHeadTag) {
  FakeHost h;
  // The closing head tag is matched without regard to case ("</Head>").
  h.setText("<HTML><HEAD><TITLE>t</TITLE></Head><BODY>x</BODY></HTML>");
  size_t x = h.doc.text().find('x');
  h.doc.select((long long)x, 1);
  call(h, "puttextHead", {Variant("<script></script>")});
  EXPECT_EQ(h.doc.text(), "<HTML><HEAD><TITLE>t</TITLE><script></script></Head><BODY>x</BODY></HTML>");
  // The insertion comes before the selected "x", so the selection moves right by the inserted
  // length and still covers "x".
  EXPECT_EQ(h.doc.selectedText(), "x");  // the selection keeps its place in the text

  h.setText("no head here", 3, 4);
  // A page with no head gets the text at offset 0. The selection on "head" moves two bytes right
  // with it.
  call(h, "puttextHead", {Variant("S;")});
  EXPECT_EQ(h.doc.text(), "S;no head here");
  EXPECT_EQ(h.doc.selectedText(), "head");
}

// Without "</head>" the text goes after the head's start tag, else after the
// html start tag, else after the doctype: never before the doctype, which
// would turn a browser's reading of the page to quirks mode.
TEST(HostMethods, HeadInsertionWithoutAClosingHeadTag) {
  struct Case {
    std::string page, expected;
  };
  // Each case gives a page and the page expected after "S" is put in its head. Tags are matched by
  // whole name, so "<htmlx>" and "<headline>" count as neither html nor head. A '>' inside a
  // quoted attribute value does not end the tag. "</head>" inside a comment, a script, a title or
  // an attribute value is not the head's end. A start tag with no '>' counts as absent, so the
  // text goes first.
  const Case cases[] = {
      {"<!DOCTYPE html>\n<html><HEAD><title>t</title>\n<body>x", "<!DOCTYPE html>\n<html><HEAD>S<title>t</title>\n<body>x"},
      {"<!doctype html><html lang=\"en\"><head\tid=a><body>x", "<!doctype html><html lang=\"en\"><head\tid=a>S<body>x"},
      {"<!DOCTYPE html>\r\n<HTML lang=en>\r\n<body><header>h</header>", "<!DOCTYPE html>\r\n<HTML lang=en>S\r\n<body><header>h</header>"},
      {"<!DOCTYPE html>\n<body><header>x</header>", "<!DOCTYPE html>S\n<body><header>x</header>"},
      {"<!DOCTYPE html>\n<htmlx><headline>", "<!DOCTYPE html>S\n<htmlx><headline>"},
      {"<p>x</p></HeAd>", "<p>x</p>S</HeAd>"},
      {"<head", "S<head"},  // a start tag that never ends
      {"", "S"},
      // Only a tag is the head's end: not one inside a comment, a value or a script.
      {"<html><head><!-- see </head> below --><title>t</title></head>",
       "<html><head><!-- see </head> below --><title>t</title>S</head>"},
      {"<html><head profile=\"a>b\"><title>t</title></head>", "<html><head profile=\"a>b\"><title>t</title>S</head>"},
      {"<html><head profile=\"a>b\"><body>", "<html><head profile=\"a>b\">S<body>"},
      {"<head><script>document.write('</head>')</script></head>",
       "<head><script>document.write('</head>')</script>S</head>"},
      {"<head><title>About </head></title><body>", "<head>S<title>About </head></title><body>"},
      {"<html><meta content='</head>'><body>", "<html>S<meta content='</head>'><body>"},
      {"<!-- <html><head> --><!DOCTYPE html><body>", "<!-- <html><head> --><!DOCTYPE html>S<body>"},
      {"<p>a < b</p></head >", "<p>a < b</p>S</head >"},
  };
  for (const Case& c : cases) {
    // A fresh host for each case, so no state from one page reaches the next.
    FakeHost h;
    h.setText(c.page);
    call(h, "puttextHead", {Variant("S")});
    EXPECT_EQ(h.doc.text(), c.expected) << c.page;
  }
}

// Inserted bytes may join those beside them into one character: the caret
// and the selection still stand on character boundaries.
TEST(HostMethods, AnInsertionThatJoinsTheBytesAroundItLeavesTheCursorOnACharacter) {
  struct Case {
    const char* method;
    std::string page;
    size_t selStart, selLength;
    std::string text;
    long long caret;
  };
  // Worked cases: an inserted "\xC3" joins the stray "\xA9" into one character at 3, so the caret
  // stays at 3 rather than 4. "\xAC!" completes the character at bytes 3..5, and the caret sits
  // after "!" at 7. In the head cases, the start moved by the insertion would fall inside the
  // joined character, so it snaps back to 6.
  const Case cases[] = {
      {"PutTextAtCursor", "<p>\xA9</p>", 3, 0, "\xC3", 3},                      // the caret at the joined character
      {"PutTextAtCursor", "<p>\xE2\x82</p>", 5, 0, "\xAC!", 7},                // text after the join
      {"puttextHead", "<head>\xA9x", 6, 2, "\xC3", 6},                          // the selection moves with the text
      {"puttextHead", "<html>\xF0\x9F</head>", 7, 0, "\x98\x80", 6},          // a stray byte before the head's end
  };
  for (const Case& c : cases) {
    FakeHost h;
    h.setText(c.page, c.selStart, c.selLength);
    call(h, c.method, {Variant(c.text)});
    EXPECT_EQ(call(h, "getselstart"), Variant(c.caret)) << c.method << " " << c.page;
    // Both ends of the selection are checked, not only the caret that getselstart reports.
    EXPECT_EQ(platform::SnapToCharStart(h.doc.text(), h.doc.anchor()), h.doc.anchor()) << c.page;
    EXPECT_EQ(platform::SnapToCharStart(h.doc.text(), h.doc.caret()), h.doc.caret()) << c.page;
  }
}

TEST(HostMethods, DocumentNamesAndFolders) {
  FakeHost h;
  h.documentFolder = "/home/ann/site";
  EXPECT_EQ(call(h, "CurrentDocName"), Variant(""));  // unsaved
  // An unsaved document's working folder is documentFolder with a trailing slash added.
  EXPECT_EQ(call(h, "getworkdir"), Variant("/home/ann/site/"));
  h.doc.load("/home/ann/pages/index.htm", "x");
  EXPECT_EQ(call(h, "currentdocname"), Variant("/home/ann/pages/index.htm"));
  // Once a file is loaded, the working folder is that file's folder, again ending in a slash.
  EXPECT_EQ(call(h, "getworkdir"), Variant("/home/ann/pages/"));
  h.closeDocument();
  h.documentFolder.clear();
  // With no document and no documentFolder, the working folder is empty.
  EXPECT_EQ(call(h, "getworkdir"), Variant(""));
  EXPECT_EQ(call(h, "CurrentDocName"), Variant(""));
  EXPECT_EQ(call(h, "GetAppPath"), Variant(h.appFolder));
  // The fake's application folder holds an htmlfiles folder.
  EXPECT_TRUE(QDir(QString::fromStdString(h.appFolder + "/htmlfiles")).exists());
}

TEST(HostMethods, NoOpenDocument) {
  FakeHost h;
  h.closeDocument();
  EXPECT_EQ(call(h, "IsOpenDoc"), Variant(false));
  // The false answer turns into the text "false" as well.
  EXPECT_EQ(call(h, "IsOpenDoc").toString(), "false");
  for (const char* m : {"GetSelText", "getalltext", "getselstart", "ForceSave"})
    EXPECT_EQ(errorOf(h, m), std::string(m) + ": there is no open document.");
  EXPECT_NE(errorOf(h, "PutTextAtCursor", {Variant("x")}).find("no open document"), std::string::npos);
  // Creating a new document opens an empty one, even when none is open.
  call(h, "BN_CREATENEWDOC");
  EXPECT_TRUE(h.doc.isOpen());
  EXPECT_EQ(h.doc.text(), "");
}

TEST(HostMethods, NewDocumentNeverDropsUnsavedChanges) {
  FakeHost h;
  h.setText("kept");
  // The text is set without a selection, so the caret is at 0 and "!" goes in front.
  call(h, "PutTextAtCursor", {Variant("!")});
  // A modified document makes OpenNewFile fail and keeps its text.
  EXPECT_NE(errorOf(h, "OpenNewFile").find("unsaved changes"), std::string::npos);
  EXPECT_EQ(h.doc.text(), "!kept");
  h.doc.setModified(false);
  call(h, "OpenNewFile");
  EXPECT_EQ(h.doc.text(), "");
}

TEST(HostMethods, BadCallsAreRefusedAndChangeNothing) {
  FakeHost h;
  h.setText("abc", 1, 1);
  struct Case { const char* method; std::vector<Variant> args; const char* error; };
  // Messages about argument counts name the method in its listed spelling, as "PutTextAtCursor",
  // even when it was called in lower case.
  const std::vector<Case> cases = {
      {"NoSuchMethod", {}, "Unknown method \"NoSuchMethod\"."},
      {"PutTextAtCursor", {}, "PutTextAtCursor takes 1 argument, not 0."},
      {"puttextatcursor", {Variant("a"), Variant("b")}, "PutTextAtCursor takes 1 argument, not 2."},
      {"setselection", {Variant(1)}, "setselection takes 2 arguments, not 1."},
      {"setselection", {Variant("one"), Variant(1)}, "setselection: argument 1 is not an integer."},
      {"setselection", {Variant(0), Variant()}, "setselection: argument 2 is not an integer."},
      {"IsOpenDoc", {Variant(1)}, "IsOpenDoc takes 0 arguments, not 1."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf(h, c.method, c.args), c.error);
    // After every refusal the text, the selection on "b" and the unmodified flag stay as they
    // were.
    EXPECT_EQ(h.doc.text(), "abc");
    EXPECT_EQ(h.doc.selectedText(), "b");
    EXPECT_FALSE(h.doc.modified());
  }
  // Texts and integers convert as automation converts them.
  call(h, "setselection", {Variant("0"), Variant(true)});  // True is -1: nothing selected
  EXPECT_EQ(h.doc.selLength(), 0u);
  // An integer argument is put in as its decimal text.
  call(h, "PutTextAtCursor", {Variant(42)});
  EXPECT_EQ(h.doc.text(), "42abc");
}

TEST(HostMethods, BrowserListAndPreview) {
  FakeHost h;
  EXPECT_EQ(call(h, "BrowserList"), Variant(""));
  h.browserList = {{"Firefox", "/usr/bin/firefox"}, {"Text view", "/usr/bin/less"}};
  // Entries appear as name=program, joined by the byte 0x1E. An empty list gives an empty text.
  EXPECT_EQ(call(h, "BrowserList"), Variant("Firefox=/usr/bin/firefox\x1eText view=/usr/bin/less"));
  call(h, "PreviewWith", {Variant("/tmp/page one.htm"), Variant("/usr/bin/less")});
  ASSERT_EQ(h.startedBrowsers.size(), 1u);
  // Each started browser is recorded as a pair of program and file, in that order.
  EXPECT_EQ(h.startedBrowsers[0], (std::pair<std::string, std::string>{"/usr/bin/less", "/tmp/page one.htm"}));
  // Only a listed browser is started.
  EXPECT_NE(errorOf(h, "PreviewWith", {Variant("/tmp/a.htm"), Variant("/bin/rm")}).find("not one of the browsers"),
            std::string::npos);
  EXPECT_NE(errorOf(h, "PreviewWith", {Variant(""), Variant("/usr/bin/less")}).find("no file"), std::string::npos);
  // A name the browser would take for an option, or one relative to the host's folder.
  for (const char* file : {"--remote=http://x", "page.htm"})
    EXPECT_NE(errorOf(h, "PreviewWith", {Variant(file), Variant("/usr/bin/less")}).find("not a full path"),
              std::string::npos)
        << file;
  // None of the refused calls started a browser.
  EXPECT_EQ(h.startedBrowsers.size(), 1u);

  EXPECT_EQ(CheckBrowser({"A", "/bin/a"}), "");
  EXPECT_EQ(CheckBrowser({"Web (caf\xC3\xA9)", "/opt/My Browser/run"}), "");
  // The two separators of the list format, '=' and 0x1E, are refused in either field, as are other
  // control characters and empty fields. Spaces and non-ASCII names pass.
  for (const HostBrowser& bad : std::vector<HostBrowser>{{"A=B", "/bin/a"}, {"A", "/bin/a=b"}, {"A\x1e", "/bin/a"},
                                                         {"A", "/bin/a\x1e"}, {"A\r", "/bin/a"}, {"A", "/bin/\ta"},
                                                         {"", "/bin/a"}, {"A", ""}})
    EXPECT_NE(CheckBrowser(bad), "") << bad.name << " " << bad.program;
}

TEST(HostMethods, EveryListedMethodIsServed) {
  FakeHost h;
  h.browserList = {{"B", "/bin/true"}};
  for (const auto& m : HostMethodNames()) {
    std::vector<Variant> args;
    // Each method gets just enough arguments for its count. PreviewWith names the one listed
    // browser, so that it is accepted too.
    if (m == "PutTextAtCursor" || m == "replacealltext" || m == "puttextHead") args = {Variant("x")};
    if (m == "setselection") args = {Variant(0), Variant(0)};
    if (m == "PreviewWith") args = {Variant("/tmp/a.htm"), Variant("/bin/true")};
    EXPECT_NO_THROW(h.call(m, args)) << m;
  }
  EXPECT_EQ(HostMethodNames().size(), 16u);
}

TEST(FakeHost, RecordsCallsAndTakesScriptedAnswers) {
  FakeHost h;
  // A scripted answer is either a fixed value or a function of the call's arguments.
  h.answer("IsOpenDoc", Variant("false"));
  h.answer("getselstart", [](const std::vector<Variant>& args) { return Variant((long long)args.size() + 40); });
  // Scripted failures match method names without regard to case.
  h.fail("PUTTEXTATCURSOR", "Host is busy");
  EXPECT_EQ(call(h, "isopendoc"), Variant("false"));
  EXPECT_EQ(call(h, "getselstart"), Variant(40LL));
  EXPECT_EQ(errorOf(h, "PutTextAtCursor", {Variant("t")}), "Host is busy");
  // The failed call never reached the document.
  EXPECT_EQ(h.doc.text(), "");
  // After restore, the method runs the real host code again.
  h.restore("puttextatcursor");
  call(h, "PutTextAtCursor", {Variant("t")});
  EXPECT_EQ(h.doc.text(), "t");

  // Every call is recorded under the name as written, failed ones included.
  EXPECT_EQ(h.callNames(), (std::vector<std::string>{"isopendoc", "getselstart", "PutTextAtCursor", "PutTextAtCursor"}));
  EXPECT_EQ(h.callCount("puttextatcursor"), 2);
  ASSERT_NE(h.lastCall("PutTextAtCursor"), nullptr);
  EXPECT_EQ(h.lastCall("PutTextAtCursor")->args, std::vector<Variant>{Variant("t")});
  // lastCall gives null for a method never called.
  EXPECT_EQ(h.lastCall("BrowserList"), nullptr);

  // forceSaveName is the name under which ForceSave saves the document, and CurrentDocName reports
  // it afterwards.
  h.forceSaveName = "/home/ann/saved.htm";
  call(h, "ForceSave");
  EXPECT_EQ(call(h, "CurrentDocName"), Variant("/home/ann/saved.htm"));
}

TEST(FakeHost, ScopeServesTheHostProgId) {
  std::string folder;
  {
    FakeHostScope scope;
    folder = scope.host->appFolder;
    // While the scope lives, creating "Brannic4.Plugin" gives back the scope's own host.
    AutomationPtr a = CreateOleObject("Brannic4.Plugin");
    EXPECT_EQ(a.get(), scope.host.get());
    EXPECT_EQ(scope.created, 1);
    EXPECT_THROW(CreateOleObject("Other.Server"), EOleError);
    // With answering off, creation throws and the created count stays at 1.
    scope.answering = false;
    EXPECT_THROW(CreateOleObject("Brannic4.Plugin"), EOleError);
    EXPECT_EQ(scope.created, 1);
  }
  // The application folder is deleted when the scope ends.
  EXPECT_FALSE(QDir(QString::fromStdString(folder)).exists());  // removed with the fake
}

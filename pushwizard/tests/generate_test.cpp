// Finish against the fake host: what is written, what is inserted, and how
// each failure stops it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/paths.h"
#include "pushwizard/model/channeltexts.h"
#include "pushwizard/model/generate.h"
#include "testsupport/browserread.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"

using namespace push;
using platform::Variant;

namespace {

// Records what Finish asks of the window: each page and field a failed check sends it to, and how
// many times the application is minimised and restored.
struct RecordingView : TFinishView {
  std::vector<std::pair<TPage, TField>> wentTo;
  int minimised = 0, restored = 0;
  void GoToField(TPage page, TField field) override { wentTo.push_back({page, field}); }
  void MinimiseApplication() override { ++minimised; }
  void RestoreApplication() override { ++restored; }
};

// Each test gets a fresh temporary root. The document is root/site/page.htm and both channel files
// go into root/push, so the expected links are "../push/…".
class Finish : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(QString::fromStdString(root() + "/push"));
    document = root() + "/site/page.htm";
    host->doc.load(document, "<html><head><title>t</title></head><body>X</body></html>");
    // 41 is the length of "<html><head><title>t</title></head><body>": 6 + 6 + 7 + 1 + 8 + 7 + 6.
    host->doc.select(41, 0);  // after "<body>"
    // The file fields are given as file URLs, as the window holds them after a browse.
    fields.ieFile = vorrel::PathToURL(root() + "/push/iechannel.cdf");
    fields.pcFile = vorrel::PathToURL(root() + "/push/pcchannel.cdf");
    fields.ieIcon = "http://www.example.com/push/vorrel.ico";
    fields.iePicture = "http://www.example.com/push/vorrel.gif";
    fields.pcSelf = "http://www.example.com/push/pcchannel.cdf";
    fields.commonTitle = "News";
    fields.commonURL = "http://www.example.com/news.htm";
    fields.description = "Daily news";
  }
  std::string root() const { return dir.path().toStdString(); }
  bool exists(const std::string& name) const { return QFile::exists(QString::fromStdString(root() + name)); }
  // The fixture's view is passed by reference, so its records are there to check after the run.
  bool run(TClients clients) { return GenerateChannels(host.get(), fields, clients, view); }

  QTemporaryDir dir;
  // Collects the dialogs shown while a test runs; the tests read shown and messages() from it.
  platform::ScriptedDialogs dialogs;
  std::shared_ptr<platform::FakeHost> host = std::make_shared<platform::FakeHost>();
  RecordingView view;
  TPushFields fields;
  std::string document;
};

}  // namespace

// With only the netscape client, the button HTML is inserted at the selection and the script just
// before "</head>", and no file is written.
TEST_F(Finish, OnlyNetcasterWritesNoFileAndPutsTheScriptInTheHead) {
  ASSERT_TRUE(run({false, false, true}));
  EXPECT_FALSE(exists("/push/iechannel.cdf"));
  EXPECT_FALSE(exists("/push/pcchannel.cdf"));
  ASSERT_TRUE(host->lastCall("puttextatCursor"));
  EXPECT_EQ(host->lastCall("puttextatCursor")->args, std::vector<Variant>{Variant(NetscapeButtonHtml())});
  const std::string script = NetscapeScript(fields, document);
  EXPECT_EQ(host->lastCall("puttextHead")->args, std::vector<Variant>{Variant(script)});
  EXPECT_EQ(host->doc.text(), "<html><head><title>t</title>" + script + "</head><body>" + NetscapeButtonHtml() +
                                  "X</body></html>");
  EXPECT_TRUE(dialogs.messages().empty());
}

// The links are relative to the document's folder: from site/page.htm, push/iechannel.cdf is
// "../push/iechannel.cdf". The document name is asked for exactly once, and with no netscape
// client nothing goes into the head.
TEST_F(Finish, BothFileClientsWriteTwoFilesAndLinkThemRelatively) {
  ASSERT_TRUE(run({true, true, false}));
  EXPECT_EQ(ReadTestFile(root() + "/push/iechannel.cdf"), IEChannelText(fields));
  EXPECT_EQ(ReadTestFile(root() + "/push/pcchannel.cdf"), PCChannelText(fields));
  EXPECT_EQ(host->lastCall("puttextatCursor")->args,
            std::vector<Variant>{Variant(IEButtonHtml("../push/iechannel.cdf") + PCButtonHtml("../push/pcchannel.cdf"))});
  EXPECT_EQ(host->callCount("puttextHead"), 0);
  EXPECT_EQ(host->callCount("CurrentDocName"), 1);
}

// Channel files in a folder whose name holds "#" and "%": written there (not
// at the text before the "#"), and linked with the names encoded.
TEST_F(Finish, ChannelFilesInAFolderWithHashAndPercentInItsName) {
  // In the links "#" becomes %23, "%" becomes %25 and "?" becomes %3F, while the blank stays; so
  // "push #1%41" reads "push %231%2541".
  QDir().mkpath(QString::fromStdString(root() + "/push #1%41"));
  fields.ieFile = vorrel::PathToURL(root() + "/push #1%41/iechannel.cdf");
  fields.pcFile = vorrel::PathToURL(root() + "/push #1%41/pc?.cdf");
  ASSERT_TRUE(run({true, true, false}));
  EXPECT_EQ(ReadTestFile(root() + "/push #1%41/iechannel.cdf"), IEChannelText(fields));
  EXPECT_EQ(ReadTestFile(root() + "/push #1%41/pc?.cdf"), PCChannelText(fields));
  EXPECT_EQ(host->lastCall("puttextatCursor")->args,
            std::vector<Variant>{Variant(IEButtonHtml("../push %231%2541/iechannel.cdf") +
                                         PCButtonHtml("../push %231%2541/pc%3F.cdf"))});
}

// Whatever the channel files and their folders are called, the buttons'
// links, read as a browser reads them, lead to those files.
TEST_F(Finish, ButtonLinksReadBackAsTheChannelFilesNames) {
  // The names carry quotes, apostrophes, angle brackets, ampersands, text shaped like entities,
  // accented letters and a double blank. Each round reuses the same host, so lastCall reads that
  // round's insertion.
  for (const std::string v : {"F3 board \"discovery\" & parts", "it's <new> & 'old'", "100% #1 why?", "été à Zürich",
                              "&amp; &copy; &#34;", "two  blanks"}) {
    const std::string folder = root() + "/push " + v + "/";
    QDir().mkpath(QString::fromStdString(folder));
    fields.ieFile = vorrel::PathToURL(folder + "ie " + v + ".cdf");
    // A plain path is accepted in the file field as well as a URL.
    fields.pcFile = folder + "pc " + v + ".cdf";  // typed as a path
    ASSERT_TRUE(run({true, true, false})) << v;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "ie " + v + ".cdf"))) << v;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "pc " + v + ".cdf"))) << v;
    const std::string html = host->lastCall("puttextatCursor")->args[0].toString();
    std::vector<std::string> links;
    // BrowserTags reads the HTML as a browser would. Only A tags are checked, and the IE and PC
    // links must come back in that order.
    for (const BrowserTag& tag : BrowserTags(html)) {
      if (tag.name != "A") continue;
      // The link's one attribute, whole: a value cut short would leave strays.
      ASSERT_EQ(tag.attributes.size(), 1u) << html;
      links.push_back(vorrel::UnescapeURLPath(tag.attributes.at("HREF")));
      // A raw "#" or "?" in HREF would end the path there for a browser.
      EXPECT_EQ(tag.attributes.at("HREF").find_first_of("#?"), std::string::npos) << html;
    }
    EXPECT_EQ(links, (std::vector<std::string>{"../push " + v + "/ie " + v + ".cdf", "../push " + v + "/pc " + v + ".cdf"}))
        << html;
  }
}

TEST_F(Finish, AllThreeInOrder) {
  ASSERT_TRUE(run({true, true, true}));
  EXPECT_EQ(host->lastCall("puttextatCursor")->args[0].toString(),
            IEButtonHtml("../push/iechannel.cdf") + PCButtonHtml("../push/pcchannel.cdf") + NetscapeButtonHtml());
  EXPECT_EQ(host->callCount("puttextHead"), 1);
}

TEST_F(Finish, AnUnsavedDocumentAsksTheHostToSaveAndInsertsNothing) {
  // An empty answer and a padded "error" are treated as unsaved, the same as "error". Calls,
  // dialogs and the view are reset each round, so the counts are per round.
  for (const char* answer : {"error", "", "  error "}) {
    SCOPED_TRACE(std::string("CurrentDocName answers \"") + answer + "\"");
    host->calls.clear();
    dialogs.shown.clear();
    view = {};
    host->answer("CurrentDocName", Variant(answer));
    EXPECT_FALSE(run({true, true, true}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kSaveFirstMessage});
    EXPECT_EQ(dialogs.shown.at(0).type, platform::MsgDlgType::Information);
    EXPECT_EQ(host->callCount("ForceSave"), 1);
    EXPECT_EQ(view.minimised, 1);
    EXPECT_EQ(view.restored, 1);
    EXPECT_EQ(host->callCount("puttextatCursor"), 0);
    EXPECT_FALSE(exists("/push/iechannel.cdf"));
  }
}

TEST_F(Finish, AFailedCheckWritesNothingAfterIt) {
  // The PC check fails after the IE file is already written; Finish stops there, sends the window
  // to the PCSelf field and shows one error.
  fields.pcSelf = " http:// ";
  EXPECT_FALSE(run({true, true, true}));
  EXPECT_TRUE(exists("/push/iechannel.cdf"));  // written before the check that failed
  EXPECT_FALSE(exists("/push/pcchannel.cdf"));
  EXPECT_EQ(host->callCount("puttextatCursor"), 0);
  EXPECT_EQ(host->callCount("puttextHead"), 0);
  EXPECT_EQ(view.wentTo, (std::vector<std::pair<TPage, TField>>{{TPage::PointCast, TField::PCSelf}}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].type, platform::MsgDlgType::Error);

  // The Netcaster check stops Finish the same way.
  view = {};
  fields.commonURL = "http://";
  EXPECT_FALSE(run({false, false, true}));
  EXPECT_EQ(view.wentTo, (std::vector<std::pair<TPage, TField>>{{TPage::Common, TField::CommonURL}}));
  EXPECT_EQ(host->callCount("puttextatCursor"), 0);
}

TEST_F(Finish, IsOpenDocAnsweringFalseOpensANewDocument) {
  host->answer("CurrentDocName", Variant(document));
  // The answer may be a Boolean or text; only one whose text is "false", in either form, makes
  // Finish open a new document.
  for (Variant answer : {Variant(false), Variant("false"), Variant(true), Variant("true")}) {
    SCOPED_TRACE(answer.toString() + (std::holds_alternative<bool>(answer.value) ? " (Boolean)" : " (text)"));
    host->calls.clear();
    host->doc.load(document, "<html><head></head><body></body></html>");
    host->answer("IsOpenDoc", answer);
    EXPECT_TRUE(run({false, false, true}));
    EXPECT_EQ(host->callCount("OpenNewFile"), answer.toString() == "false" ? 1 : 0);
  }
}

TEST_F(Finish, AFailingHostCallIsShownAndFinishAnswersFalse) {
  struct Case {
    const char* method;
    bool filesWritten;
  };
  for (const Case c : {Case{"IsOpenDoc", false}, Case{"CurrentDocName", false}, Case{"puttextatCursor", true},
                       Case{"puttextHead", true}}) {
    SCOPED_TRACE(c.method);
    // The IE file is removed each round, so exists() reflects only this round. It is written only
    // when the failing call comes after the writing, that is on an insertion call.
    QFile::remove(QString::fromStdString(root() + "/push/iechannel.cdf"));
    dialogs.shown.clear();
    host->fail(c.method, "The host is busy.");
    EXPECT_FALSE(run({true, false, true}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The host is busy."});
    EXPECT_EQ(exists("/push/iechannel.cdf"), c.filesWritten);
    host->restore(c.method);
  }
  // With no host at all Finish answers false.
  EXPECT_FALSE(GenerateChannels(nullptr, fields, {true, true, true}, view));
}

TEST_F(Finish, AChannelFileThatCannotBeWrittenStopsFinish) {
  // The missing folder makes the write fail. The message names the plain path, not the URL, and
  // goes on with a reason; no field is focused for it.
  fields.pcFile = vorrel::PathToURL(root() + "/missing/pcchannel.cdf");
  EXPECT_FALSE(run({true, true, true}));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const std::string prefix = "The channel file " + root() + "/missing/pcchannel.cdf could not be written: ";
  EXPECT_EQ(dialogs.messages()[0].substr(0, prefix.size()), prefix);
  EXPECT_GT(dialogs.messages()[0].size(), prefix.size());  // the reason follows
  EXPECT_EQ(host->callCount("puttextatCursor"), 0);
  EXPECT_TRUE(view.wentTo.empty());
}

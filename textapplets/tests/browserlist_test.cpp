// The browser list against a private registry store, an in-process DDE
// server, scripted dialogs and a launcher that records instead of starting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/dde.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/launcher.h"
#include "testsupport/recordinglauncher.h"
#include "testsupport/testfolders.h"
#include "textapplets/model/browserlist.h"

using namespace textapplets;
using platform::ModalResult;
using platform::RootKey;
namespace registry = platform::registry;

namespace {

const std::string kList = kBrowsersRegPath;

std::string Value(const std::string& browser, const std::string& name) {
  return registry::readValue(RootKey::CurrentUser, kList + (browser.empty() ? "" : "\\" + browser), name)
      .value_or("<none>");
}

// Records what conversations asked and answers WWW_OpenURL with a fixed text.
class FakeBrowserServer : public platform::DdeServer {
 public:
  // Registers itself under the service name as it is built; the destructor registers nullptr under
  // the same name, so a server that goes out of scope at the end of a test is no longer reachable.
  explicit FakeBrowserServer(std::string service, std::string answer)
      : service_(std::move(service)), answer_(std::move(answer)) {
    platform::RegisterDdeServer(service_, this);
  }
  ~FakeBrowserServer() override { platform::RegisterDdeServer(service_, nullptr); }
  // Every conversation's topic and item, in the order they were asked.
  std::vector<std::pair<std::string, std::string>> requests;
  // Only WWW_OpenURL receives the fixed answer; every other topic gets an empty text. A server
  // built with an empty answer therefore looks as though it never answered the open request.
  std::string request(const std::string& topic, const std::string& item) override {
    requests.emplace_back(topic, item);
    return topic == "WWW_OpenURL" ? answer_ : "";
  }

 private:
  std::string service_, answer_;
};

// Each test gets its own private folders, scripted dialogs and recording launcher, built in the
// order they are declared.
class BrowserListTest : public ::testing::Test {
 protected:
  // An executable file in the private folder.
  std::string Program(const std::string& relative) {
    const std::string path = folders.root() + "/" + relative;
    // The file must exist and be executable: the browser list treats a folder that holds no such
    // program as no browser at all.
    WriteTestFile(path, "#!/bin/true\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // Registers a Netscape installation whose program sits in "Program/".
  std::string InstallNetscape() {
    // Only the folder "ns" is written as the install directory, and the program sits at
    // "Program/netscape.exe" beneath it. The first test expects exactly this path to be found, so
    // the lookup adds "Program/netscape.exe" to that directory.
    const std::string program = Program("ns/Program/netscape.exe");
    registry::writeValue(RootKey::CurrentUser, "Software\\Netscape\\Netscape Navigator\\Main", "Install Directory",
                         folders.root() + "/ns");
    return program;
  }
  std::string InstallExplorer() {
    const std::string program = Program("ie/iexplore");
    // Rewrites the whole local-machine store file, leaving only the App Paths key, whose unnamed
    // value ("") holds the program path.
    WriteTestFile(registry::storeFile(RootKey::LocalMachine),
                  "[Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE]\n\"\"=\"" + program + "\"\n");
    return program;
  }
  // FindBrowsersOnCreate and the registry path must both be set before Loaded(). Without a path,
  // Loaded() reports an internal error and leaves no registry (see ARegPathIsNeeded).
  void Load(TVorrBrowser& b, bool find = true) {
    b.FindBrowsersOnCreate = find;
    b.SetRegPath(kList);
    b.Loaded();
  }

  PrivateFolders folders;
  platform::ScriptedDialogs script;
  platform::RecordingLauncher launcher;
};

}  // namespace

TEST_F(BrowserListTest, FindsTheKnownBrowsersWhereTheirEntriesSay) {
  const std::string ns = InstallNetscape();
  const std::string ie = InstallExplorer();
  TVorrBrowser b;
  Load(b);
  // Both entries are new to the list, so nothing is asked.
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(Value("Netscape", kExeName), ns);
  EXPECT_EQ(Value("Netscape", kDdeName), "NETSCAPE");
  EXPECT_EQ(Value("Netscape", kCreated), "Automatically");
  EXPECT_EQ(Value("Internet Explorer", kExeName), ie);
  EXPECT_EQ(Value("Internet Explorer", kDdeName), "IEXPLORE");
  // With both browsers present, the Internet Explorer DDE name becomes the list's default.
  EXPECT_EQ(Value("", kDefaultDdeName), "IEXPLORE");
  EXPECT_EQ(b.Service(), "IEXPLORE");
  // The store lists keys by name.
  EXPECT_EQ(b.GetBrowserList(), (std::vector<std::string>{"Internet Explorer", "Netscape"}));
  // The menu is the browser names, then "-" as a separator line, then the edit item.
  EXPECT_EQ(b.BrowserMenuItems(), (std::vector<std::string>{"Internet Explorer", "Netscape", "-", "&Edit Browsers"}));
}

TEST_F(BrowserListTest, WithoutEntriesNothingIsFoundOrAsked) {
  TVorrBrowser b;
  Load(b);
  EXPECT_TRUE(b.GetBrowserList().empty());
  EXPECT_TRUE(b.Service().empty());
  EXPECT_TRUE(script.shown.empty());
  // A folder named in the entries that holds no program counts as none.
  registry::writeValue(RootKey::CurrentUser, "Software\\Netscape\\Netscape Navigator\\Main", "Install Directory",
                       folders.root());
  // The entries name a folder, but it has no Program/netscape.exe under it, so this search adds
  // nothing.
  b.FindBrowsers(true);
  EXPECT_TRUE(b.GetBrowserList().empty());
}

TEST_F(BrowserListTest, AutoFindAsksOnlyForAnotherPathAndKeepsItOnNo) {
  const std::string ns = InstallNetscape();
  // The stored path equals the one the search will find, so the first search below must ask
  // nothing. It still fills in the missing DDE name.
  registry::writeValue(RootKey::CurrentUser, kList + "\\Netscape", kExeName, ns);
  {
    TVorrBrowser same;
    Load(same, false);
    same.FindBrowsers(true);
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(Value("Netscape", kDdeName), "NETSCAPE");
  }
  // A different stored path and DDE name: the next search finds a path that differs, so it asks.
  registry::writeValue(RootKey::CurrentUser, kList + "\\Netscape", kExeName, "/opt/old/netscape");
  registry::writeValue(RootKey::CurrentUser, kList + "\\Netscape", kDdeName, "OLD");
  TVorrBrowser b;
  Load(b, false);
  script.messageAnswers = {ModalResult::No};
  b.FindNetscapeBrowser();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.messages()[0],
            "AutoFind has located a registered browser that you have not included in your list.\r\n\r\n"
            "Would you like to replace the reference to /opt/old/netscape with " + ns + " ?");
  EXPECT_EQ(Value("Netscape", kExeName), "/opt/old/netscape");
  EXPECT_EQ(Value("Netscape", kDdeName), "OLD");
  // Even after No, Service() reports NETSCAPE, while the stored DDE name stays OLD.
  EXPECT_EQ(b.Service(), "NETSCAPE");

  // Yes replaces the path and the DDE name together.
  script.messageAnswers = {ModalResult::Yes};
  b.FindNetscapeBrowser();
  EXPECT_EQ(Value("Netscape", kExeName), ns);
  EXPECT_EQ(Value("Netscape", kDdeName), "NETSCAPE");
}

TEST_F(BrowserListTest, ADdeAnswerActivatesTheBrowserAndStartsNothing) {
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kExeName, Program("mosaic"));
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kDdeName, "MOSAIC");
  // The server is registered as "mosaic", while the entry's DDE name is "MOSAIC"; the conversation
  // is still expected to reach it.
  FakeBrowserServer server("mosaic", "1");
  TVorrBrowser b;
  Load(b);
  b.SetService("Mosaic");
  // The URL is handed over with its quotes. The open request's item is that URL followed by
  // ",,0xFFFFFFFF,3", and a non-empty answer leads to a WWW_Activate request instead of a program
  // start.
  EXPECT_TRUE(b.ShowURL("\"file:///tmp/a.htm\""));
  EXPECT_EQ(server.requests, (std::vector<std::pair<std::string, std::string>>{
                                 {"WWW_OpenURL", "\"file:///tmp/a.htm\",,0xFFFFFFFF,3"},
                                 {"WWW_Activate", "0xFFFFFFFF,0x0"}}));
  EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(BrowserListTest, WithoutAnAnswerTheProgramStartsWithTheURLAsOneArgument) {
  const std::string program = Program("mosaic");
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kExeName, program);
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kDdeName, "MOSAIC");
  FakeBrowserServer silent("mosaic", "");
  TVorrBrowser b;
  Load(b);
  b.SetService("Mosaic");
  // With an empty answer the program is started instead: the surrounding quotes are stripped, and
  // the space stays inside the one argument.
  EXPECT_TRUE(b.ShowURL("\"file:///tmp/my page.htm\""));
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].program, program);
  EXPECT_EQ(launcher.starts[0].args, (std::vector<std::string>{"file:///tmp/my page.htm"}));
  EXPECT_EQ(silent.requests.size(), 1u);  // asked, never activated
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(BrowserListTest, AnUnknownProgramIsAskedForOnceAndStored) {
  const std::string program = Program("lynx");
  // The entry has only a Created value, with no program path and no DDE name.
  registry::writeValue(RootKey::CurrentUser, kList + "\\Lynx", kCreated, "Manually");
  TVorrBrowser b;
  Load(b);
  b.SetService("Lynx");
  script.fileAnswers = {program};
  // The open-file question starts with no initial folder. The chosen path is stored as the
  // program, and the browser's own name is stored as its DDE name, so the second ShowURL asks
  // nothing.
  EXPECT_TRUE(b.ShowURL("file:///tmp/a.htm"));
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].kind, platform::DialogRequest::Kind::OpenFile);
  EXPECT_EQ(script.shown[0].text, "Please indicate where the browser called \"Lynx\" is located.");
  EXPECT_EQ(script.shown[0].initial, "");
  EXPECT_EQ(Value("Lynx", kExeName), program);
  EXPECT_EQ(Value("Lynx", kDdeName), "Lynx");
  EXPECT_TRUE(b.ShowURL("file:///tmp/b.htm"));
  EXPECT_EQ(script.shown.size(), 1u);
  ASSERT_EQ(launcher.starts.size(), 2u);
  EXPECT_EQ(launcher.starts[1].args, (std::vector<std::string>{"file:///tmp/b.htm"}));

  // Cancelling the question starts nothing and says nothing more.
  TVorrBrowser other;
  Load(other);
  // "Nameless" has no entry at all, and the one scripted file answer is already used up. ShowURL
  // returns false and adds no message box.
  other.SetService("Nameless");
  EXPECT_FALSE(other.ShowURL("file:///tmp/c.htm"));
  EXPECT_EQ(launcher.starts.size(), 2u);
  EXPECT_EQ(script.messages().size(), 0u);
}

TEST_F(BrowserListTest, StartFailuresAndMissingProgramsAreReported) {
  const std::string program = Program("mosaic");
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kExeName, program);
  TVorrBrowser b;
  Load(b);
  b.SetService("Mosaic");
  // Each launcher result below 32 listed here fails with its own text; 31, which has no text of
  // its own, gets the generic one carrying the number.
  const std::pair<int, std::string> cases[] = {
      {0, "Not enough system resources to run " + program},
      {2, "File not found: " + program},
      {3, "Path not found for program " + program},
      {11, "The file " + program + " cannot be executed."},
      {31, "An unknown error (31 prevented the program \"" + program + "\" from being run."},
  };
  for (const auto& [code, message] : cases) {
    launcher.result = code;
    // Cleared each round, so messages() holds only the message from this round.
    script.shown.clear();
    EXPECT_FALSE(b.ShowURL("file:///tmp/a.htm")) << code;
    EXPECT_EQ(script.messages(), std::vector<std::string>{message}) << code;
  }
  // A result of 32 counts as a successful start.
  launcher.result = 32;
  EXPECT_TRUE(b.ShowURL("file:///tmp/a.htm"));

  // A program that is not there is named, not ignored.
  registry::writeValue(RootKey::CurrentUser, kList + "\\Mosaic", kExeName, folders.root() + "/gone");
  script.shown.clear();
  const size_t started = launcher.starts.size();
  // A stored path that does not exist is reported as not found before the launcher is called, so
  // the start count stays the same.
  EXPECT_FALSE(b.ShowURL("file:///tmp/a.htm"));
  EXPECT_EQ(script.messages(), std::vector<std::string>{"File not found: " + folders.root() + "/gone"});
  EXPECT_EQ(launcher.starts.size(), started);
}

TEST_F(BrowserListTest, ABareProgramNameIsLookedUpOnThePath) {
  Program("bin/viewer");
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  // The first PATH entry does not exist; the search must skip it and find the program in the
  // second.
  setenv("PATH", (folders.root() + "/nothing:" + folders.root() + "/bin").c_str(), 1);
  registry::writeValue(RootKey::CurrentUser, kList + "\\Viewer", kExeName, "viewer");
  registry::writeValue(RootKey::CurrentUser, kList + "\\Missing", kExeName, "no-such-viewer");
  TVorrBrowser b;
  Load(b);
  b.SetService("Viewer");
  EXPECT_TRUE(b.ShowURL("file:///tmp/a.htm"));
  b.SetService("Missing");
  EXPECT_FALSE(b.ShowURL("file:///tmp/a.htm"));
  // Restored before the ASSERT below, so an early return from a failed check cannot leave PATH
  // changed.
  setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(launcher.starts.size(), 1u);
  // The bare name is stored, but the program is started by its full path. The name that cannot be
  // found is reported as it was stored.
  EXPECT_EQ(launcher.starts[0].program, folders.root() + "/bin/viewer");
  EXPECT_EQ(script.messages(), std::vector<std::string>{"File not found: no-such-viewer"});
}

TEST_F(BrowserListTest, WithoutAChosenBrowserTheDefaultDdeNameIsTried) {
  registry::writeValue(RootKey::CurrentUser, kList, kDefaultDdeName, "MOSAIC");
  FakeBrowserServer server("MOSAIC", "ok");
  TVorrBrowser b;
  Load(b);
  // No browser is chosen, so the list key's default DDE name is used. The server answers, which
  // makes two requests: open, then activate.
  EXPECT_TRUE(b.ShowURL("file:///tmp/a.htm"));
  EXPECT_EQ(b.DdeService(), "MOSAIC");
  EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(BrowserListTest, ARegPathIsNeeded) {
  TVorrBrowser b;
  b.Loaded();
  EXPECT_EQ(script.messages(), std::vector<std::string>{"Internal Error !  Browser Object must have a RegPath !"});
  EXPECT_EQ(b.Registry(), nullptr);
  EXPECT_TRUE(b.GetBrowserExe().empty());
  // The literal path equals kList.
  b.SetRegPath("Software\\Vorrel\\Browsers");
  EXPECT_EQ(b.RegPath(), kList);
  EXPECT_EQ(b.Version(), "1.06");
}

TEST_F(BrowserListTest, TheListAndTheMenuOfferOnlyBrowsersTheyCanReach) {
  // Written by hand into the settings file: "a\b" is one key's name, and "-" a browser's.
  WriteTestFile(registry::storeFile(RootKey::CurrentUser),
                "[Software\\Vorrel\\Browsers\\Lynx]\n\"EXE Name\"=\"/usr/bin/lynx\"\n"
                "[Software\\Vorrel\\Browsers\\a%5Cb]\n\"EXE Name\"=\"/usr/bin/ab\"\n"
                "[Software\\Vorrel\\Browsers\\-]\n\"EXE Name\"=\"/usr/bin/dash\"\n");
  TVorrBrowser b;
  Load(b, false);
  // The key named "a\b" cannot be reached by its name: it is no browser of the list.
  EXPECT_EQ(b.GetBrowserList(), (std::vector<std::string>{"-", "Lynx"}));
  // "-" would be a line in the menu, not a browser to choose.
  EXPECT_EQ(b.BrowserMenuItems(), (std::vector<std::string>{"Lynx", "-", kEditBrowsersItem}));
  // "-" is left out of the menu but can still be chosen by name, and it resolves like any other
  // browser.
  b.SetService("-");
  EXPECT_EQ(b.GetBrowserExe(), "/usr/bin/dash");

  // An empty text means the name is accepted. Only a name that is exactly "-" is refused for being
  // a line; "--" passes.
  EXPECT_EQ(RefusedBrowserName("Lynx 2"), "");
  EXPECT_EQ(RefusedBrowserName("..\\Other"), "Browser names cannot contain \"\\\".");
  EXPECT_EQ(RefusedBrowserName("-"), "A browser cannot be called \"-\": the browser menu shows that as a line.");
  EXPECT_EQ(RefusedBrowserName("--"), "");
}

// While no browser is listed, the menu offers the desktop's default browser,
// as the host does, and choosing it starts that program with the page; a
// listed browser, or no default browser installed, leaves the menu as it was.
TEST_F(BrowserListTest, AnEmptyListOffersTheDesktopsDefaultBrowser) {
  const std::string opener = Program("bin/xdg-open");
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  // The destructor restores PATH even when an ASSERT below returns early.
  struct RestorePath {
    std::string path;
    ~RestorePath() { setenv("PATH", path.c_str(), 1); }
  } restore{saved};
  const std::string withOpener = folders.root() + "/bin", withoutOpener = folders.root() + "/nothing";
  const std::string lynx = "[Software\\Vorrel\\Browsers\\Lynx]\n\"EXE Name\"=\"/usr/bin/lynx\"\n";
  const std::string dashOnly = "[Software\\Vorrel\\Browsers\\-]\n\"EXE Name\"=\"/usr/bin/dash\"\n";
  // The default browser's menu item always goes before the separator, as the cases show.
  const std::string def = platform::kDefaultBrowserName;
  struct Case {
    const char* what;
    std::string store, path;
    std::vector<std::string> menu;
  };
  const Case cases[] = {
      {"nothing listed", "", withOpener, {def, "-", kEditBrowsersItem}},
      {"only a \"-\" listed", dashOnly, withOpener, {def, "-", kEditBrowsersItem}},
      {"a browser listed", lynx, withOpener, {"Lynx", "-", kEditBrowsersItem}},
      {"no default browser", "", withoutOpener, {"-", kEditBrowsersItem}},
  };
  // For each case the store file and PATH are set first, and a new browser object is loaded
  // afterwards, so each menu reflects only that case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTestFile(registry::storeFile(RootKey::CurrentUser), c.store);
    setenv("PATH", c.path.c_str(), 1);
    TVorrBrowser b;
    Load(b, false);
    EXPECT_EQ(b.BrowserMenuItems(), c.menu);
  }

  WriteTestFile(registry::storeFile(RootKey::CurrentUser), "");
  setenv("PATH", withOpener.c_str(), 1);
  TVorrBrowser b;
  Load(b, false);
  b.SetService(def);
  // The default item resolves through PATH to the opener program.
  EXPECT_EQ(b.GetBrowserExe(), opener);
  EXPECT_TRUE(b.ShowURL("\"file:///tmp/my page.htm\""));
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].program, opener);
  EXPECT_EQ(launcher.starts[0].args, (std::vector<std::string>{"file:///tmp/my page.htm"}));
  EXPECT_TRUE(script.shown.empty());  // nothing asked where the browser is
  EXPECT_TRUE(b.GetBrowserList().empty());  // and nothing written into the list
}

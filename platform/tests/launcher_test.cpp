// Starting programs with argument lists, and the DDE conversations that
// only in-process servers answer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include "platform/dde.h"
#include "platform/launcher.h"
#include "testsupport/recordinglauncher.h"
#include "testsupport/testfolders.h"

using namespace platform;

TEST(StartProgram, AnswersTheOldCodesForWhatCannotStart) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  WriteTestFile(root + "/plain.txt", "text");
  const std::string script = root + "/ok.sh";
  // The script is made executable on the next line; plain.txt is left without execute permission.
  WriteTestFile(script, "#!/bin/sh\nexit 0\n");
  ::chmod(script.c_str(), 0755);
  EXPECT_EQ(StartProgram(root + "/missing", {}), kStartFileNotFound);
  EXPECT_EQ(StartProgram(root + "/no/such/folder/prog", {}), kStartPathNotFound);
  EXPECT_EQ(StartProgram(root + "/plain.txt", {}), kStartBadFormat);
  EXPECT_EQ(StartProgram(root, {}), kStartBadFormat);
  EXPECT_EQ(StartProgram("no-such-program-anywhere", {}), kStartFileNotFound);
  // Any value above 31 counts as a successful start; an argument holding spaces and a semicolon
  // must not prevent it.
  EXPECT_GT(StartProgram(script, {"a b; rm -rf x"}), 31);
}

TEST(StartProgram, ARecordingLauncherStandsInWhileItLives) {
  {
    // While the recorder exists, StartProgram hands each call to it, which stores the arguments
    // and returns its result field instead of running anything.
    RecordingLauncher recorder;
    recorder.result = kStartPathNotFound;
    EXPECT_EQ(StartProgram("/usr/bin/browser", {"file:///tmp/a b.htm"}), kStartPathNotFound);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].args, std::vector<std::string>{"file:///tmp/a b.htm"});
  }
  // Once the recorder's scope has ended, a real start is attempted again, so a missing file yields
  // the genuine error code.
  QTemporaryDir dir;
  EXPECT_EQ(StartProgram(dir.path().toStdString() + "/missing", {}), kStartFileNotFound);
}

TEST(FindOnPath, TakesOnlyExecutableFilesFromAbsoluteFolders) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  WriteTestFile(root + "/a/tool", "x");
  WriteTestFile(root + "/b/tool", "x");
  ::chmod((root + "/b/tool").c_str(), 0755);
  const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The relative "." entry comes first, and a/tool lacks execute permission, so b/tool is the only
  // acceptable match.
  setenv("PATH", (".:" + root + "/a:" + root + "/b").c_str(), 1);
  const std::string found = FindOnPath("tool");
  // A name containing a slash is not searched for in the PATH folders and yields an empty string.
  const std::string withSlash = FindOnPath("b/tool");
  // PATH is restored before any check runs.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(found, root + "/b/tool");
  EXPECT_EQ(withSlash, "");
}

namespace {

class EchoServer : public DdeServer {
 public:
  // Refuses only the topic "Refused" and answers each request with topic:item, so the test can see
  // which link carried it.
  bool acceptTopic(const std::string& topic) override { return topic != "Refused"; }
  std::string request(const std::string& topic, const std::string& item) override { return topic + ":" + item; }
};

}  // namespace

TEST(DdeConversation, OnlyARegisteredServerAnswers) {
  TDdeClientConv conv;
  // With no server registered, no link forms and requests return empty.
  EXPECT_FALSE(conv.SetLink("NETSCAPE", "WWW_OpenURL"));
  EXPECT_EQ(conv.RequestData("x"), "");
  EchoServer server;
  // Registered as "Netscape" but linked as "NETSCAPE" and "netscape": service names match ignoring
  // case.
  RegisterDdeServer("Netscape", &server);
  EXPECT_TRUE(conv.SetLink("NETSCAPE", "WWW_OpenURL"));
  EXPECT_EQ(conv.RequestData("u"), "WWW_OpenURL:u");
  conv.CloseLink();
  EXPECT_EQ(conv.RequestData("u"), "");
  EXPECT_FALSE(conv.SetLink("netscape", "Refused"));
  EXPECT_FALSE(conv.SetLink("", "WWW_OpenURL"));
  // Registering nullptr removes the server, so later links fail.
  RegisterDdeServer("NETSCAPE", nullptr);
  EXPECT_FALSE(conv.SetLink("Netscape", "WWW_OpenURL"));
}

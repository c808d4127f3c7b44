/*
 * Tests the stored host settings: the browser list, the default browser offered when that list is
 * empty, and the document folder. Each test first makes a PrivateFolders object and then works
 * against the settings store through SaveBrowsers, LoadBrowsers and the registry calls.
 * SaveBrowsers either stores a whole list or throws and leaves the stored list as it was;
 * LoadBrowsers gives back the entries in the order they were saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/errors.h"
#include "host/core/hostsession.h"
#include "host/core/hostsettings.h"
#include "platform/registry.h"
#include "testsupport/testfolders.h"

using namespace host;
using platform::HostBrowser;

TEST(HostSettings, BrowserListKeepsItsOrderAndRefusesWhatCannotBeListed) {
  PrivateFolders folders;
  EXPECT_FALSE(BrowsersStored());
  EXPECT_TRUE(LoadBrowsers().empty());
  const std::vector<HostBrowser> list = {{"Zeta", "/usr/bin/zeta"}, {"Alpha web", "/opt/alpha/bin/alpha"}};
  SaveBrowsers(list);
  EXPECT_TRUE(BrowsersStored());
  EXPECT_EQ(LoadBrowsers(), list);

  // A name holding "=" is refused, since the list is listed as name=path entries.
  EXPECT_THROW(SaveBrowsers({{"A=B", "/bin/a"}}), vorrel::Exception);
  // One bad entry (an empty path) refuses the whole list, so the good entry before it is not
  // written either.
  EXPECT_THROW(SaveBrowsers({{"Good", "/bin/good"}, {"Bad", ""}}), vorrel::Exception);
  EXPECT_EQ(LoadBrowsers(), list);  // unchanged

  SaveBrowsers({{"One", "/bin/one"}});
  EXPECT_EQ(LoadBrowsers(), (std::vector<HostBrowser>{{"One", "/bin/one"}}));
  // An empty list is accepted and loads back as empty.
  SaveBrowsers({});
  EXPECT_TRUE(LoadBrowsers().empty());
}

// A count far past the entries stored (a store edited by hand) reads the
// entries there are, and no more.
TEST(HostSettings, ACountPastTheStoredEntriesReadsTheEntriesThereAre) {
  PrivateFolders folders;
  SaveBrowsers({{"One", "/bin/one"}, {"Two", "/bin/two"}});
  // The count is set to the largest 32-bit int, far past the two entries stored.
  platform::TRegIniFile(kHostKey).WriteString(kBrowsersSection, "Count", "2147483647");
  auto done = std::make_shared<std::promise<std::vector<HostBrowser>>>();
  std::future<std::vector<HostBrowser>> read = done->get_future();
  // The read runs on a detached thread so that a read that never ends fails the wait below rather
  // than hanging the test. The promise sits in a shared_ptr so the thread can still set it if the
  // test has already returned.
  std::thread([done] { done->set_value(LoadBrowsers()); }).detach();
  // Reading two entries takes a few milliseconds; reading two billion never ends.
  ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(read.get(), (std::vector<HostBrowser>{{"One", "/bin/one"}, {"Two", "/bin/two"}}));
}

// While no browser is listed (a fresh machine, or a list emptied on
// purpose), the host offers the desktop's default browser when it is there.
TEST(HostSettings, AnEmptyBrowserListOffersTheDesktopsDefaultBrowser) {
  PrivateFolders folders;
  const std::string bin = folders.root() + "/bin";
  WriteTestFile(bin + "/xdg-open", "#!/bin/sh\n");
  QFile::setPermissions(QString::fromStdString(bin + "/xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
  // getenv returns null when PATH is unset, and a std::string cannot be built from null.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The destructor puts PATH back even when an assertion ends the test early.
  struct RestorePath {
    std::string path;
    ~RestorePath() { setenv("PATH", path.c_str(), 1); }
  } restore{oldPath};

  // The session is made before PATH changes, so host.browsers() below looks for the opener each
  // time it is called.
  HostSession host(folders.root() + "/data");
  setenv("PATH", bin.c_str(), 1);
  const std::vector<HostBrowser> opener = {{kDefaultBrowserName, bin + "/xdg-open"}};
  EXPECT_EQ(host.browsers(), opener);  // nothing stored
  SaveBrowsers({});
  EXPECT_EQ(host.browsers(), opener);  // stored, but empty
  const std::vector<HostBrowser> list = {{"Alpha web", "/opt/alpha/bin/alpha"}};
  SaveBrowsers(list);
  EXPECT_EQ(host.browsers(), list);

  SaveBrowsers({});
  // With an empty list and no xdg-open left on PATH, nothing is offered at all.
  setenv("PATH", (folders.root() + "/empty").c_str(), 1);
  EXPECT_TRUE(host.browsers().empty());
}

TEST(HostSettings, DocumentFolderIsKeptInBothHostKeys) {
  PrivateFolders folders;
  EXPECT_EQ(LoadDocumentDir(), "");
  // A folder stored only under the Brannic5 key is still read back.
  platform::registry::writeValue(platform::RootKey::CurrentUser,
                                 "Software\\Vorrel\\Brannic5\\Options\\Directories", "DocumentDir", "/from/five");
  EXPECT_EQ(LoadDocumentDir(), "/from/five");
  SaveDocumentDir("/home/ann/site");
  for (const char* key : {"Software\\Vorrel\\Brannic\\Options\\Directories", "Software\\Vorrel\\Brannic5\\Options\\Directories"})
    EXPECT_EQ(platform::registry::readValue(platform::RootKey::CurrentUser, key, "DocumentDir"), "/home/ann/site") << key;
}

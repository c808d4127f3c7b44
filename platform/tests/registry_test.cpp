/*
 * Exercises the registry-style settings store: values go in and out through registry::writeValue
 * and readValue, while regstore::ParseStore and FindKey read the saved text directly to show what
 * actually reached the file named by registry::storeFile. Most tests create PrivateFolders before
 * touching the store, and its configDir holds both the current-user and local-machine files. The
 * tests cover case-insensitive names, damaged files being set aside rather than emptied, the
 * read-only local-machine file, writers in several processes at once, and refusing pipes, devices
 * and foreign links in place of the store. TRegIniFile is tested as a section-and-ident view over
 * the same keys.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/registrystore.h"
#include "testsupport/testfolders.h"
#include "testsupport/watchdog.h"

using namespace platform;

namespace {

// Backslash-separated key path, reused under CurrentUser by most tests.
const char* kKey = "Software\\Vorrel\\Test";

// Both a read and a write of the store fail with the message.
void ExpectEveryAccessFails(const std::string& expected) {
  // The read is tried first, then the write; each must throw ERegistryError with exactly the
  // expected message, and an access that returns normally is recorded as a failure.
  for (const bool writing : {false, true}) {
    try {
      if (writing) registry::writeValue(RootKey::CurrentUser, kKey, "name", "value");
      else registry::readValue(RootKey::CurrentUser, kKey, "name");
      ADD_FAILURE() << "no error";
    } catch (const ERegistryError& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
}

}  // namespace

TEST(RegistryStore, OddNamesAndValuesSurviveTheFile) {
  PrivateFolders folders;
  std::string allBytes;
  // Every byte value from 1 to 255; the zero byte is covered by the last case.
  for (int c = 1; c < 256; ++c) allBytes += char(c);
  // Covers an empty value, an empty name (the key's default value), quoting and escape characters,
  // a line break and tab, and embedded NULs built with explicit lengths so the literal does not
  // stop at the first zero.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "value"},
      {"/home/ann/site/a b.htm", ""},
      {"back\\slash and \"quotes\" = %41", "line\nbreak\r\ttab"},
      {"", "the key's default value"},
      {"bytes", allBytes},
      {std::string("nul\0inside", 10), std::string("\0\0", 2)},
  };
  for (const auto& [name, value] : cases) registry::writeValue(RootKey::CurrentUser, kKey, name, value);
  for (const auto& [name, value] : cases)
    EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, name), value) << name;

  // The same from the text alone, as another process reads it.
  auto tree = regstore::ParseStore(ReadTestFile(registry::storeFile(RootKey::CurrentUser)));
  auto* key = regstore::FindKey(*tree, kKey);
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->values.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(key->values[i], cases[i]);

  // Private to the user.
  struct stat st {};
  ASSERT_EQ(::stat(registry::storeFile(RootKey::CurrentUser).c_str(), &st), 0);
  // Only the owner's read and write bits may be set.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RegistryStore, NamesMatchIgnoringCaseAndKeepTheirFirstSpelling) {
  PrivateFolders folders;
  // A leading backslash is accepted and gives the same path as none, as the later lookups under
  // "Software" show.
  registry::writeValue(RootKey::CurrentUser, "\\Software\\Vorrel\\Brannic", "DocumentDir", "/a");
  // A second spelling of the same path and name overwrites the first value rather than adding
  // another.
  registry::writeValue(RootKey::CurrentUser, "SOFTWARE\\vorrel\\BRANNIC", "documentdir", "/b");
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, "software\\VORREL\\brannic", "DOCUMENTDIR"), "/b");
  // The value name keeps the spelling of its first write, DocumentDir, though its value came from
  // the second.
  EXPECT_EQ(registry::valueNames(RootKey::CurrentUser, "Software\\Vorrel\\Brannic"),
            std::vector<std::string>{"DocumentDir"});
  EXPECT_EQ(registry::subkeyNames(RootKey::CurrentUser, "Software"), std::vector<std::string>{"Vorrel"});
}

TEST(RegistryStore, KeysListDeleteAndCreate) {
  PrivateFolders folders;
  using namespace registry;
  auto cu = RootKey::CurrentUser;
  EXPECT_FALSE(keyExists(cu, kKey));
  EXPECT_EQ(readValue(cu, kKey, "x"), std::nullopt);
  // createKey makes a key with no values; the existence check matches ignoring case.
  createKey(cu, std::string(kKey) + "\\Empty");
  EXPECT_TRUE(keyExists(cu, std::string(kKey) + "\\empty"));
  // Writing a value creates the missing intermediate key beta.
  writeValue(cu, std::string(kKey) + "\\beta\\deep", "v", "1");
  writeValue(cu, std::string(kKey) + "\\Alpha", "z", "1");
  writeValue(cu, std::string(kKey) + "\\Alpha", "a", "2");
  writeValue(cu, std::string(kKey) + "\\Alpha", "m", "3");
  // Subkeys sorted ignoring case; values in the order they were written.
  EXPECT_EQ(subkeyNames(cu, kKey), (std::vector<std::string>{"Alpha", "beta", "Empty"}));
  EXPECT_EQ(valueNames(cu, std::string(kKey) + "\\Alpha"), (std::vector<std::string>{"z", "a", "m"}));

  // Deletion matches ignoring case and returns whether anything was removed, so the repeat finds
  // nothing.
  EXPECT_TRUE(deleteValue(cu, std::string(kKey) + "\\Alpha", "A"));
  EXPECT_FALSE(deleteValue(cu, std::string(kKey) + "\\Alpha", "a"));
  EXPECT_EQ(valueNames(cu, std::string(kKey) + "\\Alpha"), (std::vector<std::string>{"z", "m"}));

  // Deleting beta also removes its subkey deep.
  EXPECT_TRUE(deleteKey(cu, std::string(kKey) + "\\Beta"));
  EXPECT_FALSE(keyExists(cu, std::string(kKey) + "\\beta\\deep"));
  EXPECT_FALSE(deleteKey(cu, std::string(kKey) + "\\Beta"));
  // An empty path names the root, which cannot be deleted.
  EXPECT_FALSE(deleteKey(cu, ""));  // the root stays
  EXPECT_TRUE(keyExists(cu, std::string(kKey) + "\\Empty"));  // empty keys are kept in the file
}

TEST(RegistryStore, SeesWhatAnotherWriterSavedSinceTheLastRead) {
  PrivateFolders folders;
  registry::writeValue(RootKey::CurrentUser, kKey, "Top", "100");
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "Top"), "100");
  // Same length, same moment: only the text differs.
  std::string text = ReadTestFile(registry::storeFile(RootKey::CurrentUser));
  text.replace(text.find("\"100\""), 5, "\"200\"");
  WriteTestFile(registry::storeFile(RootKey::CurrentUser), text);
  // The read after the outside edit must return the new text's value, not one kept from the
  // earlier read.
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "Top"), "200");
}

TEST(RegistryStore, DamagedFileIsReportedAndKeptAsideNeverEmptied) {
  PrivateFolders folders;
  registry::writeValue(RootKey::CurrentUser, kKey, "Keep", "me");
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  // The appended line is neither a key, a value, a comment nor blank.
  const std::string damaged = ReadTestFile(file) + "this line is not a store line\n";
  WriteTestFile(file, damaged);

  try {
    registry::readValue(RootKey::CurrentUser, kKey, "Keep");
    FAIL() << "a damaged store was read";
  } catch (const ERegistryError& e) {
    std::string msg = e.what();
    // The message must name the file, say it is damaged and tell where the copy was kept.
    EXPECT_NE(msg.find(file), std::string::npos) << msg;
    EXPECT_NE(msg.find("damaged"), std::string::npos) << msg;
    EXPECT_NE(msg.find("kept as"), std::string::npos) << msg;
  }
  QStringList aside = QDir(QString::fromStdString(folders.configDir())).entryList({"current-user.reg.broken-*"});
  // Exactly one set-aside copy, byte for byte the damaged text.
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ReadTestFile(folders.configDir() + "/" + aside[0].toStdString()), damaged);

  // Afterwards the store starts afresh and works.
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "Keep"), std::nullopt);
  // The fresh store accepts and returns new values.
  registry::writeValue(RootKey::CurrentUser, kKey, "New", "1");
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "New"), "1");
}

TEST(RegistryStore, DamagedFileMetByAWriteIsSetAsideAndTheWriteRefused) {
  PrivateFolders folders;
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  // An unterminated quoted line; the write parses the existing file first, so it throws, sets the
  // file aside and stores nothing.
  WriteTestFile(file, "[Software]\n\"unterminated\n");
  EXPECT_THROW(registry::writeValue(RootKey::CurrentUser, kKey, "x", "1"), ERegistryError);
  EXPECT_EQ(QDir(QString::fromStdString(folders.configDir())).entryList({"current-user.reg.broken-*"}).size(), 1);
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "x"), std::nullopt);
}

TEST(RegistryStore, LocalMachineIsReadOnlyFromTheFileBeside) {
  PrivateFolders folders;
  WriteTestFile(registry::storeFile(RootKey::LocalMachine),
            "[SOFTWARE\\Browser\\Main]\n\"Path\"=\"/usr/bin/web browser\"\n");
  // The local-machine file sits beside the current-user file in configDir.
  EXPECT_EQ(registry::storeFile(RootKey::LocalMachine), folders.configDir() + "/local-machine.reg");
  // Key path and value name match ignoring case here too.
  EXPECT_EQ(registry::readValue(RootKey::LocalMachine, "Software\\Browser\\Main", "path"), "/usr/bin/web browser");
  // Writes and key deletion on LocalMachine both throw, and the value read afterwards is
  // unchanged.
  EXPECT_THROW(registry::writeValue(RootKey::LocalMachine, "Software", "x", "1"), ERegistryError);
  EXPECT_THROW(registry::deleteKey(RootKey::LocalMachine, "Software"), ERegistryError);
  EXPECT_EQ(registry::readValue(RootKey::LocalMachine, "Software\\Browser\\Main", "path"), "/usr/bin/web browser");
  // A damaged read-only file is reported and left where it is.
  WriteTestFile(registry::storeFile(RootKey::LocalMachine), "garbage\n");
  // A damaged local-machine file throws on read but is not moved aside; its text remains as
  // written.
  EXPECT_THROW(registry::readValue(RootKey::LocalMachine, "Software", "x"), ERegistryError);
  EXPECT_EQ(ReadTestFile(registry::storeFile(RootKey::LocalMachine)), "garbage\n");
}

TEST(RegistryStore, ParseErrorsNameTheirLine) {
  struct Case { const char* text; int line; };
  // Each case gives the line, counting from 1, that ParseError::line must report; comment and
  // blank lines are counted.
  const Case cases[] = {
      {"\"v\"=\"1\"\n", 1},                      // a value before any key
      {"[A]\n\"v\"=1\n", 2},                     // value not quoted
      {"[A]\n\"v\"=\"1\" trailing\n", 2},        // more after the value
      {"; comment\n\n[A\n", 3},                  // key line without "]"
      {"[A]\n\"v\"=\"%4\"\n", 2},                // short escape
      {"[A]\n\"v\"=\"%zz\"\n", 2},               // not hexadecimal
      {"[A]\nstray\n", 2},
  };
  for (const auto& c : cases) {
    try {
      regstore::ParseStore(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const regstore::ParseError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
    }
  }
  // Windows line ends, comments and repeated keys are fine.
  auto tree = regstore::ParseStore("; c\r\n[A]\r\n\"v\"=\"1\"\r\n[a]\r\n\"w\"=\"2\"\r\n");
  // "[A]" and "[a]" are the same key, so the repeated key's values merge into two.
  ASSERT_NE(regstore::FindKey(*tree, "A"), nullptr);
  EXPECT_EQ(regstore::FindKey(*tree, "A")->values.size(), 2u);
}

TEST(TRegIniFile, SectionsAreSubkeysAndIdentsValueNames) {
  PrivateFolders folders;
  // fileName returns the key path given; section names are backslash paths below it.
  TRegIniFile reg("Software\\Vorrel\\Brannic");
  EXPECT_EQ(reg.fileName(), "Software\\Vorrel\\Brannic");
  reg.WriteString("Form Positions\\Main", "Top", "12");
  reg.WriteInteger("Form Positions\\Main", "Left", -7);
  // An empty section addresses the key itself.
  reg.WriteBool("", "Flag", true);
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, "Software\\Vorrel\\Brannic\\Form Positions\\Main", "Top"),
            "12");
  EXPECT_EQ(reg.ReadInteger("Form Positions\\Main", "Left", 0), -7);
  EXPECT_TRUE(reg.ReadBool("", "Flag", false));
  // WriteBool true is stored as the text "1".
  EXPECT_EQ(reg.ReadString("", "Flag", ""), "1");
  EXPECT_TRUE(reg.SectionExists("Form Positions"));
  EXPECT_TRUE(reg.ValueExists("form positions\\main", "TOP"));
  // Only direct subkeys are listed: "Form Positions", not Main below it.
  EXPECT_EQ(reg.ReadSections(), std::vector<std::string>{"Form Positions"});
  // Value names come back in write order.
  EXPECT_EQ(reg.ReadSection("Form Positions\\Main"), (std::vector<std::string>{"Top", "Left"}));

  // DeleteKey removes a value (an ident), not a key; EraseSection removes the subkey with
  // everything below it while the base key's own value Flag stays.
  reg.DeleteKey("Form Positions\\Main", "Top");
  EXPECT_FALSE(reg.ValueExists("Form Positions\\Main", "Top"));
  reg.EraseSection("Form Positions");
  EXPECT_FALSE(reg.SectionExists("Form Positions"));
  EXPECT_TRUE(reg.ValueExists("", "Flag"));
}

TEST(TRegIniFile, IntegersFollowTheClassLibraryRule) {
  PrivateFolders folders;
  TRegIniFile reg("Software\\Vorrel\\Test");
  // Accepted: an optional sign, a "$" or "0x" hexadecimal prefix, and values up to 2147483647;
  // empty text, a fraction, overflow or a trailing space all give the default 99.
  const std::pair<const char*, int> cases[] = {
      {"42", 42}, {"-3", -3}, {"+5", 5}, {"$1F", 31}, {"0x10", 16}, {"2147483647", 2147483647},
      {"abc", 99}, {"", 99}, {"1.5", 99}, {"2147483648", 99}, {"12 ", 99},
  };
  for (const auto& [text, expected] : cases) {
    reg.WriteString("", "n", text);
    EXPECT_EQ(reg.ReadInteger("", "n", 99), expected) << text;
  }
  EXPECT_EQ(reg.ReadInteger("", "missing", 7), 7);
  // A missing value gives the default, and the text "0" reads as false.
  EXPECT_FALSE(reg.ReadBool("", "missing", false));
  reg.WriteString("", "b", "0");
  EXPECT_FALSE(reg.ReadBool("", "b", true));
}

TEST(RegistryStore, TwoProcessesWritingAtOnceLoseNoValue) {
  PrivateFolders folders;
  // Each of the three writers writes kCount values, 450 in all.
  constexpr int kCount = 150;
  QProcess a, b;
  for (QProcess* p : {&a, &b}) p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  // The helpers' values are read back below as a-i and b-i under Race, so any update lost between
  // concurrent writers shows as a missing name or a smaller count.
  a.start(PLATFORM_HELPER, {"write-registry", "a", QString::number(kCount)});
  b.start(PLATFORM_HELPER, {"write-registry", "b", QString::number(kCount)});
  // This process writes too, so three writers share the store.
  TRegIniFile reg("Software\\Vorrel\\Test");
  for (int i = 0; i < kCount; ++i) reg.WriteString("Race", "c-" + std::to_string(i), std::to_string(i));
  ASSERT_TRUE(a.waitForFinished(60000));
  ASSERT_TRUE(b.waitForFinished(60000));
  EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
  EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

  auto names = reg.ReadSection("Race");
  EXPECT_EQ(names.size(), size_t(3 * kCount));
  for (const char* prefix : {"a", "b", "c"})
    for (int i = 0; i < kCount; ++i)
      EXPECT_EQ(reg.ReadString("Race", std::string(prefix) + "-" + std::to_string(i), "missing"), std::to_string(i));
}

TEST(RegistryStore, APipeOrADeviceInPlaceOfTheFileIsAnErrorNotAHang) {
  PrivateFolders folders;
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  QDir().mkpath(QString::fromStdString(folders.configDir()));
  for (const bool pipe : {true, false}) {
    // Removes the object left by the previous iteration.
    std::filesystem::remove(file);
    // A pipe with no writer would block a plain read, and /dev/zero never ends; both must fail at
    // once instead.
    if (pipe) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else std::filesystem::create_symlink("/dev/zero", file);
    testsupport::Watchdog watchdog(pipe ? "a store that is a pipe" : "a store linked to /dev/zero",
                                   std::chrono::seconds(20));
    // The link to /dev/zero also reports "Not a regular file": the check applies to what the link
    // leads to.
    const std::string expected = "The settings file " + file + " cannot be read: Not a regular file";
    ExpectEveryAccessFails(expected);
  }
}

TEST(RegistryStore, AStoreThatIsALinkIsWrittenThroughTheLink) {
  PrivateFolders folders;
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  const std::string real = folders.root() + "/dotfiles/current-user.reg";
  // The target starts empty, and an empty store file is accepted.
  WriteTestFile(real, "");
  QDir().mkpath(QString::fromStdString(folders.configDir()));
  std::filesystem::create_symlink(real, file);
  registry::writeValue(RootKey::CurrentUser, kKey, "name", "value");
  // After the save the link is still a link and its target holds the text, so saving goes through
  // the link rather than replacing it.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_NE(ReadTestFile(real).find("\"name\"=\"value\""), std::string::npos);
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "name"), "value");
}

// A store that is a link another user made in a folder others can write is
// neither read nor written through, nor set aside as damaged: every access
// fails with a message naming the file, and the link's target stays as it was.
TEST(RegistryStore, ALinkAnotherUserMadeInASharedFolderIsRefusedUnread) {
  const int other = OtherUserId();
  // A negative OtherUserId means no other user's id is available, and the test is skipped.
  if (other < 0) GTEST_SKIP() << "needs root to make a link owned by another user";
  PrivateFolders folders;
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  const std::string victim = folders.root() + "/victim.txt";
  WriteTestFile(victim, "precious, and no settings store");
  QDir().mkpath(QString::fromStdString(folders.configDir()));
  ::chmod(folders.configDir().c_str(), 01777);  // like /tmp
  std::filesystem::create_symlink(victim, file);
  // lchown changes the owner of the link itself, not of its target.
  ASSERT_EQ(::lchown(file.c_str(), uid_t(other), gid_t(other)), 0);
  const std::string expected = "The settings file " + file + " cannot be read: " + kLinkNotFollowed;
  ExpectEveryAccessFails(expected);
  EXPECT_EQ(ReadTestFile(victim), "precious, and no settings store");
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folders.configDir()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the store link and its lock file remain: no set-aside copy and no other new file.
  EXPECT_EQ(names, (std::vector<std::string>{"current-user.reg", "current-user.reg.lock"}));
}

TEST(RegistryStore, TheLockFileIsNeverOpenedThroughALink) {
  PrivateFolders folders;
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  const std::string elsewhere = folders.root() + "/elsewhere";
  WriteTestFile(elsewhere, "untouched");
  QDir().mkpath(QString::fromStdString(folders.configDir()));
  // With the lock path a link to elsewhere, the write must throw, leave that file untouched and
  // never create the store.
  std::filesystem::create_symlink(elsewhere, file + ".lock");
  EXPECT_THROW(registry::writeValue(RootKey::CurrentUser, kKey, "name", "value"), ERegistryError);
  EXPECT_EQ(ReadTestFile(elsewhere), "untouched");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RegistryStore, ASaveUnderAFileSizeLimitIsAnErrorAndLeavesNoTemporaryFile) {
  PrivateFolders folders;
  registry::writeValue(RootKey::CurrentUser, kKey, "small", "kept");
  QProcess helper;
  helper.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  // As `ulimit -f 2` does: 2048 bytes at most per file.
  helper.start(PLATFORM_HELPER, {"write-registry-limited", "2048", "10000"});
  ASSERT_TRUE(helper.waitForFinished(60000));
  // Exceeding a file size limit raises SIGXFSZ by default; a normal exit with code 3 means the
  // helper met EFBIG as an error and reported it.
  EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << "ended by a signal";
  EXPECT_EQ(helper.exitCode(), 3);
  const std::string file = registry::storeFile(RootKey::CurrentUser);
  EXPECT_EQ(helper.readAllStandardError().toStdString(),
            "The settings file " + file + " cannot be written: " + std::strerror(EFBIG) + "\n");
  // Hidden entries are listed too, so no temporary file from the failed save may remain.
  EXPECT_EQ(QDir(QString::fromStdString(folders.configDir())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"current-user.reg", "current-user.reg.lock"}));
  // The value saved before the failed save is still read, so the old file was kept.
  EXPECT_EQ(registry::readValue(RootKey::CurrentUser, kKey, "small"), "kept");
}

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "findreplace/run.h"
#include "findreplace/tests/runfixture.h"
#include "testsupport/frtest.h"
#include "testsupport/terminationsignal.h"
#include "testsupport/testfolders.h"

using namespace findreplace;
using frtest::Exists;
using frtest::Read;
using Records = std::vector<TReportRecord>;

using frtest::WithFileSizeLimit;

TEST_F(Run, FindCountsEveryTermInTheFileAsRead) {
  const std::string a = write("site/a.htm", "Colour colour COLOUR\tend");
  const std::string b = write("site/b.htm", "nothing here");
  const std::vector<TTerm> terms = {
      {"colour", "x", false}, {"COLOUR", "x", true}, {"[TAB]end", "", true}, {"", "skipped", false}};
  Find(terms, folder("site"));
  EXPECT_EQ(sink.records, (Records{{a, "colour", "colour", 3}, {a, "COLOUR", "COLOUR", 1}, {a, "[TAB]end", "[TAB]end", 1},
                                   {b, "colour", "colour", 0}, {b, "COLOUR", "COLOUR", 0}, {b, "[TAB]end", "[TAB]end", 0}}));
  EXPECT_EQ(Read(a), "Colour colour COLOUR\tend");
  EXPECT_EQ(sink.statuses.back(), "");
  EXPECT_EQ(sink.polls, 10);  // before each file, before its terms, then after each term

  sink = {};
  options.nonZero = true;
  Find(terms, folder("site"));
  EXPECT_EQ(sink.records.size(), 3u);
}

TEST_F(Run, FindCountsSpansBetweenMarkers) {
  const std::string a = write("site/a.htm", "<b>one</b> <B>two</B> <b>open");
  Find({{"<b>[BETWEEN]</b>", "", false}, {"<b>[between]</b>", "", true}}, folder("site"));
  EXPECT_EQ(sink.records, (Records{{a, "<b>[BETWEEN]</b>", "<b>[BETWEEN]</b>", 2},
                                   {a, "<b>[between]</b>", "<b>[between]</b>", 1}}));
}

TEST_F(Run, FindWithoutTermsListsEveryFileWithAnEmptyCount) {
  for (const char* f : {"site/a.htm", "site/b.htm", "site/c.htm"}) write(f, "x");
  Find({}, folder("site"));
  EXPECT_EQ(sink.records, (Records{{p("site/a.htm"), "", "", -1}, {p("site/b.htm"), "", "", -1}, {p("site/c.htm"), "", "", -1}}));
  EXPECT_EQ(sink.progress, (std::vector<int>{0, 50, 100}));  // one target sets none; then each file
}

TEST_F(Run, ReplaceAppliesTermsInOrderAndBacksUpTheTextFromBeforeTheRun) {
  const std::string a = write("site/a.htm", "ab");
  const std::string b = write("site/b.htm", "zzz");
  EXPECT_TRUE(Replace({{"a", "b", true}, {"b", "c", true}}, folder("site")));
  EXPECT_EQ(Read(a), "cc");
  EXPECT_EQ(Read(a + ".bak"), "ab");
  EXPECT_EQ(Read(b), "zzz");
  EXPECT_FALSE(Exists(b + ".bak"));
  EXPECT_EQ(sink.records, (Records{{a, "a", "b", 1}, {a, "b", "c", 2}, {b, "a", "b", 0}, {b, "b", "c", 0}}));
  EXPECT_TRUE(sink.failures.empty());
}

TEST_F(Run, ACaseOnlyChangeWithoutMatchCaseChangesNothing) {
  const std::string f = write("site/a.htm", "ABC");
  Replace({{"ABC", "abc", false}}, folder("site"));
  EXPECT_EQ(Read(f), "ABC");
  EXPECT_FALSE(Exists(f + ".bak"));
  EXPECT_EQ(sink.records, (Records{{f, "ABC", "abc", 1}}));
  // A later term with Match Case compares exactly, so the earlier case change
  // now counts, though that term itself finds nothing.
  Replace({{"ABC", "abc", false}, {"zzz", "y", true}}, folder("site"));
  EXPECT_EQ(Read(f), "abc");
  EXPECT_EQ(Read(f + ".bak"), "ABC");
}

TEST_F(Run, SpecialTextsAndSpansInAReplace) {
  const std::string f = write("site/a.htm", "a\tb <b>one</b> and <b>two</b> <b>open");
  Replace({{"[TAB]", "[End Of Line]", true}, {"<b>[BETWEEN]</b>", "<i>[BETWEEN]</i>", false}}, folder("site"));
  EXPECT_EQ(Read(f), "a\r\nb <i>one</i> and <i>two</i> <b>open");
  EXPECT_EQ(sink.records, (Records{{f, "[TAB]", "[End Of Line]", 1}, {f, "<b>[BETWEEN]</b>", "<i>[BETWEEN]</i>", 2}}));
}

TEST_F(Run, EmptyFilesAndBackupsAreNotProcessed) {
  const std::string empty = write("site/empty.htm", "");
  const std::string bak = write("site/old.BAK", "a");
  options.nonZero = false;
  Replace({{"a", "b", true}}, folder("site", "*.*"));
  Find({{"a", "b", true}}, folder("site", "*.*"));
  EXPECT_EQ(Read(bak), "a");
  EXPECT_TRUE(sink.records.empty());
  EXPECT_EQ(frtest::Names(p("site")), (std::vector<std::string>{"empty.htm", "old.BAK"}));
}

// A file whose first block holds a NUL byte is binary: it is neither
// searched nor written, and the report says why; graphics files keep their box.
TEST_F(Run, BinaryFilesAreLeftAloneAndReported) {
  const std::string gz = Read(FINDREPLACE_FIXTURES "/changelog.gz");
  ASSERT_GT(gz.size(), 100u);
  const std::string inside = gz.substr(gz.size() / 2, 4);  // bytes of the compressed data
  ASSERT_EQ(inside.find('\0'), std::string::npos);
  const std::string zipped = write("site/changelog.gz", gz);
  const std::string nul = write("site/nul.txt", std::string("a\0a", 3));
  const std::string late = write("site/late.txt", std::string(kBinaryProbe, 'a') + '\0');
  const std::string page = write("site/page.htm", "a page " + inside);
  const std::string png = write("site/logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR a", 18));
  const std::vector<TTerm> terms = {{inside, "!", true}, {"a", "b", true}};
  const Records binary = {{zipped, "", "", -1, kBinaryFile}, {nul, "", "", -1, kBinaryFile}};

  EXPECT_TRUE(Replace(terms, folder("site", "*.*")));
  EXPECT_EQ(Read(zipped), gz);
  EXPECT_EQ(Read(nul), std::string("a\0a", 3));
  EXPECT_EQ(Read(late), std::string(kBinaryProbe, 'b') + '\0');  // its NUL lies past the first block
  EXPECT_EQ(Read(page), "b pbge !");
  EXPECT_FALSE(Exists(zipped + ".bak"));
  EXPECT_FALSE(Exists(nul + ".bak"));
  EXPECT_EQ(sink.records, (Records{binary[0], {late, inside, "!", 0}, {late, "a", "b", int(kBinaryProbe)}, binary[1],
                                   {page, inside, "!", 1}, {page, "a", "b", 2}}));
  EXPECT_TRUE(sink.failures.empty());

  // A Find reports them the same way; with the box unticked, a picture is one of them.
  sink = {};
  options.avoidGraphics = false;
  Find({{"a", "", true}}, folder("site", "*.*"));
  EXPECT_EQ(sink.records, (Records{binary[0], {late, "a", "a", 0}, {png, "", "", -1, kBinaryFile}, binary[1],
                                   {page, "a", "a", 0}}));
  EXPECT_EQ(Read(png), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR a", 18));
}

TEST_F(Run, FileTargetsThatAreNoRegularFilesAreReportedAndSkipped) {
  // File targets are listed unchecked: a folder, a named pipe with no writer
  // (opening it could wait for ever), a device that never ends, a missing file.
  const std::string f = write("site/a.htm", "a");
  std::filesystem::create_directory(p("folder"));
  ASSERT_EQ(::mkfifo(p("pipe").c_str(), 0644), 0);
  const std::vector<std::string> odd = {p("folder"), p("pipe"), "/dev/zero", p("missing.htm")};
  std::vector<TTarget> targets = {{f, "File", false}};
  for (const auto& o : odd) targets.push_back({o, "File", false});
  EXPECT_TRUE(Replace({{"a", "b", true}}, targets));
  EXPECT_EQ(Read(f), "b");
  EXPECT_EQ(sink.records, (Records{{f, "a", "b", 1}}));
  ASSERT_EQ(sink.failures.size(), odd.size());
  for (const auto& [file, text] : sink.failures) EXPECT_NE(text.find("could not be read"), std::string::npos) << file;
}

TEST_F(Run, ReadOnlyFilesAreJudgedByTheirPermissionBits) {
  const std::string ro = write("site/ro.htm", "abc");
  ::chmod(ro.c_str(), 0444);
  ASSERT_TRUE(platform::IsReadOnlyFile(ro));  // also when the tests run as root
  Replace({{"a", "x", true}}, folder("site"));
  EXPECT_EQ(Read(ro), "abc");
  EXPECT_EQ(sink.messages, std::vector<std::string>{"The file " + ro + " is read-only and will not be processed."});
  Find({{"a", "x", true}}, folder("site"));
  EXPECT_EQ(sink.messages.size(), 1u);  // a Find skips it silently
  EXPECT_TRUE(sink.records.empty());
}

TEST_F(Run, AFileUnderTwoNamesIsChangedOnce) {
  const std::string real = write("site/real.htm", "cat");
  std::filesystem::create_symlink("real.htm", p("site/alias.htm"));
  const std::string nested = write("d/sub/page.htm", "cat");
  ASSERT_TRUE(Replace({{"cat", "cats", true}}, {{p("site/*.htm"), "Dir", false}, {p("d/*.htm"), "Dir", true},
                                                {p("d/sub/./*.htm"), "Dir", false}}));
  EXPECT_EQ(Read(real), "cats");
  EXPECT_EQ(Read(nested), "cats");
  EXPECT_EQ(Read(p("site/alias.htm.bak")), "cat");  // the first name's backup holds the text from before the run
  EXPECT_FALSE(Exists(p("site/real.htm.bak")));
  EXPECT_EQ(sink.records, (Records{{p("d/sub/page.htm"), "cat", "cats", 1}, {p("site/alias.htm"), "cat", "cats", 1}}));
}

TEST_F(Run, AFileTheRunningUserCannotWriteIsReadOnly) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root; these tests run as uid " << ::geteuid();
  // A folder that user may write, holding root's 0644 file and one of its own.
  ::chmod(p("").c_str(), 0755);
  std::filesystem::create_directory(p("site"));
  ::chmod(p("site").c_str(), 0777);
  const std::string roots = write("site/root.htm", "abc");
  ::chmod(roots.c_str(), 0644);
  const std::string own = write("site/own.htm", "abc");
  ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
  ASSERT_FALSE(platform::IsReadOnlyFile(roots));  // root may write it

  const int status = AsNobody([&] {
    struct stat st {};
    if (::stat(own.c_str(), &st) != 0) return 91;
    if (!platform::IsReadOnlyFile(roots) || platform::IsReadOnlyFile(own)) return 1;
    frtest::Recorder s;
    TRunOptions o;
    o.backup = false;
    RunReplace({{"a", "x", true}}, folder("site"), o, s);
    return s.messages == std::vector<std::string>{"The file " + roots + " is read-only and will not be processed."} ? 0 : 2;
  });
  if (status == 90) GTEST_SKIP() << "cannot act as the user nobody here";
  if (status == 91) GTEST_SKIP() << "the user nobody cannot reach the test folder " << p("");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read(roots), "abc");
  EXPECT_EQ(Read(own), "xbc");
  struct stat st {};
  ::stat(roots.c_str(), &st);
  EXPECT_EQ(st.st_uid, 0u);
}

TEST_F(Run, FilesThatWouldShareABackupNameGetDistinctBackups) {
  std::filesystem::create_directory(p("bk"));
  const std::string one = write("one/page.htm", "1a");
  const std::string two = write("two/page.htm", "2a");
  const std::string htm = write("same/page.htm", "Xa");
  const std::string html = write("same/page.html", "Ya");
  options.backupDir = p("bk");
  Replace({{"a", "b", true}}, {{p("one/*.htm"), "Dir", false}, {p("two/*.htm"), "Dir", false}});
  EXPECT_EQ(Read(p("bk/page.htm.bak")), "1a");
  EXPECT_EQ(Read(p("bk/page.htm~2.bak")), "2a");

  options.backupDir = p("no-such-folder");  // backups go beside the files then
  Replace({{"a", "b", true}}, {{p("same/*.*"), "Dir", false}});
  EXPECT_EQ(Read(htm + ".bak"), "Xa");
  EXPECT_EQ(Read(html + ".bak"), "Ya");
  EXPECT_EQ(Read(htm), "Xb");
  EXPECT_EQ(Read(html), "Yb");
}

// Backups across runs: run after run, over the same file or another file of
// the same name, each original is kept. The lowest number holds a file's
// first original.
TEST_F(Run, ABackupNeverReplacesAnEarlierOne) {
  std::filesystem::create_directory(p("bk"));
  const std::string x = write("x/p.htm", "x-original");
  const std::string t = write("b/t/p.htm", "t-original");
  options.backupDir = p("bk");
  Replace({{"original", "first", true}}, {{x, "File", false}});
  Replace({{"original", "first", true}}, {{t, "File", false}});
  Replace({{"first", "second", true}}, {{x, "File", false}});
  EXPECT_EQ(Read(x), "x-second");
  EXPECT_EQ(frtest::Names(p("bk")), (std::vector<std::string>{"p.htm.bak", "p.htm~2.bak", "p.htm~3.bak"}));
  EXPECT_EQ(Read(p("bk/p.htm.bak")), "x-original");
  EXPECT_EQ(Read(p("bk/p.htm~2.bak")), "t-original");
  EXPECT_EQ(Read(p("bk/p.htm~3.bak")), "x-first");

  // Beside the file the same; whatever else holds a backup's name (a folder,
  // a link, dangling or not) stays as it is and is passed over.
  options.backupDir.clear();
  const std::string a = write("site/a.htm", "one");
  const std::string victim = write("victim.htm", "keep");
  std::filesystem::create_directory(a + ".bak");
  std::filesystem::create_symlink("../victim.htm", p("site/a.htm~2.bak"));
  std::filesystem::create_symlink("../made.htm", p("site/a.htm~3.bak"));
  Replace({{"one", "two", true}}, folder("site"));
  Replace({{"two", "three", true}}, folder("site"));
  EXPECT_EQ(Read(a), "three");
  EXPECT_EQ(Read(p("site/a.htm~4.bak")), "one");
  EXPECT_EQ(Read(p("site/a.htm~5.bak")), "two");
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_FALSE(Exists(p("made.htm")));
  EXPECT_TRUE(sink.failures.empty());
}

TEST_F(Run, AFileWhoseBackupCannotBeWrittenIsNotChanged) {
  const std::string text(2000, 'a');
  const std::string f = write("site/a.htm", text);
  // Under the limit not even the backup, which comes first, can be written.
  WithFileSizeLimit(1000, [&] { Replace({{"a", "b", true}}, folder("site")); });
  EXPECT_EQ(Read(f), text);
  EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"});
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].first, f);
  EXPECT_NE(sink.failures[0].second.find("was not changed"), std::string::npos);
  EXPECT_EQ(sink.records, (Records{{f, "a", "b", 0}}));  // the report shows no change

  sink = {};
  options.nonZero = true;
  WithFileSizeLimit(1000, [&] { Replace({{"a", "b", true}}, folder("site")); });
  EXPECT_TRUE(sink.records.empty());
}

TEST_F(Run, AFailedWriteLeavesTheFileWhole) {
  const std::string text(4096, 'a');
  const std::string f = write("site/a.htm", text);
  options.backup = false;
  WithFileSizeLimit(1000, [&] { Replace({{"a", "b", true}}, folder("site")); });

  EXPECT_EQ(Read(f), text);
  EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"});  // no temporary file left
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_NE(sink.failures[0].second.find("left as it was"), std::string::npos);
  EXPECT_EQ(sink.records, (Records{{f, "a", "b", 0}}));
}

namespace {
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}
}  // namespace

// The replaced files' old texts are closed beside the run, and those left
// when it ends are closed after it: every file holds its new text at once,
// and soon no old text is open.
TEST_F(Run, AReplaceEndsWithEveryFileWrittenAndItsOldTextsClosedSoon) {
  options.backup = false;
  std::vector<std::string> files;
  for (int i = 0; i < 300; ++i) files.push_back(write("site/f" + std::to_string(1000 + i) + ".htm", "a-" + std::to_string(i)));
  const int before = OpenDescriptors();
  EXPECT_TRUE(Replace({{"a-", "b-", true}}, folder("site")));
  for (int i = 0; i < 1000 && OpenDescriptors() != before; ++i) ::usleep(10000);
  EXPECT_EQ(OpenDescriptors(), before);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(Read(files[std::size_t(i)]), "b-" + std::to_string(i));
  EXPECT_EQ(sink.records.size(), 300u);
  EXPECT_TRUE(sink.failures.empty());
}

// A write that fails while earlier files' old texts are still being closed
// is tried once more after they are; it is reported once, as one failure.
TEST_F(Run, AWriteThatFailsAfterOtherFilesIsReportedOnce) {
  options.backup = false;
  const std::string small = write("site/a.htm", "aaa");
  const std::string large = write("site/b.htm", std::string(4096, 'a'));
  WithFileSizeLimit(1000, [&] { Replace({{"a", "b", true}}, folder("site")); });

  EXPECT_EQ(Read(small), "bbb");
  EXPECT_EQ(Read(large), std::string(4096, 'a'));
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].first, large);
  EXPECT_EQ(sink.records, (Records{{small, "a", "b", 3}, {large, "a", "b", 0}}));
  EXPECT_EQ(frtest::Names(p("site")), (std::vector<std::string>{"a.htm", "b.htm"}));
}

TEST_F(Run, ABackupIsRemovedWhenItsFileCannotBeWritten) {
  const std::string text(900, 'a');
  const std::string f = write("site/a.htm", text);
  // The backup (900 bytes) fits under the size limit, the changed file (1800) does not.
  WithFileSizeLimit(1000, [&] { Replace({{"a", "bb", true}}, folder("site")); });

  EXPECT_EQ(Read(f), text);
  EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"});
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_NE(sink.failures[0].second.find("left as it was"), std::string::npos);
}

TEST_F(Run, FilesWithNamesAtTheSystemsLimitAreWritten) {
  const std::string name = std::string(250, 'n') + ".htm";  // 254 bytes: room for no temporary name beside it
  const std::string f = write("site/" + name, "a");
  options.backup = false;
  Replace({{"a", "b", true}}, folder("site"));
  EXPECT_EQ(Read(f), "b");
  EXPECT_TRUE(sink.failures.empty());
}

TEST_F(Run, AReplacedFileKeepsItsModeItsNameAndItsLink) {
  const std::string f = write("site/a.htm", "a");
  ::chmod(f.c_str(), 0640);
  const std::string real = write("real/page.txt", "a");
  std::filesystem::create_symlink(real, p("site/link.htm"));
  options.filenameCase = TFilenameCase::Upper;  // names below a publish root only
  Replace({{"a", "b", true}}, folder("site"));
  struct stat st {};
  ::stat(f.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Read(f), "b");
  EXPECT_TRUE(std::filesystem::is_symlink(p("site/link.htm")));
  EXPECT_EQ(Read(real), "b");
  EXPECT_EQ(frtest::Names(p("site")), (std::vector<std::string>{"a.htm", "a.htm.bak", "link.htm", "link.htm.bak"}));
}

TEST_F(Run, CancelEndsTheRunAfterTheCurrentTerm) {
  std::vector<std::string> files;
  for (int i = 1; i <= 5; ++i) files.push_back(write("site/f" + std::to_string(i) + ".htm", "abc"));
  sink.cancelAtPoll = 14;  // the second term of the third file (each file polls twice before its terms)
  try {
    Replace({{"a", "x", true}, {"b", "y", true}, {"c", "z", true}}, folder("site"));
    FAIL() << "the run was not cancelled";
  } catch (const ECancelled& e) {
    EXPECT_STREQ(e.what(), "Operation cancelled");
  }
  EXPECT_EQ(Read(files[0]), "xyz");
  EXPECT_EQ(Read(files[1]), "xyz");
  EXPECT_EQ(Read(files[2]), "xbc");  // the term before the cancel stays written
  EXPECT_EQ(Read(files[2] + ".bak"), "abc");
  EXPECT_EQ(Read(files[3]), "abc");
  EXPECT_FALSE(Exists(files[3] + ".bak"));
  EXPECT_EQ(sink.records.size(), 7u);
  EXPECT_EQ(sink.statuses.back(), "");
}

// A termination signal ends a run as a cancel does, at the run's next
// question: the file at work keeps the terms before it (here none), the
// files before stay as the run made them, those after are not touched, and
// no temporary file is left.
TEST_F(Run, ATerminationSignalEndsTheRunAsACancelDoes) {
  struct SignalAt : frtest::Recorder {
    std::string file;  // the signal comes as this file is taken up
    std::optional<testsupport::NotedTerminationSignal> signal;
    void Status(const std::string& text) override {
      Recorder::Status(text);
      if (text == file) signal.emplace();
    }
  };
  struct Case {
    const char* what;
    TOperation operation;
    std::vector<TTerm> terms;
    std::size_t records;  // for the files taken up
    const char* changed;  // what the two files before the signal hold after the run
  };
  const Case cases[] = {
      {"Find", TOperation::Find, {{"a", "x", true}, {"b", "y", true}}, 4, "abc"},
      {"Find without terms", TOperation::Find, {}, 3, "abc"},
      {"Replace", TOperation::Replace, {{"a", "x", true}, {"b", "y", true}}, 4, "xyc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const frtest::TempFolder site;
    vorrel::StringList files;
    for (int i = 1; i <= 5; ++i) files.push_back(site.write("f" + std::to_string(i) + ".htm", "abc"));
    SignalAt at;
    at.file = files[2];
    EXPECT_THROW(TFindReplaceRun(c.terms, options, at).RunOperation(files, c.operation), ECancelled);
    EXPECT_EQ(at.records.size(), c.records);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const bool before = i <= 1;
      EXPECT_EQ(Read(files[i]), before ? c.changed : "abc") << files[i];
      const std::string name = "f" + std::to_string(i + 1) + ".htm";
      names.push_back(name);
      if (before && c.operation == TOperation::Replace) names.push_back(name + ".bak");
    }
    EXPECT_EQ(frtest::Names(site.path()), names);
  }
}

TEST_F(Run, APressMadeBeforeAFileDoesNotStopIt) {
  const std::string f = write("site/a.htm", "abc");
  sink.cancelAtPoll = 2;  // answered by the poll before the file's terms, which is ignored
  EXPECT_TRUE(Replace({{"a", "x", true}}, folder("site")));
  EXPECT_EQ(Read(f), "xbc");
  EXPECT_EQ(sink.polls, 3);
}

TEST_F(Run, ReplaceWithoutTermsChangesAndPublishesNothing) {
  const std::string f = write("src/a.htm", "abc");
  options.publish = options.publishAll = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("pub");
  EXPECT_TRUE(Replace({}, folder("src")));
  EXPECT_TRUE(Replace({{"", "x", true}}, folder("src")));  // a term without a Find text is skipped
  EXPECT_EQ(Read(f), "abc");
  EXPECT_FALSE(Exists(p("pub")));
  EXPECT_TRUE(sink.records.empty());
  EXPECT_TRUE(sink.failures.empty());
}

TEST(FilesFromReport, TakesFilesWithHitsOnceInReportOrder) {
  EXPECT_EQ(FilesFromReport({{"/a", "2"}, {"/b", "0"}, {"/c", ""}, {"/a", "1"}, {"/d", "10"}, {"/A", "1"}}),
            (vorrel::StringList{"/a", "/d", "/A"}));
}

// Files larger than a read piece are counted in pieces and their last term
// is written straight to the file; the results are those of the whole-text
// routines.
class LargeFile : public Run {
 protected:
  // Filler of several pieces with the given texts set across the joins of
  // the pieces, one a join (each starting two bytes before it).
  std::string Text(const std::vector<std::string>& atJoins) {
    std::string text;
    for (size_t i = 0; text.size() < (atJoins.size() + 1) * kReadPiece + 777; ++i)
      text += "lorem ipsum " + std::to_string(i) + "\n";
    for (size_t j = 0; j < atJoins.size(); ++j) text.replace((j + 1) * kReadPiece - 2, atJoins[j].size(), atJoins[j]);
    return text;
  }
  struct Expected {
    std::string text;
    std::vector<int> counts;
  };
  // What the terms make of the text, applied in order to the whole text.
  static Expected Apply(std::string text, const std::vector<TTerm>& terms) {
    Expected e;
    for (const TTerm& t : terms) {
      int count = 0;
      const size_t between = LowerAscii(t.find).find("[between]");
      text = between == std::string::npos
                 ? ReplaceAllCounted(text, t.find, t.replace, t.matchCase, count)
                 : ReplaceBetween(text, t.find.substr(0, between), t.find.substr(between + 9), t.matchCase, count,
                                  t.replace);
      e.counts.push_back(count);
    }
    e.text = text;
    return e;
  }
  static std::vector<int> Counts(const Records& records) {
    std::vector<int> counts;
    for (const TReportRecord& r : records) counts.push_back(r.count);
    return counts;
  }
};

TEST_F(LargeFile, FindAndReplaceCountAndChangeTermsAcrossThePieces) {
  const std::string text = Text({"Joined", "JOINED", "aaaaaaa", "<b>bold", "joined", "</B>"});
  const std::string f = write("site/a.htm", text);
  const std::vector<TTerm> terms = {
      {"Joined", "Met", true}, {"joined", "seen", false}, {"aa", "b", true}, {"<b>[BETWEEN]</b>", "[BETWEEN]!", false}};
  const Expected want = Apply(text, terms);
  ASSERT_GT(want.counts[1], 0);

  // A Find counts each term in the text as read.
  Find(terms, folder("site"));
  std::vector<int> found;
  for (const TTerm& t : terms) found.push_back(Apply(text, {t}).counts[0]);
  EXPECT_EQ(Counts(sink.records), found);

  sink = {};
  Replace(terms, folder("site"));
  EXPECT_EQ(Counts(sink.records), want.counts);
  EXPECT_TRUE(Read(f) == want.text);
  EXPECT_TRUE(Read(f + ".bak") == text);
  EXPECT_EQ(frtest::Names(p("site")), (std::vector<std::string>{"a.htm", "a.htm.bak"}));
}

// Each piece read tells the sink that the file is still at work, before the
// file's records, so a window that paints now and then can show it.
TEST_F(LargeFile, EachPieceReadTellsTheSinkTheFileIsStillAtWork) {
  struct Watch : frtest::Recorder {
    std::vector<std::pair<std::string, size_t>> working;  // the status then, and the records so far
    void Working() override { working.emplace_back(statuses.empty() ? "" : statuses.back(), records.size()); }
  } watch;
  const std::string f = write("site/a.htm", Text({"x", "y", "z"}));
  // A Replace counts a large file in pieces until a term is found in one.
  for (const auto& [operation, term] : {std::pair{TOperation::Find, TTerm{"lorem", "ipsum", false}},
                                        std::pair{TOperation::Replace, TTerm{"nowhere", "x", false}}}) {
    watch = {};
    TFindReplaceRun({term}, options, watch).RunOperation({f}, operation);
    EXPECT_GE(watch.working.size(), 4u);  // four pieces or more
    for (const auto& [status, records] : watch.working) {
      EXPECT_EQ(status, f);
      EXPECT_EQ(records, 0u);
    }
  }
}

TEST_F(LargeFile, ALargeFileThatDoesNotChangeIsNotRewritten) {
  const std::string f = write("site/a.htm", Text({"Unique"}));
  struct stat before {}, after {};
  ASSERT_EQ(::stat(f.c_str(), &before), 0);
  // No hit at all; then a hit that only changes letter case without Match Case.
  for (const TTerm& term : {TTerm{"nowhere", "x", true}, TTerm{"unique", "UNIQUE", false}}) {
    sink = {};
    Replace({term}, folder("site"));
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << term.find;
    EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"}) << term.find;
    EXPECT_EQ(Counts(sink.records), (std::vector<int>{term.matchCase ? 0 : 1}));
  }
}

TEST_F(LargeFile, ACancelAfterTheLastTermWritesTheTermsBeforeIt) {
  const std::string text = Text({"first", "second"});
  const std::string f = write("site/a.htm", text);
  const std::vector<TTerm> terms = {{"first", "1st", true}, {"second", "2nd", true}};
  sink.cancelAtPoll = 4;  // the poll before the file, the ignored one, the first term's, the last term's
  EXPECT_THROW(Replace(terms, folder("site")), ECancelled);
  EXPECT_TRUE(Read(f) == Apply(text, {terms[0]}).text);
  EXPECT_EQ(frtest::Names(p("site")), (std::vector<std::string>{"a.htm", "a.htm.bak"}));
  EXPECT_EQ(Counts(sink.records), (std::vector<int>{1}));
}

// A termination signal that comes while a large file is at work leaves the
// file as it was, with or without its backup: the run is cancelled after
// its term, the result staged so far is dropped, and nothing is left beside
// the file.
TEST_F(LargeFile, ATerminationSignalLeavesTheLargeFileAtWorkAsItWas) {
  struct SignalWhileReading : frtest::Recorder {
    std::optional<testsupport::NotedTerminationSignal> signal;
    void Working() override {
      if (!signal) signal.emplace();
    }
  };
  const std::string text = Text({"grow"});
  for (const bool backup : {true, false}) {
    SCOPED_TRACE(backup ? "with a backup" : "without a backup");
    const std::string f = write("site/a.htm", text);
    options.backup = backup;
    SignalWhileReading at;
    EXPECT_THROW(TFindReplaceRun({{"grow", "grown", true}}, options, at).RunOperation({f}, TOperation::Replace),
                 ECancelled);
    EXPECT_TRUE(Read(f) == text);
    EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"});
    EXPECT_TRUE(at.failures.empty());
  }
}

TEST_F(LargeFile, AFailedWriteLeavesTheLargeFileWhole) {
  const std::string text = Text({"grow"});
  const std::string f = write("site/a.htm", text);
  options.backup = false;
  WithFileSizeLimit(kReadPiece, [&] { Replace({{"grow", "grown", true}}, folder("site")); });
  EXPECT_TRUE(Read(f) == text);
  EXPECT_EQ(frtest::Names(p("site")), std::vector<std::string>{"a.htm"});
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_NE(sink.failures[0].second.find("left as it was"), std::string::npos);
  EXPECT_EQ(Counts(sink.records), (std::vector<int>{0}));
}

// Another program (or a second run) that changes a page after this run read
// it keeps its change: the page is not replaced, its backup goes, and the
// report lists it as changed meanwhile, without a message. The other pages
// of the run are replaced as ever. The same for a page held in memory and a
// large one whose result is staged on the disk.
TEST_F(LargeFile, APageChangedOnDiskAfterItWasReadIsNotReplaced) {
  struct ChangeAfterReading : frtest::Recorder {
    std::string file;
    std::function<void(const std::string&)> change;
    std::string at;  // the file the run took up last
    void Status(const std::string& text) override {
      Recorder::Status(text);
      at = text;
    }
    void ForgetEarlierCancel() override {
      if (at == file && change) std::exchange(change, nullptr)(file);
    }
  };
  struct Change {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Change changes[] = {
      {"rewritten in place", [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "theirs"; }},
      {"a few bytes written in place, the size kept",
       [](const std::string& f) { std::fstream(f, std::ios::binary | std::ios::in | std::ios::out) << "THEIRS"; }},
      {"replaced by a copy of itself, as a second run does",
       [](const std::string& f) {
         const std::string text = Read(f);
         std::ofstream(f + ".other", std::ios::binary) << text;
         std::filesystem::rename(f + ".other", f);
       }},
      {"removed", [](const std::string& f) { std::filesystem::remove(f); }},
  };
  const std::string large = Text({}) + "abc";
  for (const std::string& text : {std::string("abc abc"), large}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.what) + (text.size() > kReadPiece ? ", a large page" : ", a small page"));
      std::filesystem::remove_all(p("site"));
      const std::string a = write("site/a.htm", text), b = write("site/b.htm", text), d = write("site/d.htm", text);
      ChangeAfterReading at;
      at.file = b;
      std::optional<std::string> theirs;
      at.change = [&](const std::string& f) {
        c.make(f);
        if (Exists(f)) theirs = Read(f);
      };
      TFindReplaceRun({{"abc", "xyz", true}}, options, at).RunOperation({a, b, d}, TOperation::Replace);
      const std::string ours = Apply(text, {{"abc", "xyz", true}}).text;
      EXPECT_TRUE(Read(a) == ours);
      EXPECT_TRUE(Read(d) == ours);
      if (theirs) EXPECT_TRUE(Read(b) == *theirs) << "the other program's change was lost";
      else EXPECT_FALSE(Exists(b));
      std::vector<std::string> names{"a.htm", "a.htm.bak"};
      if (theirs) names.push_back("b.htm");
      names.insert(names.end(), {"d.htm", "d.htm.bak"});
      EXPECT_EQ(frtest::Names(p("site")), names);
      Records forB;
      for (const TReportRecord& r : at.records)
        if (r.file == b) forB.push_back(r);
      EXPECT_EQ(forB, (Records{{b, "", "", -1, kChangedMeanwhile}}));
      EXPECT_EQ(at.records.size(), 3u);
      EXPECT_TRUE(at.failures.empty());
      EXPECT_TRUE(at.messages.empty());
    }
  }
}

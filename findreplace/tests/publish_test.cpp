/*
 * Checks the publish mode of a Replace run: each changed page, or every page with publishAll, is
 * copied to the destination root at its path below the source root, and the source stays as it
 * was. A copy that cannot be made is reported as a failure, and its record shows count 0.
 * PublishTarget maps a path and answers empty for anything not below the root by whole components.
 * Copies through links that lead outside the destination are refused. CheckPublishPaths and the
 * run refuse a search path outside the root, a missing source root and a blank destination.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "findreplace/publish.h"
#include "findreplace/tests/runfixture.h"
#include "testsupport/linkswapper.h"

using namespace findreplace;
using frtest::Exists;
using frtest::Read;
using Records = std::vector<TReportRecord>;

// Publishing runs as a Replace does, in the same fixture.
class Publish : public Run {};

TEST_F(Publish, PublishingWritesChangedCopiesBelowTheDestinationRoot) {
  write("src/a.htm", "a");
  write("src/sub/b.htm", "a");
  write("src/c.htm", "zzz");
  options.publish = true;
  // With the trailing "/" the root's own name is dropped: src/sub/b.htm is copied to
  // pub/sub/b.htm.
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("pub");
  ASSERT_TRUE(Replace({{"a", "b", true}}, folder("src")));
  EXPECT_EQ(Read(p("pub/a.htm")), "b");
  EXPECT_EQ(Read(p("pub/sub/b.htm")), "b");
  // c.htm holds no "a", so without publishAll it is not copied.
  EXPECT_FALSE(Exists(p("pub/c.htm")));
  EXPECT_EQ(Read(p("src/a.htm")), "a");  // the sources stay, and no backups are made
  EXPECT_EQ(frtest::Names(p("src")), (std::vector<std::string>{"a.htm", "c.htm", "sub"}));

  // publishAll copies unmatched pages too, so c.htm now arrives unchanged.
  options.publishAll = true;
  Replace({{"a", "b", true}}, folder("src"));
  EXPECT_EQ(Read(p("pub/c.htm")), "zzz");

  // A root without its trailing "/" keeps its own name; the case applies below the root.
  options.publishSourceDir = p("src");
  options.filenameCase = TFilenameCase::Upper;
  Replace({{"a", "b", true}}, folder("src"));
  // src/sub/b.htm first maps to pub/src/sub/b.htm, which Upper turns into pub/SRC/SUB/B.HTM.
  EXPECT_EQ(Read(p("pub/SRC/SUB/B.HTM")), "b");
  EXPECT_TRUE(sink.failures.empty());
}

TEST_F(Publish, AFailedPublishCopyIsReportedAsNoChange) {
  const std::string a = write("src/a.htm", "a");
  // A plain file named pub stands where the folder holding pub/out must be, so the copy cannot be
  // written.
  write("pub", "a file where the destination folder should be");
  options.publish = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("pub/out");
  Replace({{"a", "b", true}}, folder("src"));
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_EQ(sink.failures[0].first, a);
  // The term matched, yet the record shows 0: the failed copy counts as no change.
  EXPECT_EQ(sink.records, (Records{{a, "a", "b", 0}}));
  EXPECT_EQ(Read(a), "a");
}

// A copy that cannot be written is written nowhere: an old copy stays whole,
// no temporary file stays beside it, and the report names the page and the
// place it was to be published to.
TEST_F(Publish, ACopyThatCannotBeWrittenLeavesTheOldCopyAndNamesThePageAndItsPlace) {
  // Pages of 2000 bytes exceed the 1000-byte limit the run works under, so writing either copy
  // fails with "File too large".
  const std::string text(2000, 'a');
  const std::string a = write("src/a.htm", text), b = write("src/sub/b.htm", text);
  write("dst/a.htm", "the old copy");
  options.publish = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("dst");
  frtest::WithFileSizeLimit(1000, [&] { Replace({{"a", "b", true}}, folder("src")); });

  const struct {
    std::string page, copy;
  } cases[] = {{a, p("dst/a.htm")}, {b, p("dst/sub/b.htm")}};
  ASSERT_EQ(sink.failures.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(sink.failures[i].first, cases[i].page);
    EXPECT_EQ(sink.failures[i].second, "The file " + cases[i].page + " could not be published to " + cases[i].copy +
                                           " (Cannot write " + cases[i].copy + ": File too large).");
  }
  EXPECT_EQ(sink.records, (Records{{a, "a", "b", 0}, {b, "a", "b", 0}}));
  EXPECT_EQ(Read(a), text);
  EXPECT_EQ(Read(p("dst/a.htm")), "the old copy");
  // dst keeps only the old copy and the sub folder, and sub stays empty: no temporary file was
  // left behind.
  EXPECT_EQ(frtest::Names(p("dst")), (std::vector<std::string>{"a.htm", "sub"}));
  EXPECT_EQ(frtest::Names(p("dst/sub")), std::vector<std::string>{});
}

TEST_F(Publish, NoCopyLandsOutsideThePublishFolder) {
  const std::string outside = write("other/x.htm", "a");
  options.publish = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("pub");
  std::filesystem::create_directory(p("src"));
  // Files taken from a report need not lie below the root.
  const vorrel::StringList files = {outside, p("src/../other/x.htm")};
  // The run is given this file list; both paths lie outside src, the second once "src/../" is
  // resolved.
  ASSERT_TRUE(RunReplace({{"a", "b", true}}, folder("src"), options, sink, &files));
  EXPECT_EQ(sink.failures.size(), 2u);
  // Both copies are refused, so the destination folder is never created.
  EXPECT_FALSE(Exists(p("pub")));
  EXPECT_EQ(Read(outside), "a");
  EXPECT_EQ(frtest::Names(p("other")), std::vector<std::string>{"x.htm"});

  const struct {
    std::string file, root;
    TFilenameCase fcase;
    std::string want;
  } cases[] = {
      {"/site/a/b.htm", "/site/", TFilenameCase::NoChange, "/pub/a/b.htm"},
      {"/site/a/b.htm", "/site", TFilenameCase::NoChange, "/pub/site/a/b.htm"},
      {"/site/a/b.htm", "/x/../site/", TFilenameCase::Lower, "/pub/a/b.htm"},
      {"/site/A/b.htm", "/site/", TFilenameCase::Upper, "/pub/A/B.HTM"},
      {"/site2/b.htm", "/site", TFilenameCase::NoChange, ""},
      {"/site/../etc/passwd", "/site/", TFilenameCase::NoChange, ""},
      {"/site/", "/site/", TFilenameCase::NoChange, ""},
  };
  // Worked cases: a root ending in "/" drops its name, "/site" keeps it, and "/x/../site/"
  // resolves to /site/. An empty answer is a refusal: /site2 shares the text of /site but not its
  // component, /site/../etc/passwd leaves the root once resolved, and the root itself maps to
  // nothing.
  for (const auto& c : cases) {
    TRunOptions o;
    o.publishSourceDir = c.root;
    o.publishDestDir = "/pub";
    o.filenameCase = c.fcase;
    EXPECT_EQ(PublishTarget(c.file, o), c.want) << c.file << " below " << c.root;
  }
}

TEST_F(Publish, PublishingNeverFollowsALinkOutOfTheDestination) {
  write("src/a.htm", "a");
  write("src/sub/b.htm", "a");
  write("src/c.htm", "a");
  write("src/inner/d.htm", "a");
  const std::string victim = write("elsewhere/victim.htm", "keep");
  write("dst/real/x.htm", "x");
  // dst/a.htm and dst/sub lead out of dst, so the copies of a.htm and sub/b.htm must be refused
  // and the victim left alone.
  std::filesystem::create_symlink("../elsewhere/victim.htm", p("dst/a.htm"));
  std::filesystem::create_symlink("../elsewhere", p("dst/sub"));
  std::filesystem::create_symlink("real", p("dst/inner"));  // a link that stays inside is followed
  std::filesystem::create_symlink("../nowhere/c.htm", p("dst/c.htm"));  // would create a file outside
  write("src/e.htm", "a");
  std::filesystem::create_symlink("real/made.htm", p("dst/e.htm"));  // dangling, but stays inside: followed
  options.publish = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("dst");
  ASSERT_TRUE(Replace({{"a", "b", true}}, folder("src")));

  EXPECT_EQ(Read(victim), "keep");
  EXPECT_EQ(frtest::Names(p("elsewhere")), std::vector<std::string>{"victim.htm"});
  EXPECT_FALSE(Exists(p("nowhere")));
  // inner links to real inside dst, so d.htm is written through it.
  EXPECT_EQ(Read(p("dst/real/d.htm")), "b");
  EXPECT_EQ(Read(p("dst/real/made.htm")), "b");
  std::vector<std::string> refused;
  for (const auto& [file, text] : sink.failures) refused.push_back(file);
  // Refused are a.htm (a link to a file outside), c.htm (a dangling link outside) and sub/b.htm (a
  // folder link outside); e.htm, dangling but inside, is not.
  EXPECT_EQ(refused, (std::vector<std::string>{p("src/a.htm"), p("src/c.htm"), p("src/sub/b.htm")}));
  EXPECT_NE(sink.failures[0].second.find("leads outside the Root Destination Directory"), std::string::npos)
      << sink.failures[0].second;
}

// Someone swaps a folder of the destination for a link out of it, and back,
// as fast as they can while the run publishes into it: every copy lands
// inside or is refused.
TEST_F(Publish, PublishingLandsNothingOutsideWhileAFolderIsSwappedForALink) {
  // A hundred pages under src/sub make each run publish into dst/sub a hundred times while it is
  // being swapped.
  for (int i = 0; i < 100; ++i) write("src/sub/f" + std::to_string(i) + ".htm", "a");
  std::filesystem::create_directories(p("dst/sub"));
  std::filesystem::create_directories(p("outside"));
  options.publish = true;
  options.publishAll = true;
  options.publishSourceDir = p("src/");
  options.publishDestDir = p("dst");
  testsupport::LinkSwapper swapper(p("dst/sub"), p("dst/kept"), {"../outside"}, std::chrono::microseconds(20));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int runs = 0;
  // Runs go on for at least two seconds and at least three runs.
  while (std::chrono::steady_clock::now() < end || runs < 3) {
    Replace({{"a", "b", true}}, folder("src"));
    ++runs;
  }
  swapper.Stop();
  EXPECT_EQ(frtest::Names(p("outside")), std::vector<std::string>{}) << runs << " runs";
  // Fewer failures than copies attempted shows that some copies were actually made, not only
  // refused.
  EXPECT_LT(sink.failures.size(), std::size_t(100 * runs));  // some copies were made
}

TEST_F(Publish, PublishPathsAreCheckedByWholeComponents) {
  const std::string f = write("site/a.htm", "a");
  options.publish = true;
  options.publishDestDir = p("pub");
  const struct {
    std::string root, target, message;
  } cases[] = {
      {p("site"), p("site2/*.htm"), "You have included a search path (" + p("site2/") +
                                        ") that is not a subdirectory of the specified Root Source Directory (" +
                                        p("site") + ")."},
      {p("site/"), p("site/../other/*.htm"), "You have included a search path (" + p("site/../other/") +
                                                 ") that is not a subdirectory of the specified Root Source Directory (" +
                                                 p("site/") + ")."},
      {"", p("site/*.htm"), "You must specify a Root Source Directory on the \"Special\" tab."},
      {p("site"), p("site/sub/*.htm"), ""},
      {p("site/"), p("site/a.htm"), ""},
  };
  // site2 shares the text of site but is another folder, and site/../other leaves site once
  // resolved; an empty message marks a path that passes.
  for (const auto& c : cases) {
    frtest::Recorder s;
    options.publishSourceDir = c.root;
    EXPECT_EQ(CheckPublishPaths({{c.target, "Dir", false}}, options, s), c.message.empty()) << c.target;
    EXPECT_EQ(s.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  options.publishSourceDir = p("site");
  // A blank destination counts as none given: the run answers false, leaves the page unchanged and
  // records nothing.
  options.publishDestDir = " ";
  EXPECT_FALSE(Replace({{"a", "b", true}}, folder("site")));
  EXPECT_EQ(sink.messages, std::vector<std::string>{"You must specify a Root Destination Directory on the \"Special\" tab."});
  EXPECT_EQ(Read(f), "a");
  EXPECT_TRUE(sink.records.empty());
}

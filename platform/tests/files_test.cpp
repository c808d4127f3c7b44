/*
 * Tests the file layer, each test in a temporary folder of its own. Reads go through ReadFileBytes
 * or a FileReader. Writes go through ReplaceFile or a FileReplacement, which writes beside the
 * target and puts the text in place only on Commit. A failure or an abandoned replacement must
 * therefore leave the target as it was and no temporary file behind, which the tests check through
 * Folder::names. Failures arrive as EFileError with the step, errno code, reason and path. Writes
 * through an OutputFolder must stay inside that folder and run under both openings, the system's
 * one-step call and the walk; Watchdog bounds cases that could block, such as a pipe.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/outputfolder.h"
#include "testsupport/linkswapper.h"
#include "testsupport/terminationsignal.h"
#include "testsupport/testfolders.h"
#include "testsupport/watchdog.h"

using namespace platform;
using testsupport::Watchdog;
namespace fs = std::filesystem;

namespace {

class Folder {
 public:
  // An empty name gives the folder itself, with no trailing slash.
  std::string path(const std::string& name = "") const {
    return name.empty() ? dir_.path().toStdString() : dir_.path().toStdString() + "/" + name;
  }
  // The names in the folder, so a test sees a temporary file left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path())) out.push_back(e.path().filename().string());
    // Sorted so a test can compare against a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  // QTemporaryDir removes the folder and everything in it when the Folder is destroyed.
  QTemporaryDir dir_;
};

// Runs f and returns the step of the EFileError it throws; other exceptions pass out. No exception
// at all is a test failure, and Open is returned only so the function has a value.
EFileError::Step StepOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EFileError& e) {
    return e.step;
  }
  ADD_FAILURE() << "no EFileError";
  return EFileError::Step::Open;
}

}  // namespace

TEST(FileLayerRead, PipesDevicesAndFoldersAreRefusedAtOnce) {
  Folder dir;
  // Opening a pipe with no writer for reading can wait forever, so each case runs under a
  // 20-second watchdog.
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
  // A link to a character device, refused like the pipe with EINVAL and kNotRegularFile.
  fs::create_symlink("/dev/zero", dir.path("zero"));
  struct Case { std::string path; int code; std::string reason; };
  const Case cases[] = {
      {dir.path("pipe"), EINVAL, kNotRegularFile},
      {dir.path("zero"), EINVAL, kNotRegularFile},
      {dir.path(), EISDIR, std::strerror(EISDIR)},
  };
  for (const Case& c : cases) {
    Watchdog watchdog("reading " + c.path, std::chrono::seconds(20));
    // The buffer's old text must be gone even when the read fails.
    std::string buffer = "old";
    try {
      ReadFileBytes(c.path, buffer);
      ADD_FAILURE() << c.path << " was read";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.step, EFileError::Step::Read) << c.path;
      EXPECT_EQ(e.code, c.code) << c.path;
      EXPECT_EQ(e.reason, c.reason) << c.path;
      EXPECT_EQ(e.path, c.path);
    }
    EXPECT_TRUE(buffer.empty()) << c.path;
  }
  // A name that does not exist fails earlier, at the Open step.
  EXPECT_EQ(StepOf([&] { ReadFileBytes(dir.path("missing")); }), EFileError::Step::Open);
}

TEST(FileLayerRead, ReadsWholeFilesIntoAReusedBufferAndStopsAtTheLimit) {
  Folder dir;
  const std::string big(100000, 'b');
  WriteTestFile(dir.path("big"), big);
  WriteTestFile(dir.path("small"), "abc");
  WriteTestFile(dir.path("empty"), "");
  std::string buffer;
  ReadFileBytes(dir.path("big"), buffer);
  EXPECT_EQ(buffer, big);
  // Reading the smaller file into the same buffer keeps its storage, as the capacity already
  // suffices.
  const char* storage = buffer.data();
  ReadFileBytes(dir.path("small"), buffer);
  EXPECT_EQ(buffer, "abc");
  EXPECT_EQ(buffer.data(), storage) << "the buffer's storage is reused";
  EXPECT_EQ(ReadFileBytes(dir.path("empty")), "");

  // The limit is the largest size allowed: a 3-byte file passes a limit of 3, while 100000 bytes
  // against 99999 fail with EFBIG.
  EXPECT_EQ(ReadFileBytes(dir.path("small"), 3), "abc");
  try {
    ReadFileBytes(dir.path("big"), buffer, 99999);
    ADD_FAILURE() << "read past the limit";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.code, EFBIG);
  }
}

TEST(FileLayerRead, ABufferThatGrowsHoldsExactlyTheFile) {
  // Growing a string rounds its storage up (15 -> 30, 1000 -> 2000); the
  // text must still end where the file ends.
  Folder dir;
  std::string buffer;
  // Each size is read into the one buffer in turn, so later reads reuse or grow the storage
  // earlier ones left, and size() must match exactly each time.
  for (const size_t size : {21, 1000, 1500, 1999, 4100}) {
    const std::string bytes(size, 'x');
    WriteTestFile(dir.path("f"), bytes);
    ReadFileBytes(dir.path("f"), buffer);
    EXPECT_EQ(buffer.size(), size);
    EXPECT_EQ(buffer, bytes);
  }
}

TEST(FileLayerReplace, ReplacesWholeKeepsTheModeAndLeavesNoTemporaryFile) {
  Folder dir;
  const std::string file = dir.path("page.htm");
  WriteTestFile(file, "old");
  ::chmod(file.c_str(), 0640);
  // Without options the new file takes the mode of the file it replaces, 0640 here.
  ReplaceFile(file, "new text");
  EXPECT_EQ(ReadTestFile(file), "new text");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  ReplaceOptions forced;
  // An explicit mode wins over the old file's mode.
  forced.mode = 0604;
  ReplaceFile(file, "again", forced);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  ReplaceOptions fresh;
  // newFileMode applies when there is no file to take a mode from; with flush off the file is
  // still written.
  fresh.newFileMode = 0600;
  fresh.flush = false;
  ReplaceFile(dir.path("new.reg"), "x", fresh);
  ASSERT_EQ(::stat(dir.path("new.reg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // Only the two real files: no temporary file remains after either replacement.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"new.reg", "page.htm"}));
}

TEST(FileLayerReplace, NoRegularFileOrAReadOnlyOneIsNotReplaced) {
  Folder dir;
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.path("folder"));
  WriteTestFile(dir.path("locked"), "keep");
  ::chmod(dir.path("locked").c_str(), 0444);
  ReplaceOptions careful;
  // Makes a file without write permission count as one that may not be replaced.
  careful.refuseReadOnly = true;
  for (const std::string name : {"pipe", "folder", "locked"}) {
    Watchdog watchdog("replacing " + name, std::chrono::seconds(20));
    // Each is refused at the Create step, before anything is written.
    EXPECT_EQ(StepOf([&] { ReplaceFile(dir.path(name), "x", careful); }), EFileError::Step::Create) << name;
  }
  EXPECT_EQ(ReadTestFile(dir.path("locked")), "keep");
  // Nothing new in the folder, so no temporary file survived a refusal.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder", "locked", "pipe"}));
}

TEST(FileLayerReplace, AFailedWriteKeepsTheTargetWholeAndRemovesTheTemporaryFile) {
  Folder dir;
  const std::string file = dir.path("page.htm");
  WriteTestFile(file, "old text");
  // A full disk: writes to /dev/full fail with ENOSPC. The temporary file is
  // made beside the target, so a file-size limit stands in for it here.
  struct rlimit old {}, small {};
  // The old limit is saved so it can be put back before the file is checked.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  small = old;
  // 1024 bytes is far below the 100000 written, so writing the temporary file fails with EFBIG.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    ReplaceFile(file, std::string(100000, 'x'));
    ADD_FAILURE() << "the write past the limit succeeded";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.step, EFileError::Step::Write);
    EXPECT_EQ(e.code, EFBIG);
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The target keeps its text and the failed temporary file is gone.
  EXPECT_EQ(ReadTestFile(file), "old text");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"page.htm"});
}

TEST(FileLayerReplace, ANewFileOnlyNeverTakesANameThatIsTaken) {
  Folder dir;
  WriteTestFile(dir.path("file.htm"), "file");
  fs::create_directory(dir.path("folder.htm"));
  WriteTestFile(dir.path("victim.htm"), "keep");
  fs::create_symlink("victim.htm", dir.path("live.htm"));
  fs::create_symlink("made.htm", dir.path("dangling.htm"));
  ReplaceOptions options;
  // With keepExisting the write may only create a new name; any existing entry (a file, a folder,
  // a live link or a dangling link) gives EEXIST.
  options.keepExisting = true;
  OutputFolder folder(dir.path());
  // The same rules hold with and without an OutputFolder; each pass also writes one free name to
  // show writing still works.
  for (const bool confined : {false, true}) {
    for (const char* name : {"file.htm", "folder.htm", "live.htm", "dangling.htm"}) {
      try {
        if (confined) ReplaceFile(folder, dir.path(name), "new", options);
        else ReplaceFile(dir.path(name), "new", options);
        ADD_FAILURE() << name << " was replaced";
      } catch (const EFileError& e) {
        EXPECT_EQ(e.code, EEXIST) << name;
      }
    }
    const std::string fresh = dir.path(confined ? "fresh2.htm" : "fresh1.htm");
    if (confined) ReplaceFile(folder, fresh, "new", options);
    else ReplaceFile(fresh, "new", options);
    EXPECT_EQ(ReadTestFile(fresh), "new");
  }
  EXPECT_EQ(ReadTestFile(dir.path("file.htm")), "file");
  EXPECT_EQ(ReadTestFile(dir.path("victim.htm")), "keep");
  // The live link is left as a link, not turned into a file.
  EXPECT_TRUE(fs::is_symlink(dir.path("live.htm")));

  // A name taken between the look and the rename stays as it is.
  FileReplacement late(dir.path("late.htm"), options);
  // The name is still free when the replacement is made and written.
  late.Write("new");
  // The name is taken before Commit, and Commit must notice it: it fails at the Rename step and
  // the text written here stays.
  WriteTestFile(dir.path("late.htm"), "first");
  EXPECT_EQ(StepOf([&] { late.Commit(); }), EFileError::Step::Rename);
  EXPECT_EQ(ReadTestFile(dir.path("late.htm")), "first");
  // No temporary file from the failed commit, and nothing made through the dangling link.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"dangling.htm", "file.htm", "folder.htm", "fresh1.htm",
                                                   "fresh2.htm", "late.htm", "live.htm", "victim.htm"}));
}

TEST(FileLayerLinks, AnOwnLinkIsFollowedAndADanglingOneCreatesItsTarget) {
  Folder dir;
  WriteTestFile(dir.path("real.htm"), "old");
  fs::create_symlink("real.htm", dir.path("link.htm"));
  // A link owned by the test user is followed: the real file gets the text and the link stays a
  // link.
  ReplaceFile(dir.path("link.htm"), "through the link");
  EXPECT_TRUE(fs::is_symlink(dir.path("link.htm")));
  EXPECT_EQ(ReadTestFile(dir.path("real.htm")), "through the link");

  // The link is made before its folder exists; sub is there by the time of the write, so the
  // replacement creates made.htm through the link.
  fs::create_symlink(dir.path("sub/made.htm"), dir.path("dangling.htm"));
  fs::create_directory(dir.path("sub"));
  ReplaceFile(dir.path("dangling.htm"), "made");
  EXPECT_TRUE(fs::is_symlink(dir.path("dangling.htm")));
  EXPECT_EQ(ReadTestFile(dir.path("sub/made.htm")), "made");
  // ReplaceTarget gives the path a replacement would write, here the link's target.
  EXPECT_EQ(ReplaceTarget(dir.path("dangling.htm")), dir.path("sub/made.htm"));
}

TEST(FileLayerLinks, AnotherUsersLinkIsFollowedOnlyWhereOthersCannotWriteTheFolder) {
  const int other = OtherUserId();
  // A negative result means no other user can be made the owner, and the test is skipped.
  if (other < 0) GTEST_SKIP() << "needs root to make a link owned by another user";
  Folder dir;
  const std::string shared = dir.path("shared"), own = dir.path("own");
  fs::create_directory(shared);
  fs::create_directory(own);
  ::chmod(shared.c_str(), 01777);  // like /tmp
  ::chmod(own.c_str(), 0755);
  const std::string victim = dir.path("victim.txt");
  WriteTestFile(victim, "precious");
  for (const std::string& folder : {shared, own}) {
    const std::string link = folder + "/tbltemp.htm";
    fs::create_symlink(victim, link);
    // Both links belong to another user, so only the folders' permissions differ between the two
    // cases.
    ASSERT_EQ(::lchown(link.c_str(), uid_t(other), gid_t(other)), 0);
  }

  try {
    // In a sticky folder anyone may write, so another user's link there is not followed: the step
    // is Create, the code EACCES, and the message names the link.
    ReplaceFile(shared + "/tbltemp.htm", "preview page");
    ADD_FAILURE() << "another user's link in a shared folder was followed";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.step, EFileError::Step::Create);
    EXPECT_EQ(e.code, EACCES);
    EXPECT_EQ(e.reason, kLinkNotFollowed);
    EXPECT_NE(std::string(e.what()).find(shared + "/tbltemp.htm"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadTestFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(shared + "/tbltemp.htm"));
  // Only the link is in the shared folder: no temporary file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1) << "no temporary file";

  // In a folder only its owner can write, the owner put the link there.
  ReplaceFile(own + "/tbltemp.htm", "page");
  EXPECT_EQ(ReadTestFile(victim), "page");
}

TEST(FileLayerRead, AnOpenFileReadsInPiecesAndWholeAndTellsItsOwnerMayWrite) {
  Folder dir;
  std::string text;
  // 30000 bytes cycling through the alphabet, so a piece lost, doubled or out of order changes the
  // text.
  for (int i = 0; i < 30000; ++i) text += static_cast<char>('a' + i % 26);
  WriteTestFile(dir.path("page.htm"), text);
  ::chmod(dir.path("page.htm").c_str(), 0640);
  FileReader reader(dir.path("page.htm"));
  EXPECT_EQ(reader.size(), text.size());
  EXPECT_EQ(reader.mode(), 0640u);
  // MayWrite reports 1 for this file, whose mode 0640 lets its owner write.
  EXPECT_EQ(reader.MayWrite(), 1);
  std::string pieces;
  char piece[7001];
  // Read fills at most the buffer and returns 0 at the end: 7001-byte pieces give four full reads,
  // then one of 1996 bytes.
  for (std::size_t n; (n = reader.Read(piece, sizeof piece)) > 0;) pieces.append(piece, n);
  EXPECT_EQ(pieces, text);
  // Read whole after the pieces: from the start again.
  std::string whole = "old contents";
  // Replaces the buffer's old contents with the whole file, starting again from the beginning
  // though the pieces reached the end.
  reader.ReadWhole(whole);
  EXPECT_EQ(whole, text);
  EXPECT_EQ(StepOf([&] { FileReader(dir.path("missing")); }), EFileError::Step::Open);
  // A folder fails at the Read step, a missing name at the Open step.
  EXPECT_EQ(StepOf([&] { FileReader(dir.path()); }), EFileError::Step::Read);
}

TEST(FileLayerReplace, APieceByPieceReplacementLandsOnlyOnCommit) {
  Folder dir;
  const std::string file = dir.path("page.htm");
  WriteTestFile(file, "old");
  ::chmod(file.c_str(), 0604);
  std::string want;
  {
    FileReplacement replacement(file);
    // Four of the 2000 pieces (i = 7, 507, 1007, 1507) are 300000 bytes; the rest are short
    // numbers followed by a comma.
    for (int i = 0; i < 2000; ++i) {
      // Small pieces are gathered, large ones written at once; the order holds.
      const std::string piece = i % 500 == 7 ? std::string(300000, char('A' + i % 26)) : std::to_string(i) + ",";
      replacement.Write(piece);
      want += piece;
    }
    // Until Commit the target keeps its old text.
    EXPECT_EQ(ReadTestFile(file), "old");
    replacement.Commit();
  }
  EXPECT_EQ(ReadTestFile(file), want);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The replacement keeps the old file's mode.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  {
    // Destroyed without Commit: the target is untouched and its temporary file removed.
    FileReplacement abandoned(file);
    abandoned.Write(std::string(500000, 'z'));
  }
  EXPECT_EQ(ReadTestFile(file), want);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"page.htm"});
}

// Once a termination signal has come, a replacement that has written
// kStopPiece bytes stops before its next piece, or before its flush when
// every piece is written: it fails with ECANCELED, the file stays as it was
// and no temporary file is left. A smaller file is written whole.
TEST(FileLayerReplace, ATerminationSignalStopsALargeReplacementAtItsNextPiece) {
  // stops says whether the case must fail with ECANCELED and leave the old text.
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t piece;  // 0: handed over whole (ReplaceFile)
    bool flush;
    bool signalBeforeCommit;  // the signal comes once every piece is written
    bool stops;
  };
  // One byte below kStopPiece is written whole despite the signal; one byte above is stopped.
  // Pieces of 1000 bytes check a stop among many small writes, and pieces of 3 * kStopPiece a stop
  // after a single large one.
  const Case cases[] = {
      {"small, whole", kStopPiece - 1, 0, true, false, false},
      {"small, in pieces", kStopPiece - 1, 4096, true, false, false},
      {"large, whole", kStopPiece + 1, 0, true, false, true},
      {"large, whole, no flush", 3 * kStopPiece, 0, false, false, true},
      {"large, in small pieces", 2 * kStopPiece, 1000, true, false, true},
      {"large, in large pieces", 5 * kStopPiece, 3 * kStopPiece, true, false, true},
      {"large, written before the signal", 2 * kStopPiece, 0, true, true, true},
      {"large, no-flush, written before the signal", 2 * kStopPiece, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder dir;
    const std::string file = dir.path("page.htm");
    WriteTestFile(file, "old text");
    const std::string data(c.size, 'n');
    std::optional<testsupport::NotedTerminationSignal> signal;
    // In most cases the signal comes before any write; the two signalBeforeCommit cases take it
    // only once every piece is written.
    if (!c.signalBeforeCommit) signal.emplace();
    ReplaceOptions options;
    options.flush = c.flush;
    try {
      FileReplacement replacement(file, options);
      if (c.piece == 0) replacement.Write(data);
      for (std::size_t at = 0; c.piece && at < data.size(); at += c.piece)
        replacement.Write(std::string_view(data).substr(at, c.piece));
      if (c.signalBeforeCommit) signal.emplace();
      replacement.Commit();
      EXPECT_FALSE(c.stops) << "written whole";
    } catch (const EFileError& e) {
      EXPECT_TRUE(c.stops) << e.what();
      EXPECT_EQ(e.step, EFileError::Step::Write);
      EXPECT_EQ(e.code, ECANCELED);
    }
    // A stopped case leaves the old text; any other has all the new bytes.
    EXPECT_TRUE(ReadTestFile(file) == (c.stops ? "old text" : data));
    // In both outcomes no temporary file is left.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"page.htm"});
  }
  // Without a signal, the same large replacement is written.
  Folder dir;
  // The optional holding the signal ended with its loop pass, so nothing here stops the write.
  ReplaceFile(dir.path("page.htm"), std::string(2 * kStopPiece, 'n'));
  EXPECT_EQ(ReadTestFile(dir.path("page.htm")).size(), 2 * kStopPiece);
}

TEST(FilePaths, NormalisedByName) {
  // Paths are normalised by name only. A trailing slash is kept, and '..' above the root of an
  // absolute path is dropped but kept at the front of a relative one. A path that reduces to
  // nothing becomes ./, while the empty path stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"/a/./b//c/../d", "/a/b/d"}, {"/../a", "/a"},   {"/a/b/", "/a/b/"}, {"/a/b/..", "/a/"},
      {"/a/b/.", "/a/b/"},          {"a/../../b", "../b"}, {"../a/..", "../"}, {"a/..", "./"},
      {".", "./"},                  {"", ""},          {"/", "/"},         {"//", "/"},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(NormalisePath(path), want) << path;
  const std::string cwd = fs::current_path().string();
  // AbsolutePath puts the current folder before a relative path, then normalises.
  EXPECT_EQ(AbsolutePath("x/../y/"), NormalisePath(cwd + "/y/"));
  EXPECT_EQ(AbsolutePath("/p/../q"), "/q");

  // LiesWithin takes the folder itself as well.
  const struct { const char* path; const char* folder; bool below, within; } below[] = {
      {"/site/a.htm", "/site", true, true},    {"/site/a.htm", "/site/", true, true},
      {"/site", "/site", false, true},         {"/site/", "/site", false, true},
      {"/site/./", "/x/../site", false, true}, {"/site2/a", "/site", false, false},
      {"/site2", "/site", false, false},       {"/site/../x", "/site", false, false},
      {"/x/../site/b/c", "/site", true, true}, {"/a", "/", true, true},
      {"/", "/", false, true},                 {"/", "/site", false, false},
  };
  // Both compare normalised paths, so /site/../x is not below /site. /site2 is not inside /site
  // though its name starts the same, and LiesBelow excludes the folder itself.
  for (const auto& c : below) {
    EXPECT_EQ(LiesBelow(c.path, c.folder), c.below) << c.path << " below " << c.folder;
    EXPECT_EQ(LiesWithin(c.path, c.folder), c.within) << c.path << " within " << c.folder;
  }
}

TEST(FileQuestions, FoldersModesAndReadOnlyFiles) {
  Folder dir;
  const std::string file = dir.path("page.htm"), ro = dir.path("ro.htm"), sub = dir.path("sub");
  // A mode given in the options also sets the permissions of a newly made file.
  ReplaceFile(file, "x", ReplaceOptions{.mode = 0640});
  ReplaceFile(ro, "x", ReplaceOptions{.mode = 0444});
  fs::create_directory(sub);
  fs::create_directory_symlink("sub", dir.path("link"));
  // A mode of -2 marks a folder, whose mode is not checked; -1 is what FileMode gives for a
  // missing name or the empty path.
  const struct { std::string path; bool folder; int mode; bool readOnly; } cases[] = {
      {file, false, 0640, false}, {ro, false, 0444, true},       {sub, true, -2, false},
      {dir.path("link"), true, -2, false}, {dir.path("none"), false, -1, false}, {"", false, -1, false},
  };
  for (const auto& c : cases) {
    // DirectoryExists follows a link to a folder.
    EXPECT_EQ(DirectoryExists(c.path), c.folder) << c.path;
    if (c.mode != -2) EXPECT_EQ(FileMode(c.path), c.mode) << c.path;
    EXPECT_EQ(IsReadOnlyFile(c.path), c.readOnly) << c.path;  // permission bits count for root too
  }
}

// Making folders and removing names: a link goes itself, never what it
// leads to; a folder is never removed as a file, nor when it holds anything.
TEST(FileQuestions, FoldersAreMadeAndNamesRemovedWithoutFollowingLinks) {
  Folder dir;
  // Makes each missing folder on the way; a second call on folders that exist is not an error.
  MakeFolders(dir.path("a/b/c"));
  MakeFolders(dir.path("a/b/c/"));  // there already: fine
  EXPECT_TRUE(DirectoryExists(dir.path("a/b/c")));
  const std::string page = dir.path("a/page.htm");
  ReplaceFile(page, "keep");
  // No folder can be made below a regular file; the attempt fails at the Create step.
  EXPECT_EQ(StepOf([&] { MakeFolders(page + "/sub"); }), EFileError::Step::Create);
  fs::create_symlink("page.htm", dir.path("a/link"));
  fs::create_directory_symlink("b", dir.path("a/folderlink"));

  // RemoveFile removes the link itself, and the page it points at stays.
  EXPECT_TRUE(RemoveFile(dir.path("a/link")));
  EXPECT_EQ(ReadFileBytes(page), "keep");
  EXPECT_TRUE(RemoveFile(dir.path("a/folderlink")));
  EXPECT_TRUE(DirectoryExists(dir.path("a/b/c")));
  // A real folder is not removed as a file, and a missing name gives false.
  EXPECT_FALSE(RemoveFile(dir.path("a/b")));
  EXPECT_FALSE(RemoveFile(dir.path("a/none")));
  EXPECT_FALSE(RemoveEmptyFolder(dir.path("a/b")));  // holds c
  EXPECT_TRUE(RemoveEmptyFolder(dir.path("a/b/c")));
  EXPECT_TRUE(RemoveFile(page));
  // Only b remains in a: the page, the link and the folder link are gone.
  EXPECT_EQ(fs::directory_iterator(dir.path("a"))->path().filename(), "b");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("a")), fs::directory_iterator()), 1);
}

// Confined writes run with the system's one-step opening and with the walk
// that a system without it uses.
class ConfinedWrite : public ::testing::TestWithParam<OutputFolder::Opening> {
 protected:
  void SetUp() override {
    // Each test runs under the opening chosen by its parameter.
    OutputFolder::SetOpening(GetParam());
    // Where the system lacks the one-step call, the Kernel run also uses the walk, and the printed
    // line says so.
    if (GetParam() == OutputFolder::Opening::Kernel && !OutputFolder::KernelConfines())
      std::printf("This system has no confined opening in one step: the walk is used.\n");
  }
  // Put back to Kernel so later tests use it.
  void TearDown() override { OutputFolder::SetOpening(OutputFolder::Opening::Kernel); }
};
INSTANTIATE_TEST_SUITE_P(Openings, ConfinedWrite,
                         ::testing::Values(OutputFolder::Opening::Kernel, OutputFolder::Opening::Walk),
                         [](const auto& info) {
                           // Names the two runs Kernel and Walk in the test output.
                           return std::string(info.param == OutputFolder::Opening::Kernel ? "Kernel" : "Walk");
                         });

namespace {
// Every file below the folder, by its path relative to it, links as links.
std::vector<std::string> Tree(const std::string& folder, const std::string& prefix = "") {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = prefix + e.path().filename().string();
    out.push_back(name);
    // symlink_status keeps a link to a folder as one entry and does not descend into it.
    if (fs::is_directory(fs::symlink_status(e.path()))) {
      const std::vector<std::string> below = Tree(e.path().string(), name + "/");
      out.insert(out.end(), below.begin(), below.end());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST_P(ConfinedWrite, LinksAreFollowedOnlyWhileTheyStayInside) {
  Folder dir;
  const std::string out = dir.path("out");
  fs::create_directories(out + "/real");
  fs::create_directories(dir.path("else/deep"));
  WriteTestFile(dir.path("else/victim.htm"), "keep");
  WriteTestFile(out + "/file.htm", "a file");
  fs::create_symlink("../else/newpage.htm", out + "/page.htm");  // dangling, leads out
  fs::create_symlink("../else/victim.htm", out + "/live.htm");
  fs::create_symlink("real/made.htm", out + "/inner.htm");       // dangling, stays in
  fs::create_symlink("live.htm", out + "/chain.htm");
  fs::create_symlink("../else/deep", out + "/linkdir");
  fs::create_symlink("real", out + "/insidedir");
  fs::create_symlink(fs::canonical(out).string() + "/real", out + "/absdir");  // absolute, stays in
  fs::create_symlink(dir.path("else"), out + "/absout");
  fs::create_symlink("../nowhere", out + "/deaddir");
  fs::create_symlink("nothere", out + "/innerdead");  // dangling inside: no folder made through it
  fs::create_symlink("loop", out + "/loop");
  fs::create_symlink("../../else/r.htm", out + "/real/rel.htm");
  fs::create_symlink("../real/../..", out + "/real/up");  // ".." from where the link sits
  fs::create_symlink("out", dir.path("outlink"));

  // Each case gives the folder to confine to, the path written, the expected errno and where the
  // text lands. Any path leading out, by '..' or through a link, relative or absolute, gives
  // EXDEV. A '..' after a link is applied by name, so linkdir/../d.htm lands in out. A folder
  // given through a link (outlink) confines to its real place.
  const struct {
    std::string folder, path;
    int code;           // 0 when written
    std::string lands;  // where the text then is
  } cases[] = {
      {out, out + "/a.htm", 0, out + "/a.htm"},
      {out, out + "/sub/new/b.htm", 0, out + "/sub/new/b.htm"},
      {out, out + "/sub/../c.htm", 0, out + "/c.htm"},
      {out, out + "/linkdir/../d.htm", 0, out + "/d.htm"},  // by name
      {out, out + "/inner.htm", 0, out + "/real/made.htm"},
      {out, out + "/insidedir/e.htm", 0, out + "/real/e.htm"},
      {out, out + "/absdir/f.htm", 0, out + "/real/f.htm"},
      {dir.path("outlink"), dir.path("outlink/real/g.htm"), 0, out + "/real/g.htm"},
      {out, out + "/../else/a.htm", EXDEV, ""},
      {out, out, EXDEV, ""},
      {out, dir.path("outside.htm"), EXDEV, ""},
      {out, out + "/page.htm", EXDEV, ""},
      {out, out + "/live.htm", EXDEV, ""},
      {out, out + "/chain.htm", EXDEV, ""},
      {out, out + "/linkdir/a.htm", EXDEV, ""},
      {out, out + "/linkdir/new/deeper/a.htm", EXDEV, ""},
      {out, out + "/insidedir/rel.htm", EXDEV, ""},
      {out, out + "/real/up/a.htm", EXDEV, ""},
      {out, out + "/absout/a.htm", EXDEV, ""},
      {out, out + "/deaddir/a.htm", EXDEV, ""},
      {dir.path("outlink/"), dir.path("outlink/page.htm"), EXDEV, ""},
      {out, out + "/innerdead/a.htm", ENOENT, ""},
      {out, out + "/loop", ELOOP, ""},
      {out, out + "/file.htm/a.htm", ENOTDIR, ""},
      {out, out + "/real", EISDIR, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string text = "case " + std::to_string(++n);
    try {
      // Each case opens the folder anew.
      OutputFolder folder(c.folder);
      ReplaceFile(folder, c.path, text);
      EXPECT_EQ(c.code, 0) << c.path << " was written";
      if (c.code == 0) {
        EXPECT_EQ(ReadTestFile(c.lands), text) << c.path;
      }
    } catch (const EFileError& e) {
      EXPECT_EQ(e.code, c.code) << c.path << ": " << e.what();
      // Every refusal comes at the Create step, before any text is written.
      EXPECT_EQ(e.step, EFileError::Step::Create) << c.path;
    }
  }
  // Nothing was written or made outside: the victim keeps its text, and no folder appeared through
  // the dead links.
  EXPECT_EQ(ReadTestFile(dir.path("else/victim.htm")), "keep");
  EXPECT_EQ(Tree(dir.path("else")), (std::vector<std::string>{"deep", "victim.htm"}));
  EXPECT_FALSE(fs::exists(dir.path("nowhere")));
  EXPECT_FALSE(fs::exists(out + "/nothere"));
  // Nothing but what was written, the folders made on the way, and the links.
  EXPECT_EQ(Tree(out), (std::vector<std::string>{
                           "a.htm", "absdir", "absout", "c.htm", "chain.htm", "d.htm", "deaddir", "file.htm",
                           "inner.htm", "innerdead", "insidedir", "linkdir", "live.htm", "loop", "page.htm", "real",
                           "real/e.htm", "real/f.htm", "real/g.htm", "real/made.htm", "real/rel.htm", "real/up", "sub",
                           "sub/new", "sub/new/b.htm"}));
}

TEST_P(ConfinedWrite, ReplacesKeepTheirRulesAndRemovalsStayInside) {
  Folder dir;
  const std::string out = dir.path("out");
  fs::create_directories(out);
  WriteTestFile(out + "/page.htm", "old");
  ::chmod((out + "/page.htm").c_str(), 0640);
  WriteTestFile(out + "/ro.htm", "read-only");
  ::chmod((out + "/ro.htm").c_str(), 0444);
  WriteTestFile(dir.path("victim.htm"), "keep");
  fs::create_symlink("../victim.htm", out + "/away.htm");
  OutputFolder folder(out);

  {
    // Made through the folder, a replacement of an existing file reports that it replaces one, and
    // which one by device and inode.
    FileReplacement page(folder, out + "/page.htm");
    EXPECT_TRUE(page.Replaces());
    struct stat st {};
    ::stat((out + "/page.htm").c_str(), &st);
    EXPECT_EQ(page.Replaced(), (FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}));
    page.Write("new");
    EXPECT_EQ(ReadTestFile(out + "/page.htm"), "old");  // until the commit
    page.Commit();
  }
  struct stat st {};
  ::stat((out + "/page.htm").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadTestFile(out + "/page.htm"), "new");
  // A name with no file behind it replaces nothing.
  EXPECT_FALSE(FileReplacement(folder, out + "/new.htm").Replaces());

  ReplaceOptions refuse;
  refuse.refuseReadOnly = true;
  EXPECT_EQ(StepOf([&] { ReplaceFile(folder, out + "/ro.htm", "x", refuse); }), EFileError::Step::Create);
  EXPECT_EQ(ReadTestFile(out + "/ro.htm"), "read-only");

  // A removal takes the link itself, never what it leads to, and asks first.
  EXPECT_FALSE(folder.Remove(out + "/page.htm", [](FileIdentity) { return false; }));
  // A link is removed itself; a path outside the folder or a missing name gives false.
  EXPECT_TRUE(folder.Remove(out + "/away.htm"));
  EXPECT_FALSE(folder.Remove(dir.path("victim.htm")));
  EXPECT_FALSE(folder.Remove(out + "/missing.htm"));
  EXPECT_EQ(ReadTestFile(dir.path("victim.htm")), "keep");
  EXPECT_EQ(Tree(out), (std::vector<std::string>{"page.htm", "ro.htm"}));
}

// Someone swaps a folder inside the output for a link to a folder outside
// (relative or absolute) and back, as fast as they can, while files are
// written into it: each write lands in the folder or is refused, never
// outside.
TEST_P(ConfinedWrite, AFolderSwappedForALinkMeanwhileTakesNoWriteOutside) {
  Folder dir;
  const std::string out = dir.path("out"), outside = dir.path("outside");
  fs::create_directories(out + "/sub/deeper");
  fs::create_directories(outside + "/deeper");
  // Keeps swapping out/sub for the two links given, relative and absolute, until Stop.
  testsupport::LinkSwapper swapper(out + "/sub", out + "/kept", {"../outside", outside});
  OutputFolder folder(out);
  int written = 0, refused = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  // Runs for at least 1.5 seconds and at least 2000 writes, so many writes meet a swap in
  // progress; names alternate between one and two levels below sub.
  for (int i = 0; std::chrono::steady_clock::now() < end || written + refused < 2000; ++i) {
    const std::string name = (i % 2 ? "/sub/deeper/f" : "/sub/f") + std::to_string(i) + ".htm";
    try {
      ReplaceFile(folder, out + name, "x");
      ++written;
    } catch (const EFileError&) {
      ++refused;
    }
  }
  swapper.Stop();
  // The result means something only if swaps happened and some writes got through.
  EXPECT_GT(swapper.Swaps(), 0);
  EXPECT_GT(written, 0);
  // However the writes went, outside must still hold only its deeper folder.
  EXPECT_EQ(Tree(outside), std::vector<std::string>{"deeper"}) << written << " written, " << refused << " refused";
}

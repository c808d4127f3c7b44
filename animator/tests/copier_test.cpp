// Copying an animation's files into one folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "animator/model/animfiles.h"
#include "animator/tests/fixtures.h"
#include "common/paths.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/terminationsignal.h"

using namespace animator;
namespace fs = std::filesystem;

namespace {

class Copier : public ::testing::Test {
 protected:
  // The fixture gives every test three frames, a soundtrack and a background image in src. With
  // the two class files from ExtractClassFiles that makes seven files to copy. out lies two levels
  // below the data root and is not made here, so each test decides whether that folder exists.
  Copier() {
    ExtractClassFiles();
    src = data.root() + "/src/";
    // Each picture holds its own name, so a copy can be traced to its source. That is how "picture
    // a.gif" later shows which of two a.gif files ended up in out.
    for (const char* name : {"a.gif", "b.jpg", "c.gif"}) WriteTestFile(src + name, std::string("picture ") + name);
    WriteTestFile(src + "tune.au", "sound");
    WriteTestFile(src + "back.gif", "back");
    anim.Frames = {{src + "a.gif", "", 0, 0}, {src + "b.jpg", "", 0, 0}, {src + "c.gif", "", 0, 0}};
    anim.Settings.Soundtrack = src + "tune.au";
    anim.Settings.BackImage = src + "back.gif";
    out = data.root() + "/out/deep";
  }
  PrivateData data;
  platform::ScriptedDialogs script;
  std::string src, out;
  TAnimation anim;
};

}  // namespace

TEST_F(Copier, WithMediaCopiesSevenFilesMakingTheFolder) {
  // Seven is three frames, tune.au, back.gif and the two class files. out/deep did not exist, so
  // with media the copier made both levels of it.
  const TCopyResult r = CopyAnimationFiles(anim, out, true);
  EXPECT_EQ(r.Copied, 7);
  EXPECT_TRUE(r.NotCopied.empty());
  for (const char* name : {"a.gif", "b.jpg", "c.gif", "tune.au", "back.gif"})
    EXPECT_EQ(ReadTestFile(out + "/" + name), ReadTestFile(src + name)) << name;
  EXPECT_EQ(ReadTestFile(out + "/brananim.class"), ReadTestFile(ClassesFolder() + "/brananim.class"));
  EXPECT_EQ(ReadTestFile(out + "/WrappingLabel.class"), ReadTestFile(ClassesFolder() + "/WrappingLabel.class"));
  EXPECT_EQ(CopyReport(r, out), "7 files copied to " + out + ".");
}

// Once a termination signal has come, no file more is copied: each counts
// as not copied.
TEST_F(Copier, ATerminationSignalLeavesTheFilesLeftUncopied) {
  // The signal is noted before the call, so no file is copied. All seven names come back in the
  // copier's order: frames, soundtrack, background, then the class files. fs::is_empty throws on a
  // path that does not exist, so the last check also shows the folder is still made.
  const testsupport::NotedTerminationSignal signal;
  const TCopyResult r = CopyAnimationFiles(anim, out, true);
  EXPECT_EQ(r.Copied, 0);
  EXPECT_EQ(r.NotCopied, (std::vector<std::string>{"a.gif", "b.jpg", "c.gif", "tune.au", "back.gif", "brananim.class",
                                                   "WrappingLabel.class"}));
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(Copier, WithoutMediaOnlyTheClassFiles) {
  // The test makes the folder itself, because a copy without media does not make it.
  fs::create_directories(out);
  const TCopyResult r = CopyAnimationFiles(anim, out, false);
  // Two: only brananim.class and WrappingLabel.class are copied; the frames, the sound and the
  // background are not.
  EXPECT_EQ(r.Copied, 2);
  EXPECT_FALSE(fs::exists(out + "/a.gif"));
  EXPECT_TRUE(fs::exists(out + "/brananim.class"));
  // Without media a missing folder is not made: nothing is copied, and the report says so.
  const std::string none = data.root() + "/none";
  const TCopyResult missing = CopyAnimationFiles(anim, none, false);
  EXPECT_EQ(missing.Copied, 0);
  // The report puts the names that were not copied on a second line after CRLF, joined by ", ".
  // When every file was copied it ends at the full stop, as in the first test.
  EXPECT_EQ(CopyReport(missing, none),
            "0 files copied to " + none + ".\r\nNot copied: brananim.class, WrappingLabel.class");
}

TEST_F(Copier, CountsOnlyWhatWasCopied) {
  WriteTestFile(data.root() + "/other/a.gif", "another a");
  anim.Frames.push_back({data.root() + "/other/a.gif", "", 0, 0});  // a name already copied
  anim.Frames.push_back({src + "gone.gif", "", 0, 0});              // no such file
  anim.Settings.Soundtrack = src + "back.gif";            // not an ".au" file
  WriteTestFile(src + "page.htm", "<p>");
  anim.Settings.BackImage = src + "page.htm";             // not a picture
  // There are now five frames. a, b and c copy; the second a.gif is refused because out already
  // holds an a.gif; gone.gif does not exist. That gives 3 + 2 class files = 5. A soundtrack that
  // is not .au and a background that is not a picture are skipped without being named, so back.gif
  // and page.htm appear in neither list.
  const TCopyResult r = CopyAnimationFiles(anim, out, true);
  EXPECT_EQ(r.Copied, 5);
  EXPECT_EQ(r.NotCopied, (std::vector<std::string>{"a.gif", "gone.gif"}));
  EXPECT_EQ(ReadTestFile(out + "/a.gif"), "picture a.gif");  // the first one stays
  EXPECT_FALSE(fs::exists(out + "/back.gif"));
  EXPECT_FALSE(fs::exists(out + "/page.htm"));
  EXPECT_EQ(CopyReport(r, out), "5 files copied to " + out + ".\r\nNot copied: a.gif, gone.gif");
}

TEST_F(Copier, MediaCaseAndFilesAlreadyInPlace) {
  WriteTestFile(src + "TUNE.AU", "loud");
  WriteTestFile(src + "photo.JPEG", "jpeg");
  anim.Settings.Soundtrack = src + "TUNE.AU";
  anim.Settings.BackImage = src + "photo.JPEG";
  // Copying into the pictures' own folder leaves them in place and counts them.
  const TCopyResult r = CopyAnimationFiles(anim, src, true);
  // TUNE.AU and photo.JPEG still count as media, so the extension test ignores case. With src as
  // the target, each source is its own target: it is left untouched and still counted, giving 7.
  EXPECT_EQ(r.Copied, 7);
  EXPECT_TRUE(r.NotCopied.empty());
  EXPECT_EQ(ReadTestFile(src + "a.gif"), "picture a.gif");
  EXPECT_EQ(ReadTestFile(src + "TUNE.AU"), "loud");
  // A target that cannot be replaced keeps its content.
  fs::create_directories(out + "/b.jpg");
  // A folder named b.jpg cannot be replaced by a file, so only b.jpg is refused and the folder
  // stays.
  const TCopyResult blocked = CopyAnimationFiles(anim, out, true);
  EXPECT_EQ(blocked.NotCopied, (std::vector<std::string>{"b.jpg"}));
  EXPECT_TRUE(fs::is_directory(out + "/b.jpg"));
}

TEST_F(Copier, AFileTheUserMayNotWriteIsNotReplaced) {
  // As root every file may be written: a file without write permission stands for it.
  fs::create_directories(out);
  WriteTestFile(out + "/b.jpg", "locked");
  fs::permissions(out + "/b.jpg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Only b.jpg fails and the other 6 of the 7 are copied; the read-only file keeps its content.
  const TCopyResult r = CopyAnimationFiles(anim, out, true);
  EXPECT_EQ(r.NotCopied, (std::vector<std::string>{"b.jpg"}));
  EXPECT_EQ(r.Copied, 6);
  EXPECT_EQ(ReadTestFile(out + "/b.jpg"), "locked");
}

TEST_F(Copier, AnOrdinaryUserDoesNotReplaceRootsFileInAFolderItMayWrite) {
  // Running code as the user nobody needs root, so under any other user the test skips.
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root; these tests run as uid " << ::geteuid();
  // Every folder on the way may be entered, the copy folder written, by the user nobody.
  fs::create_directories(out);
  for (const std::string& folder : {data.root(), data.root() + "/out", src, data.root() + "/data", vorrel::AppDir(),
                                    ClassesFolder()})
    ::chmod(folder.c_str(), 0755);
  ::chmod(out.c_str(), 0777);
  // nobody may write into out, so it could remove a.gif and make a new one; only the content of
  // root's 0644 file is closed to it. The test expects the copier to leave the file rather than
  // replace it.
  WriteTestFile(out + "/a.gif", "root's frame");
  ::chmod((out + "/a.gif").c_str(), 0644);
  const int status = AsNobody([&] {
    // 91 is the lambda's own code for folders nobody cannot reach. A status of 90 is taken as
    // being unable to act as nobody at all. Either one skips the test rather than failing it.
    if (::access(src.c_str(), R_OK) != 0 || ::access(out.c_str(), W_OK) != 0) return 91;
    const TCopyResult r = CopyAnimationFiles(anim, out, true);
    return r.NotCopied == std::vector<std::string>{"a.gif"} && r.Copied == 6 ? 0 : 1;
  });
  if (status == 90) GTEST_SKIP() << "cannot act as the user nobody here";
  if (status == 91) GTEST_SKIP() << "the user nobody cannot reach the test folders under " << data.root();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadTestFile(out + "/a.gif"), "root's frame");
  struct stat st {};
  ASSERT_EQ(::stat((out + "/a.gif").c_str(), &st), 0);
  // A replaced a.gif would belong to nobody, so uid 0 together with the old content shows the file
  // was never swapped.
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(ReadTestFile(out + "/c.gif"), "picture c.gif");  // the user's own copies went ahead
}

TEST_F(Copier, NoCopyLeavesTheFolderThroughALink) {
  fs::create_directories(out);
  const std::string elsewhere = data.root() + "/elsewhere";
  fs::create_directories(elsewhere + "/sounds");
  WriteTestFile(elsewhere + "/kept.gif", "kept");
  // The link targets are relative to out, which is data/out/deep, so ../../elsewhere leads to
  // data/elsewhere.
  fs::create_symlink("../../elsewhere/new.gif", out + "/a.gif");      // dangling: would create new.gif
  fs::create_symlink("../../elsewhere/kept.gif", out + "/c.gif");     // live: would overwrite kept.gif
  fs::create_symlink("../../elsewhere/sounds/tune.au", out + "/tune.au");
  const std::string linked = data.root() + "/linked";
  fs::create_directory_symlink("elsewhere", linked);                   // the folder itself is a link: followed
  const TCopyResult r = CopyAnimationFiles(anim, out, true);
  // None of the three links is followed and each one is reported. Only b.jpg, back.gif and the two
  // class files count, which makes 4, and nothing is made or changed in elsewhere.
  EXPECT_EQ(r.NotCopied, (std::vector<std::string>{"a.gif", "c.gif", "tune.au"}));
  EXPECT_EQ(r.Copied, 4);
  EXPECT_EQ(ReadTestFile(elsewhere + "/kept.gif"), "kept");
  EXPECT_FALSE(fs::exists(elsewhere + "/new.gif"));
  EXPECT_FALSE(fs::exists(elsewhere + "/sounds/tune.au"));
  EXPECT_EQ(ReadTestFile(out + "/b.jpg"), "picture b.jpg");

  // A link that is the target folder itself is followed. All seven files land in elsewhere, whose
  // only entries, kept.gif and sounds, share no name with them.
  const TCopyResult through = CopyAnimationFiles(anim, linked, true);
  EXPECT_TRUE(through.NotCopied.empty());
  EXPECT_EQ(ReadTestFile(elsewhere + "/a.gif"), "picture a.gif");
}

/*
 * Checks the path, URL, file and small text helpers against scratch folders and fixed cases. Each
 * test makes its own `Scratch` folder, and `EnvVar` swaps environment variables for one scope.
 * `ScriptedDialogs` records the messages and questions that would be shown, so tests can read
 * them. The temporary-folder tests run a second process: either this same binary, limited to one
 * test, or `PLATFORM_HELPER` in "signal-probe" mode. The test and that process talk through files
 * in the scratch folder: "tempdir", "exited", "exit-done", "stopped" and "hung".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/errors.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/automation.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/childprocess.h"
#include "testsupport/testfolders.h"
#include "platform/files.h"
#include "platform/registry.h"

using namespace vorrel;
namespace fs = std::filesystem;

namespace {

// A scratch folder for one test, as a path ending without "/".
class Scratch {
 public:
  // A `QTemporaryDir` that could not be made fails the test here, but construction still goes on.
  Scratch() { EXPECT_TRUE(dir_.isValid()); }
  // An empty `rel` gives the root with no trailing "/". Otherwise exactly one "/" joins them, so
  // `path("a/b")` is root + "/a/b".
  std::string path(const std::string& rel = "") const {
    const std::string root = dir_.path().toStdString();
    return rel.empty() ? root : root + "/" + rel;
  }
  // Parent folders are made first, so nested names such as "sub/c.htm" work. The unnamed
  // `ofstream` is closed at the end of the statement, so the file is complete on return. Binary
  // mode keeps NUL and "\r\n" bytes as given.
  void file(const std::string& rel, const std::string& content = "x") const {
    fs::create_directories(fs::path(path(rel)).parent_path());
    std::ofstream(path(rel), std::ios::binary) << content;
  }

 private:
  // The folder and everything in it are removed when the `Scratch` is destroyed, at the end of
  // each test.
  QTemporaryDir dir_;
};

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, because
// the failed stream gives no characters.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists the entry names of one folder, not its subfolders, in sorted order. This makes comparisons
// independent of directory order and exposes any temporary file left behind.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Temporarily sets (or with nullopt unsets) an environment variable.
class EnvVar {
 public:
  // Saves any previous value before changing it, so the destructor can put it back. A `nullopt`
  // value removes the variable. Only the name pointer is kept, so it must outlive the object;
  // string literals do.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  // An unset variable that was unset before stays unset. This lets each block in the AppDir test
  // see only its own settings.
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

// `ExtractFilePath` keeps the trailing "/". The extension is taken from the last dot of the last
// name, with its case kept, so a dot in a folder name gives no extension.
TEST(FileNames, PartsOfAPath) {
  EXPECT_EQ(ExtractFilePath("/home/ann/a.htm"), "/home/ann/");
  EXPECT_EQ(ExtractFilePath("a.htm"), "");
  EXPECT_EQ(ExtractFileName("/home/ann/a.htm"), "a.htm");
  EXPECT_EQ(ExtractFileName("/home/ann/"), "");
  EXPECT_EQ(ExtractFileExt("/home/ann/a.b.HTM"), ".HTM");
  EXPECT_EQ(ExtractFileExt("/home/a.d/readme"), "");
}

// Exactly one "/" separates the parts, whether both, one or neither carries it. An empty folder
// gives the name alone, and an empty name gives the folder with a "/".
TEST(JoinPath, JoinsWithOneSeparator) {
  EXPECT_EQ(JoinPath("/dir/", "/a.htm"), "/dir/a.htm");
  EXPECT_EQ(JoinPath("dir", "a.htm"), "dir/a.htm");
  EXPECT_EQ(JoinPath("", "a.htm"), "a.htm");
  EXPECT_EQ(JoinPath("/dir", ""), "/dir/");
  EXPECT_EQ(JoinPath("/", "a.htm"), "/a.htm");
  EXPECT_EQ(JoinPath("/dir/", "sub/a.htm"), "/dir/sub/a.htm");
}

// Folders are compared as whole names. In the ".." cases the paths are normalised first:
// "/site/../../../x.gif" becomes "/x.gif", which is two levels above "/site/a/".
// "/site/../../a/page.htm" sits in "/a/". "." and doubled "/" are dropped.
TEST(MakeRelativePath, ReferencesFromTheDocumentsFolder) {
  struct Case { const char* document; const char* target; const char* want; };
  const Case cases[] = {
      {"/site/a/page.htm", "/site/img/x.gif", "../img/x.gif"},
      {"/site/a/page.htm", "/site/a/b/y.gif", "b/y.gif"},
      {"/site/a/page.htm", "/site/b/q.gif", "../b/q.gif"},      // a and b differ in their first letter
      {"/site/ab/page.htm", "/site/a/q.gif", "../a/q.gif"},     // a common prefix is no common folder
      {"/site/a/page.htm", "/SITE/a/y.gif", "../../SITE/a/y.gif"},  // names are case-sensitive
      {"/site/", "/site/img/x.gif", "img/x.gif"},               // a folder stands for a document in it
      {"/page.htm", "/x.gif", "x.gif"},
      {"/site/a/page.htm", "/", "../../"},
      {"/site/a/page.htm", "img/x.gif", "img/x.gif"},           // not absolute: unchanged
      {"page.htm", "/site/x.gif", "/site/x.gif"},
      {"", "/site/x.gif", "/site/x.gif"},
      {"/site/a/page.htm", "", ""},
      // More ".." than folders stops at "/".
      {"/site/a/page.htm", "/site/../../../x.gif", "../../x.gif"},
      {"/site/../../a/page.htm", "/a/img/x.gif", "img/x.gif"},
      {"/site/./a//page.htm", "/site/a/./x.gif", "x.gif"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeRelativePath(c.document, c.target), c.want) << c.document << " -> " << c.target;
}

// The reference is trimmed of blanks and quotes, but "%20" is not decoded. With the relative
// document "a/page.htm", ".." climbs out of "a" and leaves "x.gif". "page.htm" has no folder to
// climb, so its ".." stays.
TEST(MakeAbsolutePath, ResolvesAgainstTheDocumentsFolder) {
  struct Case { const char* document; const char* reference; const char* want; };
  const Case cases[] = {
      {"/site/a/page.htm", "../img/x.gif", "/site/img/x.gif"},
      {"/site/a/page.htm", "img/x.gif", "/site/a/img/x.gif"},
      {"/site/a/page.htm", "x.gif", "/site/a/x.gif"},
      {"/site/a/page.htm", "/other/x.gif", "/other/x.gif"},   // already absolute
      {"/site/a/page.htm", " \"my pic.gif\" ", "/site/a/my pic.gif"},
      {"/site/a/page.htm", "../../../../x.gif", "/x.gif"},    // more ".." than folders
      {"/site/a/page.htm", "./img/../x.gif", "/site/a/x.gif"},
      {"/site/a/page.htm", "..", "/site/"},
      {"/site/a/", "x.gif", "/site/a/x.gif"},
      {"a/page.htm", "../x.gif", "x.gif"},
      {"page.htm", "../x.gif", "../x.gif"},                   // relative: nothing to climb
      {"/site/a/page.htm", "../img/a%20b.gif", "/site/img/a%20b.gif"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeAbsolutePath(c.document, c.reference), c.want) << c.document << " + " << c.reference;
}

// Each relative form, resolved against the same document, gives the target back. This covers a
// target below the document, a sibling page, and "/etc/z.gif", which needs climbing to the root.
TEST(MakeRelativePath, RoundTripsThroughMakeAbsolutePath) {
  const std::string doc = "/home/ann/site/a/page.htm";
  for (const char* target : {"/home/ann/site/img/x.gif", "/home/ann/site/a/b/c/y.gif", "/etc/z.gif",
                             "/home/ann/site/a/page2.htm", "/home/bob/q.gif"})
    EXPECT_EQ(MakeAbsolutePath(doc, MakeRelativePath(doc, target)), target);
}

// "%", "#" and "?" in a path would read as an escape, a fragment and a
// query: file URLs carry them encoded and give them back decoded; every other
// character stays as it is.
TEST(FileURLs, PercentHashAndQuestionMarkAreEncodedAndDecoded) {
  struct Case {
    std::string path, url;
  };
  const Case cases[] = {
      {"/site/hash#1/p%41.gif", "file:///site/hash%231/p%2541.gif"},
      {"/site/what?/a.htm", "file:///site/what%3F/a.htm"},
      {"/site/%25/#?%", "file:///site/%2525/%23%3F%25"},
      {"/site/a b/é & ü.gif", "file:///site/a b/é & ü.gif"},
      {"/site/100%", "file:///site/100%25"},
  };
  // Each case is checked three ways: path to URL, URL to path, and escape then unescape. The "%"
  // of a name is escaped as "%25", so "p%41" becomes "p%2541" and is not read back as "A".
  for (const Case& c : cases) {
    EXPECT_EQ(PathToURL(c.path), c.url);
    EXPECT_EQ(URLToPath(c.url), c.path);
    EXPECT_EQ(UnescapeURLPath(EscapeURLPath(c.path)), c.path);
  }
  // Lower-case hex digits read alike; other escapes and a cut-off one stay.
  EXPECT_EQ(URLToPath("file:///a%3fb%2A%20c%2"), "/a?b%2A%20c%2");
}

// Browsers and Java's URL reading drop blanks at a reference's ends: there
// they are written %20, and only there; the reading gives them back.
TEST(FileURLs, BlanksAtEitherEndOfAReferenceAreEncoded) {
  struct Case {
    std::string path, written;
  };
  const Case cases[] = {
      {"  two  blanks  /map#1%.gif", "%20%20two  blanks  /map%231%25.gif"},
      {"pics/a b.gif  ", "pics/a b.gif%20%20"},
      {" x ", "%20x%20"},
      {"   ", "%20%20%20"},
      {"%20 ", "%2520%20"},  // a name that holds "%20" as letters
      {"dir / x.gif", "dir / x.gif"},
  };
  // Only blanks at the two ends are written "%20", while "#" and "%" are escaped everywhere. "
  // two  blanks  " keeps its inner blanks. In "   " every blank is at an end, so all three are
  // escaped. "%20 " has its own "%" written as "%25", so it reads back as letters.
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeURLPath(c.path), c.written);
    EXPECT_EQ(UnescapeURLPath(c.written), c.path) << c.written;
  }
  // `PathToURL` and `URLToPath` apply the same end-blank rule to the whole path's last character.
  EXPECT_EQ(PathToURL("/site/a.gif "), "file:///site/a.gif%20");
  EXPECT_EQ(URLToPath("file:///site/a.gif%20"), "/site/a.gif ");
  EXPECT_EQ(UnescapeURLPath("a%20b"), "a%20b");  // inside a name an escape the writer never writes stays
}

// Every escape is decoded, with upper- or lower-case digits, and only once, so "%2541" gives
// "%41", not "A". A "%" without two hex digits after it is copied as it stands.
TEST(URLs, PercentDecodeReadsEveryEscape) {
  EXPECT_EQ(PercentDecode("my%20pic.jpg"), "my pic.jpg");
  EXPECT_EQ(PercentDecode("%C3%A9t%c3%a9%2F%25%23%3f"), "\xC3\xA9t\xC3\xA9/%#?");
  EXPECT_EQ(PercentDecode("50% off %2 %zz %"), "50% off %2 %zz %");  // no two hexadecimal digits: stays
  EXPECT_EQ(PercentDecode("%2541"), "%41");                           // decoded once
}

// Apart from the file-URL escapes above, `URLToPath` leaves escapes undecoded. It also strips
// blanks and quotes around a URL, and gives back a relative reference unchanged. `PathToURL`
// leaves a non-file URL and a relative path unchanged.
TEST(FileURLs, PathsAndURLs) {
  EXPECT_EQ(URLToPath("file:///home/ann/site/a.htm"), "/home/ann/site/a.htm");
  EXPECT_EQ(URLToPath(" \"file:///home/ann/a%20b.htm\" "), "/home/ann/a%20b.htm");  // escapes stay
  EXPECT_EQ(URLToPath("pics/a.gif"), "pics/a.gif");
  EXPECT_EQ(PathToURL("/home/ann/site/a.htm"), "file:///home/ann/site/a.htm");
  EXPECT_EQ(PathToURL("/home/ann/a%20b.htm"), "file:///home/ann/a%2520b.htm");  // the "%" of the name
  EXPECT_EQ(PathToURL("http://example.com/a.htm"), "http://example.com/a.htm");
  EXPECT_EQ(PathToURL("pics/a.gif"), "pics/a.gif");
  EXPECT_EQ(URLToPath(PathToURL("/srv/x y/a.gif")), "/srv/x y/a.gif");
  // Only a path starting with "/" counts as local. A file URL, a relative name and an empty string
  // do not.
  EXPECT_TRUE(IsLocalPath("/home/ann/a.htm"));
  EXPECT_FALSE(IsLocalPath("a.htm"));
  EXPECT_FALSE(IsLocalPath("file:///home/a.htm"));
  EXPECT_FALSE(IsLocalPath(""));
}

// The bytes include NUL, "\r\n" and 0xFF, so reading must neither stop at NUL nor translate line
// ends. An empty file gives "", and a 300000-byte file comes back whole.
TEST(ReadFileToString, ReturnsEveryByte) {
  Scratch s;
  const std::string bytes("a\0b\r\n\xff\0", 7);
  s.file("nul.bin", bytes);
  s.file("empty.txt", "");
  EXPECT_EQ(ReadFileToString(s.path("nul.bin")), bytes);
  EXPECT_EQ(ReadFileToString(s.path("empty.txt")), "");
  const std::string big(300000, 'q');
  s.file("big.txt", big);
  EXPECT_EQ(ReadFileToString(s.path("big.txt")), big);
}

// A missing file raises `EFOpenError` and shows nothing.
TEST(ReadFileToString, OpenFailureRaisesReadFailureIsShown) {
  Scratch s;
  platform::ScriptedDialogs script;
  EXPECT_THROW(ReadFileToString(s.path("missing.htm")), EFOpenError);
  EXPECT_TRUE(script.shown.empty());
  // A folder opens but cannot be read.
  EXPECT_EQ(ReadFileToString(s.path()), "");
  // A folder can be opened, but reading it fails. That is reported with one shown message of the
  // form "An error occurred while reading <path>\r\n\r\n<reason>", and the call returns "" instead
  // of raising.
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.messages()[0], "An error occurred while reading " + s.path() + "\r\n\r\nIs a directory");
}

TEST(ReadFileToString, DevicesAndPipesAreRefusedNotReadForever) {
  Scratch s;
  platform::ScriptedDialogs script;
  // A FIFO with no writer would block a plain open-and-read, and /dev/zero never reaches end of
  // file. Both are refused as "Not a regular file", with one message each, in call order.
  ASSERT_EQ(::mkfifo(s.path("pipe").c_str(), 0600), 0);
  // Neither blocks: the pipe has no writer and /dev/zero has no end.
  EXPECT_EQ(ReadFileToString(s.path("pipe")), "");
  EXPECT_EQ(ReadFileToString("/dev/zero"), "");
  EXPECT_EQ(script.messages(),
            (std::vector<std::string>{"An error occurred while reading " + s.path("pipe") + "\r\n\r\nNot a regular file",
                                      "An error occurred while reading /dev/zero\r\n\r\nNot a regular file"}));
}

// Writing shorter text leaves nothing of the longer old content behind, and empty text leaves an
// empty file. Embedded NUL and 0xFE bytes are written as given.
TEST(WriteStringToFile, WritesExactlyTheText) {
  Scratch s;
  const std::string bytes("line\nno break\0\xfe", 15);
  WriteStringToFile(s.path("a.htm"), bytes);
  EXPECT_EQ(Slurp(s.path("a.htm")), bytes);
  WriteStringToFile(s.path("a.htm"), "short");
  EXPECT_EQ(Slurp(s.path("a.htm")), "short");
  WriteStringToFile(s.path("a.htm"), "");
  EXPECT_EQ(Slurp(s.path("a.htm")), "");
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{"a.htm"}));  // no temporary file left
}

// The new inode shows the text went into a new file that was renamed over the old one. The old
// file's mode, 0640, is carried over to it; masking with 07777 compares only the permission and
// special bits.
TEST(WriteStringToFile, ReplacesThroughARenameKeepingMode) {
  Scratch s;
  s.file("page.htm", "old");
  ::chmod(s.path("page.htm").c_str(), 0640);
  struct stat before;
  ::stat(s.path("page.htm").c_str(), &before);
  WriteStringToFile(s.path("page.htm"), "new");
  struct stat after;
  ::stat(s.path("page.htm").c_str(), &after);
  EXPECT_EQ(Slurp(s.path("page.htm")), "new");
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the old one's place
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// The link itself survives, and the real file gets the new text. The replacement happens at the
// link's target, not at the link.
TEST(WriteStringToFile, WritesThroughALinkToItsFile) {
  Scratch s;
  s.file("real/page.htm", "old");
  fs::create_symlink(s.path("real/page.htm"), s.path("link.htm"));
  WriteStringToFile(s.path("link.htm"), "new");
  EXPECT_TRUE(fs::is_symlink(s.path("link.htm")));
  EXPECT_EQ(Slurp(s.path("real/page.htm")), "new");
}

// The file-size limit makes any write past 64 bytes fail, so the 1000-byte write cannot finish.
// The raised error names the file. The old text survives and no temporary file is left beside it.
TEST(WriteStringToFile, AFailedWriteLeavesTheOldFileWhole) {
  Scratch s;
  s.file("page.htm", "the old page");
  rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 64;  // the disk is "full" after 64 bytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool raised = false;
  try {
    WriteStringToFile(s.path("page.htm"), std::string(1000, 'n'));
  } catch (const EInOutError& e) {
    raised = true;
    EXPECT_NE(std::string(e.what()).find(s.path("page.htm")), std::string::npos);
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit was put back before these checks, so later tests can write freely.
  EXPECT_TRUE(raised);
  EXPECT_EQ(Slurp(s.path("page.htm")), "the old page");
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{"page.htm"}));
}

// A missing parent folder and a name that is a folder both raise `EInOutError`. The folder is not
// replaced, and no temporary file stays.
TEST(WriteStringToFile, RaisesWhenTheFileCannotBeMade) {
  Scratch s;
  EXPECT_THROW(WriteStringToFile(s.path("no/such/folder/a.htm"), "x"), EInOutError);
  fs::create_directory(s.path("dir"));
  EXPECT_THROW(WriteStringToFile(s.path("dir"), "x"), EInOutError);
  EXPECT_TRUE(fs::is_directory(s.path("dir")));
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{"dir"}));
}

TEST(WriteStringToFile, LeavesReadOnlyFilesAndNonFilesAlone) {
  Scratch s;
  s.file("locked.htm", "kept");
  ::chmod(s.path("locked.htm").c_str(), 0444);
  // Renaming over a file needs only write permission on the folder, which is granted here. A
  // refusal therefore shows the write checks the read-only file itself, and its content stays.
  EXPECT_THROW(WriteStringToFile(s.path("locked.htm"), "new"), EInOutError);
  EXPECT_EQ(Slurp(s.path("locked.htm")), "kept");
  ASSERT_EQ(::mkfifo(s.path("pipe").c_str(), 0600), 0);
  // A pipe is refused too and is still a pipe afterwards. Only the two original names remain.
  EXPECT_THROW(WriteStringToFile(s.path("pipe"), "new"), EInOutError);
  EXPECT_EQ(fs::status(s.path("pipe")).type(), fs::file_type::fifo);
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{"locked.htm", "pipe"}));
}

// Even when the target's own name is about as long as a name may be, replacement succeeds and
// leaves only that one name.
TEST(WriteStringToFile, ReplacesAFileWhoseNameIsAsLongAsAllowed) {
  Scratch s;
  const std::string name = std::string(250, 'n') + ".htm";  // 254 bytes: the temporary name must be shorter
  s.file(name, "old");
  WriteStringToFile(s.path(name), "new");
  EXPECT_EQ(Slurp(s.path(name)), "new");
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{name}));
}

// A link to a file that does not yet exist gets its target created inside "real", and the link is
// kept.
TEST(WriteStringToFile, ADanglingOwnLinkCreatesItsTarget) {
  Scratch s;
  fs::create_directory(s.path("real"));
  fs::create_symlink(s.path("real/page.htm"), s.path("link.htm"));
  WriteStringToFile(s.path("link.htm"), "new");
  EXPECT_TRUE(fs::is_symlink(s.path("link.htm")));
  EXPECT_EQ(Slurp(s.path("real/page.htm")), "new");
}

// `OtherUserId` answers negative when no other user can own the link, and the test then skips.
TEST(WriteStringToFile, RefusesALinkAnotherUserMadeInASharedFolder) {
  const int other = OtherUserId();
  if (other < 0) GTEST_SKIP() << "needs root to make a link owned by another user";
  Scratch s;
  fs::create_directory(s.path("shared"));
  ::chmod(s.path("shared").c_str(), 01777);  // like /tmp
  s.file("victim.txt", "precious");
  const std::string link = s.path("shared/tbltemp.htm");
  fs::create_symlink(s.path("victim.txt"), link);
  // `lchown` changes the owner of the link itself, not of "victim.txt". The link is then owned by
  // another user inside a sticky, world-writable folder.
  ASSERT_EQ(::lchown(link.c_str(), uid_t(other), gid_t(other)), 0);
  try {
    WriteStringToFile(link, "<html>preview</html>");
    ADD_FAILURE() << "the link was followed";
  } catch (const EInOutError& e) {
    // The write must be refused with exactly this message. The file the link points to keeps
    // "precious", and the link stays the folder's only entry.
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + link + "\". " + platform::kLinkNotFollowed);
  }
  EXPECT_EQ(Slurp(s.path("victim.txt")), "precious");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Names(s.path("shared")), std::vector<std::string>{"tbltemp.htm"});
}

// The test runs twice. This branch runs in the child: it makes the private folder, leaves a file
// in it, writes the folder's path into the probe file and returns normally.
TEST(GetTempDir, PrivateFolderRemovedAtExit) {
  if (const char* probe = std::getenv("VORREL_TEMPDIR_PROBE")) {
    // Child run: make the folder, leave a file in it, and exit normally.
    const std::string dir = GetTempDir();
    std::ofstream(dir + "scratch.bmp") << "x";
    std::ofstream(probe) << dir;
    return;
  }
  Scratch s;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VORREL_TEMPDIR_PROBE", QString::fromStdString(s.path("probe.txt")));
  // `TMPDIR` is pointed into the scratch folder, so the child's private folder can be found and
  // checked there.
  env.insert("TMPDIR", QString::fromStdString(s.path("tmp/")));
  child.setProcessEnvironment(env);
  fs::create_directory(s.path("tmp"));
  // The child is this same binary, limited to this one test, and it takes the branch above because
  // the probe variable is set.
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=GetTempDir.PrivateFolderRemovedAtExit"});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitCode(), 0);
  const std::string dir = Slurp(s.path("probe.txt"));
  ASSERT_FALSE(dir.empty());
  // `rfind(prefix, 0) == 0` is a prefix test: the folder lies under the given `TMPDIR`. It must be
  // gone once the child has exited, even though it still held "scratch.bmp".
  EXPECT_EQ(dir.rfind(s.path("tmp/"), 0), 0u) << dir;  // under $TMPDIR
  EXPECT_EQ(dir.back(), '/');
  EXPECT_FALSE(fs::exists(dir));
}

// A termination signal ends the program within a second wherever it waits:
// in its main loop, in a box shown before the main loop, with a window that
// refuses to close and a question open, or in the middle of a large file's
// replacement, which stops and leaves the file as it was. The program's
// loops end and it returns with status 128 + the signal's number. Only where
// the main thread never comes back (busy, or stuck in a write) is it ended
// outright, by the signal itself, after the replacement's temporary file
// is removed; never once main's loop has returned, however long its
// destructors or its exit take. No
// question is asked, and the private folder goes either way.
TEST(GetTempDir, TerminationSignalsEndTheProgramAtOnceAndTheFolderGoes) {
  struct Case {
    const char* mode;
    bool loopEnds;  // the main loop ends and the program returns from it
    const char* stopped;  // why the replacement stopped; nullptr: none runs
    int within;           // milliseconds
  };
  // For "stuck-saving" the expected reason is "". `Slurp` gives that whether "stopped" is empty or
  // absent. The slow modes get 3000 ms because their end is allowed to run to completion.
  const Case cases[] = {{"", true, nullptr, 1000},
                        {"box-first", true, nullptr, 1000},
                        {"refusing", true, nullptr, 1000},
                        {"busy", false, nullptr, 1000},
                        {"saving", true, "Operation canceled", 1000},
                        {"stuck-saving", false, "", 1000},
                        {"slow-exit", true, nullptr, 3000},
                        {"slow-destructor", true, nullptr, 3000}};
  // Every mode is run with each of the three signals, and each run gets a fresh scratch folder and
  // child.
  for (const Case& c : cases) {
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string("mode \"") + c.mode + "\", signal " + std::to_string(signo));
      Scratch s;
      fs::create_directory(s.path("tmp"));
      s.file("target", "old");
      QProcess child;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("TMPDIR", QString::fromStdString(s.path("tmp")));
      child.setProcessEnvironment(env);
      QStringList args{"signal-probe", QString::fromStdString(s.path())};
      if (*c.mode) args << c.mode;
      testsupport::EndsWithTheTest(child);
      child.start(PLATFORM_HELPER, args);
      ASSERT_TRUE(child.waitForStarted(30000));
      // The path is written once the program waits where the mode says.
      for (int i = 0; i < 3000 && !fs::exists(s.path("tempdir")); ++i) QThread::msleep(10);
      // The helper writes the "tempdir" file once it waits where its mode says. The loop above
      // polls up to 3000 × 10 ms, which is 30 s. The private folder must already hold
      // "scratch.tmp", so its removal can be seen.
      const std::string dir = Slurp(s.path("tempdir"));
      ASSERT_FALSE(dir.empty()) << "the helper did not start";
      ASSERT_TRUE(fs::exists(dir + "scratch.tmp"));
      // The clock starts just before the signal, so `within` measures only the time from the
      // signal to exit.
      QElapsedTimer clock;
      clock.start();
      ::kill(pid_t(child.processId()), signo);
      ASSERT_TRUE(child.waitForFinished(30000));
      EXPECT_LT(clock.elapsed(), c.within);
      // A returning program exits normally with 128 + the signal number, for example 143 for
      // SIGTERM. `CrashExit` means the signal itself ended the process.
      if (c.loopEnds) {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 128 + signo);
      } else {
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "not ended outright";
      }
      // The helper writes "exited" only when its main loop returns. It must therefore exist
      // exactly in the modes whose loop ends.
      EXPECT_EQ(fs::exists(s.path("exited")), c.loopEnds);
      if (std::string(c.mode).rfind("slow-", 0) == 0)
        EXPECT_TRUE(fs::exists(s.path("exit-done"))) << "the end was cut short";
      EXPECT_FALSE(fs::exists(dir));
      // Where a replacement was running, the target still holds "old", the reason was recorded,
      // and no temporary ".target…" file is left.
      if (c.stopped) {
        EXPECT_EQ(Slurp(s.path("target")), "old");
        EXPECT_EQ(Slurp(s.path("stopped")), c.stopped);
        for (const std::string& name : Names(s.path()))
          EXPECT_NE(name.rfind(".target", 0), 0u) << "temporary file left: " << name;
      }
    }
  }
}

// A program whose end hangs (a destructor of main's that never returns) is
// not cut short by the signal that began its end, but ends outright, by the
// signal, when a second one comes; the private folder goes.
TEST(GetTempDir, AProgramWhoseEndHangsEndsOnASecondSignal) {
  // In "hung-destructor" mode the helper writes "hung" once its end has begun after the first
  // SIGTERM, then never finishes.
  Scratch s;
  fs::create_directory(s.path("tmp"));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", QString::fromStdString(s.path("tmp")));
  child.setProcessEnvironment(env);
  testsupport::EndsWithTheTest(child);
  child.start(PLATFORM_HELPER, {"signal-probe", QString::fromStdString(s.path()), "hung-destructor"});
  ASSERT_TRUE(child.waitForStarted(30000));
  for (int i = 0; i < 3000 && !fs::exists(s.path("tempdir")); ++i) QThread::msleep(10);
  const std::string dir = Slurp(s.path("tempdir"));
  ASSERT_FALSE(dir.empty()) << "the helper did not start";
  ::kill(pid_t(child.processId()), SIGTERM);
  for (int i = 0; i < 3000 && !fs::exists(s.path("hung")); ++i) QThread::msleep(10);
  ASSERT_TRUE(fs::exists(s.path("hung"))) << "its end did not begin";
  // Well past the moment a program that has not begun its end is ended outright.
  EXPECT_FALSE(child.waitForFinished(3 * platform::kSignalEndMilliseconds)) << "its end was cut short";
  // The second SIGTERM must end the process within a second, by the signal itself, and the private
  // folder must still be removed.
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(child.processId()), SIGTERM);
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "not ended outright";
  EXPECT_FALSE(fs::exists(dir));
}

// Repeated calls give the same folder. It ends in "/", is a directory, and is readable only by its
// owner (mode 0700).
TEST(GetTempDir, SameFolderModeOwnerOnly) {
  const std::string dir = GetTempDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(GetTempDir(), dir);
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The folder is chosen in this order: `VORREL_DATA_HOME` + tool, else `XDG_DATA_HOME`/vorrel/tool,
// else `HOME`/.local/share/vorrel/tool. The first case also shows the folder is created. Each
// block's `EnvVar`s restore the variables when the block ends.
TEST(AppDir, PerUserDataFolderOfTheTool) {
  Scratch s;
  const std::string tool = QCoreApplication::applicationName().toStdString();
  ASSERT_FALSE(tool.empty());
  {
    EnvVar data("VORREL_DATA_HOME", s.path("data"));
    EXPECT_EQ(AppDir(), s.path("data/" + tool));
    EXPECT_TRUE(fs::is_directory(s.path("data/" + tool)));
  }
  {
    EnvVar data("VORREL_DATA_HOME", std::nullopt);
    EnvVar xdg("XDG_DATA_HOME", s.path("xdg"));
    EXPECT_EQ(AppDir(), s.path("xdg/vorrel/" + tool));
  }
  {
    EnvVar data("VORREL_DATA_HOME", std::nullopt);
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar home("HOME", s.path("home"));
    EXPECT_EQ(AppDir(), s.path("home/.local/share/vorrel/" + tool));
  }
}

TEST(ListSubfolders, DepthFirstWithoutHiddenOrFiles) {
  Scratch s;
  s.file("b/x/deep.txt");
  s.file("a/file.txt");
  fs::create_directories(s.path("a/y"));
  fs::create_directories(s.path(".hidden/z"));
  // `ListSubfolders` appends to the list without clearing it, so "kept" stays first.
  StringList list{"kept"};
  ListSubfolders(s.path(), list, true);
  // The recursive listing is depth-first in name order: "a", "a/y", "b", "b/x". Files and
  // ".hidden" with its contents are left out.
  EXPECT_EQ(list, (StringList{"kept", s.path("a"), s.path("a/y"), s.path("b"), s.path("b/x")}));
  list.clear();
  // A trailing "/" on the folder does not double the separator. Without recursion only the first
  // level is listed, and a missing folder adds nothing.
  ListSubfolders(s.path() + "/", list, false);
  EXPECT_EQ(list, (StringList{s.path("a"), s.path("b")}));
  list.clear();
  ListSubfolders(s.path("missing"), list, true);
  EXPECT_TRUE(list.empty());
}

TEST(ListSubfolders, NeverFollowsLinksToFolders) {
  Scratch s;
  fs::create_directories(s.path("site/a/b"));
  fs::create_directories(s.path("outside/o"));
  fs::create_directory_symlink(s.path("site"), s.path("site/a/b/loop"));  // a cycle
  fs::create_directory_symlink(s.path("outside"), s.path("site/out"));
  StringList list;
  ListSubfolders(s.path("site"), list, true);
  // With recursion, links to folders are neither entered nor listed. The "loop" link back to
  // "site" would otherwise never end.
  EXPECT_EQ(list, (StringList{s.path("site/a"), s.path("site/a/b")}));
  list.clear();
  ListSubfolders(s.path("site"), list, false);  // one level: a link is listed, not entered
  // At one level, the link "out" appears as an entry.
  EXPECT_EQ(list, (StringList{s.path("site/a"), s.path("site/out")}));
}

TEST(MatchesMask, WildcardsIgnoringCase) {
  struct Case { const char* name; const char* mask; bool want; };
  const Case cases[] = {
      {"page.htm", "*.*", true},   {"README", "*.*", true},     {"page.htm", "*.HTM", true},
      {"page.html", "*.htm", false}, {"page.htm", "p?ge.*", true}, {"pge.htm", "p?ge.*", false},
      {"~sj1.htm", "~sj*.htm", true}, {"x~sj1.htm", "~sj*.htm", false}, {"abc", "a*.*", true},
      {"a.b.c", "*.c", true},       {"a.b.c", "*b", false},      {"", "*", true},
      {"page.htm", "", false},
  };
  // The whole name must match and case is ignored. "*.*" also matches names without a dot, such as
  // "README"; "*b" fails on "a.b.c"; an empty mask matches nothing, while "*" matches an empty
  // name.
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.want) << c.name << " ~ " << c.mask;
}

TEST(DeleteFiles, ByMaskInOneFolder) {
  Scratch s;
  s.file("a.htm");
  s.file("B.HTM");
  s.file("keep.txt");
  s.file(".hidden.htm");
  s.file("sub/c.htm");
  // The mask ignores case, so "B.HTM" goes. Names starting with "." are kept, and without the flag
  // "sub" and its files are untouched.
  DeleteFiles(s.path("*.htm"), false);
  EXPECT_EQ(Names(s.path()), (std::vector<std::string>{".hidden.htm", "keep.txt", "sub"}));
  EXPECT_TRUE(fs::exists(s.path("sub/c.htm")));
  // Deleting sets the wait cursor, and afterwards no override cursor remains.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the default cursor is back
}

TEST(DeleteFiles, WithSubfoldersEmptiesAndRemovesThemButStaysInside) {
  Scratch s;
  s.file("root/a.htm");
  s.file("root/keep.txt");
  s.file("root/sub/x.txt");
  s.file("root/sub/deeper/y.gif");
  s.file("outside/precious.txt");
  fs::create_directory_symlink(s.path("outside"), s.path("root/sub/link"));
  // Only root files matching the mask are deleted, so "keep.txt" stays. Each subfolder is emptied
  // and removed whatever its file names. The link is removed from nothing it points to, so
  // "outside" keeps its file.
  DeleteFiles(s.path("root/*.htm"), true);
  EXPECT_EQ(Names(s.path("root")), (std::vector<std::string>{"keep.txt", "sub"}));
  // sub holds only the link now (never followed), so it could not be removed.
  EXPECT_EQ(Names(s.path("root/sub")), (std::vector<std::string>{"link"}));
  EXPECT_TRUE(fs::exists(s.path("outside/precious.txt")));
  fs::remove(s.path("root/sub/link"));
  s.file("root/sub/again.txt");
  // Once the link is gone, even a mask that matches nothing removes "sub" together with its new
  // file.
  DeleteFiles(s.path("root/nothing-matches"), true);
  EXPECT_EQ(Names(s.path("root")), (std::vector<std::string>{"keep.txt"}));
}

TEST(Resources, ExtractWritesTheResourceBytes) {
  Scratch s;
  // Resources must be registered before the `QFile` can open the resource path. The extraction
  // target's missing folders "new/folder" are made by `ExtractResourceToFile`.
  RegisterResources();
  QFile resource(QString::fromStdString(ResourcePath("brokenimage", "bitmap")));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const std::string target = s.path("new/folder/broken.bmp");
  platform::ScriptedDialogs script;
  // Upper-case names find the same resource as `ResourcePath("brokenimage", "bitmap")`. The file
  // must hold exactly the resource's bytes, and no message is shown.
  EXPECT_TRUE(ExtractResourceToFile(target, "BROKENIMAGE", "BITMAP"));
  EXPECT_EQ(QByteArray::fromStdString(Slurp(target)), resource.readAll());
  EXPECT_TRUE(script.shown.empty());
}

// An unknown resource gives `false` and one message, and no file is created.
TEST(Resources, ExtractFailureIsShownAndAnswersFalse) {
  Scratch s;
  platform::ScriptedDialogs script;
  EXPECT_FALSE(ExtractResourceToFile(s.path("out.zip"), "unzipme", "nosuchtype"));
  EXPECT_FALSE(fs::exists(s.path("out.zip")));
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.messages()[0], "An error occurred while trying to extract unzipme to " + s.path("out.zip") +
                                      ".\r\n\r\nResource unzipme not found");
}

TEST(Resources, NamingSchemeAndBitmaps) {
  // Type and name are both upper-cased under ":/res/".
  EXPECT_EQ(ResourcePath("wizardGrey", "Bitmap"), ":/res/BITMAP/WIZARDGREY");
  EXPECT_EQ(ResourcePath("brananim", "java"), ":/res/JAVA/BRANANIM");
  QImage image;
  LoadBitmapResource(image, "BROKENIMAGE");
  EXPECT_EQ(image.size(), QSize(25, 28));
  QImage wizard;
  LoadBitmapResource(wizard, "wizardColor");  // names ignore case
  EXPECT_FALSE(wizard.isNull());
  QImage untouched(3, 3, QImage::Format_RGB32);
  // A missing bitmap raises `EResNotFound` and leaves the passed image untouched at 3 × 3.
  EXPECT_THROW(LoadBitmapResource(untouched, "no-such-bitmap"), EResNotFound);
  EXPECT_EQ(untouched.size(), QSize(3, 3));
}

// Pictures kept as bitmaps and PNG files (under names without a suffix)
// read the same as Qt's own guess reads them; another format is still read
// by guessing; a missing one is a null image.
TEST(Resources, ReadResourceImageReadsEachKindOfPicture) {
  // Each named picture must be non-null and equal to what `QImage` reads from the same path by
  // guessing its format.
  RegisterResources();
  for (const std::string name : {"BITMAP/BROKENIMAGE", "BITMAP/MOUSEUP", "CURSOR/SAMPLECURSOR"}) {
    SCOPED_TRACE(name);
    const std::string path = ":/res/" + name;
    const QImage read = ReadResourceImage(path);
    const QImage guessed(QString::fromStdString(path));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read, guessed);
  }
  Scratch folder;
  // A JPEG saved under a name without a suffix is still read by guessing its format.
  const std::string jpeg = folder.path("photo");
  QImage picture(12, 7, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPG"));
  EXPECT_EQ(ReadResourceImage(jpeg).size(), QSize(12, 7));
  EXPECT_TRUE(ReadResourceImage(":/res/BITMAP/NO-SUCH-PICTURE").isNull());
  const std::string junk = folder.path("junk");
  // A missing resource and a file whose text only starts like a bitmap both give a null image.
  std::ofstream(junk) << "BM but no bitmap";
  EXPECT_TRUE(ReadResourceImage(junk).isNull());
}

TEST(Cursor, HourglassAndBackToNormal) {
  HourglassCursor();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  HourglassCursor();  // a setting, not a stack: one NormalCursor undoes both
  NormalCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // `NormalCursor` with no override set does nothing.
  NormalCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Digits, "." and the control codes 8, 3, 22 and 24 pass through unchanged. Every other key,
// including "-", "," and Enter (13), becomes 0.
TEST(SmallRoutines, NumericKeyFilter) {
  for (char key : {'0', '5', '9', '.', char(8), char(3), char(22), char(24)}) EXPECT_EQ(NumericKeyFilter(key), key);
  for (char key : {'a', '-', ',', ' ', char(13), char(1), '/'}) EXPECT_EQ(NumericKeyFilter(key), char(0)) << int(key);
}

TEST(SmallRoutines, ConfirmYesNo) {
  platform::ScriptedDialogs script;
  // Answers are used in order, one per question. The first question records its text, the
  // Confirmation type and Yes/No buttons.
  script.messageAnswers = {platform::ModalResult::Yes, platform::ModalResult::No};
  EXPECT_TRUE(ConfirmYesNo("Delete the scheme?"));
  EXPECT_FALSE(ConfirmYesNo("Really?"));
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_EQ(script.shown[0].text, "Delete the scheme?");
  EXPECT_EQ(script.shown[0].type, platform::MsgDlgType::Confirmation);
  EXPECT_EQ(script.shown[0].buttons, unsigned(platform::mbYesNo));
}

TEST(SmallRoutines, TrueAndFalseTexts) {
  EXPECT_EQ(BoolToText(true), "true");
  EXPECT_EQ(BoolToText(false), "false");
  // `IsTrueText` ignores case but needs the whole text to be "yes", "true" or "1". A blank at
  // either end, "y" or "01" is refused.
  for (const char* t : {"yes", "YES", "True", "1"}) EXPECT_TRUE(IsTrueText(t)) << t;
  for (const char* t : {"y", " 1", "true ", "", "0", "no", "01"}) EXPECT_FALSE(IsTrueText(t)) << t;
}

TEST(SmallRoutines, ReadRegBool) {
  platform::TRegIniFile reg("\\Software\\Vorrel\\PathsTest");
  reg.WriteString("Options", "Backup", "YES");
  reg.WriteString("Options", "Publish", "no");
  // A stored value is judged by the `IsTrueText` rules. A missing value falls back to the default
  // text, judged the same way, so "maybe" reads as false.
  EXPECT_TRUE(ReadRegBool(reg, "Options", "Backup", "false"));
  EXPECT_FALSE(ReadRegBool(reg, "Options", "Publish", "true"));
  EXPECT_TRUE(ReadRegBool(reg, "Options", "Missing", "1"));
  EXPECT_FALSE(ReadRegBool(reg, "Options", "Missing", "maybe"));
}

TEST(Integers, StrToIntFollowsTheIntegerRule) {
  struct Case { const char* text; int want; };
  // The accepted forms are an optional sign with decimal digits, or "$" with hex digits and no
  // sign; leading zeros are allowed in both. Decimal must fit in a signed 32-bit value. Hex is
  // read as 32 bits, so "$FFFFFFFF" is -1, while "$100000000" needs 33 bits.
  const Case good[] = {{"0", 0}, {"42", 42}, {"-42", -42}, {"+7", 7}, {"007", 7}, {"$1F", 31}, {"$ff", 255},
                       {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1},
                       {"$000000010", 16}};
  for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.want) << c.text;
  // Blanks, "0x", a sign before "$", trailing letters, a fraction and any overflow all raise
  // `EConvertError`.
  for (const char* bad : {"", "-", "+", "$", " 1", "1 ", "1.5", "0x1F", "$G", "-$1", "12a", "2147483648",
                          "-2147483649", "$100000000"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}

TEST(Integers, DefaultsAndVariants) {
  // The default is returned for any text `StrToInt` refuses.
  EXPECT_EQ(StrToIntDefault("12", -1), 12);
  EXPECT_EQ(StrToIntDefault("12px", -1), -1);
  EXPECT_EQ(StrToIntDefault("", 5), 5);
  // An integer variant counts, and so does text that `StrToInt` accepts. A boolean, an empty
  // variant, "true" and "3 " do not.
  EXPECT_TRUE(IsIntegerVariant(platform::Variant(5)));
  EXPECT_TRUE(IsIntegerVariant(platform::Variant("-3")));
  EXPECT_TRUE(IsIntegerVariant(platform::Variant("$1f")));
  EXPECT_FALSE(IsIntegerVariant(platform::Variant("true")));
  EXPECT_FALSE(IsIntegerVariant(platform::Variant(true)));
  EXPECT_FALSE(IsIntegerVariant(platform::Variant()));
  EXPECT_FALSE(IsIntegerVariant(platform::Variant("3 ")));
}

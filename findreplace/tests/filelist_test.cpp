#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "findreplace/filelist.h"
#include "reference_algorithms.h"
#include "testsupport/frtest.h"

using namespace findreplace;

class FileList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"a.htm", "b.HTM", "c.html", "logo.gif", "photo.JPEG", "scan.tif", ".hidden.htm", "noext",
                          "sub/d.htm", "sub/e.txt", "sub/deeper/f.htm", ".git/g.htm"})
      dir.write(std::string("site/") + f, "x");
    std::filesystem::create_directory(dir.path("site/folder.htm"));
  }
  std::string site(const std::string& rel = "") const { return dir.path("site/" + rel); }
  vorrel::StringList Build(const std::vector<TTarget>& targets, bool avoidGraphics = false) {
    return BuildFileList(targets, avoidGraphics, sink);
  }
  frtest::TempFolder dir;
  frtest::Recorder sink;
};

TEST_F(FileList, MaskMatchesNamesNotFoldersOrHiddenFiles) {
  EXPECT_EQ(Build({{site("*.htm"), "Dir", false}}), (vorrel::StringList{site("a.htm"), site("b.HTM")}));
  EXPECT_EQ(Build({{site("*.htm"), "Dir", true}}),
            (vorrel::StringList{site("a.htm"), site("b.HTM"), site("sub/d.htm"), site("sub/deeper/f.htm")}));
  EXPECT_EQ(sink.statuses.front(), "Building file list...");
  EXPECT_EQ(sink.statuses.back(), "Scanning " + site("*.htm") + "...");
}

TEST_F(FileList, ARecursiveWalkNeverEntersALinkedFolder) {
  // A link to a folder in the tree would list its files twice, one to a
  // folder outside would carry the walk out, one to a parent would loop.
  dir.write("outside/o.htm", "x");
  std::filesystem::create_directory_symlink(site("sub"), site("sub-link"));
  std::filesystem::create_directory_symlink(dir.path("outside"), site("out-link"));
  std::filesystem::create_directory_symlink(site(), site("sub/deeper/up"));
  EXPECT_EQ(Build({{site("*.htm"), "Dir", true}}),
            (vorrel::StringList{site("a.htm"), site("b.HTM"), site("sub/d.htm"), site("sub/deeper/f.htm")}));
}

TEST_F(FileList, OverlappingTargetsGiveEachFileOnce) {
  const auto files = Build({{site("*.htm"), "Dir", false}, {site("*.*"), "Dir", false}, {site("a.htm"), "File", false}});
  EXPECT_EQ(files, (vorrel::StringList{site("a.htm"), site("b.HTM"), site("c.html"), site("logo.gif"),
                                       site("noext"), site("photo.JPEG"), site("scan.tif")}));
  EXPECT_EQ(sink.progress, (std::vector<int>{0, 50, 100}));
}

TEST_F(FileList, GraphicsFilesAreDroppedOnRequest) {
  const auto files = Build({{site("*.*"), "Dir", false}}, true);
  EXPECT_EQ(files, (vorrel::StringList{site("a.htm"), site("b.HTM"), site("c.html"), site("noext"), site("scan.tif")}));
  EXPECT_TRUE(IsGraphicsFile("/x/a.jp"));  // any fragment of the extension set counts
  EXPECT_FALSE(IsGraphicsFile("/x.gif/readme"));
}

TEST_F(FileList, FileTargetsAreListedUnchecked) {
  EXPECT_EQ(Build({{site("missing.htm"), "File", false}, {site("sub"), "Dir", true}}),
            (vorrel::StringList{site("missing.htm"), site("sub")}));
  EXPECT_TRUE(Build({{dir.path("nowhere/*.htm"), "Dir", true}}).empty());
}

TEST_F(FileList, NamesDifferingInCaseAreDifferentFiles) {
  dir.write("case/A.htm", "1");
  dir.write("case/a.htm", "2");
  dir.write("case/B.htm", "3");
  EXPECT_EQ(Build({{dir.path("case/*.htm"), "Dir", false}}),
            (vorrel::StringList{dir.path("case/A.htm"), dir.path("case/a.htm"), dir.path("case/B.htm")}));
}

TEST_F(FileList, AFileReachedUnderSeveralNamesIsListedOnceUnderItsFirstName) {
  std::filesystem::create_symlink(site("a.htm"), site("sub/alias.htm"));
  std::filesystem::create_hard_link(site("sub/d.htm"), site("sub/deeper/twin.htm"));
  // The first target's names come first; within a target, the list order.
  EXPECT_EQ(Build({{site("*.htm"), "Dir", true}, {site("sub/./*.htm"), "Dir", false}, {site("sub/../a.htm"), "File", false}}),
            (vorrel::StringList{site("a.htm"), site("b.HTM"), site("sub/d.htm"), site("sub/deeper/f.htm")}));
  EXPECT_EQ(Build({{site("sub/*.htm"), "Dir", true}, {site("*.htm"), "Dir", false}}),
            (vorrel::StringList{site("b.HTM"), site("sub/alias.htm"), site("sub/d.htm"), site("sub/deeper/f.htm")}));
  // A graphics name dropped from the list does not hide the file it names.
  std::filesystem::create_symlink(site("a.htm"), site("a-link.gif"));
  EXPECT_EQ(Build({{site("*.*"), "Dir", false}}, true),
            (vorrel::StringList{site("a.htm"), site("b.HTM"), site("c.html"), site("noext"), site("scan.tif")}));
}

// Another program replacing pages while the list is built frees inodes that
// its next pages take again: a page that now holds the inode an earlier name
// had is another file, and is listed too. Here the file first met as a.htm
// moves to b.htm and a.htm is written anew before the folder is listed.
TEST_F(FileList, AFileWhoseInodeAnEarlierNameHadMeanwhileIsListedToo) {
  struct MoveBeforeScanning : frtest::Recorder {
    std::string site;
    void Status(const std::string& text) override {
      Recorder::Status(text);
      if (text.rfind("Scanning ", 0) != 0 || site.empty()) return;
      std::filesystem::rename(site + "/a.htm", site + "/b.htm");
      std::ofstream(site + "/a.htm") << "written anew";
      site.clear();
    }
  } moving;
  std::filesystem::remove(site("b.HTM"));
  moving.site = dir.path("site");
  EXPECT_EQ(BuildFileList({{site("a.htm"), "File", false}, {site("*.htm"), "Dir", false}}, false, moving),
            (vorrel::StringList{site("a.htm"), site("b.htm")}));
}

TEST(FileListDifferential, MergeAgreesWithSortedInsertion) {
  std::mt19937 rng(7);
  const char* names[] = {"a.htm", "A.htm", "b.gif", "B.GIF", "c.jpeg", "d.jp", "e", "f.png", "a.HTM", "g.tif"};
  const char* folders[] = {"/s/", "/S/", "/s/x/", "/t/"};
  for (int round = 0; round < 300; ++round) {
    std::vector<TTarget> targets;
    std::vector<std::vector<std::string>> scratches;
    std::uniform_int_distribution<int> count(0, 40), n(0, 9), f(0, 3);
    for (int t = count(rng); t > 0; --t) {
      const std::string name = std::string(folders[f(rng)]) + names[n(rng)];
      targets.push_back({name, "File", false});
      scratches.push_back({name});
    }
    frtest::Recorder sink;
    const bool avoid = round % 2;
    ASSERT_EQ(BuildFileList(targets, avoid, sink), reference::MergeFileLists(scratches, avoid));
  }
}

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "imageweight/model/bustrun.h"
#include "imageweight/model/outputpaths.h"
#include "imageweight/model/picturelist.h"
#include "platform/pictures/picture.h"

using namespace imageweight;

namespace {

std::vector<std::string> Texts(const PictureList& list) {
  std::vector<std::string> out;
  for (const Entry& e : list.Entries()) out.push_back(e.text);
  return out;
}

void Put(const std::string& path, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  f.write(bytes.data(), qint64(bytes.size()));
}

std::string Get(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Answers a JPEG of a size fixed per quality (bytes of 'J'), and counts the calls.
class FakeEncoder : public platform::JpegEncoder {
 public:
  std::map<int, size_t> sizes;
  size_t otherwise = 50000;
  std::vector<int> qualities;
  std::string Encode(const QImage&, int quality) override {
    qualities.push_back(quality);
    const auto it = sizes.find(quality);
    return std::string(it == sizes.end() ? otherwise : it->second, 'J');
  }
};

std::string Png(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(10, 200, 30));
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return out.toStdString();
}

}  // namespace

TEST(ParseFile, CollectsReferencesAcrossPages) {
  PictureList list;
  list.AddPage("a.htm");
  const std::string a = "<BODY BACKGROUND=Back.GIF><img lowsrc=low.gif src=\"Images/Logo.gif\"><IMG SRC=x.gif>"
                        "<img src=>";
  for (const char* name : {"background", "src", "lowsrc"}) list.ParseFile(a, name);
  list.AddPage("b.htm");
  const std::string b = "<img src=Images\\Logo.gif><img src=x.gif><img src=new.png><p>datasrc=no.gif no tag";
  for (const char* name : {"background", "src", "lowsrc"}) list.ParseFile(b, name);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a.htm", "  Back.GIF", "  Images/Logo.gif", "  x.gif",
                                                    "  low.gif", "b.htm", "  new.png"}));
  EXPECT_EQ(list.Entries()[1].mark, Mark::Checked);
  EXPECT_EQ(list.Entries()[5].mark, Mark::Page);
}

TEST(ParseFile, WholeAttributeNamesOnly) {
  EXPECT_EQ(FindAttribute("<img lowsrc=a src=b>", "src"), 14u);
  EXPECT_EQ(FindAttribute("<img lowsrc=a>", "src"), std::string::npos);
  EXPECT_EQ(FindAttribute("<img src =a>", "src"), std::string::npos);
  EXPECT_EQ(FindAttribute("<img\tsrc=a>", "src"), 5u);
}

TEST(Sizes, DownloadTimeAndTotals) {
  EXPECT_EQ(TotalSizeText(196620), "192Kb");
  EXPECT_EQ(DownloadTimeText(196620), "1m 0s");
  EXPECT_EQ(DownloadTimeText(3276), "0m 0s");
  EXPECT_EQ(DownloadTimeText(3277 * 59), "0m 59s");
  EXPECT_EQ(DownloadTimeText(196620 * 2 + 3277 * 5), "2m 5s");
}

TEST(Sizes, MarksFollowTheFiles) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  Put(base + "/a.htm", std::string(100, 'p'));
  Put(base + "/img/x.gif", std::string(1000, 'x'));
  PictureList list;
  list.AddPage("a.htm");
  list.ParseFile("<img src=img\\x.gif><img src=gone.gif>", "src");
  EXPECT_EQ(list.GetSizes(base, true), 1100);
  EXPECT_EQ(list.Entries()[2].mark, Mark::Missing);
  list.Entries()[1].mark = Mark::None;  // the user unchecks x.gif
  EXPECT_EQ(list.GetSizes(base, false), 100);
  EXPECT_EQ(list.Entries()[1].mark, Mark::None);
}

TEST(OutputPaths, CopiesStayInTheOutputFolder) {
  struct Case { const char* reference; const char* copy; };
  const Case cases[] = {
      {"a.gif", "/out/site/a.gif"},
      {"img/a.gif", "/out/site/img/a.gif"},
      {"img\\a.gif", "/out/site/img/a.gif"},
      {"/abs.gif", "/out/site/abs.gif"},
      {"http://x/a.gif", "/out/site/http:/x/a.gif"},
      {"img/../a.gif", "/out/site/a.gif"},
      {"../a.gif", nullptr},
      {"img/../../a.gif", nullptr},
      {"..", nullptr},
      {".", nullptr},
  };
  for (const Case& c : cases) {
    const auto copy = CopyPath("/out/site", c.reference);
    if (c.copy) EXPECT_EQ(copy.value_or("<none>"), c.copy) << c.reference;
    else EXPECT_FALSE(copy) << c.reference;
  }
  EXPECT_EQ(BustedName("/out/img/a.gif", true), "/out/img/a_sm.jpg");
  EXPECT_EQ(BustedName("/out/img/a.gif", false), "/out/img/a.jpg");
  EXPECT_EQ(BustedName("/out/im.g/a", false), "/out/im.g/a.jpg");
}

class Busting : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string base, out;
  PictureList list;
  FakeEncoder encoder;
  std::vector<std::string> pages;
  void SetUp() override {
    base = dir.path().toStdString() + "/site";
    out = dir.path().toStdString() + "/out";
    QDir().mkpath(QString::fromStdString(out));
  }
  // A page naming the pictures, and the pictures of the given byte sizes (PNGs padded).
  void Site(const std::string& pageText, const std::map<std::string, std::string>& pictures) {
    Put(base + "/index.htm", pageText);
    pages = {base + "/index.htm"};
    for (const auto& [name, bytes] : pictures) Put(base + "/" + name, bytes);
    list.AddPage("index.htm");
    for (const char* n : {"background", "src", "lowsrc"}) list.ParseFile(pageText, n);
    list.GetSizes(base, true);
  }
  BustRun Run(BustMode mode, std::int64_t threshold = 20 * 1024) {
    return BustRun({base, out, threshold, mode}, list, pages, encoder);
  }
};

TEST_F(Busting, AutomaticTriesEighteenQualitiesAndKeepsTheLast) {
  const std::string heavy = Png(10, 10) + std::string(100000, '\0');
  Site("<img src=photo.png>", {{"photo.png", heavy}});
  BustRun run = Run(BustMode::Replace);
  run.AutoProcess();
  std::vector<int> expected;
  for (int q = 90; q >= 5; q -= 5) expected.push_back(q);
  EXPECT_EQ(encoder.qualities, expected);
  EXPECT_EQ(Get(out + "/photo.jpg"), std::string(50000, 'J'));
  EXPECT_EQ(Get(out + "/photo.png"), heavy);
  EXPECT_TRUE(run.Skipped().empty());
}

TEST_F(Busting, AutomaticStopsBelowTheThresholdOnly) {
  const std::string heavy = Png(10, 10) + std::string(100000, '\0');
  Site("<img src=photo.png>", {{"photo.png", heavy}});
  encoder.sizes = {{80, 20480}, {75, 20479}};  // equal to the threshold goes on
  Run(BustMode::LowSrc).AutoProcess();
  EXPECT_EQ(encoder.qualities, (std::vector<int>{90, 85, 80, 75}));
  EXPECT_EQ(Get(out + "/photo_sm.jpg").size(), 20479u);
}

TEST_F(Busting, AutomaticDropsAResultNotSmallerThanTheOriginal) {
  const std::string heavy = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=photo.jpg><img src=light.gif><img src=../up.gif><img src=broken.gif>",
       {{"photo.jpg", heavy}, {"light.gif", "GIF89a small"}, {"broken.gif", std::string(30000, 'b')}});
  Put(dir.path().toStdString() + "/up.gif", "up");
  list.GetSizes(base, true);
  BustRun run = Run(BustMode::Replace);
  run.AutoProcess();
  // Every JPEG attempt is larger than the original: the copy stays as it was.
  EXPECT_EQ(Get(out + "/photo.jpg"), heavy);
  EXPECT_EQ(Get(out + "/light.gif"), "GIF89a small");
  EXPECT_EQ(Get(dir.path().toStdString() + "/up.gif"), "up");  // its copy path lies outside
  EXPECT_EQ(Get(out + "/broken.gif").size(), 30000u);  // copied, but not busted
  EXPECT_FALSE(Exists(out + "/broken.jpg"));
  EXPECT_EQ(run.SkippedReport(),
            "These files were not processed:\n../up.gif (outside the output folder)\nbroken.gif (unreadable)");
}

TEST_F(Busting, ManualKeepsOnlySmallerVersions) {
  const std::string heavyGif = Png(10, 10) + std::string(40000, '\0');
  const std::string heavyJpg = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=a.gif><img src=small.gif><img src=b.jpg>",
       {{"a.gif", heavyGif}, {"small.gif", "tiny"}, {"b.jpg", heavyJpg}});
  BustRun run = Run(BustMode::Replace);
  ASSERT_TRUE(run.NextHeavy());
  EXPECT_EQ(run.CurrentReference(), "a.gif");
  EXPECT_EQ(run.OriginalSize(), std::int64_t(heavyGif.size()));
  encoder.sizes = {{50, 1000}};
  EXPECT_EQ(run.Compress(50), 1000);
  EXPECT_EQ(Get(out + "/a.jpg").size(), 1000u);
  // A larger result takes the smaller one away again: no ".jpg" keeps what it should not.
  EXPECT_EQ(run.Compress(100), std::int64_t(heavyGif.size()));
  EXPECT_FALSE(Exists(out + "/a.jpg"));
  run.FinishCurrent();
  EXPECT_EQ(Get(out + "/a.gif"), heavyGif);

  ASSERT_TRUE(run.NextHeavy());
  EXPECT_EQ(Get(out + "/small.gif"), "tiny");  // light pictures are copied on the way
  EXPECT_EQ(run.CurrentReference(), "b.jpg");
  run.Compress(95);  // 50000 bytes: larger than the original
  EXPECT_EQ(Get(out + "/b.jpg"), heavyJpg);  // its own copy holds the original again
  encoder.sizes = {{40, 2000}};
  run.Compress(40);
  EXPECT_EQ(Get(out + "/b.jpg").size(), 2000u);
  run.FinishCurrent();
  EXPECT_FALSE(run.NextHeavy());
  EXPECT_EQ(Get(out + "/b.jpg").size(), 2000u);
}

TEST_F(Busting, FindImagesRewritesSourceTags) {
  Site("x", {});
  list.ParseFile("<img src=images/logo.gif><img src=b.gif><img src=biglogo.gif>", "src");
  Put(out + "/images/logo_sm.jpg", "small");
  const std::string page =
      "<p><!-- <b> <img src=images/logo.gif> --><img src=\"images/logo.gif\" alt=x>"
      "<img src=images/logo.gif lowsrc=old.gif> <img src=b.gif> <img src=b.gif><img src=other.gif>";
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(page),
            "<p><!-- <b> <img src=images/logo.gif> --><img src=\"images/logo.gif\" alt=x LOWSRC=\"images/logo_sm.jpg\">"
            "<img src=images/logo.gif lowsrc=old.gif> <img src=b.gif> <img src=b.gif><img src=other.gif>");
  EXPECT_EQ(Run(BustMode::Replace).FindImages(page), page);
  EXPECT_EQ(Run(BustMode::Remove).FindImages(page),
            "<p><!-- <b> <img src=images/logo.gif> -->  <img src=other.gif>");
  // The entry equal to the tag's own value: logo.gif is not biglogo.gif.
  BustRun run = Run(BustMode::Remove);
  EXPECT_EQ(run.GetFileName("<img src=biglogo.gif>"), "biglogo.gif");
  EXPECT_EQ(run.GetFileName("<img src=logo.gif>"), "");
  EXPECT_EQ(run.GetFileName("<img src=images\\logo.gif>"), "images/logo.gif");
}

TEST_F(Busting, NothingIsWrittenOverAnOriginal) {
  // The output folder lies inside the site, where "a.gif"'s copy would be
  // the original img/a.gif.
  out = base + "/img";
  const std::string original = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=img/a.gif><img src=a.gif>", {{"img/a.gif", original}, {"a.gif", "other"}});
  BustRun run = Run(BustMode::Replace, 1);
  encoder.otherwise = 10;
  run.AutoProcess();
  run.RewritePages();
  EXPECT_EQ(Get(base + "/img/a.gif"), original);
  EXPECT_EQ(Get(base + "/index.htm"), "<img src=img/a.gif><img src=a.gif>");
  EXPECT_NE(run.SkippedReport().find("a.gif (outside the output folder)"), std::string::npos);
}

/*
 * Tests the picture list, reference resolution, size texts, output paths and busting runs against
 * real files in temporary folders. A FakeEncoder answers JPEGs of a fixed size for each quality
 * and records the qualities asked. That lets the tests trace how a run steps through qualities and
 * which results it keeps. The Busting fixture builds a site folder with one page and its pictures,
 * lists them and makes BustRun objects over that list. Each test then checks the output folder,
 * the originals and the skipped report. An fdatasync override counts disk flushes, and link tests
 * check that no write leaves the output folder.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <algorithm>
#include <map>
#include <optional>

#include "imageweight/model/bustrun.h"
#include "imageweight/model/outputpaths.h"
#include "imageweight/model/picturelist.h"
#include "common/paths.h"
#include "platform/pictures/picture.h"
#include "testsupport/browserread.h"
#include "testsupport/linkswapper.h"
#include "testsupport/pictures.h"
#include "testsupport/terminationsignal.h"

using namespace imageweight;

namespace {
// Atomic because any thread of the file layer may reach the fdatasync below.
std::atomic<int> diskFlushes{0};
}  // namespace

// Counts the file layer's flushes to the disk, then flushes as asked.
extern "C" int fdatasync(int fd) {
  ++diskFlushes;
  using Flush = int (*)(int);
  // RTLD_NEXT finds the next definition after this one, the C library's, looked up once; when none
  // is found the call reports success without flushing.
  static const auto real = reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, "fdatasync"));
  return real ? real(fd) : 0;
}

namespace {

std::vector<std::string> Texts(const PictureList& list) {
  std::vector<std::string> out;
  for (const Entry& e : list.Entries()) out.push_back(e.text);
  return out;
}

void Put(const std::string& path, const std::string& bytes) {
  // Makes the parent folders first, so a picture such as "img/x.gif" can be put directly.
  QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  f.write(bytes.data(), qint64(bytes.size()));
}

std::string Get(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // A file that cannot be opened reads as "<missing>", so comparing it with expected contents
  // fails instead of matching empty bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Answers a JPEG of a size fixed per quality (bytes of 'J'), and counts the calls.
class FakeEncoder : public platform::JpegEncoder {
 public:
  // Result size per quality; a quality not in the map gets `otherwise` bytes.
  std::map<int, size_t> sizes;
  // 50000 bytes exceeds the default 20480-byte threshold, so by default no attempt stops the
  // automatic loop early.
  size_t otherwise = 50000;
  std::vector<int> qualities;
  std::string Encode(const QImage&, int quality) override {
    qualities.push_back(quality);
    const auto it = sizes.find(quality);
    return std::string(it == sizes.end() ? otherwise : it->second, 'J');
  }
};

// A small valid PNG; the tests append zero bytes to it to make a heavy file that still decodes.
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
  // BACKGROUND references come first, then SRC, then LOWSRC, so low.gif follows x.gif. In b.htm,
  // "Images\\Logo.gif" normalises to a listed entry and x.gif is listed already, so only new.png
  // is added. "datasrc=no.gif" is text, not a tag, and "src=" has no value.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a.htm", "  Back.GIF", "  Images/Logo.gif", "  x.gif",
                                                    "  low.gif", "b.htm", "  new.png"}));
  // Entry 1 is a picture and is checked; entry 5 is the second page.
  EXPECT_EQ(list.Entries()[1].mark, Mark::Checked);
  EXPECT_EQ(list.Entries()[5].mark, Mark::Page);
}

TEST(ParseFile, ReferencesAreResolvedAsABrowserResolvesThem) {
  // Each pair is an attribute value and the file it names; "" means the value names no file.
  const std::pair<const char*, const char*> cases[] = {
      {"my%20pic.jpg", "my pic.jpg"},
      {"a&amp;b.jpg", "a&b.jpg"},
      {"caf&#xE9;.gif", "caf\xC3\xA9.gif"},
      {"caf&#233;.gif", "caf\xC3\xA9.gif"},
      // Every named reference of HTML; a name without ";" only where a
      // browser reads it so in a value.
      {"caf&eacute;.gif", "caf\xC3\xA9.gif"},
      {"&copy;&nbsp;x.gif", "\xC2\xA9\xC2\xA0x.gif"},
      {"&copy 1.gif", "\xC2\xA9 1.gif"},
      {"&copy1.gif", "&copy1.gif"},
      {"pics/&amp;eacute;.gif", "pics/&eacute;.gif"},
      {"&#x80;.gif", "\xE2\x82\xAC.gif"},
      {"&bogus;.gif", "&bogus;.gif"},
      {" img\\logo.gif ", "img/logo.gif"},
      {"photo.jpg?v=2#top", "photo.jpg"},
      {"100%25.png", "100%.png"},
      {"a%23b.png", "a#b.png"},
      {"50%.png", "50%.png"},  // a "%" before no hexadecimal digits stays
      {"a%00.gif", ""},
  };
  for (const auto& [value, file] : cases) EXPECT_EQ(ResolveReference(value), file) << value;
}

TEST(Sizes, DownloadTimeAndTotals) {
  // TotalSizeText divides by 1024: 196620 / 1024 = 192.
  EXPECT_EQ(TotalSizeText(196620), "192Kb");
  EXPECT_EQ(DownloadTimeText(196620), "1m 0s");
  // Seconds are (bytes / 3277) % 60 and minutes are bytes / 196620. 3276 bytes gives 0s; 196620*2
  // + 3277*5 = 409625 gives 2m, and 409625 / 3277 = 125, with 125 % 60 = 5s.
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
  // 1100 is the page's 100 bytes plus img/x.gif's 1000; gone.gif has no file, so it is marked
  // Missing and adds nothing.
  EXPECT_EQ(list.GetSizes(base, true), 1100);
  EXPECT_EQ(list.Entries()[2].mark, Mark::Missing);
  list.Entries()[1].mark = Mark::None;  // the user unchecks x.gif
  // Without marks only Checked and Page entries count, so the unchecked x.gif drops out and the
  // page's 100 bytes remain.
  EXPECT_EQ(list.GetSizes(base, false), 100);
  EXPECT_EQ(list.Entries()[1].mark, Mark::None);
}

TEST(OutputPaths, CopiesStayInTheOutputFolder) {
  struct Case { const char* reference; const char* copy; };
  // The reference is joined after "/out/site/", so a leading "/" or "//" collapses instead of
  // leaving the folder. A ".." that climbs above the folder gives no copy path, and so do "." and
  // "..", which name the folder itself or its parent.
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
}

TEST(OutputPaths, BustedNames) {
  // LOWSRC previews sit beside the copy; otherwise only a JPEG name can hold a smaller JPEG.
  const struct { const char* copy; const char* lowSrc; const char* replace; } cases[] = {
      {"/out/img/a.gif", "/out/img/a_sm.jpg", nullptr},
      {"/out/img/a.png", "/out/img/a_sm.jpg", nullptr},
      {"/out/im.g/a", "/out/im.g/a_sm.jpg", nullptr},
      {"/out/a.jpg", "/out/a_sm.jpg", "/out/a.jpg"},
      {"/out/verify.jpeg", "/out/verify_sm.jpg", "/out/verify.jpeg"},
      {"/out/Photo.JPE", "/out/Photo_sm.jpg", "/out/Photo.JPE"},
      {"/out/x.JpEg", "/out/x_sm.jpg", "/out/x.JpEg"},
      {"/out/x.jpeg.gif", "/out/x.jpeg_sm.jpg", nullptr},
      {"/out/jpg", "/out/jpg_sm.jpg", nullptr},
  };
  // "/out/jpg" has no extension and "x.jpeg.gif" ends in ".gif", so neither can hold a JPEG in
  // Replace mode.
  for (const auto& c : cases) {
    EXPECT_EQ(BustedName(c.copy, true).value_or("<none>"), c.lowSrc) << c.copy;
    EXPECT_EQ(BustedName(c.copy, false).value_or("<none>"), c.replace ? c.replace : "<none>") << c.copy;
  }
}

class Busting : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string base, out;
  PictureList list;
  FakeEncoder encoder;
  std::vector<std::string> pages;
  void SetUp() override {
    // Each test gets a fresh temporary folder holding "site" for the originals and "out" for the
    // output; Put makes the site's folders as needed.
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
    // Marks every entry afresh, so a picture whose file is absent is Missing before a run starts.
    list.GetSizes(base, true);
  }
  BustRun Run(BustMode mode, std::int64_t threshold = 20 * 1024) {
    // BustRun keeps references to the list and the encoder, so a run must not outlive the fixture.
    return BustRun({base, out, threshold, mode}, list, pages, encoder);
  }
};

TEST_F(Busting, AutomaticTriesEighteenQualitiesAndKeepsTheLast) {
  // Over 100000 bytes, and every attempt answers 50000, which stays above 20480. The loop
  // therefore goes from 90 down by 5 to 5, 18 attempts, and keeps the last result because it is
  // still smaller than the original.
  const std::string heavy = Png(10, 10) + std::string(100000, '\0');
  Site("<img src=photo.png>", {{"photo.png", heavy}});
  BustRun run = Run(BustMode::LowSrc);
  run.AutoProcess();
  std::vector<int> expected;
  for (int q = 90; q >= 5; q -= 5) expected.push_back(q);
  EXPECT_EQ(encoder.qualities, expected);
  EXPECT_EQ(Get(out + "/photo_sm.jpg"), std::string(50000, 'J'));
  // Under LowSrc the copy keeps the original's bytes beside its smaller version.
  EXPECT_EQ(Get(out + "/photo.png"), heavy);
  EXPECT_TRUE(run.Skipped().empty());
}

TEST_F(Busting, AutomaticStopsBelowTheThresholdOnly) {
  const std::string heavy = Png(10, 10) + std::string(100000, '\0');
  Site("<img src=photo.png>", {{"photo.png", heavy}});
  encoder.sizes = {{80, 20480}, {75, 20479}};  // equal to the threshold goes on
  Run(BustMode::LowSrc).AutoProcess();
  // 90 and 85 give 50000, and 80 gives exactly 20480, which is not below 20480; so the loop stops
  // only at 75, with 20479 bytes.
  EXPECT_EQ(encoder.qualities, (std::vector<int>{90, 85, 80, 75}));
  EXPECT_EQ(Get(out + "/photo_sm.jpg").size(), 20479u);
}

TEST_F(Busting, AutomaticDropsAResultNotSmallerThanTheOriginal) {
  const std::string heavy = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=photo.jpg><img src=light.gif><img src=../up.gif><img src=broken.jpe>",
       {{"photo.jpg", heavy}, {"light.gif", "GIF89a small"}, {"broken.jpe", std::string(30000, 'b')}});
  Put(dir.path().toStdString() + "/up.gif", "up");
  list.GetSizes(base, true);
  BustRun run = Run(BustMode::Replace);
  run.AutoProcess();
  // Every JPEG attempt is larger than the original: the copy stays as it was.
  EXPECT_EQ(Get(out + "/photo.jpg"), heavy);
  EXPECT_EQ(Get(out + "/light.gif"), "GIF89a small");
  EXPECT_EQ(Get(dir.path().toStdString() + "/up.gif"), "up");  // its copy path lies outside
  EXPECT_EQ(Get(out + "/broken.jpe"), std::string(30000, 'b'));  // copied, but not busted
  // The report gives one line per skip, in the order the run met them, each with its reason in
  // brackets.
  EXPECT_EQ(run.SkippedReport(),
            "These files were not processed:\n../up.gif (outside the output folder)\nbroken.jpe (unreadable)");
}

// A picture larger than the picture layer reads is named with its size, in
// both modes; a photo stored on its side is busted into upright pixels.
TEST_F(Busting, PicturesAsThePictureLayerReadsThem) {
  // The header claims 9000 x 9000 pixels, beyond the picture layer's limit, so decoding refuses
  // the picture with a message naming its size.
  const std::string huge = testsupport::PictureNamingSize("JPEG", 9000, 9000) + std::string(30000, '\0');
  Site("<img src=huge.jpg><img src=side.jpg>", {{"huge.jpg", huge}, {"side.jpg", testsupport::PhotoOnItsSide()}});
  const std::string expected = "These files were not processed:\nhuge.jpg (The picture is too large: 9000 x 9000 "
                               "pixels, where at most 67108864 pixels and 32768 a side can be read)";
  platform::StandardJpegEncoder jpeg;
  // A threshold of 1 byte makes every picture heavy.
  BustRun automatic({base, out, 1, BustMode::LowSrc}, list, pages, jpeg);
  automatic.AutoProcess();
  EXPECT_EQ(automatic.SkippedReport(), expected);
  EXPECT_EQ(Get(out + "/huge.jpg"), huge);  // copied all the same
  const QImage busted = platform::DecodePicture(Get(out + "/side_sm.jpg"));
  // The photo's orientation is applied before encoding, so the smaller version holds upright 48 x
  // 64 pixels.
  EXPECT_EQ(busted.size(), QSize(48, 64));
  EXPECT_EQ(testsupport::Corners(busted), "blue red white green");

  BustRun manual({base, out, 1, BustMode::Replace}, list, pages, jpeg);
  // On the way, the manual run skips huge.jpg again with the same report, then stops at side.jpg.
  ASSERT_TRUE(manual.NextHeavy());
  EXPECT_EQ(manual.CurrentReference(), "side.jpg");
  EXPECT_EQ(manual.Preview().size(), QSize(48, 64));
  EXPECT_EQ(manual.SkippedReport(), expected);
}

TEST_F(Busting, ManualKeepsOnlySmallerVersions) {
  const std::string heavyGif = Png(10, 10) + std::string(40000, '\0');
  const std::string heavyJpg = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=a.gif><img src=small.gif><img src=b.jpg>",
       {{"a.gif", heavyGif}, {"small.gif", "tiny"}, {"b.jpg", heavyJpg}});
  {
    BustRun lowSrc = Run(BustMode::LowSrc);
    ASSERT_TRUE(lowSrc.NextHeavy());
    EXPECT_EQ(lowSrc.CurrentReference(), "a.gif");
    EXPECT_EQ(lowSrc.OriginalSize(), std::int64_t(heavyGif.size()));
    encoder.sizes = {{50, 1000}};
    // Quality 50 gives 1000 bytes, smaller than the original, so they are written as a_sm.jpg and
    // their size is answered.
    EXPECT_EQ(lowSrc.Compress(50), 1000);
    EXPECT_EQ(Get(out + "/a_sm.jpg").size(), 1000u);
    // A larger result takes the smaller one away again: no preview keeps what it should not.
    EXPECT_EQ(lowSrc.Compress(100), std::int64_t(heavyGif.size()));
    EXPECT_FALSE(Exists(out + "/a_sm.jpg"));
    lowSrc.FinishCurrent();
    // After FinishCurrent, the copy of a.gif still holds the original's bytes.
    EXPECT_EQ(Get(out + "/a.gif"), heavyGif);
  }

  // "Replace Images" passes over the GIF, which cannot be a JPEG under its name.
  BustRun run = Run(BustMode::Replace);
  ASSERT_TRUE(run.NextHeavy());
  // On its way to b.jpg, NextHeavy copies a.gif and skips it with kNoJpegName.
  EXPECT_EQ(Get(out + "/a.gif"), heavyGif);
  EXPECT_EQ(Get(out + "/small.gif"), "tiny");  // light pictures are copied on the way
  EXPECT_EQ(run.CurrentReference(), "b.jpg");
  run.Compress(95);  // 50000 bytes: larger than the original
  // Quality 95 falls back to 50000 bytes, larger than the original, so b.jpg's busted name (its
  // own copy) holds the original again.
  EXPECT_EQ(Get(out + "/b.jpg"), heavyJpg);  // its own copy holds the original again
  encoder.sizes = {{40, 2000}};
  run.Compress(40);
  // Quality 40 gives 2000 bytes, smaller, which now stand in place of the copy.
  EXPECT_EQ(Get(out + "/b.jpg").size(), 2000u);
  run.FinishCurrent();
  EXPECT_FALSE(run.NextHeavy());
  EXPECT_EQ(Get(out + "/b.jpg").size(), 2000u);
  // No JPEG is made under another name for the GIF.
  EXPECT_FALSE(Exists(out + "/a.jpg"));
  EXPECT_EQ(run.SkippedReport(), std::string("These files were not processed:\na.gif (") + kNoJpegName + ")");
}

TEST_F(Busting, FindImagesRewritesSourceTags) {
  // The page names nothing; the pictures are listed on the next line.
  Site("x", {});
  list.ParseFile("<img src=images/logo.gif><img src=b.gif><img src=biglogo.gif>", "src");
  // Only logo.gif has a smaller version in the output, so only its tags can gain LOWSRC.
  Put(out + "/images/logo_sm.jpg", "small");
  const std::string page =
      "<p><!-- <b> <img src=images/logo.gif> --><img src=\"images/logo.gif\" alt=x>"
      "<img src=images/logo.gif lowsrc=old.gif> <img src=b.gif> <img src=b.gif><img src=other.gif>";
  // The tag inside the comment is untouched, and the tag that already has LOWSRC keeps it. b.gif
  // has no smaller version yet, and other.gif is not listed.
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(page),
            "<p><!-- <b> <img src=images/logo.gif> --><img src=\"images/logo.gif\" alt=x LOWSRC=\"images/logo_sm.jpg\">"
            "<img src=images/logo.gif lowsrc=old.gif> <img src=b.gif> <img src=b.gif><img src=other.gif>");
  EXPECT_EQ(Run(BustMode::Replace).FindImages(page), page);
  // Remove drops every listed picture's tag outside the comment; the spaces that stood between the
  // tags stay.
  EXPECT_EQ(Run(BustMode::Remove).FindImages(page),
            "<p><!-- <b> <img src=images/logo.gif> -->  <img src=other.gif>");
  // After an attribute whose "=" has no value, LOWSRC would become that value.
  Put(out + "/b_sm.jpg", "s");
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages("<img src=b.gif>"), "<img src=b.gif LOWSRC=\"b_sm.jpg\">");
  for (const std::string tag : {"<img src=b.gif alt=>", "<img src=b.gif alt= >"})
    EXPECT_EQ(Run(BustMode::LowSrc).FindImages(tag), tag);
  // The entry equal to the tag's own value: logo.gif is not biglogo.gif.
  BustRun run = Run(BustMode::Remove);
  // The whole resolved value must equal an entry: logo.gif is not listed though biglogo.gif ends
  // with it, and a backslash resolves to the listed images/logo.gif.
  EXPECT_EQ(run.GetFileName("<img src=biglogo.gif>"), "biglogo.gif");
  EXPECT_EQ(run.GetFileName("<img src=logo.gif>"), "");
  EXPECT_EQ(run.GetFileName("<img src=images\\logo.gif>"), "images/logo.gif");
}

namespace {
std::string Fixture(const std::string& name) {
  // The fixture folder is fixed at build time; a missing fixture fails the test and reads as
  // empty.
  QFile f(QString::fromStdString(std::string(IMAGEWEIGHT_FIXTURES) + "/" + name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll().toStdString();
}
}  // namespace

// Pages as a browser reads them: only real tags, each with its own
// attributes, and only the pictures among their references.
TEST_F(Busting, PagesAreReadAsABrowserReadsThem) {
  // listed holds the entries after the page's own; removed and lowSrc are the page as rewritten in
  // those modes.
  struct Case {
    const char* page;
    std::vector<std::string> listed;
    const char* removed;
    const char* lowSrc;
  };
  const Case cases[] = {
      {"script.htm", {"  y.jpg"},
       "<p>Compare:</p>\n<script>if (a<b) document.write('<img src=\"x.jpg\">')</script>\n\n",
       "<p>Compare:</p>\n<script>if (a<b) document.write('<img src=\"x.jpg\">')</script>\n"
       "<img src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      {"style.htm", {"  y.jpg"},
       "<style>\n/* <img src=\"x.jpg\"> */\np:before { content: \"<img src=x.jpg>\" }\n</style>\n\n",
       "<style>\n/* <img src=\"x.jpg\"> */\np:before { content: \"<img src=x.jpg>\" }\n</style>\n"
       "<img src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      {"comment.htm", {"  y.jpg"}, "<!-- old: <img src=\"x.jpg\"> -->\n\n",
       "<!-- old: <img src=\"x.jpg\"> -->\n<img src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      {"pre-text.htm", {"  y.jpg"}, "<pre>\n&lt;img src=\"x.jpg\"&gt;\nimg src=x.jpg\n</pre>\n\n",
       "<pre>\n&lt;img src=\"x.jpg\"&gt;\nimg src=x.jpg\n</pre>\n<img src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      {"alt-holds-a-tag.htm", {"  y.jpg"}, "\n",
       "<img alt=\"<img src=x.jpg>\" src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      {"self-closing.htm", {"  x.jpg", "  y.jpg"}, "<p><br/></p>\n",
       "<p><img src=\"x.jpg\" LOWSRC=\"x_sm.jpg\" /><br/><img src='y.jpg' LOWSRC=\"y_sm.jpg\" /></p>\n"},
      {"script-src.htm", {"  y.jpg"}, "<script src=\"book.js\"></script>\n<script src=highlight.js></script>\n\n",
       "<script src=\"book.js\"></script>\n<script src=highlight.js></script>\n"
       "<img src=\"y.jpg\" LOWSRC=\"y_sm.jpg\">\n"},
      // A rewritten reference keeps the page's spelling.
      {"escaped-names.htm", {"  my pic.jpg", "  a&b.jpg"}, " \n",
       "<img src=\"my%20pic.jpg\" LOWSRC=\"my%20pic_sm.jpg\"> "
       "<img src=\"a&amp;b.jpg?v=2\" LOWSRC=\"a&amp;b_sm.jpg\">\n"},
  };
  // Every candidate picture exists with a smaller version in the output, so any listed tag would
  // gain LOWSRC.
  for (const char* name : {"x", "y", "my pic", "a&b"}) {
    Put(base + "/" + name + ".jpg", "J");
    Put(out + "/" + name + "_sm.jpg", "s");
  }
  // The scripts exist too, so listing them as pictures would show up in `listed`.
  for (const char* name : {"book.js", "highlight.js"}) Put(base + "/" + name, "script");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string page = Fixture(c.page);
    // Site adds index.htm again, so the list is cleared for each case.
    list.Clear();
    Site(page, {});
    std::vector<std::string> listed = Texts(list);
    listed.erase(listed.begin());  // the page itself
    EXPECT_EQ(listed, c.listed);
    // No listed picture is Missing: each resolves to a file that exists.
    for (const Entry& e : list.Entries()) EXPECT_NE(e.mark, Mark::Missing) << e.text;
    EXPECT_EQ(Run(BustMode::Remove).FindImages(page), c.removed);
    EXPECT_EQ(Run(BustMode::LowSrc).FindImages(page), c.lowSrc);
    // Replace changes files only, so the page text comes back unchanged.
    EXPECT_EQ(Run(BustMode::Replace).FindImages(page), page);
  }
}

// A picture's name is read with every character reference a browser reads:
// the list names the file, and the LOWSRC written beside it names the
// smaller copy for a browser, in the page's own spelling.
TEST_F(Busting, CharacterReferencesInReferencesNameTheFilesABrowserLoads) {
  struct Case {
    const char* src;
    const char* file;  // without ".jpg"
  };
  const Case cases[] = {
      {"caf&eacute;", "caf\xC3\xA9"},
      {"&copy;&nbsp;x", "\xC2\xA9\xC2\xA0x"},
      {"&copy 1", "\xC2\xA9 1"},
      {"&amp;eacute;", "&eacute;"},
      {"&#x80;&#233;", "\xE2\x82\xAC\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    const std::string file = c.file;
    Put(base + "/" + file + ".jpg", "J");
    Put(out + "/" + file + "_sm.jpg", "s");
    const std::string page = std::string("<img src=\"") + c.src + ".jpg\">";
    list.Clear();
    Site(page, {});
    ASSERT_EQ(Texts(list), (std::vector<std::string>{"index.htm", "  " + file + ".jpg"}));
    EXPECT_EQ(list.Entries()[1].mark, Mark::Checked);
    const std::string written = Run(BustMode::LowSrc).FindImages(page);
    // LOWSRC keeps the page's own spelling of the name, with "_sm" put before ".jpg".
    EXPECT_EQ(written, std::string("<img src=\"") + c.src + ".jpg\" LOWSRC=\"" + c.src + "_sm.jpg\">");
    const std::vector<BrowserTag> tags = BrowserTags(written);
    ASSERT_EQ(tags.size(), 1u);
    // BrowserTags reads the written tag as a browser does; its LOWSRC, percent-decoded, must name
    // the smaller copy's file.
    EXPECT_EQ(vorrel::PercentDecode(tags[0].attributes.at("LOWSRC")), file + "_sm.jpg");
  }
}

// A "<" left before a removed tag does not start a tag with what follows it.
TEST_F(Busting, RemovingATagMakesNoNewOne) {
  const std::string page = "a<<img src=x.gif>img src=y.gif> b<<img src=x.gif>!-- c --> d<<img src=x.gif>";
  Site(page, {{"x.gif", "X"}, {"y.gif", "Y"}});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"index.htm", "  x.gif"}));
  const std::string removed = Run(BustMode::Remove).FindImages(page);
  // Where a removed tag would bring a "<" next to text that could start a tag or comment, a space
  // separates them; after the last "d<" nothing follows, so no space is added.
  EXPECT_EQ(removed, "a< img src=y.gif> b< !-- c --> d<");
  PictureList again;
  again.ParseFile(removed, "src");
  // Reading the result again lists no picture, so the removal made no new tag.
  EXPECT_TRUE(again.Entries().empty());
}

TEST_F(Busting, NothingIsWrittenOverAnOriginal) {
  // The output folder lies inside the site, where "a.gif"'s copy would be
  // the original img/a.gif.
  out = base + "/img";
  const std::string original = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=img/a.gif><img src=a.gif>", {{"img/a.gif", original}, {"a.gif", "other"}});
  BustRun run = Run(BustMode::Replace, 1);
  // With a 1-byte threshold every picture is heavy and no attempt gets below it; 10 bytes is still
  // smaller than the original.
  encoder.otherwise = 10;
  run.AutoProcess();
  run.RewritePages();
  // a.gif's copy path is the original img/a.gif, which stays untouched; the site's page keeps its
  // text, and the refusal is reported as outside.
  EXPECT_EQ(Get(base + "/img/a.gif"), original);
  EXPECT_EQ(Get(base + "/index.htm"), "<img src=img/a.gif><img src=a.gif>");
  EXPECT_NE(run.SkippedReport().find("a.gif (outside the output folder)"), std::string::npos);
}

TEST_F(Busting, AQuoteLeftOpenEndsItsTagAtTheNextGreaterThan) {
  // A slip in one tag costs that tag only: the rest of the page is neither
  // read into it nor removed with it, and what the slip hides is not its SRC.
  const std::string page = "<img alt=\"oops src=a.gif> <p>Text</p> <img src='b.gif'> <img src=c.gif";
  Site(page, {{"a.gif", "A"}, {"b.gif", "B"}, {"c.gif", "C"}});
  // Only b.gif is listed: "src=a.gif" lies inside the open alt quote, and c.gif's tag never
  // reaches a ">".
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"index.htm", "  b.gif"}));
  EXPECT_EQ(Run(BustMode::Remove).FindImages(page), "<img alt=\"oops src=a.gif> <p>Text</p>  <img src=c.gif");
  // A browser reads the rest of the page into a quote never closed: LOWSRC
  // goes into no tag from there on, as its quotes would close it.
  Put(out + "/b_sm.jpg", "s");
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(page), page);
  const std::string open = "<img src=b.gif> <img src=b.gif alt=\"oops> <p>Text</p>";
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(open),
            "<img src=b.gif LOWSRC=\"b_sm.jpg\"> <img src=b.gif alt=\"oops> <p>Text</p>");
  EXPECT_EQ(Run(BustMode::Remove).FindImages(open), "  <p>Text</p>");
  const std::string script = "<script src=\"a.js></script> <img src=b.gif>";  // in a script's tag too
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(script), script);
}

TEST_F(Busting, AQuotedGreaterThanStaysInItsTag) {
  const std::string page =
      "<p><img src=\"Mes images/\xc3\xa9t\xc3\xa9 1.jpg\" alt=\"\xc3\x89t\xc3\xa9 > hiver\" width=400 height=300>"
      " <img src='small.gif'> <img alt='a > b' src=x.gif></p>";
  Site(page, {{"Mes images/\xc3\xa9t\xc3\xa9 1.jpg", "J"}, {"small.gif", "G"}, {"x.gif", "X"}});
  // The quoted ">" in alt does not end its tag, so the name with a space and accented letters, and
  // both pictures after it, are listed.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"index.htm", "  Mes images/\xc3\xa9t\xc3\xa9 1.jpg",
                                                   "  small.gif", "  x.gif"}));
  for (const Entry& e : list.Entries()) EXPECT_NE(e.mark, Mark::Missing) << e.text;

  Put(out + "/Mes images/\xc3\xa9t\xc3\xa9 1_sm.jpg", "s");
  Put(out + "/small_sm.jpg", "s");
  Put(out + "/x_sm.jpg", "s");
  EXPECT_EQ(Run(BustMode::LowSrc).FindImages(page),
            "<p><img src=\"Mes images/\xc3\xa9t\xc3\xa9 1.jpg\" alt=\"\xc3\x89t\xc3\xa9 > hiver\" width=400 height=300"
            " LOWSRC=\"Mes images/\xc3\xa9t\xc3\xa9 1_sm.jpg\"> <img src='small.gif' LOWSRC=\"small_sm.jpg\">"
            " <img alt='a > b' src=x.gif LOWSRC=\"x_sm.jpg\"></p>");
  // All three tags are removed; only the spaces between them stay.
  EXPECT_EQ(Run(BustMode::Remove).FindImages(page), "<p>  </p>");

  // The single-quoted picture is copied like any other.
  Run(BustMode::LowSrc).AutoProcess();
  // AutoProcess copies small.gif although its SRC is single-quoted.
  EXPECT_EQ(Get(out + "/small.gif"), "G");
}

TEST_F(Busting, ReplaceImagesKeepsEveryNameThePagesUse) {
  const std::string heavy = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=verify.jpeg><img src=Shot.JPG><img src=pic.jpe><img src=logo.gif><img src=map.png>"
       "<img src=light.gif>",
       {{"verify.jpeg", heavy}, {"Shot.JPG", heavy}, {"pic.jpe", heavy}, {"logo.gif", heavy}, {"map.png", heavy},
        {"light.gif", "GIF89a light"}});
  // A leftover logo.jpg from an earlier run; the busted size below counts logo.gif's copy, not
  // this file.
  Put(out + "/logo.jpg", "left from an earlier run");
  // 1000 bytes is below 20480 at the first attempt, so each JPEG-named picture is busted at
  // quality 90 in its own place.
  encoder.otherwise = 1000;
  BustRun run = Run(BustMode::Replace);
  run.AutoProcess();
  run.RewritePages();
  for (const char* name : {"verify.jpeg", "Shot.JPG", "pic.jpe"})
    EXPECT_EQ(Get(out + "/" + name), std::string(1000, 'J')) << name;
  // The GIF and PNG copies keep the originals' bytes, and each is skipped with kNoJpegName.
  for (const char* name : {"logo.gif", "map.png"}) EXPECT_EQ(Get(out + "/" + name), heavy) << name;
  for (const char* name : {"verify.jpg", "Shot.jpg", "pic.jpg", "map.jpg"})
    EXPECT_FALSE(Exists(out + "/" + name)) << name;
  EXPECT_EQ(run.SkippedReport(), std::string("These files were not processed:\nlogo.gif (") + kNoJpegName +
                                     ")\nmap.png (" + kNoJpegName + ")");
  // The busted size is what the rewritten page and the files it names weigh.
  std::int64_t used = std::int64_t(Get(out + "/index.htm").size());
  for (const char* name : {"verify.jpeg", "Shot.JPG", "pic.jpe", "logo.gif", "map.png", "light.gif"})
    used += std::int64_t(Get(out + "/" + name).size());
  // BustedSize counts the rewritten page plus, for each picture, its in-place JPEG or else its
  // copy.
  EXPECT_EQ(run.BustedSize(), used);
}

namespace {
struct PageRecorder : BustSink {
  // Page names in the order RewritePages reports them.
  std::vector<std::string> pages;
  void Rewriting(const std::string& page) override { pages.push_back(page); }
};
}  // namespace

TEST_F(Busting, PagesAreRewrittenWithoutAFlushEach) {
  Site("<img src=a.gif>", {{"a.gif", "GIF89a"}});
  std::vector<std::string> expected = {"index.htm"};
  for (int i = 0; i < 40; ++i) {
    const std::string name = "page" + std::to_string(i) + ".htm";
    Put(base + "/" + name, "<p>" + name + "<img src=a.gif>");
    pages.push_back(base + "/" + name);
    expected.push_back(name);
  }
  PageRecorder recorder;
  // Remove mode with the fixture's page and 40 more, each of which has a tag to drop.
  BustRun run({base, out, 1024, BustMode::Remove}, list, pages, encoder, &recorder);
  const int before = diskFlushes;
  run.RewritePages();
  // Output files are replaced without a disk flush each, so fdatasync is never reached.
  EXPECT_EQ(diskFlushes - before, 0);
  EXPECT_EQ(recorder.pages, expected);
  // Remove dropped page7's a.gif tag.
  EXPECT_EQ(Get(out + "/page7.htm"), "<p>page7.htm");
  EXPECT_TRUE(run.Skipped().empty());
}

// A termination signal stops busting and rewriting before their next file:
// the picture or page at work is finished, the ones after it are not made.
TEST_F(Busting, ATerminationSignalStopsBeforeTheNextFile) {
  struct SignalAt : BustSink {
    std::string at;  // the picture or page at work when the signal comes
    // Set when the named picture or page starts, so the run stops before the file after it.
    std::optional<testsupport::NotedTerminationSignal> signal;
    void Processing(const std::string& reference) override {
      if (reference == at) signal.emplace();
    }
    void Rewriting(const std::string& page) override {
      if (page == at) signal.emplace();
    }
  };
  const std::string heavy = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=a.png><img src=b.png>", {{"a.png", heavy}, {"b.png", heavy}});
  for (const char* name : {"p1.htm", "p2.htm"}) {
    Put(base + "/" + name, "<img src=a.png>");
    pages.push_back(base + "/" + name);
  }
  encoder.otherwise = 1000;
  {
    SignalAt sink;
    sink.at = "a.png";
    BustRun({base, out, 20 * 1024, BustMode::LowSrc}, list, pages, encoder, &sink).AutoProcess();
    // a.png is finished, with its copy and its smaller version, and b.png is never begun.
    EXPECT_EQ(Get(out + "/a.png"), heavy);
    EXPECT_EQ(Get(out + "/a_sm.jpg").size(), 1000u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out + "/b.png")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out + "/b_sm.jpg")));
  }
  {
    SignalAt sink;
    sink.at = "p1.htm";
    BustRun({base, out, 20 * 1024, BustMode::LowSrc}, list, pages, encoder, &sink).RewritePages();
    // index.htm comes before p1.htm, and p1.htm is finished; p2.htm is not written.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out + "/index.htm")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out + "/p1.htm")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out + "/p2.htm")));
  }
}

// Someone swaps a folder of the output for a link out of it, and back, as
// fast as they can while the copies are written: each lands inside or is
// skipped.
TEST_F(Busting, NoCopyLandsOutsideWhileAFolderIsSwappedForALink) {
  namespace fs = std::filesystem;
  const std::string elsewhere = dir.path().toStdString() + "/else";
  fs::create_directories(elsewhere);
  std::string page;
  std::map<std::string, std::string> pictures;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "sub/p" + std::to_string(i) + ".gif";
    page += "<img src=" + name + ">";
    pictures[name] = "G";
  }
  Site(page, pictures);
  fs::create_directories(out + "/sub");
  // Keeps swapping out/sub for a link to ../else and back until Stop.
  testsupport::LinkSwapper swapper(out + "/sub", out + "/kept", {"../else"}, std::chrono::microseconds(20));
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int runs = 0;
  // Runs for at least 1.5 seconds and at least three times, so many writes meet a swap.
  while (std::chrono::steady_clock::now() < end || runs < 3) {
    Run(BustMode::LowSrc).AutoProcess();
    ++runs;
  }
  swapper.Stop();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(elsewhere)) names.push_back(e.path().filename().string());
  // No file may have been written through the link into else.
  EXPECT_EQ(names, std::vector<std::string>{}) << runs << " runs";
}

TEST_F(Busting, NoWriteFollowsALinkOutOfTheOutputFolder) {
  namespace fs = std::filesystem;
  const std::string elsewhere = dir.path().toStdString() + "/else";
  fs::create_directories(elsewhere + "/deep");
  Put(elsewhere + "/kept.gif", "kept");
  const std::string heavy = Png(10, 10) + std::string(30000, '\0');
  Site("<img src=pic.gif><img src=big.gif><img src=live.gif><img src=sub/in.gif><img src=ok.gif>",
       {{"pic.gif", "P"}, {"big.gif", heavy}, {"live.gif", "L"}, {"sub/in.gif", "S"}, {"ok.gif", "O"}});
  fs::create_symlink("../else/newpage.htm", out + "/index.htm");  // dangling
  fs::create_symlink("../else/new.gif", out + "/pic.gif");        // dangling
  fs::create_symlink("../else/new.jpg", out + "/big_sm.jpg");     // dangling
  fs::create_symlink("../else/kept.gif", out + "/live.gif");      // live
  fs::create_symlink("../else/deep", out + "/sub");               // a linked folder
  encoder.otherwise = 1000;
  BustRun run = Run(BustMode::LowSrc);
  run.AutoProcess();
  run.RewritePages();
  // The live link's target keeps its bytes, and else gains no new file.
  EXPECT_EQ(Get(elsewhere + "/kept.gif"), "kept");
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(elsewhere)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"deep", "kept.gif"}));
  EXPECT_EQ(Get(out + "/ok.gif"), "O");
  // big.gif's copy is a plain file and is written, but its smaller version's name is a link out,
  // so big.gif is still skipped.
  EXPECT_EQ(Get(out + "/big.gif"), heavy);
  std::string expected = "These files were not processed:";
  // Each write that meets a link, whether dangling or live, or a linked folder, is reported as
  // outside; index.htm comes last because pages are rewritten after busting.
  for (const char* name : {"pic.gif", "big.gif", "live.gif", "sub/in.gif", "index.htm"})
    expected += std::string("\n") + name + " (outside the output folder)";
  EXPECT_EQ(run.SkippedReport(), expected);
}

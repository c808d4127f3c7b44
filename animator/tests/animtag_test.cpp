// The image list, the tag the builder writes, reading tags back, the ".jas"
// files and the strip's arithmetic, on plain data.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "animator/model/animation.h"
#include "animator/model/animtag.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"
#include "testsupport/browserread.h"
#include "testsupport/testfolders.h"

using namespace animator;

namespace {

const std::string CRLF = "\r\n";

std::string Param(const std::string& name, const std::string& value) {
  return "<param name=\"" + name + "\" value=\"" + value + "\">" + CRLF;
}

TAnimation ThreeFrames() {
  TAnimation a;
  a.Settings = ResetSettings();
  a.Frames = {{"/site/img/a.gif", "a", 40, 30}, {"/site/img/b.gif", "", 65, 20}, {"/site/c.jpg", "c", 10, 90}};
  return a;
}

// Everything but the files: a set of names that exist.
TFileCheck Existing(std::set<std::string> files) {
  return [files](const std::string& p) { return files.count(p) > 0; };
}

}  // namespace

TEST(ImageList, FourModesWithAndWithoutDocument) {
  const auto frames = ThreeFrames().Frames;
  EXPECT_EQ(BuildImageList(frames, TImageListMode::FileNames, {}), "a.gif,b.gif,c.jpg");
  EXPECT_EQ(BuildImageList(frames, TImageListMode::Folder, "/pics"), "/pics/a.gif,/pics/b.gif,/pics/c.jpg");
  EXPECT_EQ(BuildImageList(frames, TImageListMode::Relative, "/site/pages/index.htm"),
            "../img/a.gif,../img/b.gif,../c.jpg");
  EXPECT_EQ(BuildImageList(frames, TImageListMode::Relative, {}),
            "file:///site/img/a.gif,file:///site/img/b.gif,file:///site/c.jpg");
  EXPECT_EQ(BuildImageList(frames, TImageListMode::URLs, "/ignored/page.htm"),
            "file:///site/img/a.gif,file:///site/img/b.gif,file:///site/c.jpg");
  EXPECT_EQ(BuildImageList({}, TImageListMode::URLs, {}), "");
}

TEST(AnimationTag, ResetAnimationWithCaptionsAndTheOptionalLines) {
  TAnimation a = ThreeFrames();
  a.Settings.Repeat = "3";
  a.Settings.BGHex = "FF8000";
  a.Settings.BackImage = "/site/back.gif";
  a.Settings.Soundtrack = "/music/tune.au";
  a.Settings.Edge = 1;
  EXPECT_EQ(BuildAnimationTag(a, "a.gif,b.gif,c.jpg"),
            "<applet code=\"brananim\" width=600 height=200>" + CRLF + Param("imagelist", "a.gif,b.gif,c.jpg") +
                Param("captionlist", "a||c") + Param("fontname", "Helvetica") + Param("fontsize", "16") +
                Param("fontstyle", "0") + Param("move", "0,0") + Param("pause", "500") + Param("enddelay", "0") +
                Param("bounce", "false") + Param("repeat", "3") + Param("bg", "#FF8000") +
                Param("background", "back.gif") + Param("soundtrack", "tune.au") + "</applet>");
}

TEST(AnimationTag, MovementSignsAndWhatSpeedsLeaveOut) {
  struct Case {
    int h;
    std::string hs;
    int v;
    std::string vs;
    std::string move;
    bool captions;
  };
  const Case cases[] = {
      {1, "5", 0, "0", "5,0", false},   {2, "5", 0, "0", "-5,0", false}, {0, "7", 1, "3", "0,3", false},
      // A speed without a direction moves nothing: the captions are written.
      {0, "0", 2, "4", "0,-4", false},  {-1, "9", -1, "9", "0,0", true}, {0, "", 0, "x", "0,0", true},
      {1, "0", 2, "0", "0,0", true},
      // An empty speed field is 0: the value stays two whole numbers.
      {1, "", 0, "0", "0,0", true},     {0, "0", 2, "", "0,0", true},    {2, "", 1, "", "0,0", true},
      {1, "", 2, "4", "0,-4", false},   {2, "007", 1, "", "-7,0", false},
  };
  for (const Case& c : cases) {
    TAnimation a = ThreeFrames();
    a.Settings.HorizDirection = c.h;
    a.Settings.HorizSpeed = c.hs;
    a.Settings.VertDirection = c.v;
    a.Settings.VerticalSpeed = c.vs;
    const std::string tag = BuildAnimationTag(a, "x");
    EXPECT_NE(tag.find(Param("move", c.move)), std::string::npos) << c.move << "\n" << tag;
    // Captions and the font lines go together: only when the animation does not move.
    EXPECT_EQ(tag.find("captionlist") != std::string::npos, c.captions) << tag;
    EXPECT_EQ(tag.find("fontsize") != std::string::npos, c.captions) << tag;
  }
}

TEST(AnimationTag, NoCaptionLineWithoutCaptionsButFontLinesStay) {
  TAnimation a = ThreeFrames();
  for (auto& f : a.Frames) f.Caption.clear();
  a.Settings = TAnimSettings{};  // start values: no font item, no style item
  const std::string tag = BuildAnimationTag(a, "");
  EXPECT_EQ(tag, "<applet code=\"brananim\" width=600 height=200>" + CRLF + Param("imagelist", "") +
                     Param("fontsize", "16") + Param("move", "0,0") + Param("pause", "500") +
                     Param("enddelay", "0") + Param("bounce", "true") + "</applet>");
}

TEST(ParseTag, ReadsSettingsFramesAndCaptions) {
  const std::string text =
      "junk <APPLET code=\"brananim\" width=320 height=\"240\">"
      "<param name=\"imagelist\" value=\"file:///site/img/a.gif,img/b.gif,gone.gif,/site/c.jpg\">"
      "<param name=captionlist value=\"one|two|three|four\">"
      "<param name=\"MOVE\" value=\"-3,4\"><param name=\"pause\" value=\"250\">"
      "<param name=\"enddelay\" value=\"9\"><param name=\"repeat\" value=\"2\">"
      "<param name=\"bg\" value=\"#00ff00\"><param name=\"bounce\" value=\"TRUE\">"
      "<param name=\"soundtrack\" value=\"tune.au\"><param name=\"background\" value=\"missing.gif\">"
      "<param name=\"fontname\" value=\"Courier\"><param name=\"fontsize\" value=\"30\"></applet>";
  const auto parsed = ParseAnimationTag(
      text, "/site/page.htm", Existing({"/site/img/a.gif", "/site/img/b.gif", "/site/c.jpg", "/site/tune.au"}));
  const TAnimSettings& s = parsed.Settings;
  EXPECT_EQ(s.JavaWidth, "320");
  EXPECT_EQ(s.JavaHeight, "240");
  EXPECT_EQ(s.HorizDirection, 2);
  EXPECT_EQ(s.HorizSpeed, "3");
  EXPECT_EQ(s.VertDirection, 1);
  EXPECT_EQ(s.VerticalSpeed, "4");
  EXPECT_EQ(s.BetweenFrames, "250");
  EXPECT_EQ(s.Delay, "9");
  EXPECT_EQ(s.Repeat, "2");
  EXPECT_EQ(parsed.BGText, "00ff00");
  EXPECT_EQ(s.Edge, 0);
  EXPECT_EQ(s.Soundtrack, "/site/tune.au");
  EXPECT_EQ(s.BackImage, "missing.gif");  // no such file: the value as it stands
  // The caption font is never read.
  EXPECT_EQ(s.FontName, 0);
  EXPECT_EQ(s.FontSize, "16");
  EXPECT_EQ(s.FontStyle, 0);
  // The missing picture is skipped; the captions keep their positions.
  const std::vector<TFrameInfo> frames = {
      {"/site/img/a.gif", "one"}, {"/site/img/b.gif", "two"}, {"/site/c.jpg", "four"}};
  EXPECT_EQ(parsed.Frames, frames);
}

TEST(ParseTag, EdgeCases) {
  const auto all = [](const std::string&) { return true; };
  // A caption list before the image list is not known when the frames are made.
  auto p = ParseAnimationTag("<param name=captionlist value=\"x|y\"><param name=imagelist value=\"/a.gif,/b.gif\">",
                             {}, all);
  ASSERT_EQ(p.Frames.size(), 2u);
  EXPECT_EQ(p.Frames[0].Caption, "");
  // A "move" that is not two integers leaves the horizontal movement off.
  for (const char* move : {"5", "abc,2", "5,x", ""}) {
    p = ParseAnimationTag(std::string("<param name=move value=\"") + move + "\">", {}, all);
    EXPECT_EQ(p.Settings.HorizDirection, 0) << move;
    EXPECT_EQ(p.Settings.HorizSpeed, "0") << move;
    EXPECT_EQ(p.Settings.VertDirection, 0) << move;
  }
  // No document: relative pictures are skipped, relative media keep their value.
  p = ParseAnimationTag(
      "<param name=imagelist value=\"rel.gif,/abs.gif\"><param name=soundtrack value=\"s.au\">"
      "<param name=background value=\"/b.gif\">",
      {}, all);
  ASSERT_EQ(p.Frames.size(), 1u);
  EXPECT_EQ(p.Frames[0].FileName, "/abs.gif");
  EXPECT_EQ(p.Settings.Soundtrack, "s.au");
  EXPECT_EQ(p.Settings.BackImage, "/b.gif");
  // A text without a tag gives the reset state; "bounce" other than true disappears.
  p = ParseAnimationTag("<p>hello</p>", "/d/p.htm", all);
  EXPECT_EQ(p.Settings, ResetSettings());
  EXPECT_TRUE(p.Frames.empty());
  EXPECT_EQ(ParseAnimationTag("<param name=bounce value=no>", {}, all).Settings.Edge, 1);
  // Names the tag could not carry back are left out.
  p = ParseAnimationTag("<param name=imagelist value=><param name=soundtrack value=>", "/d/p.htm", all);
  EXPECT_TRUE(p.Frames.empty());
  EXPECT_EQ(p.Settings.Soundtrack, "");
  // An emptied width stays empty instead of taking the height that follows it.
  p = ParseAnimationTag("<applet code=\"brananim\" width= height=20>", {}, all);
  EXPECT_EQ(p.Settings.JavaWidth, "");
  EXPECT_EQ(p.Settings.JavaHeight, "20");
  // Each line break in a read caption becomes one blank.
  p = ParseAnimationTag("<param name=imagelist value=\"/a.gif\"><param name=captionlist value=\"x\r\ny\nz\">", {},
                        all);
  ASSERT_EQ(p.Frames.size(), 1u);
  EXPECT_EQ(p.Frames[0].Caption, "x y z");
}

TEST(ParseTag, NamesWithABlankAfterTheirFolderReadBackAsWritten) {
  // The page's folder holds both " tune.au" and "tune.au": the blank decides which.
  const auto files = Existing({"/site/music/ tune.au", "/site/ tune.au", "/site/tune.au", "/site/pics/ a.gif",
                               "/site/ a.gif", "/site/a.gif", "/site/pics/ back.gif", "/site/ back.gif",
                               "/site/back.gif"});
  const std::string tag =
      "<applet code=\"brananim\" width=10 height=10>"
      "<param name=\"imagelist\" value=\"pics/ a.gif\"><param name=\"soundtrack\" value=\"music/ tune.au\">"
      "<param name=\"background\" value=\"pics/ back.gif\"></applet>";
  const TParsedTag first = ParseAnimationTag(tag, "/site/page.htm", files);
  EXPECT_EQ(first.Settings.Soundtrack, "/site/music/ tune.au");
  EXPECT_EQ(first.Settings.BackImage, "/site/pics/ back.gif");
  ASSERT_EQ(first.Frames.size(), 1u);
  EXPECT_EQ(first.Frames[0].FileName, "/site/pics/ a.gif");

  // Compiled for the page's own folder, the names lose their folders and keep
  // their blanks, encoded where a browser would drop them.
  TAnimation a;
  a.Settings = first.Settings;
  a.Frames = first.Frames;
  const std::string written = BuildAnimationTag(a, BuildImageList(a.Frames, TImageListMode::FileNames, {}));
  EXPECT_NE(written.find(Param("soundtrack", "%20tune.au")), std::string::npos) << written;
  const TParsedTag second = ParseAnimationTag(written, "/site/page.htm", files);
  EXPECT_EQ(second.Settings.Soundtrack, "/site/ tune.au");
  EXPECT_EQ(second.Settings.BackImage, "/site/ back.gif");
  ASSERT_EQ(second.Frames.size(), 1u);
  EXPECT_EQ(second.Frames[0].FileName, "/site/ a.gif");
  EXPECT_EQ(BuildAnimationTag({second.Settings, second.Frames},
                              BuildImageList(second.Frames, TImageListMode::FileNames, {})),
            written);

  // Written as a file URL (an animation file), a blank that ends the name stays too.
  const auto trailing = Existing({"/site/pics/a.gif ", "/site/pics/a.gif"});
  const TParsedTag named = ParseAnimationTag("<param name=imagelist value=\"pics/a.gif \">", "/site/page.htm", trailing);
  ASSERT_EQ(named.Frames.size(), 1u);
  EXPECT_EQ(named.Frames[0].FileName, "/site/pics/a.gif ");
  const std::string file = AnimationFileText({named.Settings, named.Frames});
  EXPECT_NE(file.find("file:///site/pics/a.gif%20\""), std::string::npos) << file;
  const TParsedTag reread = ParseAnimationTag(file, "/site/page.htm", trailing);
  ASSERT_EQ(reread.Frames.size(), 1u);
  EXPECT_EQ(reread.Frames[0].FileName, "/site/pics/a.gif ");

  // A hand-written name with blanks around it that names no file so is read trimmed.
  const TParsedTag loose = ParseAnimationTag(
      "<param name=imagelist value=\"a.gif, back.gif ,file:///site/a.gif \">"
      "<param name=soundtrack value=\" tune.au \">",
      "/site/page.htm", files);
  EXPECT_EQ(loose.Settings.Soundtrack, "/site/tune.au");
  ASSERT_EQ(loose.Frames.size(), 3u);
  EXPECT_EQ(loose.Frames[1].FileName, "/site/back.gif");
  EXPECT_EQ(loose.Frames[2].FileName, "/site/a.gif");
}

TEST(ParseTag, ListsThePicturesItCannotFindAndKeepsTheOthers) {
  const std::string tag =
      "<param name=\"imagelist\" value=\"a.gif,gone.gif,,file:///elsewhere/b.gif,/site/c.gif\">"
      "<param name=\"captionlist\" value=\"one|two||four|five\">";
  const TParsedTag p = ParseAnimationTag(tag, "/site/page.htm", Existing({"/site/a.gif", "/site/c.gif"}));
  EXPECT_EQ(p.Frames, (std::vector<TFrameInfo>{{"/site/a.gif", "one"}, {"/site/c.gif", "five"}}));
  EXPECT_EQ(p.Missing, (std::vector<std::string>{"/site/gone.gif", "/elsewhere/b.gif"}));
  EXPECT_EQ(MissingPicturesMessage(p.Missing),
            "These pictures could not be found and are left out of the animation:\r\n/site/gone.gif\r\n"
            "/elsewhere/b.gif");
  // Without a document a relative picture is named as written.
  const TParsedTag bare = ParseAnimationTag(tag, {}, Existing({"/site/c.gif"}));
  EXPECT_EQ(bare.Missing, (std::vector<std::string>{"a.gif", "gone.gif", "/elsewhere/b.gif"}));
  EXPECT_EQ(MissingPicturesMessage({"a.gif"}),
            "This picture could not be found and is left out of the animation:\r\na.gif");
  EXPECT_TRUE(ParseAnimationTag(tag, "/site/page.htm", [](const std::string&) { return true; }).Missing.empty());
}

TEST(AnimationFile, RoundTripOnPosixPaths) {
  PrivateFolders folders;
  const std::string dir = folders.root() + "/my site";
  TAnimation a = ThreeFrames();
  a.Frames = {{dir + "/one.gif", "first", 0, 0}, {dir + "/pics/two.jpg", "", 0, 0}, {dir + "/three.gif", "c", 0, 0}};
  for (const auto& f : a.Frames) WriteTestFile(f.FileName, "GIF89a");
  WriteTestFile(dir + "/tune.au", "snd");
  a.Settings.JavaWidth = "120";
  a.Settings.JavaHeight = "80";
  a.Settings.BetweenFrames = "40";
  a.Settings.Delay = "1000";
  a.Settings.Repeat = "7";
  a.Settings.BGHex = "102030";
  a.Settings.Soundtrack = dir + "/tune.au";
  a.Settings.Edge = 1;
  a.Settings.VertDirection = 2;
  a.Settings.VerticalSpeed = "5";
  a.Settings.FontName = 2;
  a.Settings.FontSize = "30";
  a.Settings.FontStyle = 3;
  const std::string file = dir + "/anim.jas";
  vorrel::WriteStringToFile(file, AnimationFileText(a));
  const std::string text = vorrel::ReadFileToString(file);
  EXPECT_EQ(text.substr(text.size() - 9), "</applet>");
  // The soundtrack's value is its bare name, taken from the document's folder.
  const auto back = ParseAnimationTag(text, dir + "/page.htm", platform::FileExists);
  TAnimSettings expected = a.Settings;
  expected.BGHex.clear();
  expected.FontName = 0;
  expected.FontSize = "16";
  expected.FontStyle = 0;
  EXPECT_EQ(back.Settings, expected);
  EXPECT_EQ(back.BGText, "102030");
  ASSERT_EQ(back.Frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back.Frames[i].FileName, a.Frames[i].FileName);
  // The vertical movement keeps captions out of the file.
  EXPECT_EQ(back.Frames[0].Caption, "");
}

namespace {

// The names a user may give pictures and sounds: every character a tag or a
// URL could misread, blanks and letters beyond ASCII.
const std::string kTypedNames[] = {
    "F3 board \"discovery\" & parts", "it's <new> & 'old'", "100% #1 why?", "été à Zürich", "&amp; &copy; &#34;",
    "  two  blanks  ", "\"quoted\"",
};

}  // namespace

// Each name goes through every list mode and both kinds of media reference:
// a browser hands the applet the reference to that file, and the builder's
// own reader finds the same files again.
TEST(TypedNames, ReadBackAsTypedInEveryModeAndMedium) {
  for (const std::string& typed : kTypedNames) {
    const std::string pics = "/site/pics " + typed + "/";
    TAnimation a;
    a.Settings = ResetSettings();
    // The third picture's name ends with the typed name's last character.
    a.Frames = {{pics + typed + ".gif", typed, 40, 30}, {pics + "plain.gif", "", 40, 30}, {pics + typed, "", 40, 30}};
    a.Settings.BackImage = pics + typed + ".jpg";
    a.Settings.Soundtrack = pics + typed + ".au";
    const auto files = Existing({a.Frames[0].FileName, a.Frames[1].FileName, a.Frames[2].FileName, a.Settings.BackImage,
                                 a.Settings.Soundtrack});
    struct Mode {
      TImageListMode mode;
      std::string argument, document, firstItem;  // the item as the applet resolves it
    };
    const Mode modes[] = {
        {TImageListMode::FileNames, {}, pics + "page.htm", typed + ".gif"},
        {TImageListMode::Folder, pics, pics + "page.htm", pics + typed + ".gif"},
        {TImageListMode::Relative, "/site/pages/index.htm", "/site/pages/index.htm",
         "../pics " + typed + "/" + typed + ".gif"},
        {TImageListMode::URLs, {}, "/elsewhere/page.htm", a.Frames[0].FileName},
    };
    for (const Mode& m : modes) {
      const bool urls = m.mode == TImageListMode::URLs;
      const std::string tag = BuildAnimationTag(a, BuildImageList(a.Frames, m.mode, m.argument),
                                                urls ? TMediaNames::URLs : TMediaNames::FileNames);
      const std::string trace = typed + " in mode " + std::to_string(int(m.mode)) + "\n" + tag;
      // What a browser hands the applet: the references, with "%", "#" and "?" encoded.
      vorrel::StringList items;
      vorrel::SplitByDelimiter(BrowserParam(tag, "imagelist").value_or(""), ",", items);
      ASSERT_EQ(items.size(), 3u) << trace;
      const std::string first = BrowserReference(items[0]);
      EXPECT_EQ(urls ? vorrel::URLToPath(first) : vorrel::UnescapeURLPath(first), m.firstItem) << trace;
      EXPECT_EQ(items[0].find_first_of("#?"), std::string::npos) << trace;
      EXPECT_EQ(BrowserParam(tag, "captionlist"), typed + "||") << trace;
      const std::string back = BrowserReference(BrowserParam(tag, "background").value_or("")),
                        sound = BrowserReference(BrowserParam(tag, "soundtrack").value_or(""));
      EXPECT_EQ(urls ? vorrel::URLToPath(back) : vorrel::UnescapeURLPath(back),
                urls ? a.Settings.BackImage : typed + ".jpg")
          << trace;
      EXPECT_EQ(urls ? vorrel::URLToPath(sound) : vorrel::UnescapeURLPath(sound),
                urls ? a.Settings.Soundtrack : typed + ".au")
          << trace;
      // The builder's own reader: the same frames, captions and media.
      const TParsedTag read = ParseAnimationTag(tag, m.document, files);
      ASSERT_EQ(read.Frames.size(), 3u) << trace;
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(read.Frames[i].FileName, a.Frames[i].FileName) << trace;
      EXPECT_EQ(read.Frames[0].Caption, typed) << trace;
      if (m.mode == TImageListMode::FileNames || urls) {
        EXPECT_EQ(read.Settings.BackImage, a.Settings.BackImage) << trace;
        EXPECT_EQ(read.Settings.Soundtrack, a.Settings.Soundtrack) << trace;
      }
    }
  }
}

// A ">" inside a quoted value belongs to the value, as in a browser.
TEST(ParseTag, AGreaterThanInsideAQuotedValueEndsNothing) {
  const auto parsed = ParseAnimationTag(
      "<applet code=\"brananim\" width=\"3>2\" height=7><param name=\"imagelist\" value=\"/a>b.gif,/c.gif\">"
      "<param name='captionlist' value='x > y|z'></applet>",
      {}, [](const std::string&) { return true; });
  ASSERT_EQ(parsed.Frames.size(), 2u);
  EXPECT_EQ(parsed.Frames[0].FileName, "/a>b.gif");
  EXPECT_EQ(parsed.Frames[0].Caption, "x > y");
  EXPECT_EQ(parsed.Frames[1].Caption, "z");
  EXPECT_EQ(parsed.Settings.JavaWidth, "32");
  EXPECT_EQ(parsed.Settings.JavaHeight, "7");
}

// The caption font comes back as it was written; an animation file of a
// window that never chose a font gets none when it is saved again.
TEST(ParseTag, TheCaptionFontComesBackAsWritten) {
  const auto all = [](const std::string&) { return true; };
  struct Case {
    const char* name;
    int fontName;
    std::string fontSize;
    int fontStyle;
    int horizDirection;
    int readName;
    std::string readSize;
    int readStyle;
    bool sameFile;
  };
  const Case cases[] = {
      {"as the window starts", -1, "16", -1, 0, -1, "16", -1, true},
      {"chosen", 2, "30", 3, 0, 2, "30", 3, true},
      {"size emptied", 5, "", 0, 0, 5, "", 0, true},
      {"only a style", -1, "", 1, 0, -1, "", 1, true},
      // Without a font line nothing tells an emptied font from a tag that has none.
      {"nothing chosen, size emptied", -1, "", -1, 0, 0, "16", 0, false},
      {"moving: not written, reset values", 2, "30", 3, 1, 0, "16", 0, true},
  };
  for (const Case& c : cases) {
    TAnimation a = ThreeFrames();
    a.Settings = TAnimSettings{};
    a.Settings.FontName = c.fontName;
    a.Settings.FontSize = c.fontSize;
    a.Settings.FontStyle = c.fontStyle;
    a.Settings.HorizDirection = c.horizDirection;
    a.Settings.HorizSpeed = "4";
    const std::string file = AnimationFileText(a);
    const TParsedTag read = ParseAnimationTag(file, {}, all);
    EXPECT_EQ(read.Settings.FontName, c.readName) << c.name;
    EXPECT_EQ(read.Settings.FontSize, c.readSize) << c.name;
    EXPECT_EQ(read.Settings.FontStyle, c.readStyle) << c.name;
    EXPECT_EQ(AnimationFileText({read.Settings, read.Frames}) == file, c.sameFile) << c.name;
  }
  // Font lines that name nothing the window offers choose no item.
  const TParsedTag odd = ParseAnimationTag(
      "<param name=imagelist value=\"/a.gif\"><param name=fontname value=Arial><param name=fontstyle value=7>"
      "<param name=fontsize value=\"1x2\">",
      {}, all);
  EXPECT_EQ(odd.Settings.FontName, -1);
  EXPECT_EQ(odd.Settings.FontStyle, -1);
  EXPECT_EQ(odd.Settings.FontSize, "12");
  EXPECT_EQ(ParseAnimationTag("<param name=imagelist value=\"/a.gif\"><param name=fontname value=COURIER>", {}, all)
                .Settings.FontName,
            2);
  // A tag whose font lines name nothing at all is read as one without them.
  EXPECT_EQ(ParseAnimationTag("<param name=imagelist value=\"/a.gif\"><param name=fontname value=Arial>", {}, all)
                .Settings,
            ResetSettings());
}

TEST(Strip, ReorderingHeightAndFit) {
  std::vector<int> list = {1, 2, 3, 4, 5};
  MoveFrame(list, 0, 3, false);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1, 5}));
  list = {1, 2, 3, 4, 5};
  MoveFrame(list, 0, 3, true);
  EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1, 5}));
  MoveFrame(list, 4, 9, false);
  EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1, 5}));
  EXPECT_EQ(StripHeight(6), 72);
  EXPECT_EQ(StripHeight(7), 86);
  EXPECT_EQ(FitSize(ThreeFrames().Frames), std::make_pair(65, 90));
  EXPECT_EQ(FitSize({}), std::make_pair(0, 0));
  EXPECT_EQ(CaptionFromField("a\r\nb\rc\nd\n\re"), "a b c d  e");
}

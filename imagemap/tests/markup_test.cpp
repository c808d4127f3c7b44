// The map markup as exact texts.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "imagemap/model/markup.h"
#include "testsupport/browserread.h"

namespace imagemap {
namespace {

// Each case is compared with the exact text BuildMapMarkup returns, each line ended by CR LF.
TEST(MapMarkup, Cases) {
  // The path is absolute; the working folder decides whether SRC holds it whole or relative, so
  // from /home/ann/site/ it becomes ../pics/map.gif.
  const std::string pic = "/home/ann/pics/map.gif";
  TMapOptions named;
  named.mapName = "m";
  TMapOptions full = named;
  full.align = "middle";
  full.altDesc = "Our map";
  // BORDER is written even at "0", while a spacing of "0" is left out, so only HSPACE=4 shows;
  // these numbers go unquoted.
  full.border = "0";
  full.vspace = "0";
  full.hspace = "4";
  // The reverse of full: VSPACE=3 is written and an HSPACE of "0" is dropped.
  TMapOptions spaced = named;
  spaced.vspace = "3";
  spaced.hspace = "0";
  // Shape, coordinates, link, target, description; an empty link still gives HREF="", an empty
  // target or description drops its attribute, and backslashes in a link become forward slashes.
  const std::vector<TArea> areas = {
      {TAreaShape::Rect, "10, 20, 39, 59", "", "", ""},
      {TAreaShape::Circle, "15, 15, 10", "docs\\a.htm", "_top", "Docs"},
      {TAreaShape::Poly, "1, 2, 3, 4, 5, 6", "http://x.org/", "", "X"},
  };
  struct Case {
    const char* name;
    std::string workDir;
    std::vector<TArea> areas;
    std::string defaultURL, defaultTarget;
    TMapOptions options;
    std::string expected;
  };
  // Poly is written as POLYGON, and a non-empty default link adds AREA SHAPE=DEFAULT after the
  // regions.
  const Case cases[] = {
      {"no regions", "/home/ann/site/", {}, "", "", named,
       "<IMG SRC=\"../pics/map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n</MAP>\r\n"},
      {"border 0 kept, spacing 0 left out, align upper-cased", "/home/ann/pics/", {}, "", "", full,
       "<IMG SRC=\"map.gif\" USEMAP=\"#m\" ALIGN=\"MIDDLE\" ALT=\"Our map\" BORDER=0 HSPACE=4>\r\n"
       "<MAP NAME=\"m\">\r\n</MAP>\r\n"},
      {"vertical spacing", "/home/ann/pics/", {}, "", "", spaced,
       "<IMG SRC=\"map.gif\" USEMAP=\"#m\" VSPACE=3>\r\n<MAP NAME=\"m\">\r\n</MAP>\r\n"},
      {"no working folder: the full path", "", {}, "", "", named,
       "<IMG SRC=\"/home/ann/pics/map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n</MAP>\r\n"},
      {"working folder without a trailing slash", "/home/ann/site", {}, "", "", named,
       "<IMG SRC=\"../pics/map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n</MAP>\r\n"},
      {"areas: empty HREF, target and ALT, forward slashes", "/home/ann/pics/", areas, "", "", named,
       "<IMG SRC=\"map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n"
       "<AREA SHAPE=RECT COORDS=\"10, 20, 39, 59\" HREF=\"\">\r\n"
       "<AREA SHAPE=CIRCLE COORDS=\"15, 15, 10\" HREF=\"docs/a.htm\" TARGET=\"_top\" ALT=\"Docs\">\r\n"
       "<AREA SHAPE=POLYGON COORDS=\"1, 2, 3, 4, 5, 6\" HREF=\"http://x.org/\" ALT=\"X\">\r\n"
       "</MAP>\r\n"},
      {"default area with its target", "/home/ann/pics/", {}, "back\\home.htm", "_self", named,
       "<IMG SRC=\"map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n"
       "<AREA SHAPE=DEFAULT HREF=\"back/home.htm\" TARGET=\"_self\">\r\n</MAP>\r\n"},
      {"default area without target", "/home/ann/pics/", {}, "d.htm", "", named,
       "<IMG SRC=\"map.gif\" USEMAP=\"#m\">\r\n<MAP NAME=\"m\">\r\n<AREA SHAPE=DEFAULT HREF=\"d.htm\">\r\n</MAP>\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildMapMarkup(pic, c.workDir, c.areas, c.defaultURL, c.defaultTarget, c.options), c.expected)
        << c.name;
}

// A picture whose folders or name hold "%", "#" or "?" is referred to with
// them encoded, so a browser finds that file and reads no fragment or query.
TEST(MapMarkup, PictureReferenceEncodesPercentHashAndQuestionMark) {
  // Only "%", "#" and "?" become %25, %23 and %3F, plus blanks at either end of the whole
  // reference as %20; inner blanks stay as typed.
  struct Case {
    std::string picture, workDir, reference;
  };
  const Case cases[] = {
      {"/site/hash#1/p%41.gif", "", "/site/hash%231/p%2541.gif"},
      {"/site/hash#1/p%41.gif", "/site/", "hash%231/p%2541.gif"},
      {"/site/why?/a b.gif", "/site/pages", "../why%3F/a b.gif"},
      {"/site/plain.gif", "/site/", "plain.gif"},
      // Blanks at the reference's ends would be dropped by a browser.
      {"/site/  two  blanks  /map#1%.gif", "/site", "%20%20two  blanks  /map%231%25.gif"},
      {"/site/x.gif ", "/site", "x.gif%20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureReference(c.picture, c.workDir), c.reference) << c.picture << " from " << c.workDir;
    TMapOptions named;
    named.mapName = "m";
    // 10 is the length of <IMG SRC=", and the one extra character takes in the closing quote, so
    // the reference must be followed directly by it.
    EXPECT_EQ(BuildMapMarkup(c.picture, c.workDir, {}, "", "", named).substr(0, 10 + c.reference.size() + 1),
              "<IMG SRC=\"" + c.reference + "\"");
  }
}

// Whatever is typed into a link, a target, a description or a map name, and
// whatever the picture is called, a browser reads back as typed.
TEST(MapMarkup, TypedValuesReadBackAsTyped) {
  // Quotes, ampersands, angle brackets, the three encoded URL characters, non-ASCII letters, text
  // shaped like entities, and blanks at both ends.
  const std::string typed[] = {"F3 board \"discovery\" & parts", "it's <new> & 'old'", "100% #1 why?", "été à Zürich",
                               "&amp; &copy; &#34;", " two  blanks "};
  for (const std::string& v : typed) {
    // The value names both a folder and the file, so SRC's encoding is tested in each place.
    const std::string picture = "/site/pics " + v + "/" + v + ".gif";
    TMapOptions o;
    o.mapName = v;
    o.align = v;
    o.altDesc = v;
    const std::vector<TArea> areas = {{TAreaShape::Circle, "15, 15, 10", v, v, v}};
    for (const std::string workDir : {"/site/", ""}) {
      const std::string markup = BuildMapMarkup(picture, workDir, areas, v, v, o);
      const std::vector<BrowserTag> tags = BrowserTags(markup);
      // IMG, MAP, the circle's AREA, the default AREA and /MAP.
      ASSERT_EQ(tags.size(), 5u) << markup;
      using Attributes = std::map<std::string, std::string>;
      // Every attribute is the one written, whole: a value cut short would leave strays.
      std::string upper = v;
      // ALIGN comes out upper-cased; only ASCII letters change here, so non-ASCII bytes stay as
      // typed in the expected value.
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      // From /site/ the reference is relative, the folder "pics " plus the value; with no working
      // folder it is the full path.
      const std::string src = workDir.empty() ? picture : "pics " + v + "/" + v + ".gif";
      EXPECT_EQ(tags[0].name, "IMG");
      // The picture's address has "%", "#" and "?" encoded; it names the picture's file.
      Attributes img = tags[0].attributes;
      EXPECT_EQ(img["SRC"].find_first_of("#?"), std::string::npos) << markup;
      // Decoded so SRC can be compared with the plain path.
      img["SRC"] = vorrel::UnescapeURLPath(img["SRC"]);
      EXPECT_EQ(img, (Attributes{{"SRC", src}, {"USEMAP", "#" + v}, {"ALIGN", upper}, {"ALT", v}})) << markup;
      EXPECT_EQ(tags[1], (BrowserTag{"MAP", {{"NAME", v}}})) << markup;
      EXPECT_EQ(tags[2], (BrowserTag{"AREA",
                                     {{"SHAPE", "CIRCLE"}, {"COORDS", "15, 15, 10"}, {"HREF", v}, {"TARGET", v}, {"ALT", v}}}))
          << markup;
      EXPECT_EQ(tags[3], (BrowserTag{"AREA", {{"SHAPE", "DEFAULT"}, {"HREF", v}, {"TARGET", v}}})) << markup;
      EXPECT_EQ(tags[4], (BrowserTag{"/MAP", {}}));
    }
  }
  // The description of the fault: a quote that cut the value now stays inside it.
  TMapOptions o;
  o.mapName = "m";
  o.altDesc = "F3 board \"discovery\" & parts";
  // Inside an attribute a double quote is written as &quot; and an ampersand as &amp;.
  EXPECT_EQ(BuildMapMarkup("/p/map.gif", "/p/", {}, "", "", o),
            "<IMG SRC=\"map.gif\" USEMAP=\"#m\" ALT=\"F3 board &quot;discovery&quot; &amp; parts\">\r\n"
            "<MAP NAME=\"m\">\r\n</MAP>\r\n");
}

}  // namespace
}  // namespace imagemap

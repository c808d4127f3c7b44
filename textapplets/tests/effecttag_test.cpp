// The applet tag of every effect, as exact texts, and its edge cases.
#include <gtest/gtest.h>

#include <functional>

#include "testsupport/browserread.h"
#include "textapplets/model/effects.h"
#include "textapplets/model/effecttag.h"

using namespace textapplets;

namespace {

// The settings a fresh window holds, on the given page.
EffectSettings Fresh(const std::string& className) {
  // Fills the field map from every page, not only the chosen one, keyed by control name with each
  // field's start value.
  EffectSettings s;
  s.className = className;
  for (const auto& page : EffectPages())
    for (const auto& f : page.fields) s.fields[f.control] = f.startValue;
  return s;
}

// Inserts the value unchanged, so expected values containing quotes are written already escaped.
std::string P(const std::string& name, const std::string& value) {
  return "<param name=\"" + name + "\" value=\"" + value + "\">\r\n";
}

// The fresh size window's values, with no align attribute; Head replaces the '%' with the class
// name.
const std::string kHead = "<applet code=\"%\" width=600 height=100 hspace=10 vspace=10>\r\n";
// The common lines after "text" for the fresh settings.
const std::string kCommon = P("speed", "100") + P("font", "Helvetica") + P("fontsize", "14") +
                            "<param name=\"style\" value=\"\">\r\n" + P("color", "0,0,0") +
                            P("background", "255,255,255");

std::string Head(const std::string& className) {
  std::string h = kHead;
  h.replace(h.find('%'), 1, className);
  return h;
}

// A null change leaves the fresh settings as they are.
struct TagCase {
  const char* name;
  std::function<void(EffectSettings&)> change;
  std::string className;
  std::string expected;
};

}  // namespace

TEST(BuildEffectTag, WritesEachEffectAndTheEdgeCases) {
  const std::string text = P("text", "Enter Sample Text Here");
  const std::vector<TagCase> cases = {
      {"bounce", nullptr, "bounce",
       Head("bounce") + text + kCommon + P("startposition", "20") + P("horizontal", "5") + P("vertical", "1") +
           "</applet>"},
      {"credits: lines and no text", [](EffectSettings& s) { s.text = " one \r\ntwo\r\n  three"; }, "credits",
       Head("credits") + kCommon + P("line1", "one") + P("line2", "two") + P("line3", "three") +
           P("vertical", "1") + "</applet>"},
      {"credits centred", [](EffectSettings& s) { s.creditsCenter = true; s.fields["txtCreditsSpeed"] = "4"; },
       "credits",
       Head("credits") + kCommon + P("line1", "Enter Sample Text Here") + P("vertical", "4") +
           "<param name=\"center\" value=\"true\">\r\n</applet>"},
      {"dreamsnake", [](EffectSettings& s) { s.speed = 5; }, "dreamsnake",
       Head("dreamsnake") + text + P("speed", "5") + kCommon.substr(P("speed", "100").size()) + P("vertical", "2") +
           "</applet>"},
      {"jumpman: popcorn runs into the end tag", nullptr, "jumpman",
       Head("jumpman") + text + kCommon + P("jumpstep", "2") + P("vertical", "20") +
           "<param name=\"popcorn\" value=\"yes\"></applet>"},
      {"jumpman without random jumps", [](EffectSettings& s) { s.jumpmanRandom = false; }, "jumpman",
       Head("jumpman") + text + kCommon + P("jumpstep", "2") + P("vertical", "20") +
           "<param name=\"popcorn\" value=\"no\"></applet>"},
      {"mexicanwave", nullptr, "mexicanwave",
       Head("mexicanwave") + text + kCommon + P("jumpheight", "20") + P("vertical", "2") + "</applet>"},
      {"spread", nullptr, "spread", Head("spread") + text + kCommon + P("spreaddist", "10") + "</applet>"},
      {"t2", nullptr, "t2", Head("t2") + text + kCommon + P("horizontal", "30") + "</applet>"},
      {"traveller has no lines of its own", nullptr, "traveller", Head("traveller") + text + kCommon + "</applet>"},
      {"warp", nullptr, "warp", Head("warp") + text + kCommon + P("sizechange", "1") + P("focalsize", "10") + "</applet>"},
      {"wavy", nullptr, "wavy", Head("wavy") + text + kCommon + P("jumpheight", "21") + P("vertical", "3") + "</applet>"},
      {"align Abs Middle, empty gaps, empty width and height",
       [](EffectSettings& s) {
         // Empty gaps drop hspace and vspace. Empty width and height still give 600 and 100, as
         // the expected head shows.
         s.size = {"", "", "", "", "Abs Middle"};
       },
       "t2",
       "<applet code=\"t2\" width=600 height=100 align=absmiddle>\r\n" + text + kCommon + P("horizontal", "30") +
           "</applet>"},
      {"align Base Line", [](EffectSettings& s) { s.size = {"320", "48", "0", "", "Base Line"}; }, "spread",
       "<applet code=\"spread\" width=320 height=48 hspace=0 align=baseline>\r\n" + text + kCommon +
           P("spreaddist", "10") + "</applet>"},
      {"style, font and colours",
       [](EffectSettings& s) {
         // kStyleBoldItalic gives "Bold+Italic". The empty font falls back to "Helvetica" in the
         // tag.
         s.styleCode = kStyleBoldItalic;
         s.font = "";
         s.fontSize = "72";
         s.textColour = vorrel::RGB(255, 128, 0);
         s.backColour = vorrel::RGB(1, 2, 3);
       },
       "traveller",
       Head("traveller") + text + P("speed", "100") + P("font", "Helvetica") + P("fontsize", "72") +
           "<param name=\"style\" value=\"Bold+Italic\">\r\n" + P("color", "255,128,0") + P("background", "1,2,3") +
           "</applet>"},
      {"sample lines joined, trimmed", [](EffectSettings& s) { s.text = "  Hello\r\nthere  "; }, "traveller",
       Head("traveller") + P("text", "Hello there") + kCommon + "</applet>"},
      {"a quote in a value cannot end it",
       [](EffectSettings& s) {
         s.text = "say \"hi\"";
         s.font = "My\"Font";
       },
       "traveller",
       Head("traveller") + P("text", "say &quot;hi&quot;") + P("speed", "100") + P("font", "My&quot;Font") +
           kCommon.substr(P("speed", "100").size() + P("font", "Helvetica").size()) + "</applet>"},
  };
  // Each case starts from fresh settings on its class; the case name is streamed so a failure
  // names it.
  for (const auto& c : cases) {
    EffectSettings s = Fresh(c.className);
    if (c.change) c.change(s);
    EXPECT_EQ(BuildEffectTag(s), c.expected) << c.name;
  }
}

// Whatever is typed into the sample text, a credits line, the font or an
// effect's field, a browser hands the applet as typed.
TEST(BuildEffectTag, TypedValuesReadBackAsTyped) {
  // The values include quotes, angle brackets, ampersands, non-ASCII letters, text that already
  // looks like character references, and a double blank. Each must come back unchanged, so each
  // must be escaped exactly once.
  for (const std::string v : {"F3 board \"discovery\" & parts", "it's <new> & 'old'", "100% #1 why?", "été à Zürich",
                              "&amp; &copy; &#34;", "two  blanks"}) {
    EffectSettings bounce = Fresh("bounce");
    // The bounce page's first field; its param name is checked alongside text, font and fontsize.
    const EffectField& field = FindEffect("bounce")->fields.front();
    bounce.text = v;
    bounce.font = v;
    bounce.fontSize = v;
    bounce.fields[field.control] = v;
    const std::string tag = BuildEffectTag(bounce);
    for (const std::string& param : {std::string("text"), std::string("font"), std::string("fontsize"), field.param})
      EXPECT_EQ(BrowserParam(tag, param), v) << param << "\n" << tag;
    EffectSettings credits = Fresh("credits");
    // Two credits lines carry the same value, so line1 and line2 must each read back as typed.
    credits.text = v + "\r\n" + v;
    const std::string lines = BuildEffectTag(credits);
    EXPECT_EQ(BrowserParam(lines, "line1"), v) << lines;
    EXPECT_EQ(BrowserParam(lines, "line2"), v) << lines;
  }
}

TEST(BuildEffectTag, StyleTextsAndAlignValues) {
  EXPECT_EQ(StyleText(MakeStyleCode(false, false)), "");
  EXPECT_EQ(StyleText(MakeStyleCode(true, false)), "Bold");
  EXPECT_EQ(StyleText(MakeStyleCode(false, true)), "Italic");
  EXPECT_EQ(StyleText(MakeStyleCode(true, true)), "Bold+Italic");
  const std::vector<std::string> expected = {"left",   "top",      "right",    "middle", "bottom",
                                             "absmiddle", "texttop", "baseline", ""};
  size_t i = 0;
  // Walks the captions in the radio group's order; the last, kAlignNone, maps to an empty value.
  for (const char* caption : kAlignCaptions) EXPECT_EQ(AlignValue(caption), expected[i++]) << caption;
}

TEST(EffectPreviewPage, ShowsTheTagAndItsText) {
  // References in the sample text show as typed, so the text copied from the page is the tag.
  const std::string tag = "<applet code=\"t2\">\r\n<param name=\"text\" value=\"Tom &quot;&amp; Jerry &copy\">\r\n</applet>";
  // The tag goes in raw, then again inside <pre> with & < > and " escaped. For example, "&quot;"
  // becomes "&amp;quot;", so the page shows the tag exactly as it is written.
  EXPECT_EQ(EffectPreviewPage(tag),
            "<html>\r\n<head><title>Vide Zirerid Preview</title></head>\r\n<body>\r\n" + tag +
                "\r\n<hr>\r\n<pre>\r\n"
                "&lt;applet code=&quot;t2&quot;&gt;\r\n"
                "&lt;param name=&quot;text&quot; value=&quot;Tom &amp;quot;&amp;amp; Jerry &amp;copy&quot;&gt;\r\n"
                "&lt;/applet&gt;\r\n</pre></body>\r\n</html>");
}

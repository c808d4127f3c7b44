#pragma once
// The applet tag of a text effect, the preview page around it, and the
// settings both are made from.
#include <map>
#include <string>

#include "common/colours.h"

namespace textapplets {

// Style codes: bold and italic as flags.
constexpr int kStyleNone = 0, kStyleBold = 1, kStyleItalic = 2, kStyleBoldItalic = 3;
int MakeStyleCode(bool bold, bool italic);
// "", "Bold", "Italic" or "Bold+Italic".
std::string StyleText(int styleCode);

inline constexpr const char* kAlignNone = "[None]";
// The alignment captions, in the order of the size window's radio group.
inline constexpr const char* kAlignCaptions[] = {"Left",   "Top",      "Right",     "Middle", "Bottom",
                                                 "Abs Middle", "Text Top", "Base Line", kAlignNone};
// The align attribute's value for a caption: blanks removed, lower case;
// empty for "[None]".
std::string AlignValue(const std::string& caption);

// What the size window holds, as texts.
struct AppletSize {
  std::string width = "600";
  std::string height = "100";
  std::string horizontalGap = "10";
  std::string verticalGap = "10";
  std::string align = kAlignNone;
};

struct EffectSettings {
  std::string className = "bounce";
  AppletSize size;
  std::string text = "Enter Sample Text Here";  // lines end with CR LF
  int speed = 100;                                // the scroll bar's position
  std::string font = "Helvetica";                 // the font list's item text
  std::string fontSize = "14";
  int styleCode = kStyleNone;
  vorrel::TColor textColour = vorrel::RGB(0, 0, 0);
  vorrel::TColor backColour = vorrel::RGB(255, 255, 255);
  // The effect fields' texts by control name (txtBounceStartPos, ...).
  std::map<std::string, std::string> fields;
  bool creditsCenter = false;
  bool jumpmanRandom = true;
};

// The <applet> tag; parameter values are quoted, with "&", "<", ">" and '"' in
// them written as character references (HtmlEscape).
std::string BuildEffectTag(const EffectSettings& settings);
// The preview page: the tag, then its text shown after a rule.
std::string EffectPreviewPage(const std::string& tag);

}  // namespace textapplets

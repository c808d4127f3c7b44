/*
 * Builds the applet tag for one effect from its settings: the size attributes, then the parameters
 * every effect shares, then the effect's own, each parameter on its own CRLF-ended line. It also
 * wraps a tag in a preview page that both runs the tag and shows its text.
 */
#include "textapplets/model/effecttag.h"

#include "common/text.h"
#include "textapplets/model/effects.h"

namespace textapplets {
namespace {

const char CRLF[] = "\r\n";

// The value as typed: a browser hands the applet back every character of it.
std::string QuotedValue(const std::string& value) { return vorrel::AddQuotes(vorrel::HtmlEscape(value)); }

std::string ParamLine(const std::string& name, const std::string& value) {
  return "<param name=\"" + name + "\" value=" + QuotedValue(value) + ">" + CRLF;
}

// A control missing from the settings writes an empty value rather than failing.
std::string Field(const EffectSettings& s, const std::string& control) {
  auto it = s.fields.find(control);
  return it == s.fields.end() ? std::string() : it->second;
}

}  // namespace

int MakeStyleCode(bool bold, bool italic) { return (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0); }

// Any code other than the three named ones gives an empty style value.
std::string StyleText(int styleCode) {
  switch (styleCode) {
    case kStyleBold: return "Bold";
    case kStyleItalic: return "Italic";
    case kStyleBoldItalic: return "Bold+Italic";
    default: return "";
  }
}

std::string AlignValue(const std::string& caption) {
  if (caption == kAlignNone) return {};
  // Spaces are removed, then the text is lower-cased: a caption "Abs Middle" gives "absmiddle".
  return vorrel::AnsiLowerCase(vorrel::ReplaceAll(caption, " ", "", true));
}

std::string BuildEffectTag(const EffectSettings& s) {
  const AppletSize& z = s.size;
  std::string tag = "<applet code=" + vorrel::AddQuotes(s.className);
  // An empty width or height falls back to 600 or 100; the gaps are written only when given.
  tag += " width=" + (z.width.empty() ? std::string("600") : z.width);
  tag += " height=" + (z.height.empty() ? std::string("100") : z.height);
  if (!z.horizontalGap.empty()) tag += " hspace=" + z.horizontalGap;
  if (!z.verticalGap.empty()) tag += " vspace=" + z.verticalGap;
  if (z.align != kAlignNone) tag += " align=" + AlignValue(z.align);
  tag += std::string(">") + CRLF;

  // Credits carries its text as numbered lines instead; other effects get it trimmed, with each
  // CRLF turned into a space.
  if (s.className != "credits")
    tag += ParamLine("text", vorrel::ReplaceAll(vorrel::Trim(s.text), CRLF, " ", true));
  tag += ParamLine("speed", std::to_string(s.speed));
  tag += ParamLine("font", s.font.empty() ? std::string("Helvetica") : s.font);
  tag += ParamLine("fontsize", s.fontSize);
  // The style is quoted without escaping: its few possible values need none.
  tag += "<param name=\"style\" value=\"" + StyleText(s.styleCode) + "\">" + CRLF;
  tag += ParamLine("color", vorrel::ColorToRGBText(s.textColour));
  tag += ParamLine("background", vorrel::ColorToRGBText(s.backColour));

  if (s.className == "credits") {
    vorrel::StringList lines;
    vorrel::SplitByDelimiter(s.text, CRLF, lines);
    // Each CRLF-separated line becomes line1, line2 and so on, trimmed.
    for (size_t i = 0; i < lines.size(); ++i)
      tag += ParamLine("line" + std::to_string(i + 1), vorrel::Trim(lines[i]));
    tag += ParamLine("vertical", Field(s, "txtCreditsSpeed"));
    if (s.creditsCenter) tag += std::string("<param name=\"center\" value=\"true\">") + CRLF;
  } else if (const EffectPage* page = FindEffect(s.className)) {
    for (const auto& f : page->fields) tag += ParamLine(f.param, Field(s, f.control));
    // Jumpman's last parameter runs straight into the closing tag.
    if (s.className == "jumpman")
      tag += std::string("<param name=\"popcorn\" value=\"") + (s.jumpmanRandom ? "yes" : "no") + "\">";
  }
  tag += "</applet>";
  return tag;
}

std::string EffectPreviewPage(const std::string& tag) {
  // Every character that markup would read is escaped, so the text shows the tag as it is.
  const std::string shown = vorrel::HtmlEscape(tag);
  // The tag goes in raw so the browser runs it, and its escaped copy inside pre shows it as text.
  return std::string("<html>") + CRLF + "<head><title>Vide Zirerid Preview</title></head>" + CRLF + "<body>" + CRLF +
         tag + CRLF + "<hr>" + CRLF + "<pre>" + CRLF + shown + CRLF + "</pre>" + "</body>" + CRLF + "</html>";
}

}  // namespace textapplets

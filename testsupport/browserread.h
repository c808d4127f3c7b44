#pragma once
// Markup read back as a browser reads it, for the tests of the writers: each
// tag with its attributes, quoted values whole and character references
// decoded, so a test compares them with the values that were typed.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/htmltag.h"
#include "common/text.h"

struct BrowserTag {
  std::string name;  // "/MAP" for a closing tag
  std::map<std::string, std::string> attributes;  // as written, the first of two of a name
  bool operator==(const BrowserTag&) const = default;
};

inline std::vector<BrowserTag> BrowserTags(const std::string& text) {
  std::vector<BrowserTag> tags;
  // Only what a browser takes for a tag: nothing in a comment, a script or
  // a text area, and no "<" of plain text.
  vorrel::HTMLPageReader page(text);
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    if (piece.kind != vorrel::HTMLPiece::Kind::Tag) continue;
    const vorrel::HTMLTag tag = vorrel::ReadHTMLTag(text.substr(piece.start, piece.end - piece.start));
    BrowserTag read{(tag.closing ? "/" : "") + tag.name, {}};
    for (const vorrel::HTMLAttribute& a : tag.attributes)
      read.attributes.emplace(a.name, vorrel::HtmlUnescape(a.value));
    tags.push_back(read);
  }
  return tags;
}

// A reference as a browser's URL reading takes it (Java's too): without the
// blanks and control characters at its ends.
inline std::string BrowserReference(const std::string& value) { return vorrel::Trim(value); }

// The value of an applet's parameter ("<param name=... value=...>").
inline std::optional<std::string> BrowserParam(const std::string& text, const std::string& name) {
  for (const BrowserTag& tag : BrowserTags(text)) {
    if (!vorrel::SameTextAscii(tag.name, "param")) continue;
    const auto n = tag.attributes.find("name"), v = tag.attributes.find("value");
    if (n != tag.attributes.end() && n->second == name) return v == tag.attributes.end() ? "" : v->second;
  }
  return std::nullopt;
}

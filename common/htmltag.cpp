#include "common/htmltag.h"

namespace vorrel {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Walks the tag from just after its "<" (and "/"). Calls take(attribute) for
// each attribute and answers the index just past the closing ">", or npos.
template <class Take>
size_t WalkTag(const std::string& text, size_t i, std::string* name, Take take) {
  const size_t n = text.size();
  const size_t nameStart = i;
  while (i < n && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
  if (name) *name = text.substr(nameStart, i - nameStart);
  for (;;) {
    while (i < n && (IsSpace(text[i]) || text[i] == '/')) ++i;
    if (i >= n) return std::string::npos;
    if (text[i] == '>') return i + 1;
    HTMLAttribute a;
    // An attribute name runs to a blank, "/", ">" or "="; a "=" in first
    // place belongs to the name, as in a browser.
    const size_t start = i++;
    while (i < n && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=') ++i;
    a.name = text.substr(start, i - start);
    size_t j = i;
    while (j < n && IsSpace(text[j])) ++j;
    if (j < n && text[j] == '=') {
      i = j + 1;
      while (i < n && IsSpace(text[i])) ++i;
      a.hasValue = true;
      if (i < n && (text[i] == '"' || text[i] == '\'')) {
        a.quote = text[i];
        const size_t close = text.find(a.quote, i + 1);
        if (close == std::string::npos) {
          a.value = text.substr(i + 1);
          take(a);
          return std::string::npos;
        }
        a.value = text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        const size_t valueStart = i;
        while (i < n && !IsSpace(text[i]) && text[i] != '>') ++i;
        a.value = text.substr(valueStart, i - valueStart);
      }
    }
    take(a);
  }
}

size_t AfterOpen(const std::string& text, size_t lt, bool* closing) {
  size_t i = lt + 1;
  const bool slash = i < text.size() && text[i] == '/';
  if (closing) *closing = slash;
  return slash ? i + 1 : i;
}

}  // namespace

size_t HTMLTagEnd(const std::string& text, size_t lt) {
  return WalkTag(text, AfterOpen(text, lt, nullptr), nullptr, [](const HTMLAttribute&) {});
}

HTMLTag ReadHTMLTag(const std::string& text) {
  HTMLTag tag;
  const size_t lt = text.find('<');
  const size_t start = lt == std::string::npos ? 0 : AfterOpen(text, lt, &tag.closing);
  WalkTag(text, start, &tag.name, [&tag](const HTMLAttribute& a) { tag.attributes.push_back(a); });
  return tag;
}

}  // namespace vorrel

#include "common/htmltag.h"

namespace vorrel {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// One attribute as positions in the text: name from nameStart to nameEnd,
// value from valueStart to valueEnd when hasValue.
struct Span {
  size_t nameStart, nameEnd, valueStart = 0, valueEnd = 0;
  bool hasValue = false;
  char quote = 0;
};

// Walks the tag from just after its "<" (and "/"), calling take(span) for
// each attribute; answers the index just past the closing ">", or npos. The
// tag's name ends at *nameEnd.
template <class Take>
size_t WalkTag(const std::string& text, size_t i, size_t* nameEnd, Take take) {
  const size_t n = text.size();
  while (i < n && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
  if (nameEnd) *nameEnd = i;
  for (;;) {
    while (i < n && (IsSpace(text[i]) || text[i] == '/')) ++i;
    if (i >= n) return std::string::npos;
    if (text[i] == '>') return i + 1;
    // An attribute name runs to a blank, "/", ">" or "="; a "=" in first
    // place belongs to the name, as in a browser.
    Span a{i, i + 1};
    i = a.nameEnd;
    while (i < n && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=') ++i;
    a.nameEnd = i;
    size_t j = i;
    while (j < n && IsSpace(text[j])) ++j;
    if (j < n && text[j] == '=') {
      i = j + 1;
      while (i < n && IsSpace(text[i])) ++i;
      a.hasValue = true;
      if (i < n && (text[i] == '"' || text[i] == '\'')) {
        a.quote = text[i];
        a.valueStart = i + 1;
        const size_t close = text.find(a.quote, i + 1);
        a.valueEnd = close == std::string::npos ? n : close;
        take(a);
        if (close == std::string::npos) return std::string::npos;
        i = close + 1;
        continue;
      }
      a.valueStart = i;
      while (i < n && !IsSpace(text[i]) && text[i] != '>') ++i;
      a.valueEnd = i;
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
  return WalkTag(text, AfterOpen(text, lt, nullptr), nullptr, [](const Span&) {});
}

HTMLTag ReadHTMLTag(const std::string& text) {
  HTMLTag tag;
  const size_t lt = text.find('<');
  const size_t start = lt == std::string::npos ? 0 : AfterOpen(text, lt, &tag.closing);
  size_t nameEnd = start;
  WalkTag(text, start, &nameEnd, [&](const Span& s) {
    HTMLAttribute a;
    a.name = text.substr(s.nameStart, s.nameEnd - s.nameStart);
    a.hasValue = s.hasValue;
    a.quote = s.quote;
    if (s.hasValue) a.value = text.substr(s.valueStart, s.valueEnd - s.valueStart);
    tag.attributes.push_back(std::move(a));
  });
  tag.name = text.substr(start, nameEnd - start);
  return tag;
}

}  // namespace vorrel

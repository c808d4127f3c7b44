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

// Walks the attributes from i on, calling take(span) for each; answers the
// index just past the ">" that ends the tag, or npos.
template <class Take>
size_t WalkAttributes(const std::string& text, size_t i, UnclosedQuote open, Take take) {
  const size_t n = text.size();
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
        if (close == std::string::npos && open == UnclosedQuote::StopsAtGreaterThan) {
          const size_t gt = text.find('>', i + 1);
          a.valueEnd = gt == std::string::npos ? n : gt;
          take(a);
          return gt == std::string::npos ? gt : gt + 1;
        }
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

// Walks the tag from just after its "<" (and "/"): its name, which ends at
// *nameEnd, then its attributes.
template <class Take>
size_t WalkTag(const std::string& text, size_t i, size_t* nameEnd, UnclosedQuote open, Take take) {
  while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
  if (nameEnd) *nameEnd = i;
  return WalkAttributes(text, i, open, take);
}

HTMLAttribute Attribute(const std::string& text, const Span& s) {
  HTMLAttribute a;
  a.name = text.substr(s.nameStart, s.nameEnd - s.nameStart);
  a.hasValue = s.hasValue;
  a.quote = s.quote;
  if (s.hasValue) a.value = text.substr(s.valueStart, s.valueEnd - s.valueStart);
  return a;
}

size_t AfterOpen(const std::string& text, size_t lt, bool* closing) {
  size_t i = lt + 1;
  const bool slash = i < text.size() && text[i] == '/';
  if (closing) *closing = slash;
  return slash ? i + 1 : i;
}

}  // namespace

size_t HTMLTagEnd(const std::string& text, size_t lt, UnclosedQuote open) {
  return WalkTag(text, AfterOpen(text, lt, nullptr), nullptr, open, [](const Span&) {});
}

HTMLAttribute ReadHTMLAttribute(const std::string& text, size_t at, size_t* tagEnd, UnclosedQuote open) {
  HTMLAttribute a;
  bool first = true;
  const size_t end = WalkAttributes(text, at, open, [&](const Span& s) {
    if (first) a = Attribute(text, s);
    first = false;
  });
  if (tagEnd) *tagEnd = end;
  return a;
}

HTMLTag ReadHTMLTag(const std::string& text) {
  HTMLTag tag;
  const size_t lt = text.find('<');
  const size_t start = lt == std::string::npos ? 0 : AfterOpen(text, lt, &tag.closing);
  size_t nameEnd = start;
  WalkTag(text, start, &nameEnd, UnclosedQuote::RunsToTheEnd,
          [&](const Span& s) { tag.attributes.push_back(Attribute(text, s)); });
  tag.name = text.substr(start, nameEnd - start);
  return tag;
}

}  // namespace vorrel

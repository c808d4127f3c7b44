#include "common/htmltag.h"

#include <string_view>

#include "common/text.h"

namespace vorrel {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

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

HTMLTag ReadHTMLTag(const std::string& text, UnclosedQuote open) {
  HTMLTag tag;
  const size_t lt = text.find('<');
  const size_t start = lt == std::string::npos ? 0 : AfterOpen(text, lt, &tag.closing);
  size_t nameEnd = start;
  WalkTag(text, start, &nameEnd, open, [&](const Span& s) { tag.attributes.push_back(Attribute(text, s)); });
  tag.name = text.substr(start, nameEnd - start);
  return tag;
}

const HTMLAttribute* FindHTMLAttribute(const HTMLTag& tag, const std::string& name) {
  for (const HTMLAttribute& a : tag.attributes)
    if (SameTextAscii(a.name, name)) return &a;
  return nullptr;
}

namespace {

using Kind = HTMLPiece::Kind;

// What the "<" at lt starts; Text when it starts nothing.
Kind MarkupAt(const std::string& text, size_t lt) {
  if (lt + 1 >= text.size()) return Kind::Text;
  const char c = text[lt + 1];
  if (IsAsciiLetter(c)) return Kind::Tag;
  if (c == '!') return text.compare(lt, 4, "<!--") == 0 ? Kind::Comment : Kind::Declaration;
  if (c == '?') return Kind::Declaration;
  if (c != '/' || lt + 2 >= text.size()) return Kind::Text;
  return IsAsciiLetter(text[lt + 2]) ? Kind::Tag : Kind::Declaration;
}

// The elements whose content a browser reads as text up to their end tag.
bool IsRawTextElement(const std::string& lowerName) {
  static constexpr std::string_view kNames[] = {"script", "style",  "textarea", "title",
                                                "xmp",    "iframe", "noembed",  "noframes"};
  for (std::string_view name : kNames)
    if (lowerName == name) return true;
  return false;
}

// Where the raw text from `from` ends: at "</" + name (any case) before a
// blank, "/" or ">"; the end of the text when there is none.
size_t RawTextEnd(const std::string& text, size_t from, const std::string& lowerName) {
  const size_t n = text.size();
  for (size_t p = text.find("</", from); p != std::string::npos; p = text.find("</", p + 1)) {
    const size_t after = p + 2 + lowerName.size();
    if (after >= n || !SameTextAscii(text.substr(p + 2, lowerName.size()), lowerName)) continue;
    if (IsSpace(text[after]) || text[after] == '/' || text[after] == '>') return p;
  }
  return n;
}

}  // namespace

bool HTMLPageReader::Next(HTMLPiece& piece) {
  const size_t n = text_.size();
  if (at_ >= n) return false;
  piece = HTMLPiece{};
  piece.start = at_;
  auto take = [&](Kind kind, size_t end) {
    piece.kind = kind;
    piece.end = end;
    at_ = end;
    return true;
  };
  if (toTheEnd_) return take(Kind::Text, n);
  if (!rawEnd_.empty()) {
    const size_t end = RawTextEnd(text_, at_, rawEnd_);
    rawEnd_.clear();
    if (end > at_) return take(Kind::Text, end);
  }
  size_t lt = at_;
  while (lt < n && (text_[lt] != '<' || MarkupAt(text_, lt) == Kind::Text)) {
    lt = text_.find('<', lt + 1);
    if (lt == std::string::npos) lt = n;
  }
  if (lt > at_) return take(Kind::Text, lt);
  switch (MarkupAt(text_, at_)) {
    case Kind::Comment: {
      // "<!-->" and "<!--->" end where they stand, as in a browser.
      const size_t close = text_.find("-->", at_ + 2);
      return take(Kind::Comment, close == std::string::npos ? n : close + 3);
    }
    case Kind::Declaration: {
      const size_t gt = text_.find('>', at_ + 1);
      return take(Kind::Declaration, gt == std::string::npos ? n : gt + 1);
    }
    default: {
      const size_t end = HTMLTagEnd(text_, at_, open_);
      if (end == std::string::npos) return take(Kind::Text, n);
      if (text_[at_ + 1] != '/') {
        size_t nameEnd = at_ + 1;
        while (nameEnd < end && !IsSpace(text_[nameEnd]) && text_[nameEnd] != '/' && text_[nameEnd] != '>')
          ++nameEnd;
        const std::string name = AnsiLowerCase(text_.substr(at_ + 1, nameEnd - at_ - 1));
        if (name == "plaintext") toTheEnd_ = piece.rawText = true;
        else if (IsRawTextElement(name)) {
          rawEnd_ = name;
          piece.rawText = true;
        }
      }
      return take(Kind::Tag, end);
    }
  }
}

}  // namespace vorrel

#include "common/text.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "common/htmltag.h"

namespace vorrel {
namespace {

using u8 = unsigned char;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The substring rule: a start below 1 counts as 1 (the count is kept), a start
// past the end or a negative count gives "", a count past the end stops there.
std::string Substring(const std::string& s, long long start, long long count) {
  const long long len = (long long)s.size();
  if (count < 0 || start > len) return {};
  if (start < 1) start = 1;
  count = std::min(count, len - start + 1);
  if (count <= 0) return {};
  return s.substr(size_t(start - 1), size_t(count));
}

// Boyer-Moore-Horspool over text[from..]; answers a 0-based index or npos.
size_t HorspoolFind(std::string_view pattern, std::string_view text, size_t from) {
  const size_t m = pattern.size();
  if (m == 0) return from <= text.size() ? from : std::string_view::npos;
  std::array<size_t, 256> skip;
  skip.fill(m);
  for (size_t i = 0; i + 1 < m; ++i) skip[u8(pattern[i])] = m - 1 - i;
  size_t k = from + m - 1;  // index of the window's last byte
  while (k < text.size()) {
    size_t j = m;
    size_t t = k + 1;
    while (j > 0 && text[t - 1] == pattern[j - 1]) { --j; --t; }
    if (j == 0) return t;
    k += skip[u8(text[k])];
  }
  return std::string_view::npos;
}

// PosNoCase over already lowered texts from a 0-based index; npos when absent
// or when the pattern is empty.
size_t FindNoCase(const std::string& loweredText, const std::string& loweredPattern, size_t from) {
  if (loweredPattern.empty()) return std::string::npos;
  return loweredPattern.size() <= 8 ? loweredText.find(loweredPattern, from)
                                    : HorspoolFind(loweredPattern, loweredText, from);
}

}  // namespace

std::string AnsiLowerCase(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && u8(s[b]) <= 32) ++b;
  while (e > b && u8(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

std::string MidStr(const std::string& s, int start, int count) {
  long long c = count;
  if (count == -1) c = (long long)s.size() - start + 1;
  return Substring(s, start, c);
}

std::string LeftStr(const std::string& s, int n) { return Substring(s, 1, n); }

std::string RightStr(const std::string& s, int n) {
  return Substring(s, (long long)s.size() - n + 1, (long long)n + 1);
}

std::string DropRight(const std::string& s, int n) {
  if (n <= 0) return s;
  if (size_t(n) >= s.size()) return {};
  return s.substr(0, s.size() - size_t(n));
}

std::string RepeatStr(const std::string& s, int n) {
  std::string out;
  if (n <= 0 || s.empty()) return out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

int RPos(int start, const std::string& text, const std::string& pattern) {
  const long long len = (long long)text.size(), m = (long long)pattern.size();
  // Start 0 begins one position short of the last possible match.
  long long p = start == 0 ? len - m : start;
  // An empty pattern matches at the first position tested, wherever that is.
  if (m == 0) return p >= 1 ? int(p) : 0;
  // No match can begin past len - m + 1: a huge start does not walk there.
  for (p = std::min(p, len - m + 1); p >= 1; --p)
    if (text.compare(size_t(p - 1), size_t(m), pattern) == 0) return int(p);
  return 0;
}

int Pos(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  size_t at = text.find(pattern);
  return at == std::string::npos ? 0 : int(at + 1);
}

int FastPos(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 1;
  size_t at = HorspoolFind(pattern, text, 0);
  return at == std::string_view::npos ? 0 : int(at + 1);
}

int PosNoCase(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  const std::string p = AnsiLowerCase(pattern), t = AnsiLowerCase(text);
  return p.size() <= 8 ? Pos(p, t) : FastPos(p, t);
}

std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement, bool caseSensitive) {
  if (find.empty()) return text;
  // Lowering keeps lengths, so positions in the search copy are positions in the text.
  const std::string search = caseSensitive ? text : AnsiLowerCase(text);
  const std::string pattern = caseSensitive ? find : AnsiLowerCase(find);
  const bool useFast = caseSensitive && find.size() > 8;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (;;) {
    size_t at = useFast ? HorspoolFind(pattern, search, from) : search.find(pattern, from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from);
    out += replacement;
    from = at + pattern.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

int SplitByDelimiter(const std::string& text, const std::string& delimiter, StringList& list) {
  list.clear();
  const std::string lowered = AnsiLowerCase(text), delim = AnsiLowerCase(delimiter);
  size_t pos = 0;  // start of the remaining text
  while (pos < text.size()) {
    const size_t at = FindNoCase(lowered, delim, pos);
    if (at == std::string::npos) {
      list.push_back(text.substr(pos));
      break;
    }
    list.push_back(text.substr(pos, at - pos));
    pos = at + delim.size();
  }
  return int(list.size()) - 1;
}

int ExtractAllBetween(const std::string& text, const std::string& open, const std::string& close,
                      bool withOffset, StringList& list) {
  list.clear();
  const std::string lowered = AnsiLowerCase(text);
  const std::string lo = AnsiLowerCase(open), lc = AnsiLowerCase(close);
  size_t pos = 0;
  for (;;) {
    const size_t at = FindNoCase(lowered, lo, pos);
    if (at == std::string::npos) break;
    const size_t q = FindNoCase(lowered, lc, at + lo.size());
    if (q == std::string::npos) break;
    const size_t end = q + lc.size();
    const std::string piece = text.substr(at, end - at);
    // The offset is the piece's 0-based position in the whole text.
    list.push_back(withOffset ? std::to_string(at) + "," + piece : piece);
    pos = end;
  }
  return int(list.size()) - 1;
}

std::string TextBefore(const std::string& text, const std::string& marker, bool keepIfMissing) {
  int p = PosNoCase(marker, text);
  if (p > 1) return LeftStr(text, p - 1);
  return keepIfMissing ? text : std::string();
}

std::string TextAfter(const std::string& text, const std::string& marker, bool keepIfMissing) {
  int p = PosNoCase(marker, text);
  if (p > 0) return text.substr(size_t(p - 1) + marker.size());
  return keepIfMissing ? text : std::string();
}

std::string TextBetween(const std::string& text, const std::string& open, const std::string& close) {
  return TextBefore(TextAfter(text, open, false), close, false);
}

std::string GetTagAttribute(const std::string& tag, const std::string& name) {
  for (const HTMLAttribute& a : ReadHTMLTag(tag).attributes)
    if (SameTextAscii(a.name, name)) return HtmlUnescape(a.value);
  return {};
}

std::string TrimQuotes(const std::string& s) { return RemoveBoth(Trim(s), "\""); }

std::string AddQuotes(const std::string& s) {
  if (s.empty()) return "\"\"";
  std::string out = s;
  if (out.front() != '"') out.insert(out.begin(), '"');
  if (out.back() != '"') out.push_back('"');
  return out;
}

std::string RemovePrefix(const std::string& s, const std::string& prefix) {
  if (s.size() >= prefix.size() && SameTextAscii(s.substr(0, prefix.size()), prefix))
    return s.substr(prefix.size());
  return s;
}

std::string RemoveSuffix(const std::string& s, const std::string& suffix) {
  if (s.size() >= suffix.size() && SameTextAscii(s.substr(s.size() - suffix.size()), suffix))
    return s.substr(0, s.size() - suffix.size());
  return s;
}

std::string RemoveBoth(const std::string& s, const std::string& affix) {
  return RemoveSuffix(RemovePrefix(s, affix), affix);
}

std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlEscapeAsRead(const std::string& value, const std::string& asRead) {
  const bool kept = asRead.find('"') == std::string::npos && HtmlUnescape(asRead) == value;
  return kept ? asRead : HtmlEscape(value);
}

namespace {

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// The character a browser gives a numeric reference: U+FFFD for 0, a
// surrogate or a code past U+10FFFF; for 0x80 to 0x9F the character that
// byte stands for in windows-1252, where it stands for one.
unsigned long NumericCharacter(unsigned long code) {
  static const unsigned short kC1[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
  if (code >= 0x80 && code <= 0x9F) return kC1[code - 0x80];
  return code;
}

// The numeric reference at text[at] ("&#..."): its length, 0 when there is
// none (no digit after "&#" or "&#x").
size_t NumericReference(const std::string& text, size_t at, std::string& out) {
  size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const size_t digits = i;
  unsigned long code = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // Past the last character a code stays past it, however many digits follow.
    code = std::min<unsigned long>(code * (hex ? 16 : 10) + unsigned(d), 0x110000);
  }
  if (i == digits) return 0;
  if (i < text.size() && text[i] == ';') ++i;
  AppendUtf8(out, NumericCharacter(code));
  return i - at;
}

struct NamedReference {
  std::string_view name;        // without "&"; with ";" unless a browser reads it without
  std::string_view characters;  // UTF-8
};

constexpr NamedReference kNamedReferences[] = {
#include "common/htmlentities.inc"
};
constexpr size_t kLongestName = 32;  // "CounterClockwiseContourIntegral;"

const NamedReference* FindNamed(std::string_view name) {
  const auto* end = std::end(kNamedReferences);
  const auto* at = std::lower_bound(std::begin(kNamedReferences), end, name,
                                    [](const NamedReference& r, std::string_view n) { return r.name < n; });
  return at != end && at->name == name ? at : nullptr;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The named reference at text[at] ("&name"), read as a browser reads it in an
// attribute value: the longest name of the table that the text starts with.
// Its length, 0 when there is none or when a name read without its ";" is
// followed by a letter, a digit or "=" (the text stays as written then).
size_t NamedReferenceAt(const std::string& text, size_t at, std::string& out) {
  const size_t from = at + 1;
  size_t run = from;
  while (run < text.size() && run - from < kLongestName && IsAsciiAlnum(text[run])) ++run;
  if (run == from) return 0;
  const std::string_view all(text);
  if (run < text.size() && text[run] == ';')
    if (const NamedReference* r = FindNamed(all.substr(from, run + 1 - from))) {
      out += r->characters;
      return run + 1 - at;
    }
  for (size_t end = run; end > from; --end) {
    const NamedReference* r = FindNamed(all.substr(from, end - from));
    if (!r) continue;
    if (end < text.size() && (IsAsciiAlnum(text[end]) || text[end] == '=')) return 0;
    out += r->characters;
    return end - at;
  }
  return 0;
}

}  // namespace

std::string HtmlUnescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const bool numeric = i + 1 < text.size() && text[i + 1] == '#';
    size_t taken = numeric ? NumericReference(text, i, out) : NamedReferenceAt(text, i, out);
    if (taken == 0) {
      out += '&';
      taken = 1;
    }
    i += taken;
  }
  return out;
}

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The cut at byte `at` of s moved off the inside of a UTF-8 sequence: back
// to the sequence's first byte (backwards) or on past its last (forwards).
// A run of more continuation bytes than a sequence holds is no character:
// the cut stays where it was.
size_t CharacterBoundary(const std::string& s, size_t at, bool backwards) {
  size_t i = at;
  for (int steps = 0; i > 0 && i < s.size() && IsContinuationByte(s[i]); ++steps) {
    if (steps == 3) return at;
    i = backwards ? i - 1 : i + 1;
  }
  return i;
}

}  // namespace

std::string FitTextWidth(const std::string& text, int width,
                         const std::function<int(const std::string&)>& measure) {
  // Each step keeps a prefix of the input, k full stops and a suffix of the
  // input. Once no input character is left, or a step only adds full stops
  // (the text grows), nothing shorter can come: stop with the shortest text.
  const int m = int(text.size() / 2);
  std::string current = text;
  std::string shortest = text;
  for (int k = 1; measure(current) > width; ++k) {
    // The cuts never fall inside a character: the left part ends before it,
    // the right part starts after it.
    const std::string left = LeftStr(current, int(CharacterBoundary(current, size_t(std::max(0, m - k)), true)));
    const size_t rightStart = std::max(0, m + k - 1);
    const std::string right =
        rightStart >= current.size()
            ? std::string()
            : current.substr(CharacterBoundary(current, rightStart, false));
    std::string next = left + std::string(size_t(k), '.') + right;
    if (next.size() > current.size()) break;
    current = std::move(next);
    if (current.size() < shortest.size()) shortest = current;
    if (left.empty() && right.empty()) break;
  }
  return measure(current) <= width ? current : shortest;
}

std::string FitTextWidth(const std::string& text, int width, const QFontMetrics& metrics) {
  return FitTextWidth(text, width, [&metrics](const std::string& s) {
    return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size())));
  });
}

}  // namespace vorrel

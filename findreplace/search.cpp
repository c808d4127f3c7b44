#include "findreplace/search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace findreplace {

namespace {

// How common a byte is in web pages and text: higher is more common. The
// search anchors on the pattern byte with the lowest rank.
// Bytes from this rank up are common in pages: letters other than j, q, x
// and z, and "<", ">", "/", "=", the quote, the space and the line break.
constexpr int kCommonRank = 200;

int ByteRank(unsigned char b) {
  static const char* const common = " etaoinshrdlcumwfgypbvk";  // most common first
  if (const char* p = std::strchr(common, b); p != nullptr && b != 0) return 255 - int(p - common);
  if (b >= 'a' && b <= 'z') return 200;  // j, q, x, z
  switch (b) {
    case '\n': case '<': case '>': case '/': case '"': case '=': return 230;
    case '\r': case '.': case ',': case '-': case '\t': return 215;
    case '\'': case ':': case ';': case '(': case ')': case '!': case '?': case '&': case '#': return 180;
    default: break;
  }
  if (b >= '0' && b <= '9') return 170;
  if (b >= 'A' && b <= 'Z') return (b == 'J' || b == 'Q' || b == 'X' || b == 'Z') ? 110 : 140;
  if (b >= 128) return 120;
  if (b < 32) return 20;
  return 100;  // remaining punctuation
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string out;
  LowerAsciiInto(text, out);
  return out;
}

void LowerAsciiInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  const char* in = text.data();
  char* o = out.data();
  for (size_t i = 0, n = text.size(); i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    o[i] = static_cast<char>(c + (static_cast<unsigned>(c - 'A') < 26u ? 32 : 0));
  }
}

TSearcher::TSearcher(std::string pattern) : pattern_(std::move(pattern)) {
  int best = 1 << 20, second = 1 << 20, third = 1 << 20;
  for (size_t i = 0; i < pattern_.size(); ++i) {
    const int rank = ByteRank(static_cast<unsigned char>(pattern_[i]));
    if (rank < best) {
      third = second;
      thirdOffset_ = secondOffset_;
      second = best;
      secondOffset_ = rareOffset_;
      best = rank;
      rareOffset_ = i;
    } else if (rank < second) {
      third = second;
      thirdOffset_ = secondOffset_;
      second = rank;
      secondOffset_ = i;
    } else if (rank < third) {
      third = rank;
      thirdOffset_ = i;
    }
  }
  if (pattern_.size() < 3) thirdOffset_ = secondOffset_;
  // When even the rarest byte is common in pages (a letter, "=", "<"),
  // memchr stops at nearly every few bytes; the rarest bytes looked at
  // together pass over most of those places at once.
#if defined(__SSE2__)
  together_ = pattern_.size() >= 2 && best >= kCommonRank;
#endif
}

size_t TSearcher::Find(std::string_view text, size_t from) const {
  const size_t m = pattern_.size();
  const size_t n = text.size();
  if (m == 0 || from > n || n - from < m) return std::string_view::npos;
  return together_ ? FindByRareBytes(text.data(), n, from) : FindByRareByte(text.data(), n, from);
}

namespace {

// Candidate checks that failed may cost at most a constant times the bytes
// passed over; beyond that memmem (linear in the worst case) takes the rest.
bool TooMuchWasted(size_t wasted, size_t passed, size_t m) { return wasted > 2 * passed + 4 * m + 256; }

size_t MemmemFrom(const char* base, size_t n, size_t from, const std::string& pattern) {
  const void* found = ::memmem(base + from, n - from, pattern.data(), pattern.size());
  return found ? static_cast<size_t>(static_cast<const char*>(found) - base) : std::string_view::npos;
}

}  // namespace

size_t TSearcher::FindByRareByte(const char* base, size_t n, size_t from) const {
  const size_t m = pattern_.size();
  const char* pat = pattern_.data();
  const char rare = pat[rareOffset_];
  size_t wasted = 0;
  size_t scan = from + rareOffset_;            // where the rare byte may next sit
  const size_t lastScan = n - m + rareOffset_;  // the rare byte of the last possible match
  while (scan <= lastScan) {
    const void* hit = std::memchr(base + scan, rare, lastScan - scan + 1);
    if (hit == nullptr) return std::string_view::npos;
    const size_t r = static_cast<size_t>(static_cast<const char*>(hit) - base);
    const size_t start = r - rareOffset_;
    if (std::memcmp(base + start, pat, m) == 0) return start;
    wasted += m;
    scan = r + 1;
    if (TooMuchWasted(wasted, scan - from, m)) return MemmemFrom(base, n, scan - rareOffset_, pattern_);
  }
  return std::string_view::npos;
}

size_t TSearcher::FindByRareBytes(const char* base, size_t n, size_t from) const {
  const size_t m = pattern_.size();
  const char* pat = pattern_.data();
  size_t at = from;  // the first starting place not yet looked at
  size_t wasted = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(pat[rareOffset_]);
  const __m128i second = _mm_set1_epi8(pat[secondOffset_]);
  const __m128i third = _mm_set1_epi8(pat[thirdOffset_]);
  // Sixteen starting places at a time, while the pattern at all sixteen lies
  // in the text. The third byte costs little here and spares most full
  // comparisons where only two of them sit (by '<' and '>' alone, a search
  // for "<td>" would stop at every "<tr>", "<li>" and "<br>").
  while (at + 15 + m <= n) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + rareOffset_));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + secondOffset_));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + thirdOffset_));
    unsigned all = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second)), _mm_cmpeq_epi8(c, third))));
    while (all != 0) {
      const size_t start = at + static_cast<size_t>(__builtin_ctz(all));
      if (std::memcmp(base + start, pat, m) == 0) return start;
      wasted += m;
      all &= all - 1;
    }
    at += 16;
    if (TooMuchWasted(wasted, at - from, m)) return MemmemFrom(base, n, at, pattern_);
  }
#endif
  // The last few places, one by one.
  for (; at + m <= n; ++at)
    if (base[at + rareOffset_] == pat[rareOffset_] && std::memcmp(base + at, pat, m) == 0) return at;
  return std::string_view::npos;
}

namespace {

// Calls f(pos) for each occurrence, left to right, without overlaps.
template <class F>
void ForEachMatch(std::string_view hay, const TSearcher& searcher, F&& f) {
  const size_t m = searcher.pattern().size();
  if (m == 0) return;
  for (size_t pos = searcher.Find(hay, 0); pos != std::string_view::npos; pos = searcher.Find(hay, pos + m)) f(pos);
}

// Calls f(s, e) for each span from a start marker (at s) to the next end
// marker (at e); a start marker without an end marker after it ends the walk.
template <class F>
void ForEachSpan(std::string_view hay, const TSearcher& start, const TSearcher& end, F&& f) {
  const size_t ls = start.pattern().size(), le = end.pattern().size();
  if (ls == 0 || le == 0) return;
  size_t pos = 0;
  for (;;) {
    const size_t s = start.Find(hay, pos);
    if (s == std::string_view::npos) return;
    const size_t e = end.Find(hay, s + ls);
    if (e == std::string_view::npos) return;
    f(s, e);
    pos = e + le;
  }
}

}  // namespace

std::vector<std::string> TemplateSegments(const std::string& templ) {
  std::vector<std::string> segments;
  size_t done = 0;
  for (size_t p = templ.find(kBetween); p != std::string::npos; p = templ.find(kBetween, done)) {
    segments.push_back(templ.substr(done, p - done));
    done = p + kBetween.size();
  }
  segments.push_back(templ.substr(done));
  return segments;
}

int CountAll(std::string_view text, const TSearcher& searcher) {
  int count = 0;
  ForEachMatch(text, searcher, [&](size_t) { ++count; });
  return count;
}

int CountBetween(std::string_view text, const TSearcher& start, const TSearcher& end) {
  int count = 0;
  ForEachSpan(text, start, end, [&](size_t, size_t) { ++count; });
  return count;
}

int ReplaceAllTo(std::string_view text, std::string_view hay, const TSearcher& searcher,
                 std::string_view replacement, TTextOut& out) {
  const size_t m = searcher.pattern().size();
  size_t done = 0;
  int count = 0;
  ForEachMatch(hay, searcher, [&](size_t pos) {
    out.Put(text.substr(done, pos - done));
    out.Put(replacement);
    ++count;
    done = pos + m;
  });
  if (count > 0) out.Put(text.substr(done));
  return count;
}

int ReplaceBetweenTo(std::string_view text, std::string_view hay, const TSearcher& start, const TSearcher& end,
                     const std::vector<std::string>& segments, TTextOut& out) {
  const size_t ls = start.pattern().size(), le = end.pattern().size();
  size_t done = 0;
  int count = 0;
  ForEachSpan(hay, start, end, [&](size_t s, size_t e) {
    out.Put(text.substr(done, s - done));
    const size_t inner = s + ls;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) out.Put(text.substr(inner, e - inner));
      out.Put(segments[i]);
    }
    ++count;
    done = e + le;
  });
  if (count > 0) out.Put(text.substr(done));
  return count;
}

std::string ReplaceAllCounted(const std::string& text, const std::string& find,
                              const std::string& replacement, bool matchCase, int& count) {
  if (find.empty()) return text;
  std::string lowered;
  if (!matchCase) LowerAsciiInto(text, lowered);
  const TSearcher searcher(matchCase ? find : LowerAscii(find));
  std::string out;
  TStringOut sink(out);
  const int n = ReplaceAllTo(text, matchCase ? std::string_view(text) : lowered, searcher, replacement, sink);
  count += n;
  return n > 0 ? out : text;
}

std::string ReplaceBetween(const std::string& text, const std::string& startMarker,
                           const std::string& endMarker, bool matchCase, int& count,
                           const std::string& templ) {
  if (startMarker.empty() || endMarker.empty()) return text;
  std::string lowered;
  if (!matchCase) LowerAsciiInto(text, lowered);
  const TSearcher start(matchCase ? startMarker : LowerAscii(startMarker));
  const TSearcher end(matchCase ? endMarker : LowerAscii(endMarker));
  std::string out;
  TStringOut sink(out);
  const int n = ReplaceBetweenTo(text, matchCase ? std::string_view(text) : lowered, start, end,
                                 TemplateSegments(templ), sink);
  count += n;
  return n > 0 ? out : text;
}

size_t TPieceCounter::Scan(std::string_view window, size_t base, bool final) {
  const size_t end = base + window.size();
  for (;;) {
    const TSearcher& s = inSpan_ ? *end_ : *first_;
    const size_t m = s.pattern().size();
    if (m == 0) return end;  // an empty pattern finds nothing
    const size_t from = next_ - base;
    const size_t at = s.Find(window, from);
    if (at == std::string_view::npos) {
      if (final) return end;
      // A match may still begin in the last m - 1 bytes, once more text follows.
      const size_t keep = window.size() >= m - 1 ? end - (m - 1) : base;
      next_ = std::max(next_, keep);
      return next_;
    }
    next_ = base + at + m;
    if (end_ == nullptr) {
      ++count_;
    } else if (inSpan_) {
      ++count_;
      inSpan_ = false;
    } else {
      inSpan_ = true;
    }
  }
}

size_t TPieceCounter::Longest() const {
  return std::max(first_->pattern().size(), end_ != nullptr ? end_->pattern().size() : 0);
}

size_t CountInPieces(std::vector<TPieceCounter>& counters, const std::vector<bool>& lowered, size_t pieceSize,
                     const std::function<size_t(char*, size_t)>& read, bool stopAtHit, TPieceBuffers& buffers) {
  size_t longest = 0;
  bool lower = false;
  for (size_t k = 0; k < counters.size(); ++k) {
    longest = std::max(longest, counters[k].Longest());
    lower = lower || lowered[k];
  }
  std::string& piece = buffers.piece;
  std::string& loweredPiece = buffers.lowered;
  // A piece is read after the bytes kept from the one before (at most the
  // longest pattern less one).
  const size_t room = pieceSize + longest;
  if (piece.size() < room) piece.resize(room);
  if (lower && loweredPiece.size() < room) loweredPiece.resize(room);
  size_t bytes = 0;
  size_t base = 0;  // the text offset of piece[0]
  size_t held = 0;  // bytes in piece
  for (;;) {
    const size_t n = read(piece.data() + held, pieceSize);
    const bool final = n == 0;
    if (lower) {
      const char* in = piece.data() + held;
      char* out = loweredPiece.data() + held;
      for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        out[i] = static_cast<char>(c + (static_cast<unsigned>(c - 'A') < 26u ? 32 : 0));
      }
    }
    held += n;
    bytes += n;
    size_t keep = base + held;
    bool hit = false;
    for (size_t k = 0; k < counters.size(); ++k) {
      const std::string& from = lowered[k] ? loweredPiece : piece;
      keep = std::min(keep, counters[k].Scan(std::string_view(from.data(), held), base, final));
      hit = hit || counters[k].count() > 0;
    }
    if (final || (stopAtHit && hit)) break;
    const size_t drop = keep - base;
    std::memmove(piece.data(), piece.data() + drop, held - drop);
    if (lower) std::memmove(loweredPiece.data(), loweredPiece.data() + drop, held - drop);
    held -= drop;
    base = keep;
  }
  return bytes;
}

}  // namespace findreplace

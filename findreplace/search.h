#pragma once
// Searching and replacing in texts of any size. Every routine here runs in
// time linear in the text: matches are found by a scan for the pattern's
// rarest byte, and the result is built in one pass.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace findreplace {

// Lower-cases the ASCII letters only (the platform's "ANSI lower case").
// LowerAsciiInto reuses the buffer of out, so a run lowering file after file
// allocates once.
std::string LowerAscii(std::string_view text);
void LowerAsciiInto(std::string_view text, std::string& out);

// Finds one pattern, left to right. The scan looks for the pattern's rarest
// byte with memchr and checks each candidate; when candidates keep failing it
// hands the rest of the text to the system's memmem, whose worst case is
// linear, so no text makes a search quadratic.
class TSearcher {
 public:
  explicit TSearcher(std::string pattern);
  const std::string& pattern() const { return pattern_; }
  // 0-based position of the first occurrence at or after `from`; npos when
  // there is none or the pattern is empty.
  size_t Find(std::string_view text, size_t from) const;

 private:
  // Candidates found with memchr on the rarest byte.
  size_t FindByRareByte(const char* base, size_t n, size_t from) const;
  // Candidates found 16 places at a time by the three rarest bytes (two in
  // a pattern of two).
  size_t FindByRareBytes(const char* base, size_t n, size_t from) const;

  std::string pattern_;
  size_t rareOffset_ = 0;    // where in the pattern the rarest byte sits
  size_t secondOffset_ = 0;  // where the next rarest sits (another place)
  size_t thirdOffset_ = 0;   // and the next (a third place, or the second's in a pattern of two)
  bool together_ = false;    // the rarest byte is common in pages: search by the rarest bytes together
};

// Counts non-overlapping occurrences, left to right.
int CountAll(std::string_view text, const TSearcher& searcher);

// Where a replaced text goes, piece by piece.
class TTextOut {
 public:
  virtual ~TTextOut() = default;
  virtual void Put(std::string_view piece) = 0;
};

// A TTextOut that appends to a string.
class TStringOut : public TTextOut {
 public:
  explicit TStringOut(std::string& out) : out_(out) {}
  void Put(std::string_view piece) override { out_.append(piece); }

 private:
  std::string& out_;
};

// Puts text with every match of the searcher in hay replaced; hay is text
// itself or its lowered form (same length). Answers the number of matches;
// puts nothing at all when there is none.
int ReplaceAllTo(std::string_view text, std::string_view hay, const TSearcher& searcher,
                 std::string_view replacement, TTextOut& out);
// The same for spans from a start marker to the next end marker, each put as
// the segments of its template (the template cut at "[BETWEEN]") joined by
// its inner text.
int ReplaceBetweenTo(std::string_view text, std::string_view hay, const TSearcher& start, const TSearcher& end,
                     const std::vector<std::string>& segments, TTextOut& out);
// The template cut at each exact "[BETWEEN]".
std::vector<std::string> TemplateSegments(const std::string& templ);

// Counts one term in a text that arrives in pieces, with the same result as
// CountAll (or CountBetween, given two searchers) on the whole text. Each
// Scan gets a window of the text starting at absolute offset `base`; it
// answers the offset from which the text must still be in the next window
// (the last window ends the count: final set).
class TPieceCounter {
 public:
  explicit TPieceCounter(const TSearcher& find) : first_(&find) {}
  TPieceCounter(const TSearcher& start, const TSearcher& end) : first_(&start), end_(&end) {}
  size_t Scan(std::string_view window, size_t base, bool final);
  int count() const { return count_; }
  // The longest pattern this counter looks for.
  size_t Longest() const;

 private:
  const TSearcher* first_;
  const TSearcher* end_ = nullptr;  // set for spans
  bool inSpan_ = false;             // a start marker was found; its end is sought
  size_t next_ = 0;                 // absolute offset where the search goes on
  int count_ = 0;
};

// Counts terms in a text read piece by piece: read(into, room) puts at most
// room bytes at into and answers how many, 0 at the end of the text; the
// pieces may be of any size. Counter k scans the text lowered when
// lowered[k] is set. The buffers are the caller's, so a run counting file
// after file allocates once. With stopAtHit the count stops after the first
// piece in which a term is found. Answers the bytes read.
struct TPieceBuffers {
  std::string piece, lowered;
};
size_t CountInPieces(std::vector<TPieceCounter>& counters, const std::vector<bool>& lowered, size_t pieceSize,
                     const std::function<size_t(char*, size_t)>& read, bool stopAtHit, TPieceBuffers& buffers);

// The text with every occurrence of find replaced; count is raised by the
// number of replacements. Without matchCase the search ignores ASCII case and
// the text outside the matches keeps its own case. Matches never overlap and
// replaced text is never searched again; an empty find text finds nothing.
std::string ReplaceAllCounted(const std::string& text, const std::string& find,
                              const std::string& replacement, bool matchCase, int& count);

// The placeholder that stands for the text between two markers.
inline constexpr std::string_view kBetween = "[BETWEEN]";

// Replaces every span from startMarker to the next endMarker (markers
// included) by the template with each "[BETWEEN]" (exact case) replaced by the
// span's inner text; count is raised per span. A start marker without an end
// marker after it ends the search; text outside the spans is unchanged. An
// empty marker finds nothing.
std::string ReplaceBetween(const std::string& text, const std::string& startMarker,
                           const std::string& endMarker, bool matchCase, int& count,
                           const std::string& templ);
// The number of spans ReplaceBetween would replace. The markers are already
// lowered when the text is (the caller chooses the case rule).
int CountBetween(std::string_view text, const TSearcher& start, const TSearcher& end);

}  // namespace findreplace

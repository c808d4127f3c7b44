#pragma once
// Searching and replacing in texts of any size. Every routine here runs in
// time linear in the text: matches are found by a scan for the pattern's
// rarest byte, and the result is built in one pass.
#include <string>
#include <string_view>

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
  std::string pattern_;
  size_t rareOffset_ = 0;  // where in the pattern the rarest byte sits
};

// Counts non-overlapping occurrences, left to right.
int CountAll(std::string_view text, const TSearcher& searcher);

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

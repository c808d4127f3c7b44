#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "common/text.h"

#include "findreplace/search.h"
#include "reference_algorithms.h"

using namespace findreplace;

TEST(ReplaceAllCounted, ReplacesLeftToRightWithoutSearchingReplacedText) {
  struct Case {
    std::string text, find, repl;
    bool matchCase;
    std::string want;
    int count;
  };
  const Case cases[] = {
      {"aXa", "a", "aa", true, "aaXaa", 2},
      {"aXa", "x", "y", false, "aya", 1},      // text outside the match keeps its case
      {"aXa", "x", "y", true, "aXa", 0},
      {"aaaa", "aa", "a", true, "aa", 2},      // matches never overlap
      {"abc", "", "z", true, "abc", 0},        // an empty find text finds nothing
      {"Colour colour COLOUR", "colour", "color", false, "color color color", 3},
      {"one long-needle-text and long-needle-text", "long-needle-text", "x", true, "one x and x", 2},
  };
  for (const Case& c : cases) {
    int count = 0;
    EXPECT_EQ(ReplaceAllCounted(c.text, c.find, c.repl, c.matchCase, count), c.want) << c.text << " / " << c.find;
    EXPECT_EQ(count, c.count) << c.text << " / " << c.find;
  }
}

TEST(ReplaceBetween, ReplacesEachSpanWithTheTemplateFilledWithItsInnerText) {
  int count = 0;
  EXPECT_EQ(ReplaceBetween("<b>one</b> and <B>two</B>", "<b>", "</b>", false, count, "<i>[BETWEEN]</i>"),
            "<i>one</i> and <i>two</i>");
  EXPECT_EQ(count, 2);

  count = 0;  // with Match Case the upper-case tags are no span
  EXPECT_EQ(ReplaceBetween("<b>one</b> and <B>two</B>", "<b>", "</b>", true, count, "<i>[BETWEEN]</i>"),
            "<i>one</i> and <B>two</B>");
  EXPECT_EQ(count, 1);

  count = 0;  // a start marker without an end marker leaves the text
  EXPECT_EQ(ReplaceBetween("x <b>bold", "<b>", "</b>", false, count, "<i>[BETWEEN]</i>"), "x <b>bold");
  EXPECT_EQ(count, 0);

  count = 0;  // the placeholder twice, and a template without one
  EXPECT_EQ(ReplaceBetween("[a]", "[", "]", true, count, "[BETWEEN][BETWEEN]"), "aa");
  EXPECT_EQ(ReplaceBetween("[a][b]", "[", "]", true, count, "-"), "--");
  EXPECT_EQ(count, 3);

  count = 0;  // empty markers find nothing
  EXPECT_EQ(ReplaceBetween("abc", "", "c", true, count, "x"), "abc");
  EXPECT_EQ(ReplaceBetween("abc", "a", "", true, count, "x"), "abc");
  EXPECT_EQ(count, 0);
}

TEST(Searcher, FindsMatchesWhenTheRareByteIsEverywhere) {
  // Every 'Q' is a candidate that fails, which sends the search to its
  // fallback; the results must not change.
  std::string text(20000, 'Q');
  text += "QQQQQQQQx--QQQQQQQQx";
  const TSearcher s("QQQQQQQQx");
  EXPECT_EQ(s.Find(text, 0), 20000u);
  EXPECT_EQ(CountAll(text, s), 2);
  EXPECT_EQ(s.Find(text, 20001), 20011u);
  EXPECT_EQ(s.Find(text, 20012), std::string::npos);
  EXPECT_EQ(TSearcher("").Find(text, 0), std::string::npos);
}

// Texts on which a search that compares the pattern at every place takes
// time proportional to the text times the pattern: the first pattern defeats
// a forward comparison (the plain search), the second a backward one
// (Horspool). Either way some 10^12 byte comparisons, a minute or more; a
// linear search needs milliseconds, and the bound leaves room for slow machines.
// The time is this process's processor time, not the clock's: other programs
// sharing the processors (the other tests, run in parallel) do not count.
TEST(Searcher, StaysLinearOnTextsThatDefeatPlainSearching) {
  const std::string text(16 << 20, 'a');
  const std::string run(65536, 'a');
  const std::clock_t began = std::clock();
  for (const std::string& pattern : {run + "e", "e" + run}) {
    int count = 0;
    EXPECT_EQ(ReplaceAllCounted(text, pattern, "x", true, count).size(), text.size());
    EXPECT_EQ(ReplaceAllCounted(text, pattern, "x", false, count).size(), text.size());
    EXPECT_EQ(ReplaceBetween(text, pattern, "a", true, count, "x").size(), text.size());
    EXPECT_EQ(ReplaceBetween(text, "a", pattern, false, count, "x").size(), text.size());
    EXPECT_EQ(count, 0);
  }
  const double seconds = double(std::clock() - began) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 5.0);
}

// The fast algorithms against the transcriptions, over generated texts
// rich in near-matches, case variants and long patterns.
class Differential : public ::testing::Test {
 protected:
  std::mt19937 rng{20240611};
  std::string Random(const std::string& alphabet, size_t maxLen) {
    std::uniform_int_distribution<size_t> len(0, maxLen), pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
  }
  // A pattern cut from the text half the time, so matches are common.
  std::string Pattern(const std::string& text, const std::string& alphabet) {
    std::uniform_int_distribution<int> coin(0, 1);
    if (coin(rng) && text.size() > 2) {
      std::uniform_int_distribution<size_t> at(0, text.size() - 1), len(1, 12);
      return text.substr(at(rng), len(rng));
    }
    return Random(alphabet, 12);
  }
};

// Find from any place agrees with std::string::find, for patterns whose
// bytes are all common in pages (searched sixteen places at a time by their
// rarest two or three bytes) and for those with a rare byte, near the ends of
// the text too.
TEST_F(Differential, FindFromAnyPlaceAgreesWithStringFind) {
  const std::string alphabets[] = {"ab", "a=b", "<td>", "e e", "ab_", "Qx=", "class="};
  for (int round = 0; round < 4000; ++round) {
    const std::string& alpha = alphabets[round % 7];
    const std::string text = Random(alpha, round % 8 == 0 ? 600 : 70);
    std::string pattern = Pattern(text, alpha);
    if (round % 5 == 0) pattern += pattern;  // longer, and its bytes repeat
    const TSearcher searcher(pattern);
    for (size_t from = 0; from <= text.size() + 1; from += 1 + from / 9) {
      const size_t want = pattern.empty() || from > text.size() ? std::string::npos : text.find(pattern, from);
      ASSERT_EQ(searcher.Find(text, from), want) << "text=" << text << " pattern=" << pattern << " from=" << from;
    }
  }
}

TEST_F(Differential, ReplaceAndCountAgreeWithTheDeleteInsertLoop) {
  const std::string alphabets[] = {"ab", "aAbB", "abQ\t\r\n", "QQQQx", "<b>/i ", "aaaaaaaaab"};
  for (int round = 0; round < 3000; ++round) {
    const std::string& alpha = alphabets[round % 6];
    const std::string text = Random(alpha, round % 10 == 0 ? 3000 : 200);
    const std::string find = Pattern(text, alpha);
    const std::string repl = Random(alpha + "xy", 6);
    const bool matchCase = round % 3 != 0;
    int want = 0, got = 0;
    const std::string expected = reference::ReplaceAllCounted(text, find, repl, matchCase, want);
    ASSERT_EQ(ReplaceAllCounted(text, find, repl, matchCase, got), expected)
        << "text=" << text << " find=" << find << " repl=" << repl << " case=" << matchCase;
    ASSERT_EQ(got, want);
    const std::string hay = matchCase ? text : LowerAscii(text);
    ASSERT_EQ(CountAll(hay, TSearcher(matchCase ? find : LowerAscii(find))), want) << text << " / " << find;
    // Without a match nothing at all is put out (a run then makes no copy).
    struct Pieces : TTextOut {
      int puts = 0;
      void Put(std::string_view) override { ++puts; }
    } pieces;
    ReplaceAllTo(text, hay, TSearcher(matchCase ? find : LowerAscii(find)), repl, pieces);
    ASSERT_EQ(pieces.puts == 0, want == 0 || find.empty()) << text << " / " << find;
  }
}

TEST_F(Differential, ReplaceBetweenAgreesWithTheSpanByStringLoop) {
  const std::string alphabets[] = {"ab<>", "aAbB[]", "<b></b>xX", "QQx-"};
  for (int round = 0; round < 3000; ++round) {
    const std::string& alpha = alphabets[round % 4];
    const std::string text = Random(alpha, round % 10 == 0 ? 2000 : 150);
    const std::string start = Pattern(text, alpha), end = Pattern(text, alpha);
    const std::string templ = round % 2 ? Random(alpha, 4) + "[BETWEEN]" + Random(alpha, 3) : Random(alpha, 5);
    const bool matchCase = round % 3 != 0;
    int want = 0, got = 0;
    const std::string expected = reference::ReplaceBetween(text, start, end, matchCase, want, templ);
    ASSERT_EQ(ReplaceBetween(text, start, end, matchCase, got, templ), expected)
        << "text=" << text << " start=" << start << " end=" << end << " case=" << matchCase;
    ASSERT_EQ(got, want);
    auto s = [&](const std::string& p) { return TSearcher(matchCase ? p : LowerAscii(p)); };
    ASSERT_EQ(CountBetween(matchCase ? text : LowerAscii(text), s(start), s(end)), want);
  }
}

// Counting a text that arrives in pieces, the way a run reads a large file:
// each window holds what the counter kept plus the new piece.
int CountInPieces(std::string_view text, TPieceCounter counter, std::mt19937& rng) {
  std::uniform_int_distribution<size_t> pieceLength(1, 9);
  size_t base = 0, end = 0;
  for (;;) {
    const size_t n = std::min(pieceLength(rng), text.size() - end);
    end += n;
    base = counter.Scan(text.substr(base, end - base), base, n == 0);
    if (n == 0) return counter.count();
  }
}

TEST_F(Differential, CountingInPiecesAgreesWithCountingTheWholeText) {
  // Matches cut at every place by the pieces, overlapping candidates
  // ("aaa" for "aa"), spans over many pieces, texts with and without case.
  const std::string alphabets[] = {"ab", "aAbB", "<b></b>xX", "QQQQx", "aaaaaaaaab"};
  for (int round = 0; round < 3000; ++round) {
    const std::string& alpha = alphabets[round % 5];
    const std::string text = Random(alpha, round % 10 == 0 ? 2000 : 120);
    const bool matchCase = round % 3 != 0;
    const std::string hay = matchCase ? text : LowerAscii(text);
    auto s = [&](const std::string& p) { return TSearcher(matchCase ? p : LowerAscii(p)); };
    const TSearcher find = s(Pattern(text, alpha)), start = s(Pattern(text, alpha)), end = s(Pattern(text, alpha));
    ASSERT_EQ(CountInPieces(hay, TPieceCounter(find), rng), CountAll(hay, find))
        << "text=" << text << " find=" << find.pattern();
    ASSERT_EQ(CountInPieces(hay, TPieceCounter(start, end), rng), CountBetween(hay, start, end))
        << "text=" << text << " start=" << start.pattern() << " end=" << end.pattern();
  }
}

// Scheme records are split with the common library's routine.
TEST_F(Differential, SchemeRecordSplitAgreesWithTheRemainingTextLoop) {
  for (int round = 0; round < 2000; ++round) {
    const std::string text = Random(std::string("ab\x02\x02 ", 5), round % 10 == 0 ? 2000 : 40);
    vorrel::StringList fields;
    vorrel::SplitByDelimiter(text, "\x02", fields);
    ASSERT_EQ(fields, reference::SplitByDelimiter(text, "\x02")) << text;
  }
}

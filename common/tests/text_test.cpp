#include <gtest/gtest.h>

#include <QLabel>

#include <climits>

#include "common/text.h"

using namespace vorrel;

TEST(Substrings, FollowTheClampingRule) {
  struct Case { std::string got, want; };
  const Case cases[] = {
      {MidStr("abcdef", 2, 3), "bcd"},
      {MidStr("abcdef", 0, 3), "abc"},     // a start below 1 counts as 1, count kept
      {MidStr("abcdef", -5, 3), "abc"},
      {MidStr("abcdef", 4, -1), "def"},    // -1 runs to the end
      {MidStr("abcdef", 7, 1), ""},        // past the end
      {MidStr("abcdef", 2, -2), ""},       // negative count
      {MidStr("abcdef", 5, 100), "ef"},
      {LeftStr("abc", 2), "ab"},
      {LeftStr("abc", 0), ""},
      {LeftStr("abc", -1), ""},
      {LeftStr("abc", 9), "abc"},
      {RightStr("abc", 2), "bc"},
      {RightStr("abc", 5), "abc"},
      {RightStr("abc", 0), ""},
      {RightStr("abc", -3), ""},
      {DropRight("abc", 1), "ab"},
      {DropRight("abc", 3), ""},
      {DropRight("abc", 4), ""},
      {DropRight("abc", 0), "abc"},
      {RepeatStr("ab", 3), "ababab"},
      {RepeatStr("ab", 0), ""},
      {RepeatStr("ab", -1), ""},
      {RepeatStr("", INT_MAX), ""},  // at once, not after two thousand million steps
      {MidStr("abc", INT_MIN, -1), "abc"},
      {MidStr("abc", INT_MAX, -1), ""},
      {MidStr("abc", 2, INT_MIN), ""},
      {LeftStr("abc", INT_MIN), ""},
      {RightStr("abc", INT_MIN), ""},
      {RightStr("abc", INT_MAX), "abc"},
      {DropRight("abc", INT_MIN), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Substrings, KeepEveryByte) {
  const std::string s("a\0b\xff" "c", 5);
  EXPECT_EQ(MidStr(s, 2, 3), std::string("\0b\xff", 3));
  EXPECT_EQ(Trim(std::string(" \t\0x\xa0 ", 6)), "x\xa0");  // high bytes are not blanks
}

TEST(Searching, RPosStartsShortOfTheEndByDefault) {
  EXPECT_EQ(RPos(0, "abc", "c"), 0);
  EXPECT_EQ(RPos(0, "abc", "b"), 2);
  EXPECT_EQ(RPos(3, "abc", "c"), 3);
  EXPECT_EQ(RPos(0, "/site/a/", "/"), 6);  // skips the separator that ends a folder
  EXPECT_EQ(RPos(5, "abab", "ab"), 3);
  EXPECT_EQ(RPos(0, "abc", "x"), 0);
  EXPECT_EQ(RPos(0, "abc", ""), 3);  // an empty pattern matches where the search starts
  EXPECT_EQ(RPos(0, "", "a"), 0);
  EXPECT_EQ(RPos(-4, "abc", "a"), 0);
  // A start far past the end is answered at once, from the last possible match.
  EXPECT_EQ(RPos(INT_MAX, "abcabc", "bc"), 5);
  EXPECT_EQ(RPos(INT_MAX, "abc", ""), INT_MAX);
}

TEST(Searching, PosNoCaseAndFastPos) {
  EXPECT_EQ(PosNoCase("ABCDEFGHIJ", "xxabcdefghij"), 3);  // long pattern
  EXPECT_EQ(PosNoCase("CD", "abcd"), 3);
  EXPECT_EQ(PosNoCase("", "abc"), 0);
  EXPECT_EQ(PosNoCase("x", ""), 0);
  EXPECT_EQ(FastPos("", "abc"), 1);
  EXPECT_EQ(FastPos("abc", "ab"), 0);
  EXPECT_EQ(FastPos("ABCDEFGHIJ", "xxabcdefghij"), 0);  // exact
  EXPECT_EQ(FastPos("needle-long", "hay needle-lon needle-long x"), 16);
  // Only ASCII letters fold: a UTF-8 "É" (C3 89) never matches "é" (C3 A9).
  EXPECT_EQ(PosNoCase("\xc3\x89", "caf\xc3\xa9"), 0);
  EXPECT_EQ(AnsiLowerCase("AbC\xc3\x89"), "abc\xc3\x89");
}

TEST(Searching, FastPosAgreesWithAPlainSearch) {
  // Horspool's skips must never jump over a match.
  const std::string text = "abracadabra abracadabrx cadabra abracadabra-abracadabra";
  for (size_t from = 0; from < text.size(); ++from)
    for (size_t len = 1; from + len <= text.size(); len += 3) {
      const std::string pattern = text.substr(from, len);
      EXPECT_EQ(FastPos(pattern, text), int(text.find(pattern) + 1)) << pattern;
    }
}

TEST(Replacing, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("aXa", "a", "aa", true), "aaXaa");  // replaced text is not searched again
  EXPECT_EQ(ReplaceAll("aXa", "x", "y", false), "aya");
  EXPECT_EQ(ReplaceAll("aXa", "x", "y", true), "aXa");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b", true), "ba");    // left to right, no overlap
  EXPECT_EQ(ReplaceAll("abc", "", "z", false), "abc");
  EXPECT_EQ(ReplaceAll("<IMG SRC=x><img src=y>", "img src", "IMG ALT", false), "<IMG ALT=x><IMG ALT=y>");
  // Long find texts go through the fast search, with and without case.
  EXPECT_EQ(ReplaceAll("One LONG-PATTERN two long-pattern", "long-pattern", "#", true), "One LONG-PATTERN two #");
  EXPECT_EQ(ReplaceAll("One LONG-PATTERN two long-pattern", "long-pattern", "#", false), "One # two #");
}

TEST(Replacing, HtmlEscapeWritesWhatMarkupWouldRead) {
  EXPECT_EQ(HtmlEscape("a&b <c> \"d\" &amp; &copy"), "a&amp;b &lt;c&gt; &quot;d&quot; &amp;amp; &amp;copy");
  EXPECT_EQ(HtmlEscape("plain été 'x'"), "plain été 'x'");  // other bytes stay as they are
  EXPECT_EQ(HtmlEscape(""), "");
}

TEST(Splitting, SplitByDelimiter) {
  StringList list{"stale"};
  EXPECT_EQ(SplitByDelimiter("a,,b", ",", list), 2);
  EXPECT_EQ(list, (StringList{"a", "", "b"}));
  EXPECT_EQ(SplitByDelimiter("a,b,", ",", list), 1);
  EXPECT_EQ(list, (StringList{"a", "b"}));
  EXPECT_EQ(SplitByDelimiter(",a", ",", list), 1);
  EXPECT_EQ(list, (StringList{"", "a"}));
  EXPECT_EQ(SplitByDelimiter("", ",", list), -1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(SplitByDelimiter("a,b", "", list), 0);
  EXPECT_EQ(list, (StringList{"a,b"}));
  EXPECT_EQ(SplitByDelimiter("oneANDtwoandthree", "and", list), 2);  // found ignoring case
  EXPECT_EQ(list, (StringList{"one", "two", "three"}));
  EXPECT_EQ(SplitByDelimiter(std::string("x\0y", 3), std::string(1, '\0'), list), 1);
  EXPECT_EQ(list, (StringList{"x", "y"}));
}

TEST(Splitting, ExtractAllBetween) {
  StringList list;
  EXPECT_EQ(ExtractAllBetween("x<a>y<b>", "<", ">", false, list), 1);
  EXPECT_EQ(list, (StringList{"<a>", "<b>"}));
  EXPECT_EQ(ExtractAllBetween("x<a>y<b>", "<", ">", true, list), 1);
  EXPECT_EQ(list, (StringList{"1,<a>", "5,<b>"}));
  EXPECT_EQ(ExtractAllBetween("<!--A--> t <!--b-- <!--c-->", "<!--", "-->", true, list), 1);
  EXPECT_EQ(list, (StringList{"0,<!--A-->", "11,<!--b-- <!--c-->"}));
  EXPECT_EQ(ExtractAllBetween("<A HREF=x>1</a><a>", "<a", "</A>", false, list), 0);  // markers ignore case
  EXPECT_EQ(list, (StringList{"<A HREF=x>1</a>"}));
  EXPECT_EQ(ExtractAllBetween("a <b", "<", ">", false, list), -1);  // no closing marker
  EXPECT_TRUE(list.empty());
}

TEST(Markers, BeforeAfterBetween) {
  EXPECT_EQ(TextBefore("=x", "=", true), "=x");
  EXPECT_EQ(TextBefore("=x", "=", false), "");
  EXPECT_EQ(TextBefore("key=val=2", "=", false), "key");
  EXPECT_EQ(TextBefore("abc", "z", true), "abc");
  EXPECT_EQ(TextAfter("ab", "z", true), "ab");
  EXPECT_EQ(TextAfter("ab", "z", false), "");
  EXPECT_EQ(TextAfter("key=val=2", "=", false), "val=2");
  EXPECT_EQ(TextAfter("ab", "", true), "ab");  // an empty marker counts as absent
  EXPECT_EQ(TextAfter("ab", "", false), "");
  EXPECT_EQ(TextAfter("<TITLE>Home", "<title>", false), "Home");
  EXPECT_EQ(TextBetween("<title>Home</TITLE>", "<TITLE>", "</title>"), "Home");
  EXPECT_EQ(TextBetween("<title></title>", "<title>", "</title>"), "");
  EXPECT_EQ(TextBetween("<title>Home", "<title>", "</title>"), "");
  EXPECT_EQ(TextBetween("Home</title>", "<title>", "</title>"), "");
}

TEST(Tags, GetTagAttribute) {
  const std::string tag = "<img src=\"a b.gif\" width=10>";
  EXPECT_EQ(GetTagAttribute(tag, "src"), "a b.gif");
  EXPECT_EQ(GetTagAttribute(tag, "SRC"), "a b.gif");
  EXPECT_EQ(GetTagAttribute(tag, "width"), "10");
  EXPECT_EQ(GetTagAttribute(tag, "height"), "");
  EXPECT_EQ(GetTagAttribute("<td align=left valign=top>", "align"), "left");  // the blank ends it
  EXPECT_EQ(GetTagAttribute("<a href=x.htm\r\ntarget=_top>", "href"), "x.htm");
  EXPECT_EQ(GetTagAttribute("<a title=\"one\r\ntwo\">", "title"), "one\r\ntwo");
  EXPECT_EQ(GetTagAttribute("  <p x=1>  \r\n", "x"), "1");
  EXPECT_EQ(GetTagAttribute("<p x=", "x"), "");
  EXPECT_EQ(GetTagAttribute("<applet width=1 code=x.class>", "width"), "1");
}

// The value is the one a browser reads: quotes decide where it ends, names
// are whole, references are decoded.
TEST(Tags, GetTagAttributeReadsTheTagAsABrowserDoes) {
  struct Case {
    const char *tag, *name, *value;
  };
  const Case cases[] = {
      {"<a title=\"a>b\" href=x>", "title", "a>b"},  // a ">" inside quotes is the value's
      {"<a title=\"a>b\" href=x>", "href", "x"},
      {"<a title='say \"hi\"' href=x>", "title", "say \"hi\""},
      {"<table cellwidth=5 width=1>", "width", "1"},  // not the end of a longer name
      {"<p data-x=\"name=v\" name=w>", "name", "w"},  // not text inside another value
      {"<p x=1 X=2>", "x", "1"},                     // the first of two
      {"<param name=\"a\" value=\"F3 &quot;x&quot; &amp; &lt;y&gt;\">", "value", "F3 \"x\" & <y>"},
      {"<p x = \"spaced\">", "x", "spaced"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTagAttribute(c.tag, c.name), c.value) << c.tag << " " << c.name;
}

TEST(Replacing, HtmlUnescapeReadsWhatHtmlEscapeWrote) {
  for (const std::string typed : {"a&b <c> \"d\" 'e'", "&amp; &copy &copy; &#34;", "F3 board \"discovery\" & parts", "été ?#%",
                                  "", "&", "&&;"})
    EXPECT_EQ(HtmlUnescape(HtmlEscape(typed)), typed) << typed;
  struct Case {
    const char *text, *read;
  };
  const Case cases[] = {
      {"&apos;&#34;&#x22;&#X22;&#39", "'\"\"\"'"},  // numeric ones need no ";"
      {"&#233;&#x1F600;", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"&#0;&#xD800;&#99999999999999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"&#x80;&#150;&#x9f;&#x81;", "\xE2\x82\xAC\xE2\x80\x93\xC5\xB8\xC2\x81"},  // windows-1252, where it has one
      {"&#; &#x; &#xg; &; & x &nosuch; &Copy;", "&#; &#x; &#xg; &; & x &nosuch; &Copy;"},  // no reference
      // Every named reference of HTML, its name's case as the table has it.
      {"&copy; &nbsp;|&eacute;&mdash;&hellip;", "\xC2\xA9 \xC2\xA0|\xC3\xA9\xE2\x80\x94\xE2\x80\xA6"},
      {"&AMP;&amp&LT&gt;&QUOT", "&&<>\""},
      {"&NotEqualTilde;&fjlig;", "\xE2\x89\x82\xCC\xB8" "fj"},  // two characters
      {"&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},  // the longest name
      // Without ";": only the names browsers read so, and in a value not
      // before a letter, a digit or "=".
      {"&copy 2024&copy", "\xC2\xA9 2024\xC2\xA9"},
      {"&copy2024 &copyx &copy=1 &copy;=1", "&copy2024 &copyx &copy=1 \xC2\xA9=1"},
      {"a.cgi?x=1&amp=2&lt=3&ltx", "a.cgi?x=1&amp=2&lt=3&ltx"},
      {"&mdash &hellip", "&mdash &hellip"},  // names only ever read with ";"
      {"&notin; &notit; &not;", "\xE2\x88\x89 &notit; \xC2\xAC"},  // the longest name that fits
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlUnescape(c.text), c.read) << c.text;
}

// A value written again keeps the spelling it was read with where that
// spelling reads as the value and fits between double quotes.
TEST(Replacing, HtmlEscapeAsReadKeepsThePagesSpellingOfAnUnchangedValue) {
  struct Case {
    const char *value, *asRead, *written;
  };
  const Case cases[] = {
      {"\xC2\xA9 2024", "&copy; 2024", "&copy; 2024"},
      {"&copy;", "&amp;copy;", "&amp;copy;"},
      {"a > b", "a > b", "a > b"},
      {"\xC2\xA9 2025", "&copy; 2024", "\xC2\xA9 2025"},  // changed: escaped
      {"&copy;", "&copy;", "&amp;copy;"},                // typed letters are no reference
      {"6\" ruler", "6\" ruler", "6&quot; ruler"},       // read in single quotes: cannot stand in double ones
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscapeAsRead(c.value, c.asRead), c.written) << c.asRead;
}

TEST(Quotes, TrimAddRemove) {
  EXPECT_EQ(TrimQuotes(" \"abc\" "), "abc");
  EXPECT_EQ(TrimQuotes("\"\"x\"\""), "\"x\"");
  EXPECT_EQ(TrimQuotes("\"abc"), "abc");
  EXPECT_EQ(TrimQuotes("\""), "");
  EXPECT_EQ(AddQuotes(""), "\"\"");
  EXPECT_EQ(AddQuotes("\""), "\"");
  EXPECT_EQ(AddQuotes("a"), "\"a\"");
  EXPECT_EQ(AddQuotes("\"a"), "\"a\"");
  EXPECT_EQ(AddQuotes("a\""), "\"a\"");
  EXPECT_EQ(RemovePrefix("HTTP://x", "http://"), "x");
  EXPECT_EQ(RemovePrefix("http", "http://"), "http");
  EXPECT_EQ(RemovePrefix("ab", "AB"), "");
  EXPECT_EQ(RemoveSuffix("page.HTM", ".htm"), "page");
  EXPECT_EQ(RemoveSuffix("page.htm.htm", ".htm"), "page.htm");  // once only
  EXPECT_EQ(RemoveBoth("/dir/", "/"), "dir");
}

TEST(FitTextWidth, ShortensInTheMiddle) {
  auto oneEach = [](const std::string& s) { return int(s.size()); };
  EXPECT_EQ(FitTextWidth("abcdefghij", 10, oneEach), "abcdefghij");
  EXPECT_EQ(FitTextWidth("abcdefghij", 9, oneEach), "abc..ghij");
  EXPECT_EQ(FitTextWidth("abcdefghij", 7, oneEach), "ab...ij");
  EXPECT_EQ(FitTextWidth("/home/ann/site/pages/index.htm", 20, oneEach), "/home/ann/.....x.htm");
}

TEST(FitTextWidth, EndsWhenNothingFits) {
  auto oneEach = [](const std::string& s) { return int(s.size()); };
  // Nothing fits in 0: the steps end with the shortest text they made.
  EXPECT_EQ(FitTextWidth("abcdefghij", 0, oneEach), "a....");
  EXPECT_EQ(FitTextWidth("abc", 0, oneEach), "abc");  // no step made it shorter
  EXPECT_EQ(FitTextWidth("x", 0, oneEach), "x");
  EXPECT_EQ(FitTextWidth("", -1, oneEach), "");
  auto tooWide = [](const std::string&) { return 1000; };
  EXPECT_EQ(FitTextWidth(std::string(5000, 'w'), 10, tooWide).size(), 2500u);
}

TEST(FitTextWidth, NeverCutsInsideACharacter) {
  auto oneEach = [](const std::string& s) { return int(s.size()); };
  auto valid = [](const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUtf8().toStdString() == s;
  };
  // Two-, three- and four-byte characters; every width down to nothing fitting.
  const std::string texts[] = {
      "/home/\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5"
      "\xD0\xBD\xD1\x82\xD1\x8B/\xD0\xA1\xD0\xB0\xD0\xB9\xD1\x82/index.htm",
      "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
      "a\xF0\x9F\x99\x82" "b\xF0\x9F\x99\x82" "c\xF0\x9F\x99\x82" "d\xF0\x9F\x99\x82" "e"};
  for (const std::string& text : texts)
    for (int width = int(text.size()); width >= 0; --width) {
      const std::string fitted = FitTextWidth(text, width, oneEach);
      EXPECT_TRUE(valid(fitted)) << width << ": " << fitted;
    }
}

TEST(FitTextWidth, MeasuresWithTheGivenFontMetrics) {
  QLabel label;
  const std::string text = "/home/ann/site/a/very/long/folder/name/page.htm";
  const QFontMetrics metrics(label.font());
  const int full = metrics.horizontalAdvance(QString::fromStdString(text));
  EXPECT_EQ(FitTextWidth(text, full, label.fontMetrics()), text);
  const std::string shorter = FitTextWidth(text, full / 2, label.fontMetrics());
  EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(shorter)), full / 2);
  EXPECT_NE(shorter.find("..."), std::string::npos);
  EXPECT_EQ(shorter.substr(0, 5), "/home");
}

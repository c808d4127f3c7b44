// Reading one HTML tag: where it ends and its attributes, with values quoted
// either way or not at all.
#include <gtest/gtest.h>

#include "common/htmltag.h"

using namespace vorrel;

namespace {

// The attributes as NAME=value (quote), NAME for a bare one, joined by "|".
std::string Listed(const HTMLTag& tag) {
  std::string out;
  for (const HTMLAttribute& a : tag.attributes) {
    if (!out.empty()) out += "|";
    out += a.name;
    if (a.hasValue) out += "=" + a.value + (a.quote ? std::string(" (") + a.quote + ")" : "");
  }
  return out;
}

}  // namespace

TEST(HTMLTagEnd, AGreaterThanSignInsideAQuotedValueDoesNotEndTheTag) {
  // The end as a browser reads it, and the end when a quote left open stops
  // at the next ">"; the two differ only where a quote is never closed.
  struct Case {
    std::string text;
    size_t lt;
    size_t end;
    size_t endStoppingAtGreaterThan;
  };
  const size_t none = std::string::npos;
  const Case cases[] = {
      {"<IMG SRC=a.gif>x", 0, 15, 15},
      {"<IMG ALT=\"a > b\" WIDTH=10>x", 0, 26, 26},
      {"<IMG ALT='a > b' WIDTH=10>x", 0, 26, 26},
      {"<IMG ALT='6\" ruler' WIDTH=10>x", 0, 29, 29},  // a double quote inside single quotes
      {"<IMG ALT=\"it's\">x", 0, 16, 16},
      {"<IMG ALT = 'a>b'>x", 0, 17, 17},                // blanks around "="
      {"<P>It's > that</P>", 0, 3, 3},                // a quote outside a value is no quote
      {"<A HREF=x.htm\"y>z", 0, 16, 16},              // nor one inside an unquoted value
      {"ab<TD X=1>>", 2, 10, 10},
      {"</TD  >", 0, 7, 7},
      {"<BR/>", 0, 5, 5},
      {"<IMG ALT=\"a > b\"", 0, none, none},          // closed, with no ">" after it
      {"<IMG ALT=\"a > b", 0, none, 13},               // a quote open to the end
      {"<IMG ALT=\"never closed>x", 0, none, 23},
      {"<IMG ALT=\"x TITLE='a>b'>", 0, none, 21},
      {"<IMG SRC=a.gif", 0, none, none},
      {"<IMG ALT=\"open", 0, none, none},
      {"<", 0, none, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLTagEnd(c.text, c.lt), c.end) << c.text;
    EXPECT_EQ(HTMLTagEnd(c.text, c.lt, UnclosedQuote::StopsAtGreaterThan), c.endStoppingAtGreaterThan) << c.text;
  }
}

TEST(ReadHTMLAttribute, TheAttributeAtAPlaceAndWhereItsTagEnds) {
  struct Case {
    std::string text;
    size_t at;
    UnclosedQuote open;
    std::string name;
    std::string value;
    size_t tagEnd;
  };
  const size_t none = std::string::npos;
  const UnclosedQuote toEnd = UnclosedQuote::RunsToTheEnd, toGt = UnclosedQuote::StopsAtGreaterThan;
  const Case cases[] = {
      {"src=\"Mes images/\xc3\xa9t\xc3\xa9 1.jpg\" alt=x>", 0, toEnd, "src", "Mes images/\xc3\xa9t\xc3\xa9 1.jpg", 35},
      {"src='small.gif'>", 0, toEnd, "src", "small.gif", 16},
      {"src=\"it's.gif\"", 0, toEnd, "src", "it's.gif", none},
      {"src='say \"hi\".gif'", 0, toEnd, "src", "say \"hi\".gif", none},
      {"src= \"a.gif\">", 0, toEnd, "src", "a.gif", 13},
      {"src=a.gif width=3", 0, toEnd, "src", "a.gif", none},
      {"src=a.gif>", 0, toEnd, "src", "a.gif", 10},
      {"src=a\tb>", 0, toEnd, "src", "a", 8},
      {"src=''", 0, toEnd, "src", "", none},
      {"src=", 0, toEnd, "src", "", none},
      {"<img alt='a > b' SRC=x.gif>x", 17, toEnd, "SRC", "x.gif", 27},  // from inside the tag
      {"<p>see src=x.gif\" here>", 7, toEnd, "src", "x.gif\"", 23},
      {"src=\"open a.gif>x", 0, toEnd, "src", "open a.gif>x", none},
      {"src=\"open a.gif>x", 0, toGt, "src", "open a.gif", 16},
      {"src=\"open a.gif", 0, toGt, "src", "open a.gif", none},
  };
  for (const Case& c : cases) {
    size_t end = 0;
    const HTMLAttribute a = ReadHTMLAttribute(c.text, c.at, &end, c.open);
    EXPECT_EQ(a.name, c.name) << c.text;
    EXPECT_EQ(a.value, c.value) << c.text;
    EXPECT_TRUE(a.hasValue) << c.text;
    EXPECT_EQ(end, c.tagEnd) << c.text;
  }
}

TEST(ReadHTMLTag, NameAndAttributesAsABrowserReadsThem) {
  struct Case {
    std::string text;
    std::string name;
    bool closing;
    std::string attributes;
  };
  const Case cases[] = {
      {"<TD WIDTH=20 NOWRAP>", "TD", false, "WIDTH=20|NOWRAP"},
      {"<IMG SRC='a b.gif' ALT='x y'>", "IMG", false, "SRC=a b.gif (')|ALT=x y (')"},
      {"<INPUT VALUE=\"\" NAME='it&#39;s'>", "INPUT", false, "VALUE= (\")|NAME=it&#39;s (')"},
      {"<IMG ALT='6\" ruler' WIDTH=10>", "IMG", false, "ALT=6\" ruler (')|WIDTH=10"},
      {"<IMG ALT=\"a > b\" WIDTH=10>", "IMG", false, "ALT=a > b (\")|WIDTH=10"},
      {"<a\thref\n=\r\n\"x.htm\"\ttarget=_top>", "a", false, "href=x.htm (\")|target=_top"},
      {"<IMG ALT=\"a \"SRC=x.gif>", "IMG", false, "ALT=a  (\")|SRC=x.gif"},
      {"<A HREF=a\"b'c>", "A", false, "HREF=a\"b'c"},
      {"<BR CLEAR=all />", "BR", false, "CLEAR=all"},
      {"</TD>", "TD", true, ""},
      {"text before <TR ALIGN=left>", "TR", false, "ALIGN=left"},
      {"TD ALIGN=left", "TD", false, "ALIGN=left"},  // no "<": the text is the tag
      {"<A HREF=\"x.htm", "A", false, "HREF=x.htm (\")"},  // a quote left open
      {"<TD X=1>>", "TD", false, "X=1"},             // the rest is no part of the tag
  };
  for (const Case& c : cases) {
    const HTMLTag tag = ReadHTMLTag(c.text);
    EXPECT_EQ(tag.name, c.name) << c.text;
    EXPECT_EQ(tag.closing, c.closing) << c.text;
    EXPECT_EQ(Listed(tag), c.attributes) << c.text;
  }
}

namespace {
// The pieces of a page as kind letters and their text: T text, G tag (with
// "*" when raw text follows), C comment, D declaration.
std::string Walked(const std::string& text) {
  std::string out;
  HTMLPageReader page(text, UnclosedQuote::StopsAtGreaterThan);
  for (HTMLPiece p; page.Next(p);) {
    const char kinds[] = {'T', 'G', 'C', 'D'};
    out += kinds[int(p.kind)];
    if (p.rawText) out += '*';
    out += "[" + text.substr(p.start, p.end - p.start) + "]";
  }
  return out;
}
}  // namespace

TEST(HTMLPageReader, ReadsAPageAsABrowserDoes) {
  const std::pair<std::string, std::string> cases[] = {
      {"a<b>c</b>", "T[a]G[<b>]T[c]G[</b>]"},
      {"if a < b or a<1 or <<i>", "T[if a < b or a<1 or <]G[<i>]"},
      {"<script>if (a<b) w('<img src=\"x.jpg\">')</script><img>",
       "G*[<script>]T[if (a<b) w('<img src=\"x.jpg\">')]G[</script>]G[<img>]"},
      {"<SCRIPT>a</scripts></Script >b", "G*[<SCRIPT>]T[a</scripts>]G[</Script >]T[b]"},
      {"<style>p{}</style", "G*[<style>]T[p{}</style]"},  // an end tag never ended is text
      {"<title>a <b></title>", "G*[<title>]T[a <b>]G[</title>]"},
      {"<textarea><img src=x.gif></textarea>", "G*[<textarea>]T[<img src=x.gif>]G[</textarea>]"},
      {"<plaintext><b>all</b>", "G*[<plaintext>]T[<b>all</b>]"},
      {"<!-- <img src=x.gif> -->x", "C[<!-- <img src=x.gif> -->]T[x]"},
      {"<!-->a<!--->b<!-- open", "C[<!-->]T[a]C[<!--->]T[b]C[<!-- open]"},
      {"<!DOCTYPE html><?xml x?></><//x>", "D[<!DOCTYPE html>]D[<?xml x?>]D[</>]D[<//x>]"},
      {"<img alt=\"<img src=x.jpg>\" src=y.jpg>", "G[<img alt=\"<img src=x.jpg>\" src=y.jpg>]"},
      {"<img alt=\"oops src=a.gif> <p>", "G[<img alt=\"oops src=a.gif>]T[ ]G[<p>]"},
      {"a <img src=a.gif", "T[a ]T[<img src=a.gif]"},  // a tag that never ends is text
      {"x</", "T[x</]"},
      {"", ""},
  };
  for (const auto& [text, pieces] : cases) EXPECT_EQ(Walked(text), pieces) << text;
}

TEST(FindHTMLAttribute, TheFirstOfThatNameInAnyCase) {
  const HTMLTag tag = ReadHTMLTag("<img SRC=a.gif src=b.gif lowsrc>");
  ASSERT_NE(FindHTMLAttribute(tag, "src"), nullptr);
  EXPECT_EQ(FindHTMLAttribute(tag, "src")->value, "a.gif");
  EXPECT_NE(FindHTMLAttribute(tag, "LOWSRC"), nullptr);
  EXPECT_EQ(FindHTMLAttribute(tag, "alt"), nullptr);
}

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
  struct Case {
    std::string text;
    size_t lt;
    size_t end;
  };
  const size_t none = std::string::npos;
  const Case cases[] = {
      {"<IMG SRC=a.gif>x", 0, 15},
      {"<IMG ALT=\"a > b\" WIDTH=10>x", 0, 26},
      {"<IMG ALT='a > b' WIDTH=10>x", 0, 26},
      {"<IMG ALT='6\" ruler' WIDTH=10>x", 0, 29},  // a double quote inside single quotes
      {"<IMG ALT=\"it's\">x", 0, 16},
      {"<IMG ALT = 'a>b'>x", 0, 17},                // blanks around "="
      {"<P>It's > that</P>", 0, 3},                // a quote outside a value is no quote
      {"<A HREF=x.htm\"y>z", 0, 16},              // nor one inside an unquoted value
      {"ab<TD X=1>>", 2, 10},
      {"</TD  >", 0, 7},
      {"<BR/>", 0, 5},
      {"<IMG ALT=\"a > b", 0, none},               // a quote open to the end
      {"<IMG SRC=a.gif", 0, none},
      {"<", 0, none},
  };
  for (const Case& c : cases) EXPECT_EQ(HTMLTagEnd(c.text, c.lt), c.end) << c.text;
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

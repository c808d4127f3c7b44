#pragma once
// Reading one HTML tag as a browser reads it: where the tag ends and what its
// attributes are. A value may be double-quoted, single-quoted or unquoted; a
// quoted value runs to its closing quote, so a ">" or a blank inside it
// belongs to the value and does not end the tag. Plain text, no widgets:
// every tool that reads tags out of a page uses these.
#include <string>
#include <vector>

namespace vorrel {

// How a quoted value whose closing quote never comes is read. A browser lets
// it run to the end of the text, and the tag with it; a page rewriter that
// must not swallow the rest of a page over one slip stops it at the next ">".
enum class UnclosedQuote { RunsToTheEnd, StopsAtGreaterThan };

// Index just past the ">" that ends the tag whose "<" stands at lt: the first
// ">" that is not inside a quoted attribute value. npos when the tag never
// ends (no such ">", or, unless `open` stops it at one, a quote left open to
// the end of the text). Comments
// are the caller's: this reads "<!--" as any other tag.
size_t HTMLTagEnd(const std::string& text, size_t lt, UnclosedQuote open = UnclosedQuote::RunsToTheEnd);

struct HTMLAttribute {
  std::string name;   // as written
  std::string value;  // without its quotes, as written otherwise (entities not decoded)
  bool hasValue = false;  // false for a bare name (NOWRAP)
  char quote = 0;         // '"' or '\'' for a quoted value, else 0
};

// The attribute whose name starts at `at`, somewhere inside a tag, read as
// ReadHTMLTag reads it. With tagEnd, the index just past the ">" that ends
// the tag (reading on over the attributes after it, as HTMLTagEnd), npos when
// the tag never ends.
HTMLAttribute ReadHTMLAttribute(const std::string& text, size_t at, size_t* tagEnd = nullptr,
                                UnclosedQuote open = UnclosedQuote::RunsToTheEnd);

struct HTMLTag {
  std::string name;  // as written, without "<" and "/"
  bool closing = false;
  std::vector<HTMLAttribute> attributes;
};

// The name and attributes of the tag that starts at the first "<" of the text
// (at its start when it holds none) and runs to that tag's end. Blanks,
// tabs and line breaks separate attributes; blanks may stand around "=". A
// "/" between attributes (as in "<BR />") is no attribute.
HTMLTag ReadHTMLTag(const std::string& text);

}  // namespace vorrel

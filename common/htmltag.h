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
HTMLTag ReadHTMLTag(const std::string& text, UnclosedQuote open = UnclosedQuote::RunsToTheEnd);

// The tag's first attribute of that name (ASCII case ignored), as a browser
// takes it when a name is repeated; nullptr when it has none.
const HTMLAttribute* FindHTMLAttribute(const HTMLTag& tag, const std::string& name);

// One piece of a page as a browser's reader meets it.
struct HTMLPiece {
  enum class Kind {
    Text,         // plain text, and the content of SCRIPT, STYLE and the like
    Tag,          // "<" or "</" and a letter, to the ">" that ends the tag
    Comment,      // "<!--" to "-->"
    Declaration,  // "<!DOCTYPE ...>", "<?...>", "</>" and "</" before no letter, to the next ">"
  };
  Kind kind = Kind::Text;
  size_t start = 0, end = 0;  // the piece is text[start, end)
  // A start tag whose content is text up to its own end tag (SCRIPT, STYLE,
  // TEXTAREA, TITLE, XMP, IFRAME, NOEMBED, NOFRAMES; PLAINTEXT to the end).
  bool rawText = false;
};

// Reads a page piece by piece from its start; the pieces follow each other
// and cover the whole text. Nothing inside a comment, a script or a style
// sheet is a tag, and neither is a "<" before anything but a letter, "/", "!"
// or "?". A tag that never ends is text to the end of the page (a browser
// drops it); a comment that never ends runs to the end of the page. `open`
// says where a quote never closed inside a tag stops (see UnclosedQuote).
class HTMLPageReader {
 public:
  explicit HTMLPageReader(const std::string& text, UnclosedQuote open = UnclosedQuote::RunsToTheEnd)
      : text_(text), open_(open) {}
  // The next piece; false once the text is read.
  bool Next(HTMLPiece& piece);

 private:
  const std::string& text_;
  UnclosedQuote open_;
  size_t at_ = 0;
  std::string rawEnd_;  // the lower-case name whose end tag ends raw text, "" outside it
  bool toTheEnd_ = false;  // after PLAINTEXT
};

}  // namespace vorrel

#pragma once
// Class-less text and marker routines shared by every tool.
// Texts are byte strings; positions are 1-based and 0 means "not found".
#include <functional>
#include <string>
#include <vector>

class QFontMetrics;

namespace vorrel {

using StringList = std::vector<std::string>;

// Lower-cases the ASCII letters A-Z only; never changes the length.
std::string AnsiLowerCase(const std::string& s);
// True when a and b are equal with only ASCII letters folded.
bool SameTextAscii(const std::string& a, const std::string& b);
// Trims blanks and control characters (bytes <= 32) at both ends.
std::string Trim(const std::string& s);

std::string MidStr(const std::string& s, int start, int count);
std::string LeftStr(const std::string& s, int n);
std::string RightStr(const std::string& s, int n);
std::string DropRight(const std::string& s, int n);
std::string RepeatStr(const std::string& s, int n);

int RPos(int start, const std::string& text, const std::string& pattern);
int PosNoCase(const std::string& pattern, const std::string& text);
int FastPos(const std::string& pattern, const std::string& text);
// Plain first-occurrence search (1-based, 0 when absent; empty pattern gives 0).
int Pos(const std::string& pattern, const std::string& text);

std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement, bool caseSensitive);

// The delimiter "\0" (one NUL byte) stands for the null variant of the original.
int SplitByDelimiter(const std::string& text, const std::string& delimiter, StringList& list);
int ExtractAllBetween(const std::string& text, const std::string& open, const std::string& close,
                      bool withOffset, StringList& list);

std::string TextBefore(const std::string& text, const std::string& marker, bool keepIfMissing);
std::string TextAfter(const std::string& text, const std::string& marker, bool keepIfMissing);
std::string TextBetween(const std::string& text, const std::string& open, const std::string& close);

// The value of the tag's attribute of that name (ASCII case ignored; the
// first one when it is written twice), as ReadHTMLTag reads the tag, with its
// character references decoded (HtmlUnescape); empty when it has none.
std::string GetTagAttribute(const std::string& tag, const std::string& name);
std::string TrimQuotes(const std::string& s);
std::string AddQuotes(const std::string& s);
std::string RemovePrefix(const std::string& s, const std::string& prefix);
std::string RemoveSuffix(const std::string& s, const std::string& suffix);
std::string RemoveBoth(const std::string& s, const std::string& affix);
// The text with "&", "<", ">" and the double quote written as character
// references, so that a page shows it, or an attribute holds it, as it stands.
// Every writer of a double-quoted attribute value writes the value through it.
std::string HtmlEscape(const std::string& text);
// The value for a double-quoted attribute: `asRead`, the value as a page
// had it between its quotes, when that reads as `value` and holds no double
// quote, so that a value left as it was keeps the page's spelling ("&copy;"
// stays so); else HtmlEscape(value).
std::string HtmlEscapeAsRead(const std::string& value, const std::string& asRead);
// The attribute value with its character references read as a browser reads
// them there: every named reference of HTML (&copy; &nbsp; &eacute;...; the
// few that browsers also take without ";" read so too, but not before a
// letter, a digit or "=": "&copy=1" stays as written), and numeric ones
// ("&#34;", "&#x22;", the ";" optional), in UTF-8, with U+FFFD for 0, a
// surrogate or a code past U+10FFFF, and the windows-1252 characters for
// 0x80 to 0x9F. An "&" that starts no reference stays as written.
std::string HtmlUnescape(const std::string& text);

// Shortens the text in the middle with full stops until measure() says it fits.
// When even the shortest text it can make is too wide, it stops and answers
// the shortest text it made.
std::string FitTextWidth(const std::string& text, int width,
                         const std::function<int(const std::string&)>& measure);
// The same, measured with the font metrics given (a window's fontMetrics()).
std::string FitTextWidth(const std::string& text, int width, const QFontMetrics& metrics);

}  // namespace vorrel

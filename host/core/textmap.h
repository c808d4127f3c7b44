#pragma once
// The document is bytes; the editor widget shows UTF-16 text in which a line
// break ("\n", "\r\n" or a lone "\r") is one character and a byte that starts
// no valid UTF-8 sequence shows as U+FFFD. These map positions between the
// two and carry an edit made in the widget back into the bytes, leaving the
// bytes around the edit (line ends included) exactly as they were.
#include <QString>
#include <string>

namespace host {

QString DisplayText(const std::string& bytes);
int DisplayPos(const std::string& bytes, size_t bytePos);
size_t BytePos(const std::string& bytes, int displayPos);

// How the shown text changes when the bytes change from `before` to `after`:
// DisplayText(before) with its units [from, to) replaced by `text` is
// DisplayText(after). The range covers the changed bytes and the characters
// next to them that the change may join or split (a CR before an inserted
// LF, a lead byte before inserted continuation bytes), and little more.
struct DisplayChange {
  int from = 0;
  int to = 0;
  QString text;
};
DisplayChange DisplayChangeBetween(const std::string& before, const std::string& after);

// The widget replaced `removed` characters at displayPos with `inserted`
// (line breaks as "\n" or U+2029). Applies the same change to bytes; new
// line breaks take the document's line end ("\r\n" when it has one).
void ApplyDisplayEdit(std::string& bytes, int displayPos, int removed, const QString& inserted);

}  // namespace host

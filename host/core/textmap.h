#pragma once
// The document is bytes; the editor widget shows UTF-16 text in which a line
// break ("\n", "\r\n" or a lone "\r") is one character and a byte that starts
// no valid UTF-8 sequence shows as U+FFFD. These map positions between the
// two and carry an edit made in the widget back into the bytes, leaving the
// bytes around the edit (line ends included) exactly as they were.
#include <QString>
#include <string>
#include <vector>

#include "host/core/hostdocument.h"

namespace host {

using platform::TextBytes;

QString DisplayText(const TextBytes& bytes);
// The shown text of bytes [from, to), both character boundaries.
QString DisplayText(const TextBytes& bytes, size_t from, size_t to);
int DisplayPos(const TextBytes& bytes, size_t bytePos);
size_t BytePos(const TextBytes& bytes, int displayPos);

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

// DisplayPos and BytePos of one text without walking it from its start: the
// display position of a character boundary about every `step` bytes, kept
// in step with each change, so that a position costs the same in a large
// text as in a small one.
class DisplayIndex {
 public:
  explicit DisplayIndex(size_t step = 4096) : step_(step) {}
  void rebuild(const TextBytes& bytes);
  int displayPos(const TextBytes& bytes, size_t bytePos) const;
  size_t bytePos(const TextBytes& bytes, int displayPos) const;
  int units() const { return units_; }  // the length of DisplayText
  bool hasCRLF() const { return crlf_ > 0; }
  // The text changed: from `from` on it held `removed` and holds `inserted`
  // bytes now. Brings the index in step and answers how the shown text
  // changes (as DisplayChangeBetween); costs what the change and its
  // neighbourhood hold, not the text.
  DisplayChange changed(const TextBytes& bytes, size_t from, const std::string& removed, size_t inserted);

 private:
  struct Mark {
    size_t byte;
    int unit;
  };
  size_t markBefore(size_t bytePos) const;  // the last mark at or before it
  void addMarks(const TextBytes& bytes, size_t mark, size_t end);
  size_t step_;
  std::vector<Mark> marks_{{0, 0}};  // in order; the first at 0
  int units_ = 0;
  size_t crlf_ = 0;  // "\r\n" pairs in the text
};

// A change to bytes: [from, to) becomes text.
struct ByteEdit {
  size_t from = 0;
  size_t to = 0;
  std::string text;
};
// The widget replaced `removed` characters at displayPos with `inserted`
// (line breaks as "\n" or U+2029): the same change to the bytes, which keeps
// the bytes of the characters that stayed the same; new line breaks take
// the document's line end ("\r\n" when it has one), but for a break that
// would join a CR before it (then "\r") or, after a CR, an LF after it
// (then "\r\n"): each break typed stays one break of its own.
ByteEdit DisplayEditToBytes(const TextBytes& bytes, const DisplayIndex& index, int displayPos, int removed,
                            const QString& inserted);
// The same, applied.
void ApplyDisplayEdit(std::string& bytes, int displayPos, int removed, const QString& inserted);

}  // namespace host

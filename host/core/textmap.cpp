#include "host/core/textmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/core/hostdocument.h"

namespace host {
namespace {

// Length in bytes and in display units of the character at i.
struct Step {
  size_t bytes;
  int units;
};

Step stepAt(const TextBytes& s, size_t i) {
  if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') return {2, 1};
  size_t n = platform::Utf8CharLength(s, i);
  return {n, n == 4 ? 2 : 1};
}

// The end of the blocks of 8 bytes from i (up to limit) that hold only
// ASCII bytes other than CR, each of which is one character and one unit.
size_t plainBlocksEnd(const TextBytes& s, size_t i, size_t limit) {
  constexpr uint64_t kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
  while (i + 8 <= limit) {
    uint64_t w;
    s.copy(i, 8, reinterpret_cast<char*>(&w));
    const uint64_t cr = w ^ (kOnes * '\r');
    if ((w & kHigh) != 0 || ((cr - kOnes) & ~cr & kHigh) != 0) break;
    i += 8;
  }
  return i;
}

QString displayOf(const TextBytes& s, size_t from, size_t to) {
  QString out;
  size_t i = from;
  while (i < to) {
    Step st = stepAt(s, i);
    if (s[i] == '\r') {
      out += QChar('\n');
    } else if (st.bytes == 1 && (unsigned char)s[i] >= 0x80) {
      out += QChar(0xFFFD);
    } else {
      char ch[4];
      s.copy(i, st.bytes, ch);
      out += QString::fromUtf8(ch, qsizetype(st.bytes));
    }
    i += st.bytes;
  }
  return out;
}

bool sameChar(QChar a, QChar b) {
  auto norm = [](QChar c) { return c == QChar::ParagraphSeparator ? QChar('\n') : c; };
  return norm(a) == norm(b);
}

// From a character boundary i with `units` before it, the display position
// of bytePos (inside a character: of its start).
int walkToByte(const TextBytes& bytes, size_t i, int units, size_t bytePos) {
  const size_t end = std::min(bytePos, bytes.size());
  while (i < end) {
    const size_t plain = plainBlocksEnd(bytes, i, end);
    units += int(plain - i);
    i = plain;
    if (i >= end) break;
    const unsigned char c = (unsigned char)bytes[i];
    if (c < 0x80 && c != '\r') {  // the common case, one unit a byte
      ++i;
      ++units;
      continue;
    }
    Step st = stepAt(bytes, i);
    if (i + st.bytes > bytePos) break;  // inside a character: its start
    i += st.bytes;
    units += st.units;
  }
  return units;
}

// From a character boundary i with `units` before it, the byte position of
// displayPos (inside a surrogate pair: of its start).
size_t walkToUnit(const TextBytes& bytes, size_t i, int units, int displayPos) {
  while (i < bytes.size() && units < displayPos) {
    const size_t plain = plainBlocksEnd(bytes, i, std::min(bytes.size(), i + size_t(displayPos - units)));
    units += int(plain - i);
    i = plain;
    if (i >= bytes.size() || units >= displayPos) break;
    const unsigned char c = (unsigned char)bytes[i];
    if (c < 0x80 && c != '\r') {
      ++i;
      ++units;
      continue;
    }
    Step st = stepAt(bytes, i);
    if (units + st.units > displayPos) break;  // inside a surrogate pair: its start
    i += st.bytes;
    units += st.units;
  }
  return i;
}

size_t countCRLF(const TextBytes& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = s.find('\r', from); i != std::string::npos && i + 1 < to; i = s.find('\r', i + 1))
    if (s[i + 1] == '\n') ++n;
  return n;
}

}  // namespace

QString DisplayText(const TextBytes& bytes) { return displayOf(bytes, 0, bytes.size()); }

QString DisplayText(const TextBytes& bytes, size_t from, size_t to) {
  return displayOf(bytes, std::min(from, bytes.size()), std::min(to, bytes.size()));
}

int DisplayPos(const TextBytes& bytes, size_t bytePos) { return walkToByte(bytes, 0, 0, bytePos); }

size_t BytePos(const TextBytes& bytes, int displayPos) { return walkToUnit(bytes, 0, 0, displayPos); }

DisplayChange DisplayChangeBetween(const std::string& before, const std::string& after) {
  const size_t shorter = std::min(before.size(), after.size());
  const size_t head = size_t(std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin());
  const size_t tail = size_t(std::mismatch(before.rbegin(), before.rbegin() + (shorter - head), after.rbegin()).first -
                             before.rbegin());
  DisplayIndex index;
  index.rebuild(before);
  return index.changed(after, head, before.substr(head, before.size() - tail - head), after.size() - tail - head);
}

void DisplayIndex::rebuild(const TextBytes& bytes) {
  marks_.assign(1, {0, 0});
  addMarks(bytes, 0, bytes.size());
  units_ = walkToByte(bytes, marks_.back().byte, marks_.back().unit, bytes.size());
  crlf_ = countCRLF(bytes, 0, bytes.size());
}

size_t DisplayIndex::markBefore(size_t bytePos) const {
  const auto after = std::upper_bound(marks_.begin(), marks_.end(), bytePos,
                                      [](size_t b, const Mark& m) { return b < m.byte; });
  return size_t(after - marks_.begin()) - 1;
}

// Adds marks about every step_ bytes after marks_[mark], up to end.
void DisplayIndex::addMarks(const TextBytes& bytes, size_t mark, size_t end) {
  std::vector<Mark> added;
  Mark at = marks_[mark];
  while (at.byte + 2 * step_ < end) {
    // The boundary at or before the next place, or at least the next one.
    int unit = walkToByte(bytes, at.byte, at.unit, at.byte + step_);
    size_t boundary = walkToUnit(bytes, at.byte, at.unit, unit);
    if (boundary <= at.byte) {
      const Step st = stepAt(bytes, at.byte);
      boundary = at.byte + st.bytes;
      unit = at.unit + st.units;
    }
    if (boundary >= end) break;
    at = {boundary, unit};
    added.push_back(at);
  }
  marks_.insert(marks_.begin() + std::ptrdiff_t(mark) + 1, added.begin(), added.end());
}

int DisplayIndex::displayPos(const TextBytes& bytes, size_t bytePos) const {
  const Mark& m = marks_[markBefore(bytePos)];
  return walkToByte(bytes, m.byte, m.unit, bytePos);
}

size_t DisplayIndex::bytePos(const TextBytes& bytes, int displayPos) const {
  if (displayPos <= 0) return 0;
  const auto after = std::upper_bound(marks_.begin(), marks_.end(), displayPos,
                                      [](int u, const Mark& m) { return u < m.unit; });
  const Mark& m = *(after - 1);
  return walkToUnit(bytes, m.byte, m.unit, displayPos);
}

DisplayChange DisplayIndex::changed(const TextBytes& bytes, size_t from, const std::string& removed, size_t inserted) {
  // Widen to places that are character boundaries in both texts: after an
  // ASCII byte other than CR (no character runs on past it), and before an
  // ASCII byte other than LF (no character runs into it). The bytes before
  // `from` and after the inserted ones are the same in both.
  size_t start = from;
  while (start > 0 && ((unsigned char)bytes[start - 1] >= 0x80 || bytes[start - 1] == '\r')) --start;
  const size_t insertedEnd = from + inserted;
  size_t end = insertedEnd;
  while (end < bytes.size() && ((unsigned char)bytes[end] >= 0x80 || bytes[end] == '\n')) ++end;
  const std::string old = bytes.substr(start, from - start) + removed + bytes.substr(insertedEnd, end - insertedEnd);
  const size_t oldEnd = start + old.size();

  DisplayChange change;
  change.from = displayPos(bytes, start);  // the marks up to start hold in both texts
  change.to = change.from + int(displayOf(old, 0, old.size()).size());
  change.text = displayOf(bytes, start, end);
  const int unitDelta = int(change.text.size()) - (change.to - change.from);
  const long long byteDelta = (long long)end - (long long)oldEnd;

  // Marks in the changed range go; those after it move with it.
  std::vector<Mark> kept;
  kept.reserve(marks_.size());
  for (const Mark& m : marks_) {
    if (m.byte <= start) kept.push_back(m);
    else if (m.byte >= oldEnd) kept.push_back({size_t((long long)m.byte + byteDelta), m.unit + unitDelta});
  }
  marks_ = std::move(kept);
  units_ += unitDelta;
  crlf_ = crlf_ + countCRLF(bytes, start, end) - countCRLF(old, 0, old.size());
  // Keep the marks close around the change: typing in one place lengthens
  // the stretch between two marks.
  const size_t mark = markBefore(start);
  const size_t next = mark + 1 < marks_.size() ? marks_[mark + 1].byte : bytes.size();
  if (next - marks_[mark].byte > 2 * step_) addMarks(bytes, mark, next);
  return change;
}

ByteEdit DisplayEditToBytes(const TextBytes& bytes, const DisplayIndex& index, int displayPos, int removed,
                            const QString& inserted) {
  size_t from = index.bytePos(bytes, displayPos);
  size_t to = index.bytePos(bytes, displayPos + removed);
  // The widget may report a wider range than it changed; keep the bytes of
  // the characters that are still the same at both ends.
  const QString old = displayOf(bytes, from, to);
  qsizetype head = 0;
  while (head < old.size() && head < inserted.size() && sameChar(old[head], inserted[head])) ++head;
  if (head > 0 && inserted[head - 1].isHighSurrogate()) --head;  // never split a pair
  qsizetype tail = 0;
  while (tail < old.size() - head && tail < inserted.size() - head &&
         sameChar(old[old.size() - 1 - tail], inserted[inserted.size() - 1 - tail]))
    ++tail;
  if (tail > 0 && inserted[inserted.size() - tail].isLowSurrogate()) --tail;
  const int start = index.displayPos(bytes, from) + int(head);
  ByteEdit edit;
  edit.from = index.bytePos(bytes, start);
  edit.to = index.bytePos(bytes, start + int(old.size() - head - tail));

  QString added = inserted.mid(head, inserted.size() - head - tail);
  added.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, QChar('\n'));
  const std::string encoded = added.toUtf8().toStdString();
  // Each new line break is one break of its own: it must not join a CR
  // before it or an LF after it into a CRLF, which would show as one break
  // where the user typed two. LF joins a CR before it, and CR an LF after it;
  // CRLF joins neither.
  const char before = edit.from > 0 ? bytes[edit.from - 1] : '\0';
  const char after = edit.to < bytes.size() ? bytes[edit.to] : '\0';
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '\n') {
      edit.text += encoded[i];
      continue;
    }
    const char prev = edit.text.empty() ? before : edit.text.back();
    const bool last = i + 1 == encoded.size();
    if (index.hasCRLF() || (prev == '\r' && last && after == '\n')) edit.text += "\r\n";
    else if (prev == '\r') edit.text += '\r';
    else edit.text += '\n';
  }
  return edit;
}

void ApplyDisplayEdit(std::string& bytes, int displayPos, int removed, const QString& inserted) {
  DisplayIndex index;
  index.rebuild(bytes);
  const ByteEdit edit = DisplayEditToBytes(bytes, index, displayPos, removed, inserted);
  bytes.replace(edit.from, edit.to - edit.from, edit.text);
}

}  // namespace host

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

Step stepAt(const std::string& s, size_t i) {
  if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') return {2, 1};
  size_t n = platform::Utf8CharLength(s, i);
  return {n, n == 4 ? 2 : 1};
}

// The end of the blocks of 8 bytes from i (up to limit) that hold only
// ASCII bytes other than CR, each of which is one character and one unit.
size_t plainBlocksEnd(const std::string& s, size_t i, size_t limit) {
  constexpr uint64_t kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
  while (i + 8 <= limit) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    const uint64_t cr = w ^ (kOnes * '\r');
    if ((w & kHigh) != 0 || ((cr - kOnes) & ~cr & kHigh) != 0) break;
    i += 8;
  }
  return i;
}

QString displayOf(const std::string& s, size_t from, size_t to) {
  QString out;
  size_t i = from;
  while (i < to) {
    Step st = stepAt(s, i);
    if (s[i] == '\r') {
      out += QChar('\n');
    } else if (st.bytes == 1 && (unsigned char)s[i] >= 0x80) {
      out += QChar(0xFFFD);
    } else {
      out += QString::fromUtf8(s.data() + i, qsizetype(st.bytes));
    }
    i += st.bytes;
  }
  return out;
}

bool sameChar(QChar a, QChar b) {
  auto norm = [](QChar c) { return c == QChar::ParagraphSeparator ? QChar('\n') : c; };
  return norm(a) == norm(b);
}

}  // namespace

QString DisplayText(const std::string& bytes) { return displayOf(bytes, 0, bytes.size()); }

int DisplayPos(const std::string& bytes, size_t bytePos) {
  int units = 0;
  size_t i = 0;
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

size_t BytePos(const std::string& bytes, int displayPos) {
  int units = 0;
  size_t i = 0;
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

DisplayChange DisplayChangeBetween(const std::string& before, const std::string& after) {
  const size_t shorter = std::min(before.size(), after.size());
  const size_t head = size_t(std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin());
  const size_t tail = size_t(std::mismatch(before.rbegin(), before.rbegin() + (shorter - head), after.rbegin()).first -
                             before.rbegin());
  // Widen to places that are character boundaries in both texts: after an
  // ASCII byte other than CR (no character runs on past it), and before an
  // ASCII byte other than LF (no character runs into it).
  size_t from = head;
  while (from > 0 && ((unsigned char)before[from - 1] >= 0x80 || before[from - 1] == '\r')) --from;
  size_t to = before.size() - tail;
  while (to < before.size() && ((unsigned char)before[to] >= 0x80 || before[to] == '\n')) ++to;
  const size_t afterTo = to + after.size() - before.size();
  DisplayChange change;
  change.from = DisplayPos(before, from);
  change.to = change.from + int(displayOf(before, from, to).size());
  change.text = displayOf(after, from, afterTo);
  return change;
}

void ApplyDisplayEdit(std::string& bytes, int displayPos, int removed, const QString& inserted) {
  size_t from = BytePos(bytes, displayPos);
  size_t to = BytePos(bytes, displayPos + removed);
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
  const int start = DisplayPos(bytes, from) + int(head);
  from = BytePos(bytes, start);
  to = BytePos(bytes, start + int(old.size() - head - tail));

  QString added = inserted.mid(head, inserted.size() - head - tail);
  added.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, QChar('\n'));
  std::string encoded = added.toUtf8().toStdString();
  if (bytes.find("\r\n") != std::string::npos) {
    std::string crlf;
    for (char ch : encoded) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    encoded = std::move(crlf);
  }
  bytes.replace(from, to - from, encoded);
}

}  // namespace host

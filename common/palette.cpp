/*
 * Parses GIF, JASC, RIFF and raw .act palette bytes into a fixed 256-entry table, and chooses a
 * .pal file's reader by its leading signature. Also holds the picker's lightness sort, weighted
 * colour distance and nearest-cell search. Each reader clears the table before checking anything,
 * so a rejected file still leaves every entry black. ColourDistance takes the best distance so far
 * as a limit, which lets FindNearestEntry and LocateInSpectrum drop a candidate once its green
 * term alone is too large.
 */
#include "common/palette.h"

#include <algorithm>
#include <climits>

#include "common/paths.h"
#include "common/text.h"

namespace vorrel {
namespace {

// Goes through uint8_t so that bytes above 127 do not turn negative where char is signed.
std::uint8_t Byte(const std::string& b, size_t i) { return std::uint8_t(b[i]); }

// The lines of a text as a string list splits them: CR LF, LF or CR end a line.
StringList TextLines(const std::string& text) {
  StringList lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final line without a line break is kept only when it is non-empty: "a\r\nb" gives two lines,
  // and "a\n\n" gives "a" and "".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

int ReadGifPalette(const std::string& bytes, TPalette& palette) {
  palette.fill({});
  // 6-byte signature, then a 7-byte screen descriptor whose fifth byte holds
  // the global table flag and size.
  if (bytes.size() < 13 || bytes.compare(0, 3, "GIF") != 0) return -1;
  const std::uint8_t packed = Byte(bytes, 10);
  if (!(packed & 0x80)) return -1;
  // The low three bits n give 2^(n+1) colours, so n 7 gives 256. held caps that by the bytes after
  // the header, so a 20-byte file yields (20 - 13) / 3 = 2 entries.
  const size_t wanted = size_t(1) << ((packed & 7) + 1);
  const size_t held = std::min(wanted, (bytes.size() - 13) / 3);
  for (size_t i = 0; i < held; ++i) {
    const size_t at = 13 + 3 * i;
    palette[i] = {Byte(bytes, at), Byte(bytes, at + 1), Byte(bytes, at + 2), 0};
  }
  return int(held);
}

int ReadJascPalette(const std::string& text, TPalette& palette) {
  palette.fill({});
  const StringList lines = TextLines(text);
  if (lines.size() < 3) throw EPaletteError("The palette has no entry count.");
  // The third line holds the count. Text that is no integer counts as 0, and the count is held to
  // 0..256.
  const int count = std::clamp(StrToIntDefault(Trim(lines[2]), 0), 0, 256);
  if (lines.size() < size_t(3 + count)) throw EPaletteError("The palette has fewer entries than its count.");
  for (int i = 0; i < count; ++i) {
    StringList values;
    SplitByDelimiter(lines[size_t(3 + i)], " ", values);
    if (values.size() < 3) throw EPaletteError("A palette entry has fewer than three values.");
    // Only the first three values are used. The & 0xFF wraps 300 to 44, and a value that is no
    // integer gives 0.
    palette[size_t(i)] = {std::uint8_t(StrToIntDefault(values[0], 0) & 0xFF),
                          std::uint8_t(StrToIntDefault(values[1], 0) & 0xFF),
                          std::uint8_t(StrToIntDefault(values[2], 0) & 0xFF), 0};
  }
  return count;
}

int ReadRiffPalette(const std::string& bytes, TPalette& palette) {
  palette.fill({});
  // "RIFF", size, "PAL ", chunk name and size, version, count, then entries.
  if (bytes.size() < 24 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "PAL ") != 0) return 0;
  // The count is a little-endian 16-bit value at bytes 22 and 23, so 0x00 then 0x01 means 256.
  const size_t count = std::min<size_t>(256, size_t(Byte(bytes, 22)) | (size_t(Byte(bytes, 23)) << 8));
  const size_t held = std::min(count, (bytes.size() - 24) / 4);
  for (size_t i = 0; i < held; ++i) {
    const size_t at = 24 + 4 * i;
    palette[i] = {Byte(bytes, at), Byte(bytes, at + 1), Byte(bytes, at + 2), Byte(bytes, at + 3)};
  }
  return int(held);
}

int ReadActPalette(const std::string& bytes, TPalette& palette) {
  palette.fill({});
  const size_t held = std::min<size_t>(256, bytes.size() / 3);
  for (size_t i = 0; i < held; ++i)
    palette[i] = {Byte(bytes, 3 * i), Byte(bytes, 3 * i + 1), Byte(bytes, 3 * i + 2), 0};
  return 256;
}

PaletteKind PaletteKindOf(const std::string& fileName) {
  const std::string ext = AnsiLowerCase(ExtractFileExt(fileName));
  if (ext == ".gif") return PaletteKind::Gif;
  if (ext == ".act") return PaletteKind::Act;
  return PaletteKind::Pal;
}

int ReadPalPalette(const std::string& bytes, TPalette& palette) {
  if (bytes.compare(0, 8, "JASC-PAL") == 0) return ReadJascPalette(bytes, palette);
  if (bytes.compare(0, 4, "RIFF") == 0) return ReadRiffPalette(bytes, palette);
  palette.fill({});
  return 0;
}

int LightnessKey(const TPaletteEntry& e) {
  const int hi = std::max({e.red, e.green, e.blue}), lo = std::min({e.red, e.green, e.blue});
  const int sum = hi + lo, half = sum / 2;
  // Halves round to even: 255 and 0 give 127.5, which rounds up to 128; 5 and 0 give 2.5, which
  // rounds down to 2.
  return (sum & 1) && (half & 1) ? half + 1 : half;
}

namespace {
// Hoare partition around the middle key. Each swap moves a key together with its entry, so keys[i]
// stays the key of p[i]. The left part recurses and the right part is handled by the outer loop.
void QuickSortByKey(TPalette& p, int keys[256], int lo, int hi) {
  while (lo < hi) {
    int i = lo, j = hi;
    const int pivot = keys[(lo + hi) / 2];
    while (i <= j) {
      while (keys[i] < pivot) ++i;
      while (keys[j] > pivot) --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        std::swap(p[size_t(i)], p[size_t(j)]);
        ++i;
        --j;
      }
    }
    if (lo < j) QuickSortByKey(p, keys, lo, j);
    lo = i;
  }
}
}  // namespace

void SortByLightness(TPalette& palette, int count) {
  count = std::clamp(count, 0, 256);
  int keys[256];
  for (int i = 0; i < count; ++i) keys[i] = LightnessKey(palette[size_t(i)]);
  if (count > 1) QuickSortByKey(palette, keys, 0, count - 1);
}

int ColourDistance(TColor a, TColor b, int limit) {
  const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
  const int g = 10 * dg * dg;
  // Green is tested before red and blue are computed. For (0,0,0) against (10,20,30), green gives
  // 4000 and the full sum is 5200, but with a limit of 4000 the answer is INT_MAX.
  if (g >= limit) return INT_MAX;
  return g + 3 * dr * dr + db * db;
}

int FindNearestEntry(const std::array<TColor, 256>& cells, TColor colour) {
  int best = INT_MAX, found = 0;
  for (int col = 0; col < 16; ++col)
    for (int row = 0; row < 16; ++row) {
      const int d = ColourDistance(cells[size_t(row * 16 + col)], colour, best);
      if (d < best) {
        best = d;
        found = row * 16 + col;
        // An exact match ends the scan at once, since no later cell can come closer.
        if (d == 0) return found;
      }
    }
  return found;
}

}  // namespace vorrel

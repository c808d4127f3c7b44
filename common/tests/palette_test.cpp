// The palette readers over fixtures built here, the lightness sort and the
// nearest-colour search.
#include <gtest/gtest.h>

#include <climits>

#include "common/palette.h"

using namespace vorrel;

namespace {

// Builds a GIF89a header with a 16 × 16 logical screen and the global colour table flag set. The
// size field tableBits - 1 declares 2^tableBits entries, but only `colours` entries are written.
// Entry i is (i*16, 255-i, i) cut to a byte, so entry 18 has red 288 - 256 = 32.
std::string Gif(int tableBits, int colours) {
  std::string b = "GIF89a";
  b += std::string("\x10\x00\x10\x00", 4);
  b += char(0x80 | (tableBits - 1));
  b += std::string("\x00\x00", 2);
  for (int i = 0; i < colours; ++i) b += {char(i * 16), char(255 - i), char(i)};
  return b;
}

// Builds a RIFF palette with zero sizes, the "PAL data" names and two version bytes. Then come the
// entry count, low byte first, and `entriesWritten` four-byte entries (i+1, 2i, 200-i, 0). The
// header is 24 bytes, so a 22-byte cut loses the count.
std::string Riff(int count, int entriesWritten) {
  std::string b = "RIFF";
  b += std::string(4, '\0');
  b += "PAL data";
  b += std::string(4, '\0');
  b += std::string("\x00\x03", 2);
  b += char(count & 0xFF);
  b += char(count >> 8);
  for (int i = 0; i < entriesWritten; ++i) b += {char(i + 1), char(2 * i), char(200 - i), 0};
  return b;
}

// Builds a JASC text palette with a declared count and `lines` entry lines "i i+256 7". Green is
// always above 255, so entry 3 reads (3, 259 → 3, 7).
std::string Jasc(int count, int lines) {
  std::string t = "JASC-PAL\r\n0100\r\n" + std::to_string(count) + "\r\n";
  for (int i = 0; i < lines; ++i) t += std::to_string(i) + " " + std::to_string(i + 256) + " 7\r\n";
  return t;
}

TEST(PaletteReaders, GifTableFillsItsEntriesAndLeavesTheRestBlack) {
  TPalette p;
  // 16 entries are declared and written, and entry 15 is (240, 240, 15). The reader clears every
  // entry past them.
  ASSERT_EQ(ReadGifPalette(Gif(4, 16), p), 16);
  EXPECT_EQ(p[15], (TPaletteEntry{240, 240, 15, 0}));
  for (int i = 16; i < 256; ++i) EXPECT_EQ(p[size_t(i)], TPaletteEntry{}) << i;
  // Cut inside the table: the whole entries it holds, nothing past the end.
  std::string cut = Gif(8, 20);
  // Cutting 2 bytes from 20 written entries leaves 19 whole ones. The partial 20th is not read,
  // and its cell stays clear.
  cut.resize(cut.size() - 2);
  ASSERT_EQ(ReadGifPalette(cut, p), 19);
  EXPECT_EQ(p[18], (TPaletteEntry{32, 237, 18, 0}));
  EXPECT_EQ(p[19], TPaletteEntry{});
  // No global table, no GIF, a header cut short.
  std::string noTable = Gif(4, 16);
  // Byte 10 is the packed screen field, and 0x07 clears the table flag.
  noTable[10] = 0x07;
  EXPECT_EQ(ReadGifPalette(noTable, p), -1);
  // A "PNG89a" signature is not a GIF. "GIF89a" with only 2 more bytes is a header cut short.
  EXPECT_EQ(ReadGifPalette("PNG89a" + std::string(20, '\x80'), p), -1);
  EXPECT_EQ(ReadGifPalette("GIF89a\x10\x00", p), -1);
}

TEST(PaletteReaders, JascReadsAtMost256AndLowBytes) {
  TPalette p;
  // A count of 300 is capped at 256 entries.
  EXPECT_EQ(ReadJascPalette(Jasc(300, 300), p), 256);
  EXPECT_EQ(p[255], (TPaletteEntry{255, 255, 7, 0}));  // 511 taken as its low byte
  EXPECT_EQ(p[3], (TPaletteEntry{3, 3, 7, 0}));
  // A count that is no number counts as 0; values that are no number as 0.
  EXPECT_EQ(ReadJascPalette("JASC-PAL\r\n0100\r\nmany\r\n1 2 3\r\n", p), 0);
  // "x" is read as 0, and the other two values as written.
  EXPECT_EQ(ReadJascPalette("JASC-PAL\r\n0100\r\n1\r\nx 2 3\r\n", p), 1);
  EXPECT_EQ(p[0], (TPaletteEntry{0, 2, 3, 0}));
  // Plain line feeds end lines too.
  EXPECT_EQ(ReadJascPalette("JASC-PAL\n0100\n1\n9 8 7\n", p), 1);
  EXPECT_EQ(p[0], (TPaletteEntry{9, 8, 7, 0}));
}

TEST(PaletteReaders, JascWithMissingLinesOrValuesIsRefused) {
  TPalette p;
  // Nine lines for a count of 10, a line with two values and a header without a count all raise
  // `EPaletteError`. None of them returns a partial count.
  EXPECT_THROW(ReadJascPalette(Jasc(10, 9), p), EPaletteError);
  EXPECT_THROW(ReadJascPalette("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5\r\n", p), EPaletteError);
  EXPECT_THROW(ReadJascPalette("JASC-PAL\r\n0100", p), EPaletteError);
}

TEST(PaletteReaders, RiffReadsItsCountOrWhatTheFileHolds) {
  TPalette p;
  // Entry 9 is (10, 18, 191), and entry 10 stays clear.
  ASSERT_EQ(ReadRiffPalette(Riff(10, 10), p), 10);
  EXPECT_EQ(p[9], (TPaletteEntry{10, 18, 191, 0}));
  EXPECT_EQ(p[10], TPaletteEntry{});
  std::string cut = Riff(10, 10);
  cut.resize(cut.size() - 1);
  // Losing one byte of the last entry leaves 9 whole entries, and cell 9 is cleared.
  EXPECT_EQ(ReadRiffPalette(cut, p), 9);
  EXPECT_EQ(p[9], TPaletteEntry{});
  // A count of 1000 with 300 entries written stops at 256.
  EXPECT_EQ(ReadRiffPalette(Riff(1000, 300), p), 256);
  EXPECT_EQ(ReadRiffPalette(Riff(10, 10).substr(0, 22), p), 0);
  std::string notPal = Riff(10, 10);
  // Byte 8 begins the "PAL " form name. With it changed, nothing is read and the result is 0.
  notPal[8] = 'X';
  EXPECT_EQ(ReadRiffPalette(notPal, p), 0);
}

TEST(PaletteReaders, ActShortFileLeavesTheRestBlack) {
  TPalette p;
  std::string act;
  for (int i = 0; i < 5; ++i) act += {char(i), char(i + 1), char(i + 2)};
  act += "\x01\x02";  // a partial entry
  // The count is 256 even though only 5 whole entries were read. The cells past them, including
  // the one for the partial entry, are clear.
  EXPECT_EQ(ReadActPalette(act, p), 256);
  EXPECT_EQ(p[4], (TPaletteEntry{4, 5, 6, 0}));
  EXPECT_EQ(p[5], TPaletteEntry{});
}

TEST(PaletteReaders, PalFileKinds) {
  TPalette p;
  // The kind comes from the extension of the last name, ignoring case. ".gif" in a folder name
  // does not count.
  EXPECT_EQ(PaletteKindOf("/a/b.GIF"), PaletteKind::Gif);
  EXPECT_EQ(PaletteKindOf("/a/b.Act"), PaletteKind::Act);
  EXPECT_EQ(PaletteKindOf("/a.gif/b.pal"), PaletteKind::Pal);
  EXPECT_EQ(ReadPalPalette(Jasc(2, 2), p), 2);
  EXPECT_EQ(ReadPalPalette(Riff(3, 3), p), 3);
  p[0].red = 9;
  // Text that is neither JASC nor RIFF gives 0 and still clears the palette, undoing red 9.
  EXPECT_EQ(ReadPalPalette("neither", p), 0);
  EXPECT_EQ(p[0], TPaletteEntry{});
}

TEST(PaletteSort, LightnessKeyRoundsHalvesToEven) {
  EXPECT_EQ(LightnessKey({1, 2, 0, 0}), 1);   // (2 + 0) / 2
  EXPECT_EQ(LightnessKey({3, 0, 0, 0}), 2);   // 1.5 -> 2
  EXPECT_EQ(LightnessKey({5, 0, 0, 0}), 2);   // 2.5 -> 2
  EXPECT_EQ(LightnessKey({255, 0, 0, 0}), 128);  // 127.5 -> 128
}

TEST(PaletteSort, SixteenColourGifSortsBlackCellsToTheFront) {
  TPalette p;
  ReadGifPalette(Gif(4, 16), p);
  const TPalette before = p;
  // The 240 clear cells have key 0 and move to the front. The 16 colours follow in nondecreasing
  // key.
  SortByLightness(p, 256);
  for (int i = 0; i < 240; ++i) EXPECT_EQ(p[size_t(i)], TPaletteEntry{}) << i;
  for (int i = 241; i < 256; ++i) EXPECT_LE(LightnessKey(p[size_t(i - 1)]), LightnessKey(p[size_t(i)])) << i;
  // The same colours, only moved.
  auto key = [](const TPaletteEntry& e) { return (e.red << 16) | (e.green << 8) | e.blue; };
  // Comparing the sorted packed RGB values shows the sort only moves entries, losing and changing
  // none. The fourth byte is left out of the key.
  std::vector<int> a, b;
  for (auto& e : before) a.push_back(key(e));
  for (auto& e : p) b.push_back(key(e));
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

TEST(PaletteSort, OnlyTheCountedEntriesMove) {
  TPalette p;
  ReadRiffPalette(Riff(10, 10), p);
  p[10] = {1, 1, 1, 0};  // past the count: stays
  // Only the first 10 entries are sorted. Entry 10 has key 1, below most of them, and still stays
  // in place.
  SortByLightness(p, 10);
  for (int i = 1; i < 10; ++i) EXPECT_LE(LightnessKey(p[size_t(i - 1)]), LightnessKey(p[size_t(i)]));
  EXPECT_EQ(p[10], (TPaletteEntry{1, 1, 1, 0}));
}

TEST(ColourDistanceTest, WeightsAndLimit) {
  // The second case shows red's squared difference weighted 3 and green's 10: 3*1 + 10*4, plus 9
  // for the blue difference of 3.
  EXPECT_EQ(ColourDistance(RGB(10, 20, 30), RGB(10, 20, 30), INT_MAX), 0);
  EXPECT_EQ(ColourDistance(RGB(1, 2, 3), RGB(0, 0, 0), INT_MAX), 3 * 1 + 10 * 4 + 9);
  // The green part alone reaches the limit: the largest integer.
  EXPECT_EQ(ColourDistance(RGB(0, 3, 0), RGB(0, 0, 0), 90), INT_MAX);
  // With a limit just above green's 90, the real distance comes back.
  EXPECT_EQ(ColourDistance(RGB(0, 3, 0), RGB(0, 0, 0), 91), 90);
}

TEST(ColourDistanceTest, FindNearestTakesTheFirstInColumnOrderOnATie) {
  // The 256 cells form a 16 × 16 grid with index row*16 + column. White cells are far from every
  // target here.
  std::array<TColor, 256> cells{};
  cells.fill(RGB(255, 255, 255));
  // Entry 1 (column 1, row 0) and entry 16 (column 0, row 1) are equally near;
  // column order visits column 0 first.
  cells[1] = RGB(100, 0, 0);
  cells[16] = RGB(100, 0, 0);
  // Both cells are off by 10 in red, giving 3*100 = 300. Entry 16 is met first in column order,
  // and the equal entry 1 found later does not replace it.
  EXPECT_EQ(FindNearestEntry(cells, RGB(90, 0, 0)), 16);
  cells[200] = RGB(92, 0, 0);
  // Entry 200 is off by 2, giving 12, so it is nearer and wins wherever it sits.
  EXPECT_EQ(FindNearestEntry(cells, RGB(90, 0, 0)), 200);
  // Green weighs most: red off by 5 (75) beats green off by 3 (90).
  cells.fill(RGB(0, 0, 0));
  cells[3] = RGB(55, 50, 50);
  cells[4] = RGB(50, 53, 50);
  EXPECT_EQ(FindNearestEntry(cells, RGB(50, 50, 50)), 3);
}

}  // namespace

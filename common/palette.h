#pragma once
// Palette files read into 256 colour entries: a GIF's global colour table, a
// JASC text palette, a RIFF palette and a Photoshop ".act" palette. The
// readers take the file's bytes and never read past their end; entries a file
// does not fill stay black. Also the lightness sort and the colour distance
// of the colour picker.
#include <array>
#include <cstdint>
#include <string>

#include "common/colours.h"
#include "platform/errors.h"

namespace vorrel {

struct TPaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};
using TPalette = std::array<TPaletteEntry, 256>;

inline TColor EntryColour(const TPaletteEntry& e) { return RGB(e.red, e.green, e.blue); }

// A JASC palette that lacks lines its count promises, or holds an entry line
// with fewer than three values.
struct EPaletteError : Exception { using Exception::Exception; };

// Each reader first makes every entry black, then fills from entry 0.
// GIF: answers the number of colours of the global table that the file holds
// (a table cut short gives the entries it holds), or -1 when the bytes are no
// GIF or have no global table.
int ReadGifPalette(const std::string& bytes, TPalette& palette);
// JASC text palette (the text starts with "JASC-PAL"): answers the entry count
// (at most 256). Raises EPaletteError on missing lines or values.
int ReadJascPalette(const std::string& text, TPalette& palette);
// RIFF palette: answers the entries read (at most 256, no more than the file
// holds); 0 when the bytes are no RIFF palette.
int ReadRiffPalette(const std::string& bytes, TPalette& palette);
// Photoshop palette: 256 entries of red, green and blue, no header; a short
// file leaves the rest black. Answers 256.
int ReadActPalette(const std::string& bytes, TPalette& palette);

enum class PaletteKind { Gif, Pal, Act };
// The kind a file name stands for: ".gif" (any case) is a GIF, ".act" a
// Photoshop palette, anything else is read as ".pal".
PaletteKind PaletteKindOf(const std::string& fileName);
// A ".pal" file: JASC when its text starts with "JASC-PAL", RIFF when its bytes
// start with "RIFF"; any other leaves every entry black and answers 0.
int ReadPalPalette(const std::string& bytes, TPalette& palette);

// The mean of the largest and smallest channel, halves rounded to even.
int LightnessKey(const TPaletteEntry& e);
// Sorts the first count entries by ascending lightness (quicksort around the
// middle entry; equal keys keep no particular order).
void SortByLightness(TPalette& palette, int count);

// Green weighs 10, red 3 and blue 1 (squared differences). When the green part
// alone is not below limit the answer is the largest int.
int ColourDistance(TColor a, TColor b, int limit);
// The cell of a 16 x 16 grid (entry n at column n mod 16, row n div 16) whose
// colour is nearest to colour, scanning column by column: the first in that
// order wins a tie. Answers the entry index.
int FindNearestEntry(const std::array<TColor, 256>& cells, TColor colour);

}  // namespace vorrel

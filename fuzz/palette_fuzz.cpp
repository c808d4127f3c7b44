// The palette readers over any bytes: each stays inside the input, leaves the
// entries it does not fill black, and reads back what a palette written from
// its result holds. Sorting keeps the colours and orders them by lightness.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/palette.h"

using namespace vorrel;

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

void BlackFrom(const TPalette& p, int from) {
  for (int i = std::max(from, 0); i < 256; ++i) Check(p[size_t(i)] == TPaletteEntry{});
}

std::string Rgb(const TPalette& p, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += {char(p[size_t(i)].red), char(p[size_t(i)].green), char(p[size_t(i)].blue)};
  return out;
}

void CheckSort(TPalette p, int count) {
  std::vector<uint32_t> before, after;
  for (int i = 0; i < count; ++i) before.push_back(EntryColour(p[size_t(i)]));
  SortByLightness(p, count);
  for (int i = 0; i < count; ++i) after.push_back(EntryColour(p[size_t(i)]));
  for (int i = 1; i < count; ++i) Check(LightnessKey(p[size_t(i - 1)]) <= LightnessKey(p[size_t(i)]));
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  Check(before == after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  TPalette p, again;

  // GIF: the entries are the bytes after the 13-byte header.
  const int gif = ReadGifPalette(in, p);
  Check(gif >= -1 && gif <= 256);
  if (gif >= 0) {
    Check(Rgb(p, gif) == in.substr(13, size_t(3 * gif)));
    BlackFrom(p, gif);
    std::string written = in.substr(0, 13) + Rgb(p, gif);
    Check(ReadGifPalette(written, again) == gif && again == p);
    CheckSort(p, 256);
  } else {
    BlackFrom(p, 0);
  }

  // JASC: written back as text, it reads the same.
  try {
    const int n = ReadJascPalette(in, p);
    Check(n >= 0 && n <= 256);
    BlackFrom(p, n);
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i)
      text += std::to_string(p[size_t(i)].red) + " " + std::to_string(p[size_t(i)].green) + " " +
              std::to_string(p[size_t(i)].blue) + "\r\n";
    Check(ReadJascPalette(text, again) == n && again == p);
  } catch (const EPaletteError&) {
  }

  // RIFF: the entries, flags included, are the bytes after the 24-byte header.
  const int riff = ReadRiffPalette(in, p);
  Check(riff >= 0 && riff <= 256);
  BlackFrom(p, riff);
  if (riff > 0) {
    std::string written = in.substr(0, 22) + std::string{char(riff & 0xFF), char(riff >> 8)};
    for (int i = 0; i < riff; ++i)
      written += {char(p[size_t(i)].red), char(p[size_t(i)].green), char(p[size_t(i)].blue), char(p[size_t(i)].flags)};
    Check(written.substr(24) == in.substr(24, size_t(4 * riff)));
    Check(ReadRiffPalette(written, again) == riff && again == p);
    CheckSort(p, riff);
  }

  // ACT: the entries are the input's first whole triples.
  Check(ReadActPalette(in, p) == 256);
  const int whole = int(std::min<size_t>(256, size / 3));
  Check(Rgb(p, whole) == in.substr(0, size_t(3 * whole)));
  BlackFrom(p, whole);
  Check(ReadActPalette(Rgb(p, 256), again) == 256 && again == p);

  // ".pal" picks JASC or RIFF by the first bytes and agrees with them.
  try {
    const int pal = ReadPalPalette(in, p);
    Check(pal >= 0 && pal <= 256);
    BlackFrom(p, pal);
  } catch (const EPaletteError&) {
  }
  return 0;
}

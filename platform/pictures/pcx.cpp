/*
 * Reads PCX pictures without an outside library. ReadHeader takes the size and layout from the
 * 128-byte header. DecodePcx checks the layout and line length, builds the palette, and expands
 * the run-length data of every line into one buffer before it converts each pixel to 32-bit RGB.
 * ProbePcx reads the header alone, and every failure is raised as EPictureError.
 */
#include "platform/pictures/pcx.h"

#include <cstdint>
#include <vector>

#include "platform/pictures/picture.h"

namespace platform {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteTail = 769;  // the marker 12 and 256 RGB triples

unsigned Byte(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
// A little-endian 16-bit field: the bytes 0x20, 0x01 give 0x0120, which is 288.
unsigned Word(const std::string& b, size_t i) { return Byte(b, i) | (Byte(b, i + 1) << 8); }

struct Header {
  int width = 0, height = 0;
  unsigned bitsPerPixel = 0, planes = 0, bytesPerLine = 0;
};

Header ReadHeader(const std::string& bytes) {
  if (!LooksLikePcx(bytes)) throw EPictureError("Not a PCX picture");
  if (bytes.size() < kHeaderSize) throw EPictureError("PCX header is incomplete");
  Header h;
  // The bounds are inclusive: xmin 0 and xmax 639 give a width of 640.
  const unsigned xmin = Word(bytes, 4), ymin = Word(bytes, 6), xmax = Word(bytes, 8), ymax = Word(bytes, 10);
  if (xmax < xmin || ymax < ymin) throw EPictureError("PCX picture has no pixels");
  h.width = int(xmax - xmin + 1);
  h.height = int(ymax - ymin + 1);
  h.bitsPerPixel = Byte(bytes, 3);
  h.planes = Byte(bytes, 65);
  h.bytesPerLine = Word(bytes, 66);
  return h;
}

}  // namespace

bool LooksLikePcx(const std::string& bytes) {
  if (bytes.size() < 3) return false;
  const unsigned version = Byte(bytes, 1);
  // The first byte must be 0x0A, the version 0 or 2 to 5, and the third byte 1.
  return Byte(bytes, 0) == 0x0A && (version == 0 || (version >= 2 && version <= 5)) && Byte(bytes, 2) == 1;
}

QSize ProbePcx(const std::string& bytes) {
  const Header h = ReadHeader(bytes);
  return {h.width, h.height};
}

QImage DecodePcx(const std::string& bytes) {
  const Header h = ReadHeader(bytes);
  const unsigned bpp = h.bitsPerPixel, planes = h.planes;
  const bool mono = bpp == 1 && planes == 1;
  const bool planar16 = bpp == 1 && planes == 4;
  const bool packed16 = bpp == 4 && planes == 1;
  const bool indexed256 = bpp == 8 && planes == 1;
  const bool rgb24 = bpp == 8 && planes == 3;
  if (!(mono || planar16 || packed16 || indexed256 || rgb24))
    throw EPictureError("PCX layout of " + std::to_string(planes) + " plane(s) of " + std::to_string(bpp) +
                        " bit(s) is not supported");
  CheckPictureSize(h.width, h.height);
  // This is the number of bytes one plane's line must hold. For example, a width of 17 at 1 bit
  // gives (17 + 7) / 8 = 3.
  const size_t needed = (size_t(h.width) * bpp + 7) / 8;
  if (h.bytesPerLine < needed) throw EPictureError("PCX line length is shorter than the picture's width");
  // A line's padding beyond one word is no layout we know, and would let a
  // small file ask for a huge buffer.
  if (h.bytesPerLine > needed + 2) throw EPictureError("PCX line length does not match the picture's width");

  size_t dataEnd = bytes.size();
  std::vector<QRgb> palette(256, qRgb(0, 0, 0));
  if (indexed256) {
    // The 256-colour table fills the file's last 769 bytes. The run-length data therefore ends
    // where the table begins.
    if (bytes.size() < kHeaderSize + kPaletteTail || Byte(bytes, bytes.size() - kPaletteTail) != 12)
      throw EPictureError("PCX 256-colour table is missing");
    dataEnd = bytes.size() - kPaletteTail;
    const size_t p = dataEnd + 1;
    for (int i = 0; i < 256; ++i)
      palette[size_t(i)] = qRgb(int(Byte(bytes, p + 3 * i)), int(Byte(bytes, p + 3 * i + 1)), int(Byte(bytes, p + 3 * i + 2)));
  } else if (mono || planar16 || packed16) {
    bool any = false;
    // The 16-entry table lies in the header at offset 16, three bytes per entry. any records
    // whether some entry is not black.
    for (int i = 0; i < 16; ++i) {
      palette[size_t(i)] = qRgb(int(Byte(bytes, 16 + 3 * i)), int(Byte(bytes, 17 + 3 * i)), int(Byte(bytes, 18 + 3 * i)));
      any = any || (palette[size_t(i)] & 0xFFFFFFu) != 0;
    }
    // Old writers leave the header's table empty for black-and-white pictures.
    if (mono && !any) palette[1] = qRgb(255, 255, 255);
  }

  // Run-length data: a byte with both top bits set repeats the next byte
  // (its low six bits times); runs may cross line and plane boundaries.
  const size_t lineBytes = size_t(h.bytesPerLine) * planes;
  // With bytesPerLine 80, 4 planes and a height of 480, each line takes 320 bytes and the whole
  // picture 153600.
  const size_t total = lineBytes * size_t(h.height);
  std::vector<unsigned char> raw(total);
  size_t in = kHeaderSize, out = 0;
  while (out < total) {
    if (in >= dataEnd) throw EPictureError("PCX picture data ends early");
    unsigned c = Byte(bytes, in++);
    size_t count = 1;
    // The pair 0xC3 0x55 gives three 0x55 bytes. 0xC0 gives a count of 0, which takes both bytes
    // and writes nothing. A run that reaches past total is cut off by out < total.
    if ((c & 0xC0) == 0xC0) {
      count = c & 0x3F;
      if (in >= dataEnd) throw EPictureError("PCX picture data ends early");
      c = Byte(bytes, in++);
    }
    for (; count > 0 && out < total; --count) raw[out++] = static_cast<unsigned char>(c);
  }

  QImage image(h.width, h.height, QImage::Format_RGB32);
  if (image.isNull()) throw EPictureError("Not enough memory for the PCX picture");
  const size_t bpl = h.bytesPerLine;
  for (int y = 0; y < h.height; ++y) {
    // A decoded line holds its planes one after another, bpl bytes each, so plane p of byte i lies
    // at p * bpl + i.
    const unsigned char* line = raw.data() + size_t(y) * lineBytes;
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < h.width; ++x) {
      const size_t ux = size_t(x);
      if (rgb24) {
        dst[x] = qRgb(line[ux], line[bpl + ux], line[2 * bpl + ux]);
      } else if (indexed256) {
        dst[x] = palette[line[ux]];
      } else if (packed16) {
        // Two pixels share a byte, high nibble first: 0x3A gives index 3 and then index 10.
        const unsigned b = line[ux / 2];
        dst[x] = palette[(ux % 2 == 0) ? (b >> 4) : (b & 0x0F)];
      } else {
        // Bit 7 is the leftmost pixel of a byte, and plane p gives bit p of the index. With a
        // single plane (mono) the index is 0 or 1.
        const unsigned bit = 7 - unsigned(ux % 8);
        unsigned index = 0;
        for (unsigned p = 0; p < planes; ++p) index |= ((line[p * bpl + ux / 8] >> bit) & 1u) << p;
        dst[x] = palette[index];
      }
    }
  }
  return image;
}

}  // namespace platform

#pragma once
// Pictures for tests: a photo stored on its side with an orientation tag,
// and pictures whose header names any size, so a picture too large to read
// need not be made.
#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>

#include "testsupport/testfolders.h"

namespace testsupport {

// A JPEG of 64 x 48 pixels as stored, tagged "rotate 90 clockwise": upright
// it is 48 x 64, blue at the top left, red at the top right, white at the
// bottom left and green at the bottom right.
inline std::string PhotoOnItsSidePath() { return std::string(VORREL_TEST_FIXTURES) + "/photo-on-its-side.jpg"; }
inline std::string PhotoOnItsSide() { return ReadTestFile(PhotoOnItsSidePath()); }

// The colours of a picture's four corners (a few pixels in), by name, in the
// order top left, top right, bottom left, bottom right: "blue red white
// green" for the photo above shown upright.
inline std::string Corners(const QImage& image) {
  auto name = [&](int x, int y) -> std::string {
    const QRgb p = image.pixel(x, y);
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > 180 && g > 180 && b > 180) return "white";
    if (r > 150 && g < 100 && b < 100) return "red";
    if (g > 150 && r < 100 && b < 100) return "green";
    if (b > 150 && r < 100 && g < 100) return "blue";
    return "other";
  };
  if (image.width() < 6 || image.height() < 6) return "too small";
  const int right = image.width() - 3, bottom = image.height() - 3;
  return name(2, 2) + " " + name(right, 2) + " " + name(2, bottom) + " " + name(right, bottom);
}

namespace detail {
inline std::uint32_t Crc32(const std::string& bytes, size_t from, size_t to) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < to; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
inline void PutBigEndian(std::string& bytes, size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + size_t(i)] = char((value >> (8 * (size - 1 - i))) & 0xFF);
}
}  // namespace detail

// A small BMP, PNG or JPEG ("BMP", "PNG", "JPEG") whose header says it is
// width x height pixels.
inline std::string PictureNamingSize(const std::string& format, int width, int height) {
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(Qt::white);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, format.c_str());
  std::string bytes = out.toStdString();
  if (format == "BMP") {
    for (int i = 0; i < 4; ++i) {
      bytes[size_t(18 + i)] = char((width >> (8 * i)) & 0xFF);
      bytes[size_t(22 + i)] = char((height >> (8 * i)) & 0xFF);
    }
  } else if (format == "PNG") {
    // The IHDR chunk follows the signature: length, "IHDR", width, height, ..., CRC.
    detail::PutBigEndian(bytes, 16, std::uint32_t(width), 4);
    detail::PutBigEndian(bytes, 20, std::uint32_t(height), 4);
    detail::PutBigEndian(bytes, 29, detail::Crc32(bytes, 12, 29), 4);
  } else if (format == "JPEG") {
    const size_t sof = bytes.find("\xFF\xC0");
    if (sof == std::string::npos) return {};
    detail::PutBigEndian(bytes, sof + 5, std::uint32_t(height), 2);
    detail::PutBigEndian(bytes, sof + 7, std::uint32_t(width), 2);
  }
  return bytes;
}

}  // namespace testsupport

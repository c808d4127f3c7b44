// The picture layer's loader over any input: what decodes has the probed
// size and is opaque; writing it as BMP and reading that back gives the same
// pixels.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/pictures/picture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  QImage image;
  QSize probed;
  try {
    probed = platform::ProbePictureSize(bytes);
    image = platform::DecodePicture(bytes);
  } catch (const platform::EPictureError&) {
    return 0;
  }
  if (image.size() != probed || image.hasAlphaChannel()) std::abort();
  const QImage back = platform::DecodePicture(platform::EncodeBmp(image));
  if (back.size() != image.size()) std::abort();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((back.pixel(x, y) & 0xFFFFFF) != (image.pixel(x, y) & 0xFFFFFF)) std::abort();
  return 0;
}

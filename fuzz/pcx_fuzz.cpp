// PCX reader: a picture that decodes has the size its header names, and
// decoding it again gives the same pixels; a refusal is an EPictureError.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/pictures/pcx.h"
#include "platform/pictures/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  QImage image;
  try {
    image = platform::DecodePcx(bytes);
  } catch (const platform::EPictureError&) {
    return 0;
  }
  if (image.size() != platform::ProbePcx(bytes)) std::abort();
  if (platform::DecodePcx(bytes) != image) std::abort();
  return 0;
}

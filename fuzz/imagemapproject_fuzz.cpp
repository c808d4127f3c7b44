// The image map project reader on any bytes: what it reads (whole or up to
// its first fault after the picture line) is written, read back without
// fault, and written again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "imagemap/model/project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const imagemap::TProjectRead first = imagemap::ReadMapProject(text, "fuzz.im");
  if (first.error.empty() && !first.hasPicture) std::abort();
  if (!first.hasPicture) return 0;  // stopped at the picture line: nothing to write
  const std::string written = imagemap::WriteMapProject(first.project);
  const imagemap::TProjectRead second = imagemap::ReadMapProject(written, "fuzz.im");
  if (!second.error.empty() || !(second.project == first.project)) std::abort();
  if (imagemap::WriteMapProject(second.project) != written) std::abort();
  return 0;
}

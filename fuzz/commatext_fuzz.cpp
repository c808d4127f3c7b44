// The history list's comma text, as read back from the registry store: what
// is read, written and read again gives the same list, and writes agree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/ui/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const vorrel::StringList first = vorrel::ReadCommaText(input);
  const std::string written = vorrel::WriteCommaText(first);
  const vorrel::StringList second = vorrel::ReadCommaText(written);
  if (second != first) abort();
  if (vorrel::WriteCommaText(second) != written) abort();
  return 0;
}

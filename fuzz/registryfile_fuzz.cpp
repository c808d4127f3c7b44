// The settings store's text file: a text that parses must format to a text
// that parses to the same keys and values, and formatting that again gives
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registrystore.h"

using namespace platform::regstore;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool SameKey(const Key& a, const Key& b) {
  if (a.name != b.name || a.values != b.values || a.children.size() != b.children.size()) return false;
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!SameKey(*a.children[i], *b.children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Key> first;
  try {
    first = ParseStore(text);
  } catch (const ParseError&) {
    return 0;
  }
  const std::string formatted = FormatStore(*first, "HKEY_CURRENT_USER");
  std::unique_ptr<Key> second;
  try {
    second = ParseStore(formatted);
  } catch (const ParseError&) {
    std::abort();  // our own output must read back
  }
  Check(SameKey(*first, *second));
  Check(FormatStore(*second, "HKEY_CURRENT_USER") == formatted);
  return 0;
}

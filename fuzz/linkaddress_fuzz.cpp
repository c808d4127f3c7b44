// A link's address as read from a page, taken apart into the link wizard's
// fields for each kind of link: building from the fields read, reading that
// again and building once more gives the same address and the same fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tableform/model/linkaddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  (void)tableform::LinkKindOf(input);
  for (int k = 0; k < tableform::kLinkKindCount; ++k) {
    const auto kind = tableform::TLinkKind(k);
    const std::string built = tableform::BuildLink(kind, tableform::ReadLink(kind, input));
    const tableform::TLinkFields again = tableform::ReadLink(kind, built);
    if (tableform::BuildLink(kind, again) != built) abort();
    if (tableform::ReadLink(kind, tableform::BuildLink(kind, again)) != again) abort();
  }
  return 0;
}

// A link's address as read from a page, taken apart into the link wizard's
// fields for each kind of link: building from the fields read, reading that
// again and building once more gives the same address and the same fields.
// Where the fields are percent-encoded, an address built from any field
// texts reads back as those texts, and one built with the spelling of the
// address read keeps every field it read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tableform/model/linkaddress.h"

namespace {

using tableform::TLinkFields;
using tableform::TLinkKind;

bool Encoded(TLinkKind kind) {
  return kind == TLinkKind::Web || kind == TLinkKind::FTP || kind == TLinkKind::Gopher ||
         kind == TLinkKind::Telnet;
}

// Field texts cut from the input at line feeds; the port keeps its digits.
TLinkFields FieldsOf(TLinkKind kind, const std::string& input) {
  TLinkFields f;
  std::string* fields[] = {&f.A, &f.B, &f.C, &f.Port, &f.Target};
  size_t field = 0;
  for (const char c : input) {
    if (c == '\n' && field < 4) ++field;
    else if (field != 3 || (c >= '0' && c <= '9')) *fields[field] += c;
  }
  if (!tableform::LinkUsesTarget(kind)) f.Target.clear();
  return f;
}

// A server ending in ":" and digits spells a port when the port is empty.
bool ServerSpellsPort(const TLinkFields& f) {
  const size_t colon = f.A.rfind(':');
  return f.Port.empty() && colon != std::string::npos && colon + 1 < f.A.size() &&
         f.A.find_first_not_of("0123456789", colon + 1) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  (void)tableform::LinkKindOf(input);
  for (int k = 0; k < tableform::kLinkKindCount; ++k) {
    const auto kind = TLinkKind(k);
    const TLinkFields read = tableform::ReadLink(kind, input);
    const std::string built = tableform::BuildLink(kind, read);
    const TLinkFields again = tableform::ReadLink(kind, built);
    if (tableform::BuildLink(kind, again) != built) abort();
    if (tableform::ReadLink(kind, tableform::BuildLink(kind, again)) != again) abort();
    if (!Encoded(kind)) continue;
    if (!ServerSpellsPort(read) && tableform::ReadLink(kind, built) != read) abort();
    if (tableform::ReadLink(kind, tableform::BuildLink(kind, read, input)) != read) abort();
    const TLinkFields typed = FieldsOf(kind, input);
    if (!ServerSpellsPort(typed) && tableform::ReadLink(kind, tableform::BuildLink(kind, typed)) != typed)
      abort();
  }
  return 0;
}

#pragma once
// Link addresses taken apart into the link wizard's fields and built from
// them, one rule per kind of link. Plain functions of the texts, so the
// wizard window only moves texts between its edits and these.
#include <cstdint>
#include <string>

namespace tableform {

// The rows of the wizard's kind list, in order.
enum class TLinkKind : std::uint8_t { Web, File, FTP, Email, News, Telnet, Gopher };
inline constexpr int kLinkKindCount = 7;

// The wizard's fields: A, B and C are labelled per kind (server, path, file
// name; file name; address; group; server, user name, password).
struct TLinkFields {
  std::string A, B, C;
  std::string Port;    // follows the server as ":" + port where a kind has a server
  std::string Target;  // the "#" place inside a page, for the kinds that take one
  bool operator==(const TLinkFields&) const = default;
};

// The list text and the three field labels of a kind ("" for a field the
// kind has not).
const char* LinkKindText(TLinkKind kind);
const char* LinkFieldLabel(TLinkKind kind, int field);  // field 0, 1 or 2
// Whether an address of the kind carries a "#" target and a port.
bool LinkUsesTarget(TLinkKind kind);
bool LinkUsesPort(TLinkKind kind);

// The kind of an address: its scheme when that is one of "http", "file",
// "ftp", "mailto", "news", "telnet", "gopher"; otherwise the first of these
// found anywhere in it (case counts); otherwise a web site link.
TLinkKind LinkKindOf(const std::string& url);
// The fields an address of a kind holds; those it does not give stay empty.
TLinkFields ReadLink(TLinkKind kind, const std::string& url);
// The bare address of a kind built from the fields.
std::string BuildLink(TLinkKind kind, const TLinkFields& fields);

}  // namespace tableform

#pragma once
// Link addresses taken apart into the link wizard's fields and built from
// them, one rule per kind of link. Plain functions of the texts, so the
// wizard window only moves texts between its edits and these.
//
// The fields of web, FTP, Gopher and Telnet links hold their texts as a
// person reads them: building percent-encodes what the address's syntax
// would take for something else (a blank, "%", "#", "?", controls; "/" in a
// server, file name, user name or password; ":" and "@" in a user name,
// "@" in a password or Telnet server), and reading decodes the escapes (those
// of non-ASCII bytes only where they spell UTF-8 text).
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
  // What follows the path that no field shows, as written: a query from its
  // "?" (web, FTP, Gopher), and for an FTP link also a "#" part.
  std::string Rest{};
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
// The bare address of a kind built from the fields; reading it gives the
// fields back.
std::string BuildLink(TLinkKind kind, const TLinkFields& fields);
// The same, where a field that still reads as it did in `read` (an address
// of the kind) keeps the spelling it had there (an escape of its own, a
// character left unencoded).
std::string BuildLink(TLinkKind kind, const TLinkFields& fields, const std::string& read);

}  // namespace tableform

#include "tableform/model/linkaddress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "common/paths.h"

namespace tableform {

namespace {

struct KindRow {
  const char* text;
  const char* scheme;
  std::array<const char*, 3> labels;
};

constexpr std::array<KindRow, kLinkKindCount> kKinds{{
    {"Web Site Link", "http", {"Server Name", "Path", "File Name"}},
    {"File Link", "file", {"File Name", "", ""}},
    {"FTP Link", "ftp", {"Server Name", "Path", "File Name"}},
    {"Email Link", "mailto", {"Email Address", "", ""}},
    {"Newsgroup Link", "news", {"News Group", "", ""}},
    {"Telnet Link", "telnet", {"Server Name", "User Name", "Password"}},
    {"Gopher Link", "gopher", {"Server Name", "Path", "File Name"}},
}};

const KindRow& Row(TLinkKind kind) { return kKinds[size_t(kind)]; }

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text after "://", or the whole address when it has none.
std::string AfterSlashes(const std::string& url) {
  const size_t p = url.find("://");
  return p == std::string::npos ? url : url.substr(p + 3);
}

// A server part "host:port" split into its host and a port of digits.
void SplitPort(const std::string& server, TLinkFields& f) {
  const size_t colon = server.rfind(':');
  if (colon != std::string::npos && AllDigits(server.substr(colon + 1))) {
    f.A = server.substr(0, colon);
    f.Port = server.substr(colon + 1);
  } else {
    f.A = server;
  }
}

std::string WithPort(const TLinkFields& f) { return f.Port.empty() ? f.A : f.A + ":" + f.Port; }

// Percent-encoding of the fields. Each field has its own characters to
// encode besides those every field encodes.
constexpr const char* kReserved = " %#?";
constexpr const char* kServerReserved = "/";
constexpr const char* kFileReserved = "/";
constexpr const char* kUserReserved = "/:@";
constexpr const char* kPasswordReserved = "/@";
constexpr const char* kTelnetServerReserved = "/@";

std::string Encode(const std::string& text, const char* own) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool reserved = u < 0x20 || u == 0x7F || std::string_view(kReserved).find(c) != std::string_view::npos ||
                          std::string_view(own).find(c) != std::string_view::npos;
    if (reserved) {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// The byte an escape "%XX" at `at` stands for, or -1 where there is none.
int EscapeAt(const std::string& s, size_t at) {
  if (at + 2 >= s.size() || s[at] != '%') return -1;
  const char* digits = s.data() + at + 1;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
  return error == std::errc() && end == digits + 2 ? int(value) : -1;
}

// The escapes decoded: one of an ASCII character always, those of a
// non-ASCII character only together, when they spell it in UTF-8; any other
// escape stays as written, so every field shows text.
std::string Decode(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const int lead = EscapeAt(s, i);
    if (lead < 0x80) {
      if (lead < 0) {
        out += s[i++];
      } else {
        out += char(lead);
        i += 3;
      }
      continue;
    }
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4                                ? 4
                                                                                      : 0;
    std::string sequence(1, char(lead));
    for (int k = 1; k < length; ++k) {
      // The second byte's range leaves out overlong forms, surrogates and
      // code points past U+10FFFF.
      int low = 0x80, high = 0xBF;
      if (k == 1) {
        if (lead == 0xE0) low = 0xA0;
        else if (lead == 0xED) high = 0x9F;
        else if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F;
      }
      const int next = EscapeAt(s, i + 3 * size_t(k));
      if (next < low || next > high) break;
      sequence += char(next);
    }
    if (length == 0 || int(sequence.size()) != length) {
      out += s[i++];
      continue;
    }
    out += sequence;
    i += 3 * size_t(length);
  }
  return out;
}

// The fields of a web, FTP or Gopher address as written:
// server[:port][/[path/]file][?query][#target].
TLinkFields ReadServerPath(TLinkKind kind, const std::string& url) {
  TLinkFields f;
  std::string s = AfterSlashes(url);
  const size_t serverEnd = s.find_first_of("/?#");
  SplitPort(s.substr(0, serverEnd), f);
  if (serverEnd == std::string::npos) return f;
  s.erase(0, serverEnd);
  if (LinkUsesTarget(kind)) {
    const size_t hash = s.find('#');
    if (hash != std::string::npos) {
      f.Target = s.substr(hash + 1);
      s.erase(hash);
    }
    const size_t query = s.find('?');
    if (query != std::string::npos) {
      f.Rest = s.substr(query);
      s.erase(query);
    }
  } else {
    const size_t rest = s.find_first_of("?#");
    if (rest != std::string::npos) {
      f.Rest = s.substr(rest);
      s.erase(rest);
    }
  }
  if (s.empty()) return f;
  s.erase(0, 1);  // the "/" after the server
  const size_t last = s.rfind('/');
  if (last != std::string::npos) {
    f.B = s.substr(0, last);
    s.erase(0, last + 1);
  }
  f.C = s;
  return f;
}

// The fields of a Telnet address as written: [user[:password]@]server[:port].
TLinkFields ReadTelnet(const std::string& url) {
  TLinkFields f;
  std::string s = AfterSlashes(url);
  s = s.substr(0, s.find('/'));
  const size_t at = s.rfind('@');
  if (at != std::string::npos) {
    const std::string user = s.substr(0, at);
    const size_t colon = user.find(':');
    f.B = user.substr(0, colon);
    if (colon != std::string::npos) f.C = user.substr(colon + 1);
    s.erase(0, at + 1);
  }
  SplitPort(s, f);
  return f;
}

bool HasEncodedFields(TLinkKind kind) {
  return kind == TLinkKind::Web || kind == TLinkKind::FTP || kind == TLinkKind::Gopher ||
         kind == TLinkKind::Telnet;
}

// The fields of an address of such a kind, as written in it.
TLinkFields ReadWritten(TLinkKind kind, const std::string& url) {
  return kind == TLinkKind::Telnet ? ReadTelnet(url) : ReadServerPath(kind, url);
}

TLinkFields Decoded(TLinkFields f) {
  for (std::string* field : {&f.A, &f.B, &f.C, &f.Target}) *field = Decode(*field);
  return f;
}

TLinkFields Encoded(TLinkKind kind, TLinkFields f) {
  const bool telnet = kind == TLinkKind::Telnet;
  f.A = Encode(f.A, telnet ? kTelnetServerReserved : kServerReserved);
  f.B = Encode(f.B, telnet ? kUserReserved : "");
  f.C = Encode(f.C, telnet ? kPasswordReserved : kFileReserved);
  f.Target = Encode(f.Target, "");
  return f;
}

// An address of such a kind from fields as they are to be written.
std::string Assemble(TLinkKind kind, const TLinkFields& f) {
  std::string s = std::string(Row(kind).scheme) + "://";
  if (kind == TLinkKind::Telnet) {
    s += f.B;
    if (!f.C.empty()) s += ":" + f.C;
    if (!f.B.empty() || !f.C.empty()) s += "@";
    return s + WithPort(f);
  }
  s += WithPort(f) + "/";
  if (!f.B.empty()) s += f.B + "/";
  s += f.C;
  s += f.Rest;
  if (LinkUsesTarget(kind) && !f.Target.empty()) s += "#" + f.Target;
  return s;
}

// "mailto:" or "news:" with or without "//" after it.
std::string ReadOpaque(TLinkKind kind, const std::string& url) {
  const std::string scheme = std::string(Row(kind).scheme) + ":";
  size_t p = url.find(scheme);
  if (p == std::string::npos) {
    p = url.find("://");
    return p == std::string::npos ? std::string() : url.substr(p + 3);
  }
  std::string s = url.substr(p + scheme.size());
  if (s.rfind("//", 0) == 0) s.erase(0, 2);
  return s;
}

}  // namespace

const char* LinkKindText(TLinkKind kind) { return Row(kind).text; }
const char* LinkFieldLabel(TLinkKind kind, int field) { return Row(kind).labels.at(size_t(field)); }

bool LinkUsesTarget(TLinkKind kind) {
  return kind == TLinkKind::Web || kind == TLinkKind::File || kind == TLinkKind::Gopher;
}

bool LinkUsesPort(TLinkKind kind) {
  return kind == TLinkKind::Web || kind == TLinkKind::FTP || kind == TLinkKind::Telnet ||
         kind == TLinkKind::Gopher;
}

TLinkKind LinkKindOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon != std::string::npos) {
    const std::string scheme = url.substr(0, colon);
    for (int k = 0; k < kLinkKindCount; ++k)
      if (scheme == kKinds[size_t(k)].scheme) return TLinkKind(k);
  }
  for (int k = 0; k < kLinkKindCount; ++k)
    if (url.find(kKinds[size_t(k)].scheme) != std::string::npos) return TLinkKind(k);
  return TLinkKind::Web;
}

TLinkFields ReadLink(TLinkKind kind, const std::string& url) {
  if (HasEncodedFields(kind)) return Decoded(ReadWritten(kind, url));
  TLinkFields f;
  switch (kind) {
    case TLinkKind::File: {
      std::string s = url;
      const size_t hash = s.find('#');
      if (hash != std::string::npos) {
        f.Target = s.substr(hash + 1);
        s.erase(hash);
      }
      // The file URL of a local path gives the path; anything else is the
      // name as it stands, as building leaves it.
      const bool fileURL = s.rfind("file://", 0) == 0 && vorrel::IsLocalPath(s.substr(7));
      f.A = fileURL ? vorrel::UnescapeURLPath(s.substr(7)) : s;
      break;
    }
    case TLinkKind::Email:
    case TLinkKind::News:
      f.A = ReadOpaque(kind, url);
      break;
    default:
      break;
  }
  return f;
}

std::string BuildLink(TLinkKind kind, const TLinkFields& f) {
  if (HasEncodedFields(kind)) return Assemble(kind, Encoded(kind, f));
  const std::string target = f.Target.empty() ? std::string() : "#" + f.Target;
  switch (kind) {
    case TLinkKind::File: return vorrel::PathToURL(f.A) + target;
    // An address that itself starts with "//" keeps it past the "//" a
    // reader skips.
    case TLinkKind::Email: return (f.A.rfind("//", 0) == 0 ? "mailto://" : "mailto:") + f.A;
    case TLinkKind::News: return (f.A.rfind("//", 0) == 0 ? "news://" : "news:") + f.A;
    default: return {};
  }
}

std::string BuildLink(TLinkKind kind, const TLinkFields& f, const std::string& read) {
  if (!HasEncodedFields(kind)) return BuildLink(kind, f);
  const TLinkFields written = ReadWritten(kind, read);
  const TLinkFields was = Decoded(written);
  TLinkFields out = Encoded(kind, f);
  if (f.A == was.A) out.A = written.A;
  if (f.B == was.B) out.B = written.B;
  if (f.C == was.C) out.C = written.C;
  if (f.Target == was.Target) out.Target = written.Target;
  return Assemble(kind, out);
}

}  // namespace tableform

#include "tableform/model/linkaddress.h"

#include <algorithm>
#include <array>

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

// server[:port][/[path/]file[#target]]
void ReadServerPath(TLinkKind kind, const std::string& url, TLinkFields& f) {
  std::string s = AfterSlashes(url);
  if (s.empty()) return;
  const size_t slash = s.find('/');
  SplitPort(s.substr(0, slash), f);
  if (slash == std::string::npos) return;
  s.erase(0, slash + 1);
  const size_t last = s.rfind('/');
  if (last != std::string::npos) {
    f.B = s.substr(0, last);
    s.erase(0, last + 1);
  }
  if (s.empty()) return;
  if (LinkUsesTarget(kind)) {
    const size_t hash = s.find('#');
    if (hash != std::string::npos) {
      f.Target = s.substr(hash + 1);
      s.erase(hash);
    }
  }
  f.C = s;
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
  TLinkFields f;
  switch (kind) {
    case TLinkKind::Web:
    case TLinkKind::FTP:
    case TLinkKind::Gopher:
      ReadServerPath(kind, url, f);
      break;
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
    case TLinkKind::Telnet: {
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
      break;
    }
  }
  return f;
}

std::string BuildLink(TLinkKind kind, const TLinkFields& f) {
  const std::string target = f.Target.empty() ? std::string() : "#" + f.Target;
  auto serverPath = [&](const char* scheme, bool withTarget) {
    std::string s = std::string(scheme) + "://" + WithPort(f) + "/";
    if (!f.B.empty()) s += f.B + "/";
    s += f.C;
    if (withTarget) s += target;
    return s;
  };
  switch (kind) {
    case TLinkKind::Web: return serverPath("http", true);
    case TLinkKind::File: return vorrel::PathToURL(f.A) + target;
    case TLinkKind::FTP: return serverPath("ftp", false);
    // An address that itself starts with "//" keeps it past the "//" a
    // reader skips.
    case TLinkKind::Email: return (f.A.rfind("//", 0) == 0 ? "mailto://" : "mailto:") + f.A;
    case TLinkKind::News: return (f.A.rfind("//", 0) == 0 ? "news://" : "news:") + f.A;
    case TLinkKind::Telnet: {
      std::string s = "telnet://" + f.B;
      if (!f.C.empty()) s += ":" + f.C;
      if (!f.B.empty() || !f.C.empty()) s += "@";
      return s + WithPort(f);
    }
    case TLinkKind::Gopher: return serverPath("gopher", true);
  }
  return {};
}

}  // namespace tableform

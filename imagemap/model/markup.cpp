#include "imagemap/model/markup.h"

#include "common/paths.h"
#include "common/text.h"

namespace imagemap {
namespace {

constexpr const char* kCRLF = "\r\n";
const std::string Q = "\"";

std::string ForwardSlashes(const std::string& s) { return vorrel::ReplaceAll(s, "\\", "/", true); }

// A double-quoted attribute as a browser reads it back: the value as typed.
std::string Quoted(const std::string& name, const std::string& value) {
  return " " + name + "=" + Q + vorrel::HtmlEscape(value) + Q;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string PictureReference(const std::string& picturePath, const std::string& workDir) {
  // The working folder stands for a document in it; JoinPath puts the "/"
  // between them whether or not the folder ends with one.
  const std::string path =
      workDir.empty() ? picturePath : vorrel::MakeRelativePath(vorrel::JoinPath(workDir, "a.a"), picturePath);
  // Written as a URL: "%", "#" and "?" of the names are encoded as in a file URL.
  return vorrel::EscapeURLPath(ForwardSlashes(path));
}

std::string BuildMapMarkup(const std::string& picturePath, const std::string& workDir,
                           const std::vector<TArea>& areas, const std::string& defaultURL,
                           const std::string& defaultTarget, const TMapOptions& o) {
  std::string img = "<IMG" + Quoted("SRC", PictureReference(picturePath, workDir));
  img += Quoted("USEMAP", "#" + o.mapName);
  if (!o.align.empty()) img += Quoted("ALIGN", UpperAscii(o.align));
  if (!o.altDesc.empty()) img += Quoted("ALT", o.altDesc);
  if (!o.border.empty()) img += " BORDER=" + o.border;
  if (!o.vspace.empty() && o.vspace != "0") img += " VSPACE=" + o.vspace;
  if (!o.hspace.empty() && o.hspace != "0") img += " HSPACE=" + o.hspace;
  img += ">";

  std::string out = img + kCRLF;
  out += "<MAP" + Quoted("NAME", o.mapName) + ">" + kCRLF;
  for (const TArea& a : areas) {
    const char* shape = a.shape == TAreaShape::Rect ? "RECT" : a.shape == TAreaShape::Circle ? "CIRCLE" : "POLYGON";
    std::string line = std::string("<AREA SHAPE=") + shape + Quoted("COORDS", a.coords);
    line += Quoted("HREF", ForwardSlashes(a.url));
    if (!a.target.empty()) line += Quoted("TARGET", a.target);
    if (!a.status.empty()) line += Quoted("ALT", a.status);
    out += line + ">" + kCRLF;
  }
  if (!defaultURL.empty()) {
    std::string line = "<AREA SHAPE=DEFAULT" + Quoted("HREF", ForwardSlashes(defaultURL));
    if (!defaultTarget.empty()) line += Quoted("TARGET", defaultTarget);
    out += line + ">" + kCRLF;
  }
  out += std::string("</MAP>") + kCRLF;
  return out;
}

}  // namespace imagemap

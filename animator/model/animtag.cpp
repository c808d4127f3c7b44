#include "animator/model/animtag.h"

#include <cstdlib>
#include <iterator>

#include "common/colourentry.h"
#include "common/colours.h"
#include "common/htmltag.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/errors.h"

namespace animator {
namespace {

const std::string kCRLF = "\r\n";
const std::string Q = "\"";

// The value is written as typed: a browser hands the applet back every
// character of it, quotes and "&" included. A value that reads as it was
// read keeps the spelling it had.
std::string ParamLine(const std::string& name, const std::string& value, const TValuesAsRead& asRead) {
  const auto read = asRead.find(name);
  const std::string written =
      read == asRead.end() ? vorrel::HtmlEscape(value) : vorrel::HtmlEscapeAsRead(value, read->second);
  return "<param name=" + Q + name + Q + " value=" + Q + written + Q + ">" + kCRLF;
}

// A reference relative to the page: "%", "#" and "?" are written encoded, as
// in a file URL, so that the applet reads no escape, fragment or query.
std::string RelativeReference(const std::string& path) { return vorrel::EscapeURLPath(path); }

// The value of "background" or "soundtrack" for a field: the file name alone
// for a page, and in an animation file the field's whole path, as a file URL
// (a name that is no full path encoded as a relative reference). Empty for a
// field that names a folder only.
std::string MediaReference(const std::string& field, TMediaNames media) {
  if (vorrel::ExtractFileName(field).empty()) return {};
  if (media == TMediaNames::FileNames) return RelativeReference(vorrel::ExtractFileName(field));
  return vorrel::IsLocalPath(field) ? vorrel::PathToURL(field) : RelativeReference(field);
}

// One part of "move": a whole number, its sign from the direction. The speed
// reads as the caption rule reads it, so an empty field moves nothing.
std::string MovePart(int direction, const std::string& speed) {
  const int step = vorrel::StrToIntDefault(speed, 0);
  if (step == 0 || (direction != 1 && direction != 2)) return "0";
  return (direction == 2 ? "-" : "") + std::to_string(step);
}

// The "move" value: the horizontal and the vertical step.
std::string MoveValue(const TAnimSettings& s) {
  return MovePart(s.HorizDirection, s.HorizSpeed) + "," + MovePart(s.VertDirection, s.VerticalSpeed);
}

// Captions and the caption font go with an animation that does not move, as
// "move" says, so that a reader of the tag can tell whether they were left out.
bool Still(const TAnimSettings& s) { return MoveValue(s) == "0,0"; }

// A value for a digits-only field: the digits it holds.
std::string DigitsOnly(const std::string& value) {
  std::string out;
  for (char c : value)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Reads one part of "move": false when it is no integer.
bool ReadMovePart(const std::string& text, int& direction, std::string& speed) {
  int value = 0;
  try {
    value = vorrel::StrToInt(text);
  } catch (const vorrel::Exception&) {
    return false;
  }
  const long long magnitude = std::llabs(static_cast<long long>(value));
  direction = value == 0 ? 0 : (value > 0 ? 1 : 2);
  speed = std::to_string(magnitude);
  return true;
}

// The applet's width or height. An attribute written with nothing after its
// "=" (an emptied field) is empty, not the text that follows it; the
// attribute after it keeps its own value, which a browser would give the
// emptied one.
std::string AppletSize(const std::string& piece, const std::string& name) {
  const std::string tag = vorrel::Trim(piece);
  const int p = vorrel::PosNoCase(name + "=", tag);
  if (p == 0) return {};
  const size_t after = size_t(p - 1) + name.size() + 1;
  if (after >= tag.size() || tag[after] == ' ' || tag[after] == '>' || tag[after] == '\r' || tag[after] == '\n')
    return {};
  return DigitsOnly(vorrel::HtmlUnescape(vorrel::ReadHTMLAttribute(tag, size_t(p - 1)).value));
}

// The same file with each run of "/" made one: a path holding "//" would be
// written as it stands instead of as a file URL, and read back as another.
std::string SingleSlashes(const std::string& path) {
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

// Control characters at a name's ends would be trimmed away when it is read back.
bool TagCannotCarry(const std::string& value) {
  for (unsigned char c : value)
    if (c < 32) return true;
  return false;
}

// Every tag of the text, from its "<" to the ">" that ends it: a ">" inside a
// quoted value belongs to the value. A quote left open stops at the next ">".
vorrel::StringList Tags(const std::string& text) {
  vorrel::StringList tags;
  for (size_t lt = text.find('<'); lt != std::string::npos;) {
    const size_t end = vorrel::HTMLTagEnd(text, lt, vorrel::UnclosedQuote::StopsAtGreaterThan);
    if (end == std::string::npos) break;
    tags.push_back(text.substr(lt, end - lt));
    lt = text.find('<', end);
  }
  return tags;
}

int ItemIndex(const std::string& value, const char* const* items, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (vorrel::SameTextAscii(value, items[i])) return int(i);
  return -1;
}

bool IsRelativeReference(const std::string& value) { return value.empty() || value[0] != '/'; }

// The file a reference names, taken from the document's folder ("/" without
// one). The reference is taken exactly as written first: a blank or a quote
// at its start or end is part of the name the writer wrote ("music/ tune.au"
// is written " tune.au"). A hand-written reference with blanks around it that
// names no file that way is taken trimmed.
std::string ReferencedFile(const std::string& document, const std::string& reference, const TFileCheck& fileExists) {
  const std::string base = document.empty() ? "/" : document;
  // The folder part is resolved as usual ("." stands for the folder itself,
  // and "./" in front keeps the folder's first character from trimming); the
  // file name is joined to it as it stands.
  const std::string exact = SingleSlashes(
      IsRelativeReference(reference)
          ? vorrel::JoinPath(vorrel::MakeAbsolutePath(base, "./" + vorrel::ExtractFilePath(reference) + "."),
                             vorrel::ExtractFileName(reference))
          : reference);
  if (fileExists(exact)) return exact;
  const std::string trimmed = SingleSlashes(vorrel::MakeAbsolutePath(base, reference));
  return fileExists(trimmed) ? trimmed : exact;
}

// The file a file URL names. Blanks or a quote that end the item end the
// file's name, as the writer wrote it; a hand-written URL with blanks after
// it that names no file so is taken trimmed (URLToPath).
std::string URLFile(const std::string& item, const TFileCheck& fileExists) {
  const std::string exact = SingleSlashes(vorrel::UnescapeURLPath(item.substr(item.find("///") + 2)));
  return fileExists(exact) ? exact : SingleSlashes(vorrel::URLToPath(item));
}

}  // namespace

std::string HexOfColourEntry(const std::string& text) {
  if (!vorrel::IsValidColourText(text, false)) return {};
  const auto colour = vorrel::EntryColour(text, false);
  return colour ? vorrel::ColorToHex(*colour) : std::string();
}

std::string BuildImageList(const std::vector<TFrameInfo>& frames, TImageListMode mode, const std::string& argument) {
  std::string list;
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string& file = frames[i].FileName;
    std::string item;
    switch (mode) {
      case TImageListMode::FileNames: item = RelativeReference(vorrel::ExtractFileName(file)); break;
      case TImageListMode::Folder:
        item = RelativeReference(vorrel::JoinPath(argument, vorrel::ExtractFileName(file)));
        break;
      case TImageListMode::Relative:
        item = argument.empty() ? vorrel::PathToURL(file)
                                : RelativeReference(vorrel::ReplaceAll(vorrel::MakeRelativePath(argument, file),
                                                                       "\\", "/", true));
        break;
      case TImageListMode::URLs: item = vorrel::PathToURL(file); break;
    }
    if (i > 0) list += ",";
    list += item;
  }
  return list;
}

std::string BuildAnimationTag(const TAnimation& animation, const std::string& imageList, TMediaNames media) {
  const TAnimSettings& s = animation.Settings;
  std::string tag = "<applet code=" + Q + "brananim" + Q + " width=" + s.JavaWidth + " height=" + s.JavaHeight + ">" +
                    kCRLF;
  const auto param = [&](const std::string& name, const std::string& value) {
    return ParamLine(name, value, animation.ValuesAsRead);
  };
  tag += param("imagelist", imageList);
  if (Still(s)) {
    std::string captions;
    for (size_t i = 0; i < animation.Frames.size(); ++i) captions += animation.Frames[i].Caption + "|";
    if (!captions.empty()) captions.pop_back();
    if (captions.find_first_not_of('|') != std::string::npos) tag += param("captionlist", captions);
    constexpr int fontCount = int(std::size(kFontNames));
    if (s.FontName >= 0 && s.FontName < fontCount) tag += param("fontname", kFontNames[s.FontName]);
    if (!s.FontSize.empty()) tag += param("fontsize", s.FontSize);
    if (s.FontStyle >= 0 && s.FontStyle < int(std::size(kFontStyles)))
      tag += param("fontstyle", std::to_string(s.FontStyle));
  }
  tag += param("move", MoveValue(s));
  tag += param("pause", s.BetweenFrames);
  tag += param("enddelay", s.Delay);
  tag += param("bounce", s.Edge == 0 ? "true" : "false");
  if (!s.Repeat.empty()) tag += param("repeat", s.Repeat);
  if (!s.BGHex.empty()) tag += param("bg", "#" + s.BGHex);
  const std::string back = MediaReference(s.BackImage, media), sound = MediaReference(s.Soundtrack, media);
  if (!back.empty()) tag += param("background", back);
  if (!sound.empty()) tag += param("soundtrack", sound);
  tag += "</applet>";
  return tag;
}

TParsedTag ParseAnimationTag(const std::string& text, const std::string& document, const TFileCheck& fileExists) {
  TParsedTag parsed;
  TAnimSettings& s = parsed.Settings;
  const vorrel::StringList pieces = Tags(text);
  vorrel::StringList captions;
  std::string fontName, fontSize, fontStyle;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const std::string& piece = *it;
    const std::string firstWord = vorrel::TextBefore(piece, " ", true);
    if (vorrel::SameTextAscii(firstWord, "<applet")) {
      s.JavaWidth = AppletSize(piece, "width");
      s.JavaHeight = AppletSize(piece, "height");
      continue;
    }
    const std::string name = vorrel::GetTagAttribute(piece, "name");
    const std::string value = vorrel::GetTagAttribute(piece, "value");
    const vorrel::HTMLTag read = vorrel::ReadHTMLTag(piece);
    if (const vorrel::HTMLAttribute* written = vorrel::FindHTMLAttribute(read, "value");
        written && vorrel::SameTextAscii(firstWord, "<param"))
      parsed.ValuesAsRead[vorrel::AnsiLowerCase(name)] = written->value;
    auto is = [&](const char* n) { return vorrel::SameTextAscii(name, n); };
    if (is("captionlist")) {
      vorrel::SplitByDelimiter(value, "|", captions);
      for (std::string& c : captions) {
        c = CaptionFromField(c);
        std::erase_if(c, [](char ch) { return std::string(kCaptionRefused).find(ch) != std::string::npos; });
      }
    } else if (is("imagelist")) {
      vorrel::StringList items;
      vorrel::SplitByDelimiter(value, ",", items);
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty()) continue;  // names no picture
        std::string path;
        if (vorrel::Pos("file:///", items[i]) > 0) {
          path = URLFile(items[i], fileExists);
        } else if (!IsRelativeReference(items[i]) || !document.empty()) {
          path = ReferencedFile(document, vorrel::UnescapeURLPath(items[i]), fileExists);
        } else {
          parsed.Missing.push_back(items[i]);  // relative, and nothing to take it from
          continue;
        }
        if (TagCannotCarry(path)) continue;
        if (!fileExists(path)) {
          parsed.Missing.push_back(path);
          continue;
        }
        TFrameInfo frame;
        frame.FileName = path;
        if (i < captions.size()) frame.Caption = captions[i];
        parsed.Frames.push_back(frame);
      }
    } else if (is("move")) {
      int h = 0, v = 0;
      std::string hs, vs;
      if (ReadMovePart(vorrel::TextBefore(value, ",", true), h, hs) &&
          ReadMovePart(vorrel::TextAfter(value, ",", false), v, vs)) {
        s.HorizDirection = h;
        s.HorizSpeed = hs;
        s.VertDirection = v;
        s.VerticalSpeed = vs;
      } else {
        s.HorizDirection = 0;
        s.HorizSpeed = "0";
      }
    } else if (is("pause")) {
      s.BetweenFrames = DigitsOnly(value);
    } else if (is("enddelay")) {
      s.Delay = DigitsOnly(value);
    } else if (is("repeat")) {
      s.Repeat = DigitsOnly(value);
    } else if (is("bg")) {
      parsed.BGText = vorrel::RemovePrefix(value, "#");
    } else if (is("soundtrack") || is("background")) {
      // A file URL (an animation file's) names its file whether or not it is
      // there; a reference is taken from the document when that file exists.
      std::string field;
      if (vorrel::Pos("file:///", value) > 0) {
        field = URLFile(value, fileExists);
      } else {
        field = vorrel::UnescapeURLPath(value);
        if (!field.empty() && (!IsRelativeReference(field) || !document.empty())) {
          const std::string full = ReferencedFile(document, field, fileExists);
          if (fileExists(full)) field = full;
        }
      }
      (is("soundtrack") ? s.Soundtrack : s.BackImage) = TagCannotCarry(field) ? std::string() : field;
    } else if (is("fontname")) {
      fontName = value;
    } else if (is("fontsize")) {
      fontSize = value;
    } else if (is("fontstyle")) {
      fontStyle = value;
    } else if (is("bounce")) {
      s.Edge = vorrel::SameTextAscii(value, "true") ? 0 : 1;
    }
  }
  // The caption font is written only for an animation that does not move,
  // and then each part of it that has a value: beside another part, a part
  // left out stands for no item or an empty size. A tag that names no font at
  // all keeps the reset values.
  if (Still(s)) {
    const int name = ItemIndex(fontName, kFontNames, std::size(kFontNames));
    const std::string size = DigitsOnly(fontSize);
    const int style = fontStyle.size() == 1 && fontStyle[0] >= '0' && fontStyle[0] < '0' + int(std::size(kFontStyles))
                          ? fontStyle[0] - '0'
                          : -1;
    if (name >= 0 || !size.empty() || style >= 0) {
      s.FontName = name;
      s.FontSize = size;
      s.FontStyle = style;
    }
  }
  return parsed;
}

std::string MissingPicturesMessage(const std::vector<std::string>& missing) {
  std::string text = missing.size() == 1 ? "This picture could not be found and is left out of the animation:"
                                         : "These pictures could not be found and are left out of the animation:";
  for (const std::string& picture : missing) text += kCRLF + picture;
  return text;
}

std::string AnimationFileText(const TAnimation& animation) {
  return BuildAnimationTag(animation, BuildImageList(animation.Frames, TImageListMode::URLs, {}), TMediaNames::URLs);
}

}  // namespace animator

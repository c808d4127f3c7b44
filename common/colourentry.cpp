#include "common/colourentry.h"

#include <cctype>

#include "common/paths.h"
#include "common/text.h"

namespace vorrel {
namespace {

bool AllDigits(const std::string& s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
bool AllHex(const std::string& s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool IsValidColourText(const std::string& text, bool rgb, bool* aboveRange) {
  if (aboveRange) *aboveRange = false;
  if (!rgb) return text.size() == 6;
  StringList items;
  SplitByDelimiter(text, ",", items);
  if (items.size() != 3) return false;
  bool valid = true;
  for (const auto& item : items) {
    // A whole number: digits only (the entry cannot type a sign).
    if (item.empty() || !AllDigits(item)) {
      valid = false;
      continue;
    }
    if (item.size() > 3 || std::stoi(item) > 255) {
      if (aboveRange) *aboveRange = true;
      valid = false;
    }
  }
  return valid;
}

std::optional<TColor> EntryColour(const std::string& text, bool rgb) {
  if (!IsValidColourText(text, rgb)) return std::nullopt;
  if (rgb) return RGBTextToColor(text);
  if (!AllHex(text)) return std::nullopt;
  return HexToColor(text);
}

std::string HexEntryToRGBText(const std::string& text) {
  if (!text.empty() && AllDigits(text)) return text;
  // Pairs that the text holds: the first when longer than 1 character, the
  // second when longer than 3, the third when exactly 6.
  std::string pieces[3];
  int n = 0;
  if (text.size() > 1) pieces[n++] = text.substr(0, 2);
  if (text.size() > 3) pieces[n++] = text.substr(2, 2);
  if (text.size() == 6) pieces[n++] = text.substr(4, 2);
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (!AllHex(pieces[i])) return text;  // left as it was: nothing to read
    if (i) out += ",";
    out += std::to_string(std::stoi(pieces[i], nullptr, 16));
  }
  return out;
}

std::string RGBEntryToHexText(const std::string& text) {
  std::string out = ReplaceAll(text, ",", "", true);
  if (out.size() > 5) out.resize(5);
  return out;
}

}  // namespace vorrel

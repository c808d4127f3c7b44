#pragma once
// The text rules of the colour entry panel: a colour typed as six
// hexadecimal digits or as three decimal numbers joined by commas, and the
// rewrites when the entry switches between the two forms.
#include <optional>
#include <string>

#include "common/colours.h"

namespace vorrel {

// Whether text is a colour in the form (rgb: "r,g,b"; else six characters).
// aboveRange is set when an r,g,b item is a number above 255.
bool IsValidColourText(const std::string& text, bool rgb, bool* aboveRange = nullptr);
// The colour of a text that is valid in the form; nothing for a hex text
// that is not all hexadecimal digits (or any invalid text).
std::optional<TColor> EntryColour(const std::string& text, bool rgb);
// Hex to r,g,b: a text holding a character that is not a decimal digit (or
// an empty text) has its pairs read as hexadecimal and written in decimal,
// joined by ","; a text of decimal digits only, or one that cannot be read
// as hexadecimal, is answered unchanged.
std::string HexEntryToRGBText(const std::string& text);
// R,g,b to hex: commas removed, cut to 5 characters, ready for a typed letter.
std::string RGBEntryToHexText(const std::string& text);

}  // namespace vorrel

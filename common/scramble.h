#pragma once
// The scrambling of a stored text (passwords kept in the settings store).
#include <string>

namespace vorrel {

// The scrambling key lives in this setting (HKEY_CURRENT_USER); without it
// every tool uses the same default of 19 characters.
inline constexpr const char* kScrambleKeyPath = "Software\\Vorrel";
inline constexpr const char* kScrambleKeyValue = "Scramble Key";
std::string ScrambleKey();

// "ENC" gives the scrambled bytes in decimal joined by "," (a one-character
// text keeps a trailing "," so it reads back); "DEC" takes that form back and
// returns a text without "," unchanged. Raises EConvertError for a "DEC"
// piece that is no byte value.
std::string ScrambleText(const std::string& text, const std::string& mode);
std::string XorWithKey(const std::string& text);

}  // namespace vorrel

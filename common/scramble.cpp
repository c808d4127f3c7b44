/*
 * Scrambles texts by XOR with a key taken from the current user's registry value, or from a
 * built-in default when that value is missing or empty. ScrambleText's "ENC" path XORs the text
 * and writes each resulting byte as a decimal number joined by ","; any other mode parses such a
 * list back into bytes and XORs again. That restores the text, since XOR with the same key undoes
 * itself.
 */
#include "common/scramble.h"

#include <optional>

#include "common/paths.h"
#include "platform/errors.h"
#include "platform/registry.h"

namespace vorrel {
namespace {

constexpr const char* kDefaultScrambleKey = "Vorrel scramble key";  // 19 characters

}  // namespace

std::string ScrambleKey() {
  std::optional<std::string> key =
      platform::registry::readValue(platform::RootKey::CurrentUser, kScrambleKeyPath, kScrambleKeyValue);
  return key && !key->empty() ? *key : std::string(kDefaultScrambleKey);
}

std::string XorWithKey(const std::string& text) {
  const std::string key = ScrambleKey();
  std::string out = text;
  // ScrambleKey never returns an empty key, so the modulo is defined; the key repeats, so with a
  // 3-character key the fourth byte uses key[0] again.
  for (size_t i = 0; i < out.size(); ++i) out[i] = char(out[i] ^ key[i % key.size()]);
  return out;
}

std::string ScrambleText(const std::string& text, const std::string& mode) {
  // A "DEC" text without a comma is taken as never scrambled, which is why a one-byte "ENC" result
  // keeps its trailing ",".
  if (mode == "DEC" && text.find(',') == std::string::npos) return text;
  if (mode == "ENC") {
    const std::string bytes = XorWithKey(text);
    std::string out;
    for (unsigned char c : bytes) out += std::to_string(c) + ",";
    // One number alone would read back as a text never scrambled; its
    // trailing "," marks it as scrambled.
    if (bytes.size() != 1 && !out.empty()) out.pop_back();
    return out;
  }
  std::string pieces = text;
  // Dropping one trailing "," and then appending one means "7," and "7" both become "7,", so the
  // loop finds a comma after every piece, the last included.
  if (!pieces.empty() && pieces.back() == ',') pieces.pop_back();
  pieces += ',';
  std::string bytes;
  size_t start = 0;
  for (size_t comma = pieces.find(','); comma != std::string::npos; comma = pieces.find(',', start)) {
    const std::string piece = pieces.substr(start, comma - start);
    // StrToInt also takes "$" and hex digits, so the piece "$41" yields 65 before the range check.
    const int value = StrToInt(piece);
    if (value < 0 || value > 255) throw EConvertError("'" + piece + "' is not a valid byte value");
    bytes += char(value);
    start = comma + 1;
  }
  return XorWithKey(bytes);
}

}  // namespace vorrel

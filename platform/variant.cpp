/*
 * Converts a Variant's held value (nothing, bool, integer or string) to text, an integer or a
 * boolean, using automation conventions: True is -1 and an empty value counts as zero or false.
 */
#include <charconv>

#include "platform/asciicase.h"
#include "platform/automation.h"

namespace platform {

std::string Variant::toString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(long long i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

long long Variant::toInt() const {
  if (auto* i = std::get_if<long long>(&value)) return *i;
  if (auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;  // automation's True is -1
  if (std::holds_alternative<std::monostate>(value)) return 0;
  const std::string& s = std::get<std::string>(value);
  // Only spaces and tabs are trimmed, so an empty or all-blank string gives npos and throws.
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  if (b == std::string::npos) throw EOleError("Could not convert variant of type (String) into type (Integer)");
  long long out = 0;
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  // from_chars rejects a leading '+', so one is skipped: " +42 " yields 42, while "+" alone and
  // "+-5" keep it and throw.
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // Trailing characters or an out-of-range value throw; "12x" stops at 'x'.
  if (ec != std::errc() || ptr != last)
    throw EOleError("Could not convert variant of type (String) into type (Integer)");
  return out;
}

bool Variant::toBool() const {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* i = std::get_if<long long>(&value)) return *i != 0;
  if (std::holds_alternative<std::monostate>(value)) return false;
  const std::string& s = std::get<std::string>(value);
  if (ascii::Same(s, "true")) return true;
  if (ascii::Same(s, "false")) return false;
  // Any other string must parse as an integer: "0" gives false and "yes" throws.
  return toInt() != 0;
}

}  // namespace platform

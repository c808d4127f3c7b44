#pragma once
// Comparisons that fold only the ASCII letters A to Z, the way the registry,
// the automation layer and the host match their names.
#include <algorithm>
#include <string>
#include <string_view>

namespace platform::ascii {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

inline bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Orders as the bytes of the folded texts.
inline bool Less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (unsigned char)Lower(x) < (unsigned char)Lower(y);
  });
}

// The first place of pattern in text, or std::string::npos.
inline size_t Find(std::string_view text, std::string_view pattern) {
  auto it = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                        [](char x, char y) { return Lower(x) == Lower(y); });
  return it == text.end() && !pattern.empty() ? std::string::npos : size_t(it - text.begin());
}

}  // namespace platform::ascii

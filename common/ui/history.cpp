/*
 * Keeps a list of recent text entries, filters keys typed into a combo box, and saves such a list
 * as one comma-separated line and reads it back. Adding follows rules for case-insensitive
 * duplicates and for moving the new entry to the front, and trimming keeps the first entries.
 * WriteCommaText quotes every item that is empty or holds a blank, control character, comma or
 * quote, which are the items an unquoted read would split, trim or drop.
 */
#include "common/ui/history.h"

#include <algorithm>

namespace vorrel {

bool AddHistoryItem(StringList& list, const std::string& text, const THistoryRules& rules) {
  if (text.empty()) return false;
  if (rules.preventDuplicates &&
      std::any_of(list.begin(), list.end(), [&](const std::string& s) { return SameTextAscii(s, text); }))
    return false;
  list.push_back(text);
  // The new entry is last, so moving it to the top gives c,a,b when c is added to a,b.
  if (rules.moveSelectedToTop) MoveHistoryItemToTop(list, int(list.size()) - 1);
  return true;
}

void TrimHistory(StringList& list, int maxItems) {
  // Zero or a negative limit means no limit; the surplus is cut from the end.
  if (maxItems > 0 && int(list.size()) > maxItems) list.resize(std::size_t(maxItems));
}

void MoveHistoryItemToTop(StringList& list, int index) {
  if (index <= 0 || index >= int(list.size())) return;
  // Rotation brings the item at index to the front and shifts the earlier ones down by one; index
  // 0 and out-of-range indices do nothing.
  std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

bool ComboKeyAllowed(const std::string& key, const std::string& allowChars, const std::string& blockChars) {
  if (key.empty()) return true;
  const bool free = key == "." || key == "\b";
  // A position of 0 means the key is not in the set. '.' and backspace pass the allow list, but
  // any key, these included, is refused when blockChars holds it.
  if (!free && !allowChars.empty() && PosNoCase(key, allowChars) == 0) return false;
  return PosNoCase(key, blockChars) == 0;
}

std::string WriteCommaText(const StringList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    const std::string& item = list[i];
    const bool quote = item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
                         return (unsigned char)c <= ' ' || c == ',' || c == '"';
                       });
    if (!quote) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      // Quotes inside an item are doubled: a"b is written as "a""b".
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

StringList ReadCommaText(const std::string& text) {
  StringList list;
  std::size_t p = 0;
  const std::size_t n = text.size();
  auto blank = [&](std::size_t i) { return i < n && (unsigned char)text[i] <= ' '; };
  while (blank(p)) ++p;
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const std::size_t start = p;
      while (p < n && !blank(p) && text[p] != ',') ++p;
      item = text.substr(start, p - start);
    }
    list.push_back(item);
    while (blank(p)) ++p;
    if (p < n && text[p] == ',') {
      ++p;
      while (blank(p)) ++p;
      // A comma at the very end stands for one more, empty, item.
      if (p == n) list.emplace_back();
    }
  }
  return list;
}

}  // namespace vorrel

#pragma once
// The history list of the remembering combo box (TVorrCombo) as plain
// functions: adding an entry, cutting the list, the typed-key rule and the
// comma text in which the list is stored.
#include <string>

#include "common/text.h"

namespace vorrel {

struct THistoryRules {
  bool preventDuplicates = false;
  bool moveSelectedToTop = false;
  int maxItems = 0;  // no limit when 0
};

// Adds a text by the rules: an empty text never, a text already in the list
// (ASCII case ignored) not again when duplicates are prevented; otherwise it
// is appended, and moved to the top when chosen entries go there. Answers
// whether the list changed.
bool AddHistoryItem(StringList& list, const std::string& text, const THistoryRules& rules);
// Removes entries from the end until the list holds maxItems (when above 0).
void TrimHistory(StringList& list, int maxItems);
// Moves the entry at index to the top (nothing for an index out of range).
void MoveHistoryItemToTop(StringList& list, int index);

// Whether the combo lets a typed key (one character, backspace as 8) through:
// with allowChars, only its characters, "." and backspace; never a character
// of blockChars. Both compare ignoring case.
bool ComboKeyAllowed(const std::string& key, const std::string& allowChars, const std::string& blockChars);

// The list as one text: items joined by ","; an item that is empty or holds
// a blank, a control character, a comma or a double quote is written in
// double quotes with inner quotes doubled.
std::string WriteCommaText(const StringList& list);
// Reads a comma text back: every text that WriteCommaText makes gives back
// its list. Blanks between items are skipped, as are blanks around an
// unquoted item; an unterminated quote runs to the end.
StringList ReadCommaText(const std::string& text);

}  // namespace vorrel

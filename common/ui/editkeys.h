#pragma once
// The key rules of the remembering edit (TVorrEdit) as plain functions, so
// tests and the widget share one account of which key is typed.
//
// A key is the text one key press types: one character (UTF-8), or one of
// the control characters 8 (backspace), 13 (Enter), 3, 22, 24 (Ctrl+C, V, X).
#include <string>

namespace vorrel {

// The two editions of the control. Edition 1.3 empties the whole text when a
// digit is typed over a selection; edition 1.4 adds DecimalPlaces, replaces
// only the selection and has its own AllowDecimal setter.
enum class TVorrEditEdition { Edition13, Edition14 };

// A numeric filter answers the key, or character 0 to refuse it
// (NumericKeyFilter of common/paths.h, or a stricter one of a tool).
using TKeyFilter = char (*)(char key);

struct TEditKeyRules {
  TVorrEditEdition edition = TVorrEditEdition::Edition13;
  TKeyFilter numericFilter = nullptr;
  bool numericOnly = false;
  bool allowDecimal = false;
  std::string allowChars;
  std::string blockChars;
  int max = 0;
  int decimalPlaces = 0;  // edition 1.4 only
};

// The text and selection (0-based, in bytes) before the key.
struct TEditState {
  std::string text;
  int selStart = 0;
  int selLength = 0;
};

struct TEditKeyOutcome {
  bool accepted = false;
  // The key passed the numeric checks and reached the character lists: a
  // field that writes its value on Enter writes it now, for any such key.
  bool reachedLists = false;
  // The text and selection into which an accepted key is typed; they differ
  // from the state given only when edition 1.3 empties the text for a digit.
  // A refused key changes nothing.
  TEditState typeInto;
};

TEditKeyOutcome FilterEditKey(const TEditKeyRules& rules, const TEditState& state, const std::string& key);

// The Min rule of leaving the field: an empty text stays; a whole number
// below min becomes min. Raises EConvertError when the text is no whole number.
std::string ApplyEditMin(const std::string& text, int min);

// The text as an integer; 0 when it is empty or no whole number.
int EditAsInteger(const std::string& text);

}  // namespace vorrel

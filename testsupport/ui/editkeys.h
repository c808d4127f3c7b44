#pragma once
// A table of keys typed into a remembering edit (TVorrEdit): each row makes
// an edit of one edition and numeric filter, sets it up, puts a text and a
// caret or selection into it, types the keys and checks the text. The shared
// control's tests run its rules; a tool's tests run the filter it gives it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ui/vorredit.h"

namespace testsupport {

// Keys that type nothing, written as these characters in a string of keys.
inline constexpr char kHome = 1, kLeft = 2, kCtrlV = 0x16, kBack = 8;

// Presses each key of keys on w: the characters above press their keys, any
// other character its own key.
void TypeKeys(QWidget* w, const std::string& keys);

// How a row's edit is made: its edition and the filter NumericOnly applies
// (none: the shared numeric filter).
struct EditMaking {
  vorrel::TVorrEditEdition edition = vorrel::TVorrEditEdition::Edition13;
  vorrel::TKeyFilter numericFilter = nullptr;
};

struct EditKeyCase {
  const char* name;
  EditMaking kind;
  std::function<void(vorrel::TVorrEdit&)> setup;
  const char* text;
  int selStart, selLength;  // selLength -1: caret at selStart, nothing selected
  std::string keys;
  const char* expected;
  bool keepsSelection = false;  // the selection is also as it was before the keys
};

// Runs one row with "77" on the clipboard.
void ExpectTypedText(const EditKeyCase& c);

// The row's name, for INSTANTIATE_TEST_SUITE_P.
inline std::string EditKeyCaseName(const ::testing::TestParamInfo<EditKeyCase>& info) {
  return info.param.name;
}

// Set-ups of several tables.
inline void Numeric(vorrel::TVorrEdit& e) { e.NumericOnly = true; }
inline void Decimal(vorrel::TVorrEdit& e) {
  e.NumericOnly = true;
  e.SetAllowDecimal(true);
}
inline void HexOnly(vorrel::TVorrEdit& e) { e.AllowChars = "0123456789abcdefABCDEF"; }

}  // namespace testsupport

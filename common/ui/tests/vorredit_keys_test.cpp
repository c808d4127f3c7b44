// One table of typed keys over both editions, with the shared numeric filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "common/paths.h"
#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/editkeys.h"

using namespace vorrel;

namespace {

using testsupport::EditKeyCase;
using testsupport::kBack;
using testsupport::kCtrlV;
using testsupport::kHome;
using testsupport::kLeft;

// The editions with the shared numeric filter; the table editor's own
// digit filter is tested with the table editor.
struct Kind {
  // The default-built edit is edition 1.3 (see the Version test); v14Numeric builds edition 14.
  static constexpr testsupport::EditMaking v13{};
  static constexpr testsupport::EditMaking v14Numeric{TVorrEditEdition::Edition14};
};

// Setup functions configure the edit before keys are typed; those that set Max also turn on
// NumericOnly.
auto numeric = testsupport::Numeric;
auto decimal = testsupport::Decimal;
// Edition 1.3 checks Max as if the key were appended at the end: with "25" and the cursor at 0,
// "6" makes 256, which exceeds 255 and is refused, while "5" at the end makes 255 and is taken.
auto max255 = [](TVorrEdit& e) { e.NumericOnly = true; e.Max = 255; };
// Edition 14 against 100: "10" plus "5" makes 105, which is refused, and "0" makes 100, which is
// accepted. In "100", typing "5" over the selected "00" gives 15, which is within the limit.
auto max100 = [](TVorrEdit& e) { e.NumericOnly = true; e.Max = 100; };
// In "45", typing "7" over the selected "4" would give 75, above 50, so the key is refused and the
// text stays "45".
auto max50 = [](TVorrEdit& e) { e.NumericOnly = true; e.Max = 50; };
auto hexOnly = testsupport::HexOnly;
// Blocking space and semicolon turns "b c;d" typed after "a" into "abcd".
auto noBlanks = [](TVorrEdit& e) { e.BlockChars = " ;"; };

// Each row gives a name, edition, setup, start text, cursor position, selection length (-1 for
// none), typed keys and expected text. Over "1234" with a two-character selection at 1, edition
// 1.3 replaces the whole text ("9") while edition 14 replaces only "23" ("194"). Home, 3, Left, 4
// on "12" gives "4312". Edition 14's default of 2 decimal places refuses a digit anywhere in
// "12.34", even at position 0.
const EditKeyCase kKeyCases[] = {
    {"PointRefusedWithoutAllowDecimal", Kind::v13, numeric, "12", 2, -1, ".", "12"},
    {"SecondPointRefused", Kind::v13, decimal, "1", 1, -1, "..5", "1.5"},
    {"LettersRefusedWhenNumeric", Kind::v13, numeric, "", 0, -1, "a1b2", "12"},
    {"MaxChecksKeyAppendedAtEnd", Kind::v13, max255, "25", 0, -1, "6", "25"},
    {"MaxAcceptsTheLimit", Kind::v13, max255, "25", 2, -1, "5", "255"},
    {"MaxRefusesAboveTheLimit", Kind::v13, max255, "25", 2, -1, "6", "25"},
    {"DigitOverSelectionReplacesWholeText", Kind::v13, numeric, "1234", 1, 2, "9", "9"},
    {"RefusedDigitOverSelectionKeepsText", Kind::v13, [](TVorrEdit& e) { e.NumericOnly = true; e.Max = 5; },
     "34", 1, 1, "7", "34"},
    {"KeysThatTypeNothingPass", Kind::v13, numeric, "12", 2, -1, std::string{kHome} + "3" + kLeft + "4", "4312"},
    {"PasteAllowedByNumericFilter", Kind::v13, numeric, "1", 1, -1, std::string{kCtrlV}, "177"},
    {"AllowCharsRefusesOthersButBackspace", Kind::v13, hexOnly, "a", 1, -1, "gF" + std::string{kBack}, "a"},
    {"BlockChars", Kind::v13, noBlanks, "a", 1, -1, "b c;d", "abcd"},
    {"DecimalPlacesRefuseFurtherDigits", Kind::v14Numeric,
     [](TVorrEdit& e) { e.NumericOnly = true; e.SetAllowDecimal(true); }, "12.34", 0, -1, "5", "12.34"},
    {"DecimalPlacesBackspaceStillWorks", Kind::v14Numeric,
     [](TVorrEdit& e) { e.NumericOnly = true; e.SetAllowDecimal(true); }, "12.34", 5, -1,
     std::string{kBack} + "9", "12.39"},
    {"DecimalPlacesCountWholeText", Kind::v14Numeric,
     [](TVorrEdit& e) { e.NumericOnly = true; e.DecimalPlaces = 1; e.SetAllowDecimal(true); }, "1.5", 0, -1,
     "7", "1.5"},
    {"MaxRefuses105", Kind::v14Numeric, max100, "10", 2, -1, "5", "10"},
    {"MaxAccepts100", Kind::v14Numeric, max100, "10", 2, -1, "0", "100"},
    {"DigitOverSelectionReplacesOnlySelection", Kind::v14Numeric, numeric, "1234", 1, 2, "9", "194"},
    {"DigitOverSelectionUnderMax", Kind::v14Numeric, max100, "100", 1, 2, "5", "15"},
    {"RefusedDigitOverSelectionKeepsSelection", Kind::v14Numeric, max50, "45", 0, 1, "7", "45", true},
    {"AllowCharsEdition14", Kind::v14Numeric, hexOnly, "a", 1, -1, "gz" + std::string{kBack} + "B", "B"},
    {"PushWizardAcceptsOnePoint", Kind::v14Numeric, decimal, "12", 2, -1, "..", "12."},
};

class EditKeys : public ::testing::TestWithParam<EditKeyCase> {};

// Each row is typed through the shared helper; EditKeyCaseName names the test instance after the
// row.
TEST_P(EditKeys, TypesTheExpectedText) { testsupport::ExpectTypedText(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Editions, EditKeys, ::testing::ValuesIn(kKeyCases), testsupport::EditKeyCaseName);

}  // namespace

// Edition 1.3's setter leaves DecimalPlaces at 0. Edition 14 raises 0 to 2, keeps an existing 3,
// and resets to 0 when decimals are turned off.
TEST(VorrEdit, EditionsDifferInVersionAndAllowDecimalSetter) {
  TVorrEdit v13;
  TVorrEdit v14(nullptr, TVorrEditEdition::Edition14);
  EXPECT_EQ(v13.Version(), "1.3");
  EXPECT_EQ(v14.Version(), "1.4");
  v13.SetAllowDecimal(true);
  v14.SetAllowDecimal(true);
  EXPECT_EQ(v13.DecimalPlaces, 0);
  EXPECT_EQ(v14.DecimalPlaces, 2);
  v14.DecimalPlaces = 3;
  v14.SetAllowDecimal(true);
  EXPECT_EQ(v14.DecimalPlaces, 3);
  v14.SetAllowDecimal(false);
  EXPECT_EQ(v14.DecimalPlaces, 0);
  EXPECT_FALSE(v14.AllowDecimal());
}

TEST(VorrEdit, MinOnLeavingAndAsInteger) {
  platform::ScriptedDialogs script;
  TVorrEdit edit;
  edit.Min = 1;
  // Sends a focus-out event straight to the edit, which runs the checks made on leaving.
  auto leave = [&] {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
  };
  edit.SetText("0");
  leave();
  // With Min 1, "0" is raised to "1" on leaving, an empty text is left empty, and "x2" is kept but
  // reported once as an Error message that names it.
  EXPECT_EQ(edit.Text(), "1");
  edit.SetText("");
  leave();
  EXPECT_EQ(edit.Text(), "");
  edit.SetText("x2");
  leave();
  EXPECT_EQ(edit.Text(), "x2");
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("x2"), std::string::npos);
  EXPECT_TRUE(script.shown.back().type == platform::MsgDlgType::Error);

  // AsInteger gives 0 for empty, fractional or non-numeric text, and parses a sign, as -42 shows.
  for (const char* text : {"", "1.5", "abc"}) {
    edit.SetText(text);
    EXPECT_EQ(edit.AsInteger(), 0) << text;
  }
  edit.SetText("-42");
  EXPECT_EQ(edit.AsInteger(), -42);
}

TEST(VorrEdit, WindowSeesKeysFirstAndEnterAndEscapeReachItsButtons) {
  QDialog dialog;
  auto* edit = new TVorrEdit(&dialog, TVorrEditEdition::Edition14);
  edit->NumericOnly = true;
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  std::string seen;
  // OnKeyPress sees each key before the edit does and may clear it. Clearing "3" keeps it out of
  // the text, while seen still records all three keys.
  edit->OnKeyPress = [&](std::string& key) {
    seen += key;
    if (key == "3") key = "";
  };
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  edit->setFocus();
  QTest::keyClicks(edit, "123");
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_EQ(seen, "123");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The dialog is shown again because accepting it hid it; Escape must then reject it.
  dialog.show();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

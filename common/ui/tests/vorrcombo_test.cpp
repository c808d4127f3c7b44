/*
 * Tests the history combo and its helpers: comma-text encoding of string lists, the add and trim
 * rules for history lists, and TVorrCombo's key filtering, adding on Enter or on leaving, moving a
 * chosen entry to the top, and storing its list. The fixture points the combo at a test registry
 * key with the value "History". stored() reads back the raw string, so tests can see exactly what
 * was written and when.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include "common/ui/history.h"
#include "common/ui/vorrcombo.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/registry.h"
#include "testsupport/testfolders.h"

using namespace vorrel;
using platform::RootKey;

namespace {
constexpr const char* kKey = "Software\\Vorrel\\Test\\Combo";

// Returns no value when nothing is stored, which the tests use to prove a write did not happen.
std::optional<std::string> stored() { return platform::registry::readValue(RootKey::CurrentUser, kKey, "History"); }

class Combo : public ::testing::Test {
 protected:
  PrivateFolders folders;
  platform::ScriptedDialogs script;
  TVorrCombo combo;
  void SetUp() override {
    combo.SetRegPath(kKey);
    combo.RegValue = "History";
  }
  // Sends the focus-out event straight to the combo, which triggers the options that act on
  // leaving without any real focus change.
  void leave() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&combo, &out);
  }
};
}  // namespace

TEST(CommaText, RoundTripsEveryList) {
  // Covers empty lists, empty items, commas, quotes, spaces, control characters and an embedded
  // NUL. The NUL item is built with an explicit length of 5 because a plain literal would end at
  // the NUL.
  const StringList lists[] = {
      {},
      {"a", "b"},
      {"two words", "a,b", "say \"hi\"", "\"", ""},
      {"", ""},
      {"tab\there", " lead", "trail ", "\x01", std::string("nul\0x", 5)},
      {"http://example.com/a?b=c&d", "#ff00ff"},
  };
  for (const auto& list : lists) EXPECT_EQ(ReadCommaText(WriteCommaText(list)), list) << WriteCommaText(list);
  // Items holding a space, comma or quote are wrapped in double quotes and their inner quotes
  // doubled; a plain item is written bare.
  EXPECT_EQ(WriteCommaText({"two words", "a,b", "q\"q", "plain"}), "\"two words\",\"a,b\",\"q\"\"q\",plain");
}

TEST(CommaText, ReadsHandWrittenForms) {
  // Spaces around items are dropped, two commas in a row give an empty item, an unquoted space
  // separates items, and an unclosed quote runs to the end.
  EXPECT_EQ(ReadCommaText("  a , b,,c"), (StringList{"a", "b", "", "c"}));
  EXPECT_EQ(ReadCommaText("a b"), (StringList{"a", "b"}));
  EXPECT_EQ(ReadCommaText("\"open, quote"), (StringList{"open, quote"}));
  EXPECT_EQ(ReadCommaText(""), StringList{});
}

TEST(History, AddAndTrimRules) {
  StringList list;
  THistoryRules rules;
  // An empty item is refused. Without preventDuplicates a repeat is added, so "Red" appears twice.
  EXPECT_FALSE(AddHistoryItem(list, "", rules));
  AddHistoryItem(list, "Red", rules);
  AddHistoryItem(list, "Red", rules);
  EXPECT_EQ(list, (StringList{"Red", "Red"}));
  rules.preventDuplicates = true;
  // The duplicate check ignores case, so "rED" matches "Red". With moveSelectedToTop the new item
  // goes first.
  EXPECT_FALSE(AddHistoryItem(list, "rED", rules));
  rules.moveSelectedToTop = true;
  AddHistoryItem(list, "Blue", rules);
  EXPECT_EQ(list, (StringList{"Blue", "Red", "Red"}));
  TrimHistory(list, 2);
  EXPECT_EQ(list, (StringList{"Blue", "Red"}));
  // A limit of 0 leaves the list alone rather than emptying it.
  TrimHistory(list, 0);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(Combo, MaxItemsIsPositiveAndLoadingCutsAndSelectsTheFirst) {
  // A negative maximum is kept as its absolute value, so -5 becomes 5.
  combo.SetMaxItems(-5);
  EXPECT_EQ(combo.MaxItems(), 5);
  EXPECT_EQ(combo.Version(), "1.05");
  StringList twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("entry " + std::to_string(i));
  platform::registry::writeValue(RootKey::CurrentUser, kKey, "History", WriteCommaText(twelve));
  combo.SetItems({"from the form"});
  combo.SetMaxItems(10);
  combo.RegStore = true;
  combo.Loaded();
  // Loaded replaces the form's items with the stored list cut to MaxItems (12 down to 10) and
  // shows the first entry.
  EXPECT_EQ(combo.Items(), StringList(twelve.begin(), twelve.begin() + 10));
  EXPECT_EQ(combo.Text(), "entry 1");

  platform::registry::deleteValue(RootKey::CurrentUser, kKey, "History");
  combo.Loaded();
  EXPECT_TRUE(combo.Items().empty());  // a missing value still replaces the list
}

TEST_F(Combo, TypedKeysFollowAllowAndBlockIgnoringCase) {
  combo.AllowChars = "0123456789abcdef";
  QTest::keyClicks(&combo, "aFg.1Z");
  // The allow list is matched ignoring case, so "a" and "F" get in while "g" and "Z" are refused.
  EXPECT_EQ(combo.Text(), "aF.1");
  QTest::keyClick(&combo, Qt::Key_Backspace);
  EXPECT_EQ(combo.Text(), "aF.");
  combo.AllowChars = "";
  combo.BlockChars = "X.";
  QTest::keyClicks(&combo, "xyX.");
  // Blocking "X." drops both cases of x and the point; only "y" gets through.
  EXPECT_EQ(combo.Text(), "aF.y");
  // Keys sent to the embedded line edit pass through the same filter: "x" is dropped and "w" kept.
  QTest::keyClicks(combo.lineEdit(), "xw");  // keys sent to the line edit itself
  EXPECT_EQ(combo.Text(), "aF.yw");
}

TEST_F(Combo, EnterAddsAndWritesOnlyAsOptionsSay) {
  QTest::keyClicks(&combo, "first");
  QTest::keyClick(&combo, Qt::Key_Return);
  EXPECT_TRUE(combo.Items().empty());  // Return alone adds nothing
  combo.Options = vcAddOnCR | vcWriteOnCR;
  combo.RegStore = true;
  combo.SetMaxItems(2);
  combo.MoveSelectedToTop = true;
  for (const char* text : {"one", "two", "three"}) {
    combo.SetText(text);
    QTest::keyClick(&combo, Qt::Key_Return);
  }
  // With a limit of 2 and move-to-top, three Returns leave the newest two, newest first, and the
  // written value matches that order.
  EXPECT_EQ(combo.Items(), (StringList{"three", "two"}));
  EXPECT_EQ(combo.Text(), "three");
  EXPECT_EQ(stored(), "three,two");
}

TEST_F(Combo, EnterStillReachesTheDefaultButton) {
  QDialog dialog;
  auto* box = new TVorrCombo(&dialog);
  box->Options = vcAddOnCR;
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  box->setFocus();
  QTest::keyClicks(box, "typed");
  QTest::keyClick(box, Qt::Key_Return);
  // Return both adds the typed text and still reaches the dialog's default button, which accepts
  // the dialog.
  EXPECT_EQ(box->Items(), StringList{"typed"});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Combo, LeavingAddsWithoutCuttingAndWrites) {
  combo.Options = vcAddOnExit | vcWriteOnExit;
  combo.SetMaxItems(1);
  combo.PreventDuplicates = true;
  combo.SetText("a b");
  leave();
  combo.SetText("c");
  leave();
  combo.SetText("C");
  leave();
  // "C" is a case-insensitive duplicate of "c" and is not added. The limit of 1 is not applied on
  // leaving, so two items remain.
  EXPECT_EQ(combo.Items(), (StringList{"a b", "c"}));
  EXPECT_FALSE(stored().has_value());  // RegStore off
  combo.RegStore = true;
  leave();
  // Once RegStore is on, leaving writes the list, with "a b" quoted because of its space. No
  // message is shown.
  EXPECT_EQ(stored(), "\"a b\",c");
  EXPECT_TRUE(script.messages().empty());
}

TEST_F(Combo, ChosenEntryMovesToTop) {
  combo.SetItems({"a", "b", "c"});
  // Without MoveSelectedToTop, activating an entry leaves the order as it was.
  emit combo.activated(2);
  EXPECT_EQ(combo.Items(), (StringList{"a", "b", "c"}));
  combo.MoveSelectedToTop = true;
  combo.setCurrentIndex(2);
  emit combo.activated(2);
  EXPECT_EQ(combo.Items(), (StringList{"c", "a", "b"}));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.Text(), "c");
}

TEST_F(Combo, BlankRegValueOrPathShowsInternalError) {
  const std::string message =
      "Internal VorrCombo Error : You have called WriteToRegistry while the RegPath or RegValue properties are blank.";
  combo.SetItems({"x"});
  combo.RegValue = "";
  combo.WriteToRegistry();
  combo.RegValue = "History";
  combo.SetRegPath("");
  combo.SaveHistory();
  // A blank RegValue in WriteToRegistry and a blank path in SaveHistory each give the same
  // message, and nothing is written.
  EXPECT_EQ(script.messages(), (std::vector<std::string>{message, message}));
  EXPECT_FALSE(stored().has_value());
}

// The colour entry panel: key sequences, the drop-down, and opening the picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/colours.h"
#include "common/ui/colourpanel.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/vorrcombo.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/modal.h"

using namespace vorrel;

namespace {

class ColourPanelTest : public ::testing::Test {
 protected:
  ColourPanelTest() { panel.show(); }
  QLineEdit* edit() { return panel.Combo()->lineEdit(); }
  void type(const std::string& keys) { QTest::keyClicks(edit(), QString::fromStdString(keys)); }
  // The flag, the hex text and the panel's colour tell the same story.
  void ExpectConsistent(const char* step) {
    SCOPED_TRACE(step);
    const QColor face = panel.QWidget::palette().color(QPalette::Button);
    EXPECT_EQ(panel.HasValidColour(), panel.IsValidColour());
    if (panel.HasValidColour()) {
      ASSERT_EQ(panel.GetHexText().size(), 6u);
      EXPECT_EQ(FromQColor(panel.ShownColour()), HexToColor(panel.GetHexText()));
    } else {
      EXPECT_EQ(panel.GetHexText(), "");
      EXPECT_EQ(panel.ShownColour(), face);
    }
  }
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  TVorrColourPicker panel;
};

TEST_F(ColourPanelTest, HashIsDroppedFromASetText) {
  int changes = 0;
  panel.OnChange = [&] { ++changes; };
  panel.SetText("#FF0000");
  EXPECT_EQ(panel.Text(), "FF0000");
  EXPECT_TRUE(panel.HasValidColour());
  EXPECT_EQ(panel.GetHexText(), "FF0000");
  EXPECT_EQ(FromQColor(panel.ShownColour()), RGB(255, 0, 0));
  EXPECT_GE(changes, 1);
  ExpectConsistent("#FF0000");
  edit()->clear();
  type("#");
  EXPECT_EQ(panel.Text(), "");  // the key # itself cannot be typed
}

TEST_F(ColourPanelTest, KeySequences) {
  type("FF8000");
  ExpectConsistent("FF8000");
  EXPECT_EQ(panel.GetHexText(), "FF8000");
  type("1");  // six characters at most
  EXPECT_EQ(panel.Text(), "FF8000");
  type(",");
  EXPECT_EQ(panel.Text(), "255,128,0");  // the comma is swallowed
  EXPECT_TRUE(panel.RgbMode());
  EXPECT_EQ(panel.GetHexText(), "FF8000");
  ExpectConsistent("FF8000,");
  // Editing an item above 255 makes it no colour.
  edit()->end(false);
  type("9");
  EXPECT_EQ(panel.Text(), "255,128,09");
  ExpectConsistent("255,128,09");
  edit()->setText("256,0,0");
  EXPECT_FALSE(panel.HasValidColour());
  ExpectConsistent("256,0,0");
  EXPECT_TRUE(dialogs.messages().empty());  // Warnings off

  edit()->clear();
  panel.SetRgbMode(false);
  type("FF");
  type(",");
  EXPECT_EQ(panel.Text(), "255,");
  EXPECT_TRUE(panel.RgbMode());
  ExpectConsistent("FF,");

  edit()->clear();
  panel.SetRgbMode(false);
  type("12,34");
  EXPECT_EQ(panel.Text(), "12,34");
  EXPECT_TRUE(panel.RgbMode());
  type("a");
  EXPECT_EQ(panel.Text(), "1234a");
  EXPECT_FALSE(panel.RgbMode());
  ExpectConsistent("1234a");
  // Hex digits with a point: the message once six characters reach the
  // conversion, and a comma leaves the text as it is.
  edit()->clear();
  type("FF.00");
  EXPECT_TRUE(dialogs.messages().empty());
  type("0");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].rfind("HTML colours must be entered using hexadecimal characters.  This", 0), 0u);
  ExpectConsistent("FF.000");
  QTest::keyClick(edit(), Qt::Key_Comma);
  EXPECT_EQ(panel.Text().rfind("FF.000", 0), 0u);
  ExpectConsistent("FF.000,");
}

TEST_F(ColourPanelTest, WarningsForValuesAbove255) {
  panel.Warnings = true;
  panel.SetRgbMode(true);
  panel.SetText("256,0,0");
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages().back(), "All values must be between 0 and 255.");
  EXPECT_FALSE(panel.HasValidColour());
  ExpectConsistent("256,0,0");
}

// A text set by program is handled once: one message, one OnChange, also
// when the text is set a second time.
TEST_F(ColourPanelTest, ASetTextIsHandledOnce) {
  const std::string kHexMessage =
      "HTML colours must be entered using hexadecimal characters.  This includes the numbers from 0 to 9 and the "
      "letters from A to F.";
  struct Case {
    bool rgb;
    std::string text;
    std::vector<std::string> messages;
  };
  const Case cases[] = {{true, "256,0,0", {"All values must be between 0 and 255."}},
                        {false, "12345G", {kHexMessage}},
                        {false, "FF8000", {}},
                        {true, "255,128,0", {}}};
  panel.Warnings = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    panel.SetRgbMode(c.rgb);
    for (int round = 0; round < 2; ++round) {
      const size_t before = dialogs.messages().size();
      int changes = 0;
      panel.OnChange = [&] { ++changes; };
      panel.SetText(c.text);
      const std::vector<std::string> all = dialogs.messages();
      EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.messages) << "round " << round;
      EXPECT_EQ(changes, 1) << "round " << round;
      EXPECT_EQ(panel.Text(), c.text);
    }
  }
}

TEST_F(ColourPanelTest, DropDownListsHexFirstAndChoosingSwitchesTheForm) {
  auto items = [&] { return panel.Combo()->Items(); };
  panel.SetText("00FF7F");
  panel.Combo()->showPopup();
  EXPECT_EQ(items(), (StringList{"00FF7F", "0,255,127"}));
  panel.Combo()->hidePopup();
  panel.SetRgbMode(true);
  panel.SetText("1,2,3");
  panel.Combo()->showPopup();
  EXPECT_EQ(items(), (StringList{"010203", "1,2,3"}));
  panel.Combo()->hidePopup();
  EXPECT_EQ(panel.Text(), "1,2,3");
  // Choosing the first item selects the hex form.
  panel.Combo()->setCurrentIndex(0);
  emit panel.Combo()->activated(0);
  EXPECT_FALSE(panel.RgbMode());
  EXPECT_EQ(panel.Text(), "010203");
  ExpectConsistent("chosen");
  // An entry that is no colour lists nothing.
  panel.SetText("12");
  panel.Combo()->showPopup();
  EXPECT_TRUE(items().empty());
  panel.Combo()->hidePopup();
}

// Choosing an item from the list, or with the arrow keys, runs the change
// handling once, with the chosen text in its own form and its colour shown.
TEST_F(ColourPanelTest, ChoosingAnItemIsHandledOnceInItsOwnForm) {
  struct Seen {
    std::string text;
    bool rgb;
    QColor shown;
  };
  std::vector<Seen> seen;
  panel.OnChange = [&] { seen.push_back({panel.Text(), panel.RgbMode(), panel.ShownColour()}); };
  const QColor colour(0, 255, 127);
  struct Step {
    const char* what;
    std::function<void()> choose;
    std::string text;
    bool rgb;
  };
  auto fromList = [&](Qt::Key move) {
    return [&, move] {
      panel.Combo()->showPopup();
      QAbstractItemView* list = panel.Combo()->view();
      QTest::keyClick(list, move);
      QTest::keyClick(list, Qt::Key_Return);
    };
  };
  const Step steps[] = {
      {"the r,g,b item from the list", fromList(Qt::Key_Down), "0,255,127", true},
      {"the hex item from the list", fromList(Qt::Key_Up), "00FF7F", false},
      {"the r,g,b item by the Down key", [&] { QTest::keyClick(panel.Combo(), Qt::Key_Down); }, "0,255,127", true},
  };
  panel.SetText("00FF7F");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    seen.clear();
    step.choose();
    QApplication::processEvents();  // nothing is left waiting to run again
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, step.text);
    EXPECT_EQ(seen[0].rgb, step.rgb);
    EXPECT_EQ(seen[0].shown, colour);
    EXPECT_EQ(panel.Text(), step.text);
    ExpectConsistent(step.what);
  }
  // A text the program puts into the combo is handled once, too.
  seen.clear();
  panel.Combo()->setEditText("102030");
  QApplication::processEvents();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ColourPanelTest, CtrlEnterAndTheButtonOpenThePicker) {
  panel.SetText("102030");
  int clicks = 0;
  panel.OnClick = [&] { ++clicks; };
  TColor start = 0;
  testsupport::WhenModal<TfrmColorPicker>([&](TfrmColorPicker& p) {
    start = p.CurrentColour();
    p.SetCurrentColour(RGB(0xAB, 0xCD, 0xEF));
    p.findChild<QPushButton*>("btnOK")->click();
  });
  QTest::keyClick(edit(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(start, RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(panel.Text(), "ABCDEF");
  EXPECT_EQ(clicks, 1);
  ExpectConsistent("after picker");
  // In r,g,b form OK writes r,g,b; Cancel changes nothing.
  panel.SetRgbMode(true);
  panel.SetText("1,2,3");
  testsupport::WhenModal<TfrmColorPicker>([&](TfrmColorPicker& p) {
    p.SetCurrentColour(RGB(4, 5, 6));
    p.findChild<QPushButton*>("btnOK")->click();
  });
  panel.Button()->click();
  EXPECT_EQ(panel.Text(), "4,5,6");
  testsupport::WhenModal<TfrmColorPicker>([&](TfrmColorPicker& p) {
    p.SetCurrentColour(RGB(7, 8, 9));
    p.findChild<QPushButton*>("btnCancel")->click();
  });
  panel.Button()->click();
  EXPECT_EQ(panel.Text(), "4,5,6");
  EXPECT_EQ(clicks, 3);
}

TEST_F(ColourPanelTest, PartsFollowTheWidth) {
  panel.resize(200, 27);
  EXPECT_EQ(panel.Combo()->width(), 171);
  EXPECT_EQ(panel.Button()->x(), panel.Combo()->x() + panel.Combo()->width() + 2);
}

}  // namespace

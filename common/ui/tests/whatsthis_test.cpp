/*
 * Tests TWhatsThis against scripted dialogs. Each test tags a label or its parent panel, makes a
 * right or left click, and then reads back the requests that the script recorded. Menu requests
 * check the single item and where it sits beside the cursor. Help requests check the command,
 * topic number, help file and caption that follow from the tag and the help file name.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "common/ui/whatsthis.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"

using namespace vorrel;
using platform::DialogRequest;
using platform::HelpCommand;

namespace {
class WhatsThis : public ::testing::Test {
 protected:
  platform::ScriptedDialogs script;
  QWidget panel;
  QLabel* label = new QLabel("field", &panel);
  TWhatsThis whatsThis;
  // Keeps the recorded requests of one kind in their recorded order, so index 0 is the first
  // request of that kind.
  std::vector<DialogRequest> shownOf(DialogRequest::Kind kind) const {
    std::vector<DialogRequest> out;
    for (const auto& r : script.shown)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
};
}  // namespace

TEST_F(WhatsThis, PanelTopicShownAsPopupInTheApplicationsHelpFile) {
  platform::SetHelpFile("/opt/host/help/tool.hlp>concep");
  SetTag(&panel, 42);
  whatsThis.WatchControl(label);
  // The click reaches ShowWhatsThis through the filter that WatchControl installed, and the answer
  // 0 chooses the menu's first and only item.
  script.menuAnswers = {0};
  QTest::mouseClick(label, Qt::RightButton);
  const auto menus = shownOf(DialogRequest::Kind::PopupMenu);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].items, std::vector<std::string>{"&What's This ?"});
  EXPECT_TRUE(menus[0].hasPoint);
  EXPECT_EQ(QPoint(menus[0].x, menus[0].y), QCursor::pos() + QPoint(2, 2));
  // The label has no tag of its own, so the panel's 42 is used.
  EXPECT_EQ(whatsThis.HelpContext(), 42);
  const auto help = shownOf(DialogRequest::Kind::Help);
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].help, HelpCommand::SetFile);
  EXPECT_EQ(help[1].help, HelpCommand::Popup);
  EXPECT_EQ(help[1].context, 42);
  // The help file name splits at '>': the part before it becomes the file and the part after it
  // becomes the caption.
  EXPECT_EQ(help[1].text, "/opt/host/help/tool.hlp");
  EXPECT_EQ(help[1].caption, "concep");
}

TEST_F(WhatsThis, NegativeTagOpensTheTopicInTheHelpWindow) {
  platform::SetHelpFile("/opt/tool.hlp");
  SetTag(label, -7);
  SetTag(&panel, 42);  // the control's own topic wins
  script.menuAnswers = {0};
  whatsThis.ShowWhatsThis(label, Qt::RightButton);
  const auto help = shownOf(DialogRequest::Kind::Help);
  ASSERT_EQ(help.size(), 2u);
  // The tag -7 gives a Topic request for topic 7 instead of a popup, and with no '>' in the file
  // name the caption stays empty.
  EXPECT_EQ(help[1].help, HelpCommand::Topic);
  EXPECT_EQ(help[1].context, 7);
  EXPECT_EQ(help[1].text, "/opt/tool.hlp");
  EXPECT_EQ(help[1].caption, "");
}

TEST_F(WhatsThis, NoMenuForLeftClickOrWithoutTopicAndNoHelpWhenDismissed) {
  SetTag(label, 5);
  whatsThis.ShowWhatsThis(label, Qt::LeftButton);
  EXPECT_TRUE(script.shown.empty());
  // The panel has no tag in this fixture, so a label tag of 0 has no fallback and no menu is asked
  // for.
  SetTag(label, 0);
  whatsThis.ShowWhatsThis(label, Qt::RightButton);
  EXPECT_TRUE(script.shown.empty());
  SetTag(label, 5);
  whatsThis.ShowWhatsThis(label, Qt::RightButton);  // the menu is dismissed
  EXPECT_EQ(shownOf(DialogRequest::Kind::PopupMenu).size(), 1u);
  EXPECT_TRUE(shownOf(DialogRequest::Kind::Help).empty());
}

#include <gtest/gtest.h>

#include "platform/dialogs.h"

using namespace platform;

TEST(ScriptedDialogs, AnswersFromScriptThenFirstButtonAndRestoresProvider) {
  DialogProvider* before = &Dialogs();
  {
    ScriptedDialogs script;
    EXPECT_EQ(&Dialogs(), &script);
    script.messageAnswers = {ModalResult::No};
    EXPECT_EQ(MessageDlg("Save file?", MsgDlgType::Confirmation, mbYesNoCancel), ModalResult::No);
    EXPECT_EQ(MessageDlg("again", MsgDlgType::Confirmation, mbYesNo), ModalResult::Yes);
    ShowMessage("plain");
    EXPECT_EQ(script.messages(), (std::vector<std::string>{"Save file?", "again", "plain"}));
    EXPECT_EQ(script.shown[2].type, MsgDlgType::Custom);
    EXPECT_FALSE(Dialogs().openFile({}).has_value());
    script.fileAnswers = {std::string("/tmp/a.htm")};
    EXPECT_EQ(Dialogs().saveFile({}), std::optional<std::string>("/tmp/a.htm"));
    EXPECT_EQ(Dialogs().popupMenu({}), -1);
  }
  EXPECT_EQ(&Dialogs(), before);
}

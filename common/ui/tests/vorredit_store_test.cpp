// The edit's value in the registry store and its file button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "common/scramble.h"
#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/registry.h"
#include "testsupport/testfolders.h"

using namespace vorrel;
using platform::RootKey;

namespace {

constexpr const char* kKey = "Software\\Vorrel\\Test\\Edit";

// Defaults to the fixture's value name and returns no value when nothing is stored.
std::optional<std::string> stored(const std::string& name = "Value") {
  return platform::registry::readValue(RootKey::CurrentUser, kKey, name);
}

// Each test starts with RegStore on and the edit pointed at the test key, but with no write option
// chosen.
class EditStore : public ::testing::Test {
 protected:
  PrivateFolders folders;
  platform::ScriptedDialogs script;
  TVorrEdit edit;
  void SetUp() override {
    edit.SetRegPath(kKey);
    edit.RegValue = "Value";
    edit.RegStore = true;
  }
  void leave() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
  }
};

}  // namespace

TEST_F(EditStore, ValueIsReadAtLoadedOnly) {
  // RegPath is returned with a leading backslash added.
  EXPECT_EQ(edit.RegPath(), "\\Software\\Vorrel\\Test\\Edit");
  platform::registry::writeValue(RootKey::CurrentUser, kKey, "Value", "stored text");
  edit.SetText("from the form");
  EXPECT_EQ(edit.Text(), "from the form");
  // Only Loaded reads the store; setting the text beforehand does not.
  edit.Loaded();
  EXPECT_EQ(edit.Text(), "stored text");

  platform::registry::writeValue(RootKey::CurrentUser, kKey, "Value", "");
  edit.SetText("kept");
  edit.Loaded();
  EXPECT_EQ(edit.Text(), "kept");  // an empty value leaves the text

  // A second edit with RegStore off ignores the stored value at Loaded and shows no message.
  TVorrEdit off;
  off.SetRegPath(kKey);
  off.RegValue = "Value";
  platform::registry::writeValue(RootKey::CurrentUser, kKey, "Value", "x");
  off.Loaded();
  EXPECT_EQ(off.Text(), "");
  EXPECT_TRUE(script.messages().empty());
}

TEST_F(EditStore, EnterOptionLagsOneKeyUntilEnter) {
  edit.Options = veOnCarriageReturn;
  QTest::keyClicks(&edit, "abc");
  // With this option each key writes the text as it was before that key, so "abc" stores "ab"
  // until Return writes the full text.
  EXPECT_EQ(stored(), "ab");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(stored(), "abc");

  // A key refused by the character lists still writes; one refused as no number does not.
  edit.BlockChars = "x";
  // "d" writes the lagged "abc"; the blocked "x" still writes, now "abcd".
  QTest::keyClick(&edit, 'd');
  QTest::keyClick(&edit, 'x');
  EXPECT_EQ(stored(), "abcd");
  // With NumericOnly on, "q" is refused as no number and writes nothing, and the stored value is
  // still "abcd" after the following Return.
  edit.SetText("1");
  edit.NumericOnly = true;
  QTest::keyClick(&edit, 'q');
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(stored(), "abcd");
}

// With no option chosen, leaving writes nothing. veOnChange writes as soon as the text changes;
// veOnExit waits for focus to leave; with RegStore off, nothing is written.
TEST_F(EditStore, ChangeAndExitOptions) {
  edit.SetText("quiet");
  leave();
  EXPECT_FALSE(stored().has_value());  // no option chosen

  edit.Options = veOnChange;
  edit.SetText("changed");
  EXPECT_EQ(stored(), "changed");

  edit.Options = veOnExit;
  edit.SetText("left");
  EXPECT_EQ(stored(), "changed");
  leave();
  EXPECT_EQ(stored(), "left");

  edit.RegStore = false;
  edit.SetText("off");
  leave();
  EXPECT_EQ(stored(), "left");
}

// In password echo mode the value is stored as ScrambleText with "ENC", so the plain text never
// appears, and Loaded turns it back into the original.
TEST_F(EditStore, PasswordIsStoredScrambled) {
  edit.setEchoMode(QLineEdit::Password);
  edit.SetText("s3cret pass");
  edit.WriteToRegistry();
  ASSERT_TRUE(stored().has_value());
  EXPECT_EQ(*stored(), ScrambleText("s3cret pass", "ENC"));
  EXPECT_EQ(stored()->find("s3cret"), std::string::npos);
  edit.SetText("");
  edit.Loaded();
  EXPECT_EQ(edit.Text(), "s3cret pass");

  // A stored value that cannot be unscrambled leaves the text as it was and gives one message
  // containing "damaged".
  platform::registry::writeValue(RootKey::CurrentUser, kKey, "Value", "999,x");
  edit.Loaded();
  EXPECT_EQ(edit.Text(), "s3cret pass");  // a damaged value is reported, not read
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("damaged"), std::string::npos);
}

TEST_F(EditStore, EmptyRegPathShowsInternalErrorAndWritesNothing) {
  // An empty path stays empty with no backslash added, and a write then reports the internal error
  // instead of writing.
  edit.SetRegPath("");
  EXPECT_EQ(edit.RegPath(), "");
  edit.SetText("x");
  edit.WriteToRegistry();
  EXPECT_EQ(script.messages(),
            std::vector<std::string>{"TVorrEdit Internal Error : WriteToRegistry called while sRegPath was blank !"});
  EXPECT_FALSE(stored().has_value());
}

// Each name|patterns pair becomes "name (patterns)", and pairs are joined by ";;". Semicolons and
// spaces between patterns become one space, and a parenthesis already in the name is replaced. A
// name with no patterns gets "(*)", and an empty filter stays empty.
TEST(ConvertFileFilter, Forms) {
  EXPECT_EQ(ConvertFileFilter("Wave files (*.wav)|*.wav; *.WAV|All files|*.*"),
            "Wave files (*.wav *.WAV);;All files (*.*)");
  EXPECT_EQ(ConvertFileFilter("Pictures|*.gif;*.jpg"), "Pictures (*.gif *.jpg)");
  EXPECT_EQ(ConvertFileFilter("Odd"), "Odd (*)");
  EXPECT_EQ(ConvertFileFilter(""), "");
}

class FileButton : public ::testing::Test {
 protected:
  PrivateFolders folders;
  platform::ScriptedDialogs script;
  QWidget window;
  // The edit is parented to the window, so its file button can sit beside it as the window's
  // child.
  TVorrEdit* edit = new TVorrEdit(&window);
  void SetUp() override {
    edit->setGeometry(10, 20, 100, 22);
    edit->FileFilter = "Sounds (*.au)|*.au|All|*.*";
    edit->FileDefaultExt = "au";
    edit->FileBrowserInitDirRegPath = "Software\\Vorrel\\Test\\Dirs";
    edit->FileBrowserInitDirRegValue = "Sounds";
    edit->SetFileBrowser(true);
  }
  // Returns "(none)" when no folder has been remembered, so tests can tell a missing value from
  // any stored path.
  std::string remembered() {
    return platform::registry::readValue(RootKey::CurrentUser, "Software\\Vorrel\\Test\\Dirs", "Sounds").value_or("(none)");
  }
};

TEST_F(FileButton, FollowsTheEditAndIsFreedWithIt) {
  QToolButton* button = edit->FileButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parentWidget(), &window);
  // The button sits just right of the edit (10 + 100 = 110), 24 wide, at the edit's top and
  // height. After the move and resize it is at 30 + 80 = 110, top 40 and height 25.
  EXPECT_EQ(button->geometry(), QRect(110, 20, 24, 22));
  window.show();
  EXPECT_TRUE(button->isVisible());
  edit->move(30, 40);
  edit->resize(80, 25);
  EXPECT_EQ(button->geometry(), QRect(110, 40, 24, 25));
  edit->setEnabled(false);
  EXPECT_FALSE(button->isEnabled());
  edit->setEnabled(true);
  EXPECT_TRUE(button->isEnabled());
  edit->hide();
  EXPECT_FALSE(button->isVisible());
  edit->show();
  EXPECT_TRUE(button->isVisible());
  // QPointer becomes null once its object is deleted: turning the browser off deletes the button,
  // and deleting the edit deletes the new one.
  QPointer<QToolButton> guard(button);
  edit->SetFileBrowser(false);
  EXPECT_TRUE(guard.isNull());
  edit->SetFileBrowser(true);
  guard = edit->FileButton();
  delete edit;
  EXPECT_TRUE(guard.isNull());
}

TEST_F(FileButton, OpensFromRememberedFolderAndRemembersTheChosenOne) {
  // The remembered folder is used as the start because the folder in the text does not exist.
  platform::registry::writeValue(RootKey::CurrentUser, "Software\\Vorrel\\Test\\Dirs", "Sounds", "/srv/sounds/");
  edit->SetText("/no/such/folder/a.au");
  script.fileAnswers = {std::string("/home/ann/audio/bell.au")};
  edit->FileButton()->click();
  ASSERT_EQ(script.shown.size(), 1u);
  const platform::DialogRequest& r = script.shown[0];
  EXPECT_EQ(r.kind, platform::DialogRequest::Kind::OpenFile);
  // The dialog request carries the filter in its converted form, along with the default extension
  // and the start folder.
  EXPECT_EQ(r.caption, "Sounds (*.au);;All (*.*)");
  EXPECT_EQ(r.defaultExt, "au");
  EXPECT_EQ(r.initial, "/srv/sounds/");
  EXPECT_EQ(edit->Text(), "/home/ann/audio/bell.au");
  // The chosen file's folder, with its trailing slash, is written back as the remembered folder.
  EXPECT_EQ(remembered(), "/home/ann/audio/");
}

TEST_F(FileButton, StartsInTheTextsFolderWhenItExistsAndCancelChangesNothing) {
  const std::string folder = folders.root() + "/";
  // The save glyph makes the button open a save dialog instead of an open dialog, and the text's
  // existing folder becomes the start.
  edit->FileGlyph = TVorrGlyph::vgSave;
  edit->SetText(folder + "old.au");
  edit->FileButton()->click();  // the script cancels
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].kind, platform::DialogRequest::Kind::SaveFile);
  EXPECT_EQ(script.shown[0].initial, folder);
  EXPECT_EQ(edit->Text(), folder + "old.au");
  // A folder taken from the text is not remembered.
  script.fileAnswers = {folder + "new.au"};
  edit->FileButton()->click();
  EXPECT_EQ(edit->Text(), folder + "new.au");
  EXPECT_EQ(remembered(), "(none)");
}

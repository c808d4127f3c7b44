#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/dialogs.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "testsupport/scripteddialogs.h"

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

namespace {

// Stands in for the desktop's viewer of local files.
class FileOpener : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(QtDialogs, HelpOpensAHelpFileThatExists) {
  QTemporaryDir dir;
  const QString file = dir.filePath("tool.hlp");
  QFile(file).open(QIODevice::WriteOnly);
  FileOpener opener;
  QDesktopServices::setUrlHandler("file", &opener, "open");
  UseQtDialogs();
  SetHelpFile(file.toStdString() + ">concepts");
  HelpContext(1);
  HelpContextPopup(2);
  SetDialogProvider(nullptr);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));
}

TEST(HelpSeam, RequestsCarryFileWindowKindAndTopic) {
  ScriptedDialogs script;
  SetHelpFile("/opt/my>dir/help/host.hlp>concep");
  EXPECT_EQ(HelpFile(), "/opt/my>dir/help/host.hlp>concep");
  HelpContext(12);
  SetHelpFile("/opt/help/r.hlp");
  HelpContextPopup(3);
  ASSERT_EQ(script.shown.size(), 4u);
  const HelpCommand kinds[] = {HelpCommand::SetFile, HelpCommand::Topic, HelpCommand::SetFile, HelpCommand::Popup};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(script.shown[i].kind, DialogRequest::Kind::Help);
    EXPECT_EQ(script.shown[i].help, kinds[i]);
  }
  EXPECT_EQ(script.shown[1].text, "/opt/my>dir/help/host.hlp");
  EXPECT_EQ(script.shown[1].caption, "concep");
  EXPECT_EQ(script.shown[1].context, 12);
  EXPECT_EQ(script.shown[3].text, "/opt/help/r.hlp");
  EXPECT_EQ(script.shown[3].caption, "");
  EXPECT_EQ(script.shown[3].context, 3);
}

TEST(HelpSeam, OpeningAMissingHelpFileSaysSoAndOpensNothing) {
  ScriptedDialogs script;
  FileOpener opener;
  QDesktopServices::setUrlHandler("file", &opener, "open");
  OpenHelpFile("/no/such/folder/tool.hlp");
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_TRUE(opener.opened.isEmpty());
  EXPECT_EQ(script.messages(), std::vector<std::string>{"The help file /no/such/folder/tool.hlp cannot be found."});
}

#include "dialogs_test.moc"

TEST(CursorClamp, ClampsPointsWhileSetAndTellsTheProvider) {
  ScriptedDialogs script;
  EXPECT_EQ(ClampedPoint({500, -3}), QPoint(500, -3));
  ClampCursor(QRect(10, 20, 100, 50));  // x 10..109, y 20..69
  EXPECT_TRUE(CursorClamped());
  EXPECT_EQ(ClampedPoint({500, -3}), QPoint(109, 20));
  EXPECT_EQ(ClampedPoint({50, 40}), QPoint(50, 40));
  ReleaseCursorClamp();
  ReleaseCursorClamp();  // released once only
  EXPECT_EQ(ClampedPoint({500, -3}), QPoint(500, -3));
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_EQ(script.shown[0].text, "clamp");
  EXPECT_EQ(script.shown[1].text, "release");
}

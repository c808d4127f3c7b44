#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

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
  DialogRequest request;
  request.kind = DialogRequest::Kind::Help;
  request.text = file.toStdString();
  request.caption = "concepts";
  request.context = 1;
  Dialogs().help(request);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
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

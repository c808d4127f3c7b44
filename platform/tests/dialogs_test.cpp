/*
 * Tests the dialog layer through two providers. One is a ScriptedDialogs object, which takes over
 * Dialogs() for its lifetime, records each request in shown and answers from queues the test
 * fills. The other is the Qt provider that UseQtDialogs switches on. MessageDlg, InputBox, the
 * help and cursor calls and the event guard are checked by the requests they leave in shown. The
 * Qt tests instead inspect the live modal box from a zero-delay timer, because each dialog call
 * blocks in its own event loop until the box is closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "testsupport/scripteddialogs.h"

using namespace platform;

TEST(ScriptedDialogs, AnswersFromScriptThenFirstButtonAndRestoresProvider) {
  // Kept so the end of the test can see that destroying the script gives Dialogs() back to the
  // provider that was there before.
  DialogProvider* before = &Dialogs();
  {
    ScriptedDialogs script;
    EXPECT_EQ(&Dialogs(), &script);
    script.messageAnswers = {ModalResult::No};
    EXPECT_EQ(MessageDlg("Save file?", MsgDlgType::Confirmation, mbYesNoCancel), ModalResult::No);
    // The queued No was used by the first call; with the queue now empty the answer is Yes, the
    // first button of mbYesNo.
    EXPECT_EQ(MessageDlg("again", MsgDlgType::Confirmation, mbYesNo), ModalResult::Yes);
    ShowMessage("plain");
    EXPECT_EQ(script.messages(), (std::vector<std::string>{"Save file?", "again", "plain"}));
    // ShowMessage is recorded as a message of type Custom, the third request after the two
    // MessageDlg calls.
    EXPECT_EQ(script.shown[2].type, MsgDlgType::Custom);
    // With empty answer queues a file chooser gives no value and popupMenu gives -1.
    EXPECT_FALSE(Dialogs().openFile({}).has_value());
    script.fileAnswers = {std::string("/tmp/a.htm")};
    EXPECT_EQ(Dialogs().saveFile({}), std::optional<std::string>("/tmp/a.htm"));
    EXPECT_EQ(Dialogs().popupMenu({}), -1);
  }
  EXPECT_EQ(&Dialogs(), before);
}

TEST(ScriptedDialogs, InputBoxGivesTheDefaultWhenCancelled) {
  ScriptedDialogs script;
  // A nullopt entry stands for a cancelled box: InputBox then returns the default it was given.
  // The second call therefore gives keep, and the third, with the queue empty, gives its empty
  // default.
  script.inputAnswers = {std::string("Lynx"), std::nullopt};
  EXPECT_EQ(InputBox("Title", "Name", ""), "Lynx");
  EXPECT_EQ(InputBox("Title", "Name", "keep"), "keep");
  EXPECT_EQ(InputBox("Title", "Name", ""), "");
  ASSERT_EQ(script.shown.size(), 3u);
  // Shows where InputBox puts its arguments: the first goes into text, the second into caption,
  // the default into initial.
  EXPECT_EQ(script.shown[1].kind, DialogRequest::Kind::InputBox);
  EXPECT_EQ(script.shown[1].text, "Title");
  EXPECT_EQ(script.shown[1].caption, "Name");
  EXPECT_EQ(script.shown[1].initial, "keep");
  EXPECT_FALSE(Dialogs().chooseColour({}).has_value());
  script.colourAnswers = {0x00FF00u};
  EXPECT_EQ(Dialogs().chooseColour({}), std::optional<unsigned>(0x00FF00u));
}

TEST(EventGuard, AnExceptionReachingAHandlerIsShownAsTheDefaultErrorBox) {
  ScriptedDialogs script;
  // RunGuarded reports true when the callable returns and false when it throws; each throw leaves
  // one error box with only an OK button.
  EXPECT_TRUE(RunGuarded([] {}));
  EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("Cannot open file \"a.htm\"."); }));
  // An exception that is not a std::exception carries no text, so its box gets the fixed sentence
  // checked below.
  EXPECT_FALSE(RunGuarded([] { throw 42; }));
  // On a throw, GuardedValue gives a value-initialised result, here an empty string; a normal
  // result passes through.
  EXPECT_EQ(GuardedValue([]() -> std::string { throw std::runtime_error("no value"); }), "");
  EXPECT_EQ(GuardedValue([] { return 7; }), 7);
  ASSERT_EQ(script.shown.size(), 3u);
  EXPECT_EQ(script.messages(), (std::vector<std::string>{"Cannot open file \"a.htm\".",
                                                         "An unexpected error occurred.", "no value"}));
  for (const DialogRequest& box : script.shown) {
    EXPECT_EQ(box.type, MsgDlgType::Error);
    EXPECT_EQ(box.buttons, unsigned(mbOK));
  }
}

namespace {

// Stands in for the desktop's viewer of local files.
class FileOpener : public QObject {
  Q_OBJECT
 public:
  // Every URL handed to open, in the order received.
  QList<QUrl> opened;
 public slots:
  // Must be a slot, since QDesktopServices::setUrlHandler calls it by the name given there.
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
  // The text after '>' names a topic; only the part before it is opened, once for the topic and
  // once for the popup.
  SetHelpFile(file.toStdString() + ">concepts");
  HelpContext(1);
  HelpContextPopup(2);
  // Both the provider and the URL handler are reset before checking, so later tests start without
  // them.
  SetDialogProvider(nullptr);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));
}

// The title bar shows a box's title with the program's name after it; a box
// narrower than that has its title shortened by the window manager.
TEST(QtDialogs, BoxesAreWideEnoughForTheirWholeTitles) {
  const QString program = QGuiApplication::applicationDisplayName();
  // A long program name makes the title bar text wider than the box's contents alone would need.
  QGuiApplication::setApplicationDisplayName("Vediz Ozoz Avev ove Dovuviv");
  UseQtDialogs();
  std::vector<std::string> narrow;
  // Looks at the box once it is up, then closes it.
  auto inspect = [&narrow] {
    // A zero-delay timer fires only once the dialog's own event loop runs, so it must be armed
    // before each blocking call. Rejecting the box is what lets that call return.
    QTimer::singleShot(0, [&narrow] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        // Counts as a failure, since the final check wants narrow empty.
        narrow.push_back("no box");
        return;
      }
      QFont bold = box->font();
      bold.setBold(true);
      // The title as the title bar shows it, an em dash before the program name, measured in bold.
      const QString title = box->windowTitle() + QString::fromUtf8(" \u2014 ") + QGuiApplication::applicationDisplayName();
      if (box->width() < QFontMetrics(bold).horizontalAdvance(title))
        narrow.push_back(title.toStdString() + ": " + std::to_string(box->width()) + " wide");
      box->reject();
    });
  };
  inspect();
  InputBox("Scheme Name ?", "", "");
  inspect();
  MessageDlg("Done", MsgDlgType::Error, mbOK);
  SetDialogProvider(nullptr);
  QGuiApplication::setApplicationDisplayName(program);
  EXPECT_EQ(narrow, std::vector<std::string>{});
}

TEST(HelpSeam, RequestsCarryFileWindowKindAndTopic) {
  ScriptedDialogs script;
  // The path itself holds a '>', so the split into file and topic is made at the last '>' only:
  // the topic request gets /opt/my>dir/help/host.hlp as text and concep as caption.
  SetHelpFile("/opt/my>dir/help/host.hlp>concep");
  EXPECT_EQ(HelpFile(), "/opt/my>dir/help/host.hlp>concep");
  HelpContext(12);
  SetHelpFile("/opt/help/r.hlp");
  HelpContextPopup(3);
  // Each SetHelpFile and each help call leaves one request, four in all, in call order.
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
  // A help file with no '>' gives an empty topic.
  EXPECT_EQ(script.shown[3].caption, "");
  EXPECT_EQ(script.shown[3].context, 3);
}

TEST(HelpSeam, OpeningAMissingHelpFileSaysSoAndOpensNothing) {
  ScriptedDialogs script;
  FileOpener opener;
  QDesktopServices::setUrlHandler("file", &opener, "open");
  // The missing file is reported in a message box and the URL handler is never called.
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
  // Each coordinate is clamped on its own: 500 goes to the right edge 109 and -3 to the top 20,
  // while a point inside comes back unchanged.
  EXPECT_EQ(ClampedPoint({500, -3}), QPoint(109, 20));
  EXPECT_EQ(ClampedPoint({50, 40}), QPoint(50, 40));
  ReleaseCursorClamp();
  ReleaseCursorClamp();  // released once only
  EXPECT_EQ(ClampedPoint({500, -3}), QPoint(500, -3));
  // One request for the clamp and one for the first release; the second release adds nothing.
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_EQ(script.shown[0].text, "clamp");
  EXPECT_EQ(script.shown[1].text, "release");
}

TEST(QtDialogs, AnInputBoxIsWideEnoughForItsTitle) {
  // A window manager cuts a title longer than the window: the box shows it
  // whole, with the program's name that Qt puts after it.
  const std::string title = "Please enter a descriptive name for the browser (e.g. Netscape, Internet Explorer)";
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Vide Zirerid");
  int width = 0, needed = 0;
  // Armed before the box exists, because inputBox blocks until this callback rejects it.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QFont bold = box->font();
    bold.setBold(true);
    // The title as the window system gets it, and room for the icon and buttons.
    needed = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title) + QString::fromUtf8(" \u2014 Vide Zirerid")) + 100;
    width = box->width();
    static_cast<QDialog*>(box)->reject();
  });
  UseQtDialogs();
  const auto answer = Dialogs().inputBox([&] {
    DialogRequest r;
    r.kind = DialogRequest::Kind::InputBox;
    r.text = title;
    r.caption = "Browser Name";
    return r;
  }());
  SetDialogProvider(nullptr);
  QGuiApplication::setApplicationDisplayName(before);
  // The box was rejected, so there is no answer.
  EXPECT_FALSE(answer.has_value());
  EXPECT_GE(width, needed);
}

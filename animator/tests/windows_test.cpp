// The builder's windows offscreen, with a fake host, scripted dialogs and a
// private data folder and settings store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <filesystem>

#include "animator/model/animfiles.h"
#include "animator/model/animtag.h"
#include "animator/tests/fixtures.h"
#include "animator/ui/compile.h"
#include "animator/ui/frame.h"
#include "animator/ui/mainwindow.h"
#include "common/brannic.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/colourpanel.h"
#include "common/ui/regstate.h"
#include "common/ui/vorredit.h"
#include "testsupport/browserread.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/ui/modal.h"

using namespace animator;
using platform::ModalResult;
namespace fs = std::filesystem;

namespace {

// The line end used to build the preview page that the preview test expects.
const std::string CRLF = "\r\n";

class Window : public ::testing::Test {
 protected:
  // Seven pictures, f1.png to f7.png, where picture i is 10*i by 5*i. So f2 is 20 by 10, as
  // lblSize shows, and f7 is 70 by 35, the size Fit picks.
  Window() {
    pics = data.root() + "/pics/";
    for (int i = 1; i <= 7; ++i) MakePicture(pics + "f" + std::to_string(i) + ".png", 10 * i, 5 * i);
  }
  // A test may set the host object, as the compile test does; clearing it here keeps it from
  // reaching the next test.
  ~Window() override { vorrel::HostObject.reset(); }
  std::string Pic(int i) const { return pics + "f" + std::to_string(i) + ".png"; }

  // Members are built in this order and destroyed in reverse. The fake host scope and the scripted
  // dialogs therefore end before the private data folder puts the environment back.
  PrivateData data;
  platform::ScriptedDialogs script;
  platform::FakeHostScope scope;
  std::string pics;
};

std::string ClassFile(const char* name) { return ReadTestFile(ClassesFolder() + "/" + name); }

}  // namespace

TEST_F(Window, ClassFilesAreWrittenOnceWithTheirNames) {
  {
    TfrmAnimator window;
    EXPECT_EQ(window.Caption(), "Devovuru 1.3");
  }
  // Each class file must start with the Java class file magic number CA FE BA BE.
  for (const char* name : {"brananim.class", "WrappingLabel.class"})
    EXPECT_EQ(ClassFile(name).substr(0, 4), "\xCA\xFE\xBA\xBE") << name;
  // Building the window also stores the picture extensions in the settings store.
  EXPECT_EQ(platform::TRegIniFile(kRegKey).ReadString("", "Picture Extension", ""), "*.gif;*.jpg");
  // A second window finds brananim.class already there and keeps the changed content, so the files
  // are written only when absent.
  WriteTestFile(ClassesFolder() + "/brananim.class", "kept");
  TfrmAnimator again;
  EXPECT_EQ(ClassFile("brananim.class"), "kept");
}

// As shown in the program: the tool bar's buttons take the focus in the
// order they stand, and Tab leaves every control.
TEST_F(Window, TabFollowsTheToolBarAsItStands) {
  platform::WatchDialogPlacement();
  TfrmAnimator window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // WalkTab gives the widgets in the order Tab reaches them. Only the four tool bar buttons are
  // kept, and their order must match the order they stand in on screen.
  const std::vector<QWidget*> walk = testsupport::WalkTab(&window);
  std::vector<QWidget*> buttons;
  for (QWidget* w : walk)
    if (w == window.btnAdd || w == window.btnCompile || w == window.btnPreview || w == window.btnDelete)
      buttons.push_back(w);
  testsupport::ExpectRowsInReadingOrder(&window, buttons);
  EXPECT_EQ(buttons.size(), 4u);
}

// On the Behaviour page Tab comes to the folder buttons beside Background
// Image and Soundtrack, each right after its field, and Space there opens
// the file dialog.
TEST_F(Window, TabComesToTheFileButtonsRightAfterTheirFields) {
  platform::WatchDialogPlacement();
  TfrmAnimator window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The page holding txtBackImage is shown and the field gets the focus, so the walk starts there
  // and walk[0] is the field itself.
  window.pgAnimator->setCurrentWidget(window.txtBackImage->parentWidget());
  window.txtBackImage->setFocus();
  const std::vector<QWidget*> walk = testsupport::WalkTab(&window);
  ASSERT_GE(walk.size(), 4u);
  EXPECT_EQ(walk[1], window.txtBackImage->FileButton());
  EXPECT_EQ(walk[2], window.txtSoundtrack);
  EXPECT_EQ(walk[3], window.txtSoundtrack->FileButton());
  // The dialog count before the key press: Space on the button must add exactly one request, and
  // it must be an open file dialog.
  const size_t asked = script.shown.size();
  QTest::keyClick(window.txtSoundtrack->FileButton(), Qt::Key_Space);
  ASSERT_EQ(script.shown.size(), asked + 1);
  EXPECT_EQ(script.shown.back().kind, platform::DialogRequest::Kind::OpenFile);
}

// As shown in the program, Tab leaves each control of every window and
// reaches every one.
TEST_F(Window, TabReachesEveryControlOfEveryWindow) {
  platform::WatchDialogPlacement();
  TAnimation anim;
  anim.Frames = {{Pic(1), "", 0, 0}, {Pic(2), "", 0, 0}};
  // Each entry builds a fresh window. The compile dialog needs an animation, here one with two
  // frames.
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"main window", [] { return std::make_unique<TfrmAnimator>(); }},
      {"compile", [&anim] { return std::make_unique<TfrmCompile>(anim); }},
  });
}

TEST_F(Window, FirstShowingReadsTheHostSelection) {
  // The tag names one picture by its full path and the second only as f2.png; the captions are
  // split at |.
  const std::string tag = "<applet code=\"brananim\" width=320 height=99><param name=\"imagelist\" value=\"" +
                          Pic(1) + ",f2.png\"><param name=\"captionlist\" value=\"one|two\"></applet>";
  // The selection starts after the three characters of <p> and spans the whole tag, so only the
  // tag is selected.
  scope.host->setText("<p>" + tag + "</p>", 3, tag.size());
  scope.host->doc.setFileName(pics + "page.htm");
  TfrmAnimator window;
  window.show();
  ASSERT_EQ(window.FrameList().size(), 2u);
  // f2.png is resolved against the folder of the host's page.htm, which is pics.
  EXPECT_EQ(window.FrameList()[1]->FileName, Pic(2));  // relative to the host's document
  EXPECT_EQ(window.FrameList()[0]->Caption, "one");
  EXPECT_EQ(window.txtJavaWidth->Text(), "320");
  // The tag names no font, so the font field keeps Helvetica.
  EXPECT_EQ(window.cmbFontName->currentText(), "Helvetica");
  EXPECT_EQ(scope.host->callCount("GetSelText"), 1);
  window.hide();
  window.show();
  // Hiding and showing again does not read the selection a second time: GetSelText stays at one
  // call.
  EXPECT_EQ(scope.host->callCount("GetSelText"), 1);
}

TEST_F(Window, PicturesThatCannotBeFoundAreNamedInOneMessage) {
  // The tag's pictures were copied away from the page's folder; one of them is still there.
  const std::string site = data.root() + "/site/";
  fs::create_directories(site);
  fs::copy_file(Pic(2), site + "f2.png");
  const std::string tag = "<applet code=\"brananim\" width=320 height=99><param name=\"imagelist\" value=\"" +
                          std::string("f1.png,f2.png,pics/f3.png") +
                          "\"><param name=\"captionlist\" value=\"one|two|three\"></applet>";
  scope.host->setText(tag, 0, tag.size());
  scope.host->doc.setFileName(site + "page.htm");
  // One message names every picture that cannot be found, one per line after CRLF, in the tag's
  // order. pics/f3.png is looked for under site, not under the test's own pics folder.
  const std::string expected =
      "These pictures could not be found and are left out of the animation:\r\n" + site + "f1.png\r\n" + site +
      "pics/f3.png";
  TfrmAnimator window;
  window.show();
  ASSERT_EQ(window.FrameList().size(), 1u);
  EXPECT_EQ(window.FrameList()[0]->FileName, site + "f2.png");
  // The captions stay matched to their pictures: the one frame left keeps "two", the second
  // caption.
  EXPECT_EQ(window.FrameList()[0]->Caption, "two");
  ASSERT_EQ(script.messages(), std::vector<std::string>{expected});
  EXPECT_EQ(script.shown.back().type, platform::MsgDlgType::Warning);

  // Opening the same tag from a file says it again; a tag whose pictures are all there says nothing.
  const std::string page = data.root() + "/saved.htm";
  WriteTestFile(page, tag);
  // Open reads the same tag from a file, and the scripted answer picks that file.
  script.fileAnswers = {page};
  QAction* open = nullptr;
  for (QAction* action : window.mnuFile->actions())
    if (action->text() == "&Open") open = action;
  ASSERT_NE(open, nullptr);
  open->trigger();
  // The same warning is shown again, and the window still has one frame.
  EXPECT_EQ(script.messages(), (std::vector<std::string>{expected, expected}));
  EXPECT_EQ(window.FrameList().size(), 1u);
  fs::copy_file(Pic(1), site + "f1.png");
  fs::create_directories(site + "pics");
  fs::copy_file(Pic(3), site + "pics/f3.png");
  script.fileAnswers = {page};
  open->trigger();
  // With all three pictures now under site, opening again adds no message and loads all three
  // frames.
  EXPECT_EQ(script.messages().size(), 2u);
  EXPECT_EQ(window.FrameList().size(), 3u);
}

TEST_F(Window, AHostSelectionWithoutATagLeavesTheResetState) {
  // The selection covers all twelve characters of <p>plain</p>, which hold no applet tag.
  scope.host->setText("<p>plain</p>", 0, 12);
  TfrmAnimator window;
  window.show();
  EXPECT_TRUE(window.FrameList().empty());
  EXPECT_EQ(window.Caption(), "Devovuru");
  // 600 and [None] are the reset values of the width and the font style.
  EXPECT_EQ(window.txtJavaWidth->Text(), "600");
  EXPECT_EQ(window.cmbFontStyle->currentText(), "[None]");
}

// Every setting goes from a tag into the fields and back, and the reset puts
// every one back: a moving animation (whose caption font is not read) and a
// still one with its font.
TEST_F(Window, ATagAndTheResetFillEverySetting) {
  TAnimSettings moving = ResetSettings();
  moving.JavaWidth = "320";
  moving.JavaHeight = "99";
  moving.BetweenFrames = "250";
  moving.Delay = "3";
  moving.Repeat = "4";
  moving.BGHex = "12AB34";
  moving.BackImage = data.root() + "/back.png";
  moving.Soundtrack = data.root() + "/tune.au";
  moving.Edge = 1;
  moving.HorizDirection = 2;
  moving.HorizSpeed = "5";
  moving.VertDirection = 1;
  moving.VerticalSpeed = "6";
  TAnimSettings still = moving;
  // A still animation has no horizontal or vertical movement and its speeds are "0". Only then is
  // a caption font read from the tag, so still sets a font while moving keeps the reset one.
  still.HorizDirection = still.VertDirection = 0;
  still.HorizSpeed = still.VerticalSpeed = "0";
  still.FontName = 2;
  still.FontSize = "30";
  still.FontStyle = 3;
  for (const TAnimSettings& settings : {moving, still}) {
    TfrmAnimator window;
    TAnimation animation;
    animation.Settings = settings;
    // AnimationFileText writes the settings as a tag and the window reads it back; on failure the
    // text is printed.
    window.ParseAnimationTag(AnimationFileText(animation));
    EXPECT_EQ(window.Settings(), settings) << AnimationFileText(animation);
    // ResetAnimation must bring back every field, whatever the tag had set.
    window.ResetAnimation();
    EXPECT_EQ(window.Settings(), ResetSettings());
  }
}

TEST_F(Window, FramesSelectCaptionAndDelete) {
  TfrmAnimator window;
  // The scripted file list answers the add dialog with two pictures.
  script.fileListAnswers = {std::vector<std::string>{Pic(1), Pic(2)}};
  window.btnAddClick();
  ASSERT_EQ(window.FrameList().size(), 2u);
  EXPECT_EQ(window.FrameList()[1]->FileName, Pic(2));
  for (int i = 3; i <= 6; ++i) ASSERT_TRUE(window.AddFrame(Pic(i), {}));
  window.LayoutFrames();
  // The folder of the added pictures, with its trailing slash, is remembered as the open folder.
  EXPECT_EQ(platform::TRegIniFile(kRegKey).ReadString("", "Open Directory", ""), pics);
  // The strip is 72 high with six frames and 86 with seven. It goes back to 72 when the delete
  // below leaves five.
  EXPECT_EQ(window.scrFrames->height(), 72);
  ASSERT_TRUE(window.AddFrame(Pic(7), {}));
  window.LayoutFrames();
  EXPECT_EQ(window.scrFrames->height(), 86);
  // A comma would end the name in the applet's list: such a picture is refused, by its name.
  const std::string odd = MakePicture(pics + "a,b.png", 4, 4);
  // A comma would split the name in the applet's comma-separated image list. The frame is
  // therefore refused, with a message naming the file.
  EXPECT_FALSE(window.AddFrame(odd, {}));
  EXPECT_EQ(window.FrameList().size(), 7u);
  EXPECT_NE(script.messages().back().find(odd + " cannot be added: its name holds a comma"), std::string::npos);
  // A file holding only a GIF header cannot be read as a picture, so it is refused too and seven
  // frames remain.
  WriteTestFile(pics + "broken.gif", "GIF89a");
  EXPECT_FALSE(window.AddFrame(pics + "broken.gif", {}));
  EXPECT_EQ(window.FrameList().size(), 7u);
  // Frames stand 66 pixels apart, so the third one starts at 2 * 66 = 132.
  EXPECT_EQ(window.FrameList()[2]->x(), 132);

  // A plain click selects one frame; Ctrl adds another.
  TFrame& second = *window.FrameList()[1];
  window.AnimClick(*window.FrameList()[0], false);
  window.AnimClick(second, false);
  EXPECT_EQ(window.SelectedCount(), 1);
  EXPECT_EQ(window.lblSize->text(), "Image Size : 20 by 10");
  EXPECT_EQ(window.CurrentFrame(), &second);
  // A caption is kept on one line: CR LF becomes a single space.
  window.txtCaption->setPlainText("two\r\nlines");
  EXPECT_EQ(second.Caption, "two lines");
  // The | is dropped because it separates captions in the caption list; quotes and angle brackets
  // are kept as typed.
  window.txtCaption->setPlainText("a \"b\" <c>|d");
  EXPECT_EQ(second.Caption, "a \"b\" <c>d");
  window.AnimClick(*window.FrameList()[3], true);
  EXPECT_EQ(window.SelectedCount(), 2);

  // Fit takes the largest picture.
  window.btnFitClick();
  EXPECT_EQ(window.txtJavaWidth->Text(), "70");
  EXPECT_EQ(window.txtJavaHeight->Text(), "35");

  // The two selected frames go, five stay, and no frame is current.
  window.btnDeleteClick();
  EXPECT_EQ(window.FrameList().size(), 5u);
  EXPECT_EQ(window.scrFrames->height(), 72);
  EXPECT_EQ(window.CurrentFrame(), nullptr);
  // Typing a caption with no current frame shows a message and clears the field.
  window.txtCaption->setPlainText("x");
  EXPECT_EQ(script.messages().back(), kNoCurrentFrameMessage);
  EXPECT_EQ(window.txtCaption->toPlainText(), "");

  // Dropping frame 1 onto frame 4 moves it there.
  std::vector<TFrame*> before = window.FrameList();
  // Frame 1 dropped on frame 4 takes frame 4's place at index 3, and the frames in between move
  // left. Its x becomes 3 * 66 = 198.
  window.AnimDragDrop(*before[0], *before[3]);
  EXPECT_EQ(window.FrameList(), (std::vector<TFrame*>{before[1], before[2], before[3], before[0], before[4]}));
  EXPECT_EQ(before[0]->x(), 3 * 66);

  // Delete All asks; No keeps everything.
  script.messageAnswers = {ModalResult::No, ModalResult::Yes};
  // The first Delete All is answered No and keeps every frame; the second is answered Yes and
  // clears them.
  window.btnDeleteAllClick();
  EXPECT_EQ(window.FrameList().size(), 5u);
  window.btnDeleteAllClick();
  EXPECT_TRUE(window.FrameList().empty());
  EXPECT_EQ(window.Caption(), "Devovuru 1.3");
}

// With the keyboard: the frame strip shows the frame in hand, its arrows,
// Home and End select a frame as a click does, Delete deletes.
TEST_F(Window, TheFrameStripAnswersItsKeys) {
  platform::WatchDialogPlacement();
  TfrmAnimator window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(window.AddFrame(Pic(i), {}));
  window.LayoutFrames();
  const std::vector<TFrame*> frames = window.FrameList();
  // The frames that show the focus, by their place when they were added.
  const auto marks = [&] {
    // Collects the index, in the order the frames were added, of each frame that draws the focus.
    std::vector<int> shown;
    for (TFrame* f : window.FrameList())
      if (f->ShowsFocus) shown.push_back(int(std::find(frames.begin(), frames.end(), f) - frames.begin()));
    return shown;
  };
  window.scrFrames->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(window.scrFrames->hasFocus());
  // Tab focus on the strip draws the focus on frame 0 but selects nothing.
  EXPECT_EQ(marks(), std::vector<int>{0});
  EXPECT_EQ(window.SelectedCount(), 0);
  const auto press = [&](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  // Each key is paired with the frame expected after it. Right at the end and Left at the start
  // stay put, and Space keeps the current frame. Every step leaves exactly one frame selected.
  const struct {
    Qt::Key key;
    int frame;
  } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_End, 3},  {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
               {Qt::Key_Home, 0},  {Qt::Key_Left, 0}, {Qt::Key_Space, 0}, {Qt::Key_Right, 1}};
  for (const auto& step : steps) {
    press(step.key);
    SCOPED_TRACE(step.frame);
    EXPECT_EQ(window.CurrentFrame(), frames[size_t(step.frame)]);
    EXPECT_EQ(window.SelectedCount(), 1);
    EXPECT_EQ(marks(), std::vector<int>{step.frame});
  }
  // The last step selected frames[1], which is f2, so the label shows 20 by 10.
  EXPECT_EQ(window.lblSize->text(), "Image Size : 20 by 10");
  // Delete removes frames[1]; the strip keeps the focus and the mark moves to the first frame.
  press(Qt::Key_Delete);
  EXPECT_EQ(window.FrameList(), (std::vector<TFrame*>{frames[0], frames[2], frames[3]}));
  EXPECT_TRUE(window.scrFrames->hasFocus());
  EXPECT_EQ(marks(), std::vector<int>{0});
  press(Qt::Key_End);
  EXPECT_EQ(window.CurrentFrame(), frames[3]);
  // With the focus in the caption field, no frame draws it.
  window.txtCaption->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(marks(), std::vector<int>{});
}

TEST_F(Window, PreviewWarnsWithoutBrowsersAndShowsThePage) {
  TfrmAnimator window;
  // A caption may hold references: the applet gets them as typed, and the tag
  // shown as text is the tag.
  ASSERT_TRUE(window.AddFrame(Pic(1), "Tom &amp; Jerry &copy 2026"));
  const std::string page = PreviewFolder() + "/~jvprev.htm";
  // The host lists no browser, so a message is shown and no page is written.
  window.btnPreviewClick();
  EXPECT_EQ(script.messages().back(), kNoBrowserMessage);
  EXPECT_FALSE(fs::exists(page));

  scope.host->browserList = {{"Lynx", "/usr/bin/lynx"}, {"Other", "/usr/bin/other"}};
  // Menu answer 1 picks the second browser, Other, and its path is what goes to PreviewWith.
  script.menuAnswers = {1};
  window.btnPreviewClick();
  // The preview tag names the picture by its bare name, f1.png, because the picture and the class
  // files are copied into the preview folder beside the page.
  const std::string tag = BuildAnimationTag(window.Animation(), "f1.png");
  EXPECT_EQ(ReadTestFile(page), "<html>" + CRLF + "<head><title>Devovuru Preview</title></head>" + CRLF + "<body>" +
                                    CRLF + tag + CRLF + "<hr>" + CRLF + "<pre>" + CRLF +
                                    vorrel::HtmlEscape(tag) +
                                    CRLF + "</pre></body>" + CRLF + "</html>");
  EXPECT_NE(tag.find("value=\"f1.png\""), std::string::npos);
  // The caption's & characters are encoded once more in the tag, so a browser hands the applet
  // &amp; and &copy exactly as typed.
  EXPECT_NE(tag.find("value=\"Tom &amp;amp; Jerry &amp;copy 2026\""), std::string::npos) << tag;
  // Inside the pre block the tag is escaped again, so &amp;amp; in the tag shows as &amp;amp;amp;.
  EXPECT_NE(ReadTestFile(page).find("<pre>\r\n&lt;applet code=&quot;brananim&quot; width=600 height=200&gt;\r\n"
                                    "&lt;param name=&quot;imagelist&quot; value=&quot;f1.png&quot;&gt;\r\n"
                                    "&lt;param name=&quot;captionlist&quot; value=&quot;Tom &amp;amp;amp; Jerry "
                                    "&amp;amp;copy 2026&quot;&gt;"),
            std::string::npos);
  EXPECT_EQ(script.shown.back().items, (std::vector<std::string>{"Lynx", "Other"}));
  const platform::HostCall* call = scope.host->lastCall("PreviewWith");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args[0].toString(), page);
  EXPECT_EQ(call->args[1].toString(), "/usr/bin/other");
  EXPECT_TRUE(fs::exists(PreviewFolder() + "/f1.png"));
  EXPECT_TRUE(fs::exists(PreviewFolder() + "/WrappingLabel.class"));
}

TEST_F(Window, OnlyAnAnimationFileBecomesTheCurrentFile) {
  TfrmAnimator window;
  ASSERT_TRUE(window.AddFrame(Pic(1), "cap"));
  window.cmbHorizDirection->setCurrentIndex(1);
  window.txtHorizSpeed->SetText("5");
  const std::string jas = pics + "a.jas";
  script.fileAnswers = {jas};
  // With no current file, Save asks for a name, and the scripted answer gives a.jas.
  window.mnuFileSaveClick();  // no file yet: Save As
  EXPECT_EQ(window.CurrentFile(), jas);
  EXPECT_EQ(window.Caption(), "Devovuru - [" + jas + "]");
  EXPECT_EQ(ReadTestFile(jas), AnimationFileText(window.Animation()));
  EXPECT_EQ(script.messages().back(), jas + " saved.");

  // An HTML page is read, but Save does not write over it.
  const std::string page = data.root() + "/page.htm";
  WriteTestFile(page, "<body>" + ReadTestFile(jas) + "</body>");
  // A page is read for its tag, so the settings come back, but the page does not become the
  // current file.
  window.LoadAnimationFile(page);
  EXPECT_EQ(window.CurrentFile(), "");
  EXPECT_EQ(window.Caption(), "Devovuru");
  EXPECT_EQ(window.cmbHorizDirection->currentIndex(), 1);
  EXPECT_EQ(window.txtHorizSpeed->Text(), "5");
  // Save therefore asks for a name again; the empty answer cancels it and the page keeps its
  // bytes.
  script.fileAnswers = {std::nullopt};
  window.mnuFileSaveClick();
  EXPECT_EQ(script.shown.back().kind, platform::DialogRequest::Kind::SaveFile);
  EXPECT_EQ(ReadTestFile(page), "<body>" + ReadTestFile(jas) + "</body>");

  window.LoadAnimationFile(jas);
  EXPECT_EQ(window.CurrentFile(), jas);
  ASSERT_EQ(window.FrameList().size(), 1u);
  // A file that cannot be read changes nothing and joins no list.
  const auto recent = vorrel::RecentFiles();
  // Loading a file that is not there throws. The recent list, the current file and the frames all
  // stay as they were, and no override cursor is left set.
  EXPECT_ANY_THROW(window.LoadAnimationFile(data.root() + "/missing.jas"));
  EXPECT_EQ(vorrel::RecentFiles(), recent);
  EXPECT_EQ(window.CurrentFile(), jas);
  EXPECT_EQ(window.FrameList().size(), 1u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Save As, Open and Save As again: the second file has the bytes of the
// first, and the window shows what it showed when it saved, media in another
// folder than the host's document included.
TEST_F(Window, SaveOpenSaveKeepsTheFileAndTheWindow) {
  // The media folder's name holds a space, #, & and quotes, the picture's name holds ?, and the
  // sound's holds % and a space. They lie outside the host's site folder, so the saved paths must
  // survive both escaping and leaving the document's folder.
  const std::string media = data.root() + "/media #1 & \"more\"/";
  const std::string back = MakePicture(media + "back?.jpg", 8, 8);
  const std::string sound = media + "tune 100%.au";
  WriteTestFile(sound, "snd");
  scope.host->doc.setFileName(data.root() + "/site/page.htm");
  struct Case {
    const char* name;
    std::function<void(TfrmAnimator&)> change;
  };
  // Two cases: the fonts as the window starts, and a chosen font, size and style.
  const Case cases[] = {
      {"fonts as the window starts", [](TfrmAnimator&) {}},
      {"a chosen font",
       [](TfrmAnimator& w) {
         w.cmbFontName->setCurrentIndex(2);
         w.txtFontSize->SetText("30");
         w.cmbFontStyle->setCurrentIndex(1);
       }},
  };
  for (const Case& c : cases) {
    TfrmAnimator window;
    ASSERT_TRUE(window.AddFrame(Pic(1), "one \"1\" & <b>"));
    ASSERT_TRUE(window.AddFrame(Pic(2), {}));
    window.txtBackImage->SetText(back);
    window.txtSoundtrack->SetText(sound);
    c.change(window);
    // What the window shows before saving is the reference for both checks made after opening.
    const TAnimation shown = window.Animation();
    const std::string first = pics + c.name + " 1.jas", second = pics + c.name + " 2.jas";
    script.fileAnswers = {first};
    window.mnuFileSaveAsClick();
    script.fileAnswers = {first};
    window.mnuFileOpenClick();
    EXPECT_EQ(window.Settings(), shown.Settings) << c.name << "\n" << ReadTestFile(first);
    EXPECT_EQ(window.Animation().Frames, shown.Frames) << c.name;
    script.fileAnswers = {second};
    window.mnuFileSaveAsClick();
    // Saving what was just opened must give the same bytes first.jas had.
    EXPECT_EQ(ReadTestFile(second), ReadTestFile(first)) << c.name;
  }
}

// Open replaces every frame: the labels of the selected frame then name none.
TEST_F(Window, OpenLeavesNoSelectedFrameInTheLabels) {
  TfrmAnimator window;
  ASSERT_TRUE(window.AddFrame(Pic(1), {}));
  const std::string file = pics + "one.jas";
  script.fileAnswers = {file};
  window.mnuFileSaveAsClick();
  // Selecting the frame fills both labels, so the checks after Open show that they were cleared.
  window.AnimClick(*window.FrameList()[0], false);
  ASSERT_FALSE(window.lblFilename->text().isEmpty());
  ASSERT_NE(window.lblSize->text(), "Size :");
  script.fileAnswers = {file};
  window.mnuFileOpenClick();
  ASSERT_EQ(window.FrameList().size(), 1u);
  EXPECT_EQ(window.SelectedCount(), 0);
  EXPECT_EQ(window.lblFilename->text(), "");
  EXPECT_EQ(window.lblSize->text(), "Size :");
}

TEST_F(Window, CompileNeedsFramesAndShowsTheDialog) {
  TfrmAnimator window;
  // With no frames, a message is shown and no dialog opens.
  window.btnCompileClick();
  EXPECT_EQ(script.messages().back(), kNoFramesMessage);
  ASSERT_TRUE(window.AddFrame(Pic(1), {}));
  bool shown = false;
  // The handler runs when the compile dialog goes modal. It checks the HTML and rejects the dialog
  // so that btnCompileClick returns.
  testsupport::WhenModal<TfrmCompile>([&](TfrmCompile& dialog) {
    shown = dialog.txtHTML->toPlainText().contains("value=\"f1.png\"");
    dialog.reject();
  });
  window.btnCompileClick();
  EXPECT_TRUE(shown);
}

TEST_F(Window, CompileDialogPlacesSendsAndCopies) {
  // The class files must exist for Copy All Files to copy them.
  ExtractClassFiles();
  vorrel::HostObject = platform::CreateOleObject(platform::kHostProgId);
  TAnimation anim;
  anim.Frames = {{Pic(1), "", 0, 0}, {Pic(2), "", 0, 0}};
  const std::string site = data.root() + "/site/";
  // An empty selection just after <p>, so text sent out lands between the two tags.
  scope.host->setText("<p></p>", 3, 0);
  scope.host->doc.setFileName(site + "page.htm");
  {
    TfrmCompile dialog(anim);
    EXPECT_TRUE(dialog.rbSameDir->isChecked());
    EXPECT_NE(dialog.txtHTML->toPlainText().toStdString().find("value=\"f1.png,f2.png\""), std::string::npos);
    // The copy folder starts as the folder of the host's document.
    EXPECT_EQ(dialog.txtCopyDir->text().toStdString(), site);

    dialog.rbOtherDir->click();
    EXPECT_FALSE(dialog.txtDir->isHidden());
    dialog.txtDir->setText("/x");
    EXPECT_EQ(dialog.ImageList(), "/x/f1.png,/x/f2.png");
    // An empty folder field keeps the last image list instead of building paths from nothing.
    dialog.txtDir->setText("");
    EXPECT_EQ(dialog.ImageList(), "/x/f1.png,/x/f2.png");
    EXPECT_NE(dialog.txtHTML->toPlainText().toStdString().find("/x/f1.png"), std::string::npos);

    dialog.rbRelative->click();
    EXPECT_TRUE(dialog.txtDir->isHidden());
    // Relative paths lead from site to pics: ../pics/.
    EXPECT_EQ(dialog.ImageList(), "../pics/f1.png,../pics/f2.png");

    dialog.btnOutClick();
    EXPECT_EQ(script.messages().back(), kSentMessage);
    EXPECT_EQ(scope.host->doc.text(), "<p>" + dialog.txtHTML->toPlainText().toStdString() + "</p>");

    // The folder does not exist: made on Yes; then the copy is confirmed.
    script.messageAnswers = {ModalResult::Yes, ModalResult::Yes};
    // site does not exist yet. The first Yes makes it and the second confirms the copy; without
    // Copy All, only the two pictures are copied.
    dialog.btnCopyFilesClick();
    EXPECT_EQ(script.messages().back(), "2 files copied to " + site + ".");
    dialog.chkCopyAllFiles->click();
    EXPECT_EQ(dialog.lblCopyHeading->text(), "Copy All Files To");
    script.messageAnswers = {ModalResult::Yes};
    dialog.btnCopyFilesClick();
    // Four: the two pictures and the two class files.
    EXPECT_EQ(script.messages().back(), "4 files copied to " + site + ".");
    EXPECT_TRUE(fs::exists(site + "f2.png"));

    // Declining a new folder copies into AnimFiles, which is made.
    dialog.txtCopyDir->setText(QString::fromStdString(data.root() + "/nowhere"));
    // Answering No to making nowhere sends the copy to AnimFiles, and the Yes confirms it.
    script.messageAnswers = {ModalResult::No, ModalResult::Yes};
    dialog.btnCopyFilesClick();
    EXPECT_EQ(script.messages().back(), "4 files copied to " + AnimFilesFolder() + ".");
    // Declining the copy copies nothing.
    dialog.txtCopyDir->setText(QString::fromStdString(data.root() + "/later"));
    script.messageAnswers = {ModalResult::No, ModalResult::No};
    const size_t before = script.messages().size();
    dialog.btnCopyFilesClick();
    // Both questions are shown and answered No, and no report follows them.
    EXPECT_EQ(script.messages().size(), before + 2);
  }
  // The copy folder comes back when the host names no document.
  EXPECT_EQ(platform::TRegIniFile(kRegKey).ReadString("", "Copy Files To", ""), data.root() + "/later");
  // The last folder typed, later, is stored even though nothing was copied there. A host with no
  // document lets the dialog take it back from the settings store.
  scope.host->doc.setFileName("");
  TfrmCompile dialog(anim);
  EXPECT_EQ(dialog.txtCopyDir->text().toStdString(), data.root() + "/later");
  dialog.rbRelative->click();
  // Without a document, relative paths cannot be made: a message is shown and the list falls back
  // to file URLs.
  EXPECT_EQ(script.messages().back(), kRelativeNeedsDocument);
  EXPECT_EQ(dialog.ImageList(), "file://" + Pic(1) + ",file://" + Pic(2));

  // Without a link: the host link's message, then the dialog's.
  vorrel::HostObject.reset();
  // With the host object cleared, btnOutClick shows the host link's message first and then
  // kNoDocumentMessage.
  dialog.btnOutClick();
  const auto messages = script.messages();
  EXPECT_EQ(messages[messages.size() - 2], "No link with Brannic exists - the text cannot be sent out to Brannic.");
  EXPECT_EQ(messages.back(), kNoDocumentMessage);
}

// A tag's values are read as a browser reads them: the caption field shows
// what the applet shows, a picture's name is the file's. Written again
// unedited, each value keeps the page's spelling byte for byte; edited, it is
// written so that a browser hands the applet what was typed.
TEST_F(Window, TagValuesReadAsABrowserDoesAndWrittenBackAsRead) {
  // The picture's name holds é as UTF-8, and the tag names it with the &eacute; reference, which
  // must resolve to the same file.
  const std::string picture = MakePicture(pics + "caf\xC3\xA9.png", 6, 6);
  scope.host->doc.setFileName(pics + "page.htm");
  struct Case {
    std::string written, shown;
  };
  // Each case pairs the value as written in the page with the text a browser would hand the applet
  // for it.
  const Case cases[] = {
      {"&copy; 2024&nbsp;x", "\xC2\xA9 2024\xC2\xA0x"},
      {"&amp;copy; 2024", "&copy; 2024"},
      {"&copy2024 &copy 1", "&copy2024 \xC2\xA9 1"},  // without ";" only where a browser reads it
      {"&#169;&#xA9;&COPY;", "\xC2\xA9\xC2\xA9\xC2\xA9"},
      {"a &lt;b&gt; &quot;c&quot; 'd' > e", "a <b> \"c\" 'd' > e"},
      {"&bogus; & &amp", "&bogus; & &"},
  };
  for (const Case& c : cases) {
    const std::string tag = "<applet code=\"brananim\" width=10 height=10>"
                            "<param name=\"imagelist\" value=\"caf&eacute;.png\">"
                            "<param name=\"captionlist\" value=\"" + c.written + "\"></applet>";
    TfrmAnimator window;
    window.ParseAnimationTag(tag);
    ASSERT_EQ(window.FrameList().size(), 1u) << c.written;
    EXPECT_EQ(window.FrameList()[0]->FileName, picture);
    window.AnimClick(*window.FrameList()[0], false);
    EXPECT_EQ(window.txtCaption->document()->toRawText().toStdString(), c.shown) << c.written;
    auto written = [&] {
      const TAnimation a = window.Animation();
      return BuildAnimationTag(a, BuildImageList(a.Frames, TImageListMode::FileNames, {}));
    };
    const std::string unedited = written();
    // Unedited, both the caption and the picture name keep the page's spelling exactly.
    EXPECT_NE(unedited.find("value=\"" + c.written + "\""), std::string::npos) << unedited;
    EXPECT_NE(unedited.find("value=\"caf&eacute;.png\""), std::string::npos) << unedited;
    // Edited, the caption gains a bare &, and a browser reading the new tag must give back the
    // typed text.
    window.txtCaption->setPlainText(QString::fromStdString(c.shown + " & more"));
    EXPECT_EQ(BrowserParam(written(), "captionlist"), c.shown + " & more") << written();
  }
}

// The builder's windows offscreen: the browser list editor, the applet size
// window and the main window with a fake host, scripted dialogs, a private
// settings store and data folder, and a launcher that records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <algorithm>

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/brannic.h"
#include "common/paths.h"
#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/darkpalette.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/fakehost.h"
#include "platform/launcher.h"
#include "testsupport/recordinglauncher.h"
#include "testsupport/testfolders.h"
#include "textapplets/model/browserlist.h"
#include "textapplets/model/effectfiles.h"
#include "textapplets/model/effects.h"
#include "textapplets/ui/appletsize.h"
#include "textapplets/ui/browseredit.h"
#include "textapplets/ui/mainwindow.h"

using namespace textapplets;
using platform::ModalResult;
using platform::RootKey;
namespace registry = platform::registry;
namespace fs = std::filesystem;

namespace {

const std::string kList = kBrowsersRegPath;

// Unlike the list's own Value helper, this one always reads a browser's subkey and never the list
// key.
std::string Value(const std::string& browser, const std::string& name) {
  return registry::readValue(RootKey::CurrentUser, kList + "\\" + browser, name).value_or("<none>");
}

// A private data folder standing for the program's folder, for one test.
class PrivateData {
 public:
  // Remembers VORREL_DATA_HOME and points it at a "data" folder inside a fresh temporary
  // directory. The destructor puts the remembered text back.
  PrivateData() {
    if (const char* v = std::getenv("VORREL_DATA_HOME")) saved_ = v;
    setenv("VORREL_DATA_HOME", (dir_.path() + "/data").toUtf8().constData(), 1);
  }
  ~PrivateData() { setenv("VORREL_DATA_HOME", saved_.c_str(), 1); }
  // The temporary directory itself, not its "data" folder; the tests keep their pages under
  // root()/site.
  std::string root() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  std::string saved_;
};

// Puts the built class files into a folder.
void PutClassFiles(const std::string& folder) {
  // Creates the folder if needed and copies every effect class from the build, overwriting any
  // file already there.
  fs::create_directories(folder);
  for (const auto& name : EffectClassFiles())
    fs::copy_file(std::string(TEXTAPPLETS_CLASS_DIR) + "/" + name, folder + "/" + name,
                  fs::copy_options::overwrite_existing);
}

class EditorTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the private folders and scripted dialogs exist
  // before reg opens the list key.
  EditorTest() : reg(kList) {}
  PrivateFolders folders;
  platform::ScriptedDialogs script;
  platform::TRegIniFile reg;
};

}  // namespace

TEST_F(EditorTest, AddRefusesNamesInUseInAnyCaseNamesWithABackslashAndALine) {
  reg.WriteString("Netscape", kExeName, "/opt/ns/netscape");
  TfrmEdit dialog(reg);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // Focus alone chooses no row, so the program and DDE fields and Delete stay disabled until a
  // browser is chosen.
  dialog.lstBrowsers->setFocus();  // focus alone chooses no browser
  ASSERT_EQ(dialog.lstBrowsers->count(), 1);
  EXPECT_FALSE(dialog.txtExe->isEnabled());
  EXPECT_FALSE(dialog.btnDelete->isEnabled());

  // The answers are used one per Add click, in order. The first four are refused or ignored; the
  // fifth, Lynx, is accepted.
  script.inputAnswers = {std::string("netscape"), std::string("..\\Other"), std::string("-"), std::string(""),
                         std::string("Lynx")};
  dialog.btnAddClick();
  dialog.btnAddClick();
  dialog.btnAddClick();
  dialog.btnAddClick();  // an empty name does nothing
  EXPECT_EQ(script.messages(),
            (std::vector<std::string>{"That name has already been used.  Please choose another name.",
                                      "Browser names cannot contain \"\\\".",
                                      "A browser cannot be called \"-\": the browser menu shows that as a line."}));
  // None of the four refused or empty names reached the store.
  EXPECT_EQ(reg.ReadSections(), std::vector<std::string>{"Netscape"});
  ASSERT_EQ(script.shown[0].kind, platform::DialogRequest::Kind::InputBox);
  EXPECT_EQ(script.shown[0].text,
            "Please enter a descriptive name for the browser (e.g. Netscape, Internet Explorer)");
  EXPECT_EQ(script.shown[0].caption, "Browser Name");

  dialog.btnAddClick();
  EXPECT_EQ(Value("Lynx", kCreated), "Manually");
  ASSERT_EQ(dialog.lstBrowsers->count(), 2);
  // The new browser becomes the second row and the current one, even though Lynx sorts before
  // Netscape.
  EXPECT_EQ(dialog.lstBrowsers->currentRow(), 1);
  EXPECT_TRUE(dialog.txtExe->isEnabled());
  EXPECT_TRUE(dialog.txtDDE->isEnabled());
  EXPECT_TRUE(dialog.txtExe->text().isEmpty());
}

TEST_F(EditorTest, DeleteAsksAndRemovesTheBrowserWithItsValues) {
  reg.WriteString("Lynx", kExeName, "/usr/bin/lynx");
  reg.WriteString("Mosaic", kExeName, "/usr/bin/mosaic");
  TfrmEdit dialog(reg);
  dialog.show();
  dialog.lstBrowsers->setCurrentRow(0);
  EXPECT_EQ(dialog.txtExe->text(), "/usr/bin/lynx");
  EXPECT_TRUE(dialog.btnDelete->isEnabled());

  // The first Delete is answered No and removes nothing; the second is answered Yes.
  script.messageAnswers = {ModalResult::No, ModalResult::Yes};
  dialog.btnDeleteClick();
  EXPECT_EQ(reg.ReadSections().size(), 2u);
  dialog.btnDeleteClick();
  EXPECT_EQ(script.messages().back(), "Are you sure you wish to remove Lynx from the list ?");
  EXPECT_EQ(reg.ReadSections(), std::vector<std::string>{"Mosaic"});
  EXPECT_EQ(dialog.lstBrowsers->count(), 1);
  // After deleting, no row is chosen, so the fields are emptied and disabled.
  EXPECT_FALSE(dialog.txtExe->isEnabled());
  EXPECT_TRUE(dialog.txtExe->text().isEmpty());
}

TEST_F(EditorTest, APathTypedInIsStoredOnCloseForTheBrowserItShows) {
  reg.WriteString("Lynx", kCreated, "Manually");
  reg.WriteString("Mosaic", kCreated, "Manually");
  TfrmEdit dialog(reg);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.lstBrowsers->setCurrentRow(0);
  dialog.txtExe->setFocus();
  ASSERT_TRUE(dialog.txtExe->hasFocus());
  QTest::keyClicks(dialog.txtExe, "/usr/bin/lynx");
  dialog.close();  // the focus never left the field
  // Closing stores the typed path even though the field never lost focus.
  EXPECT_EQ(Value("Lynx", kExeName), "/usr/bin/lynx");

  // Choosing another browser while typing writes to the one the field showed.
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.lstBrowsers->setCurrentRow(0);
  dialog.txtDDE->setFocus();
  QTest::keyClicks(dialog.txtDDE, "LYNX");
  // Changing rows stores the typed DDE name under Lynx, the browser the field showed, and not
  // under Mosaic. The field is then refilled from Mosaic, which has no DDE name.
  dialog.lstBrowsers->setCurrentRow(1);
  EXPECT_EQ(Value("Lynx", kDdeName), "LYNX");
  EXPECT_EQ(Value("Mosaic", kDdeName), "<none>");
  EXPECT_TRUE(dialog.txtDDE->text().isEmpty());
}

TEST_F(EditorTest, BrowseOpensOnAllFilesInTheProgramsFolder) {
  reg.WriteString("Lynx", kExeName, "/usr/bin/lynx");
  TfrmEdit dialog(reg);
  dialog.show();
  dialog.lstBrowsers->setCurrentRow(0);
  script.fileAnswers = {std::string("/opt/lynx/lynx")};
  dialog.btnBrowseEXEClick();
  ASSERT_EQ(script.shown.size(), 1u);
  // The dialog opens in the stored program's folder, with a trailing slash, and its filter list
  // begins with "All Files (*)".
  EXPECT_EQ(script.shown[0].initial, "/usr/bin/");
  EXPECT_EQ(script.shown[0].caption.rfind("All Files (*)", 0), 0u);
  EXPECT_EQ(dialog.txtExe->text(), "/opt/lynx/lynx");
  // Browsing only fills the field; leaving the field is what stores the path.
  dialog.txtExeExit();
  EXPECT_EQ(Value("Lynx", kExeName), "/opt/lynx/lynx");
}

TEST_F(EditorTest, AutoFindWithoutKnownBrowsersChangesNothingButClearsTheFields) {
  reg.WriteString("Lynx", kExeName, "/usr/bin/lynx");
  TfrmEdit dialog(reg);
  dialog.show();
  dialog.lstBrowsers->setCurrentRow(0);
  // The private store has no known browser installations, so the list is unchanged, but the
  // current choice and its fields are cleared.
  dialog.btnAutoFindClick();
  EXPECT_EQ(reg.ReadSections(), std::vector<std::string>{"Lynx"});
  EXPECT_EQ(dialog.lstBrowsers->count(), 1);
  EXPECT_FALSE(dialog.txtExe->isEnabled());
  EXPECT_TRUE(dialog.txtExe->text().isEmpty());
}

TEST(AppletSizeWindow, IsWideEnoughForTheWindowManagerToShowItsTitle) {
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Vide Zirerid");
  TfrmAppletSize window;
  window.show();
  QFont bold = window.font();
  bold.setBold(true);
  // "Applet Size Information — Vide Zirerid", and room for the title bar's icon and buttons.
  const int needed = QFontMetrics(bold).horizontalAdvance(window.windowTitle() + QString::fromUtf8(" \u2014 Vide Zirerid")) + 100;
  // Restored before the check, so a failure does not leave the display name changed for later
  // tests.
  QGuiApplication::setApplicationDisplayName(before);
  EXPECT_GE(window.width(), needed);
}

TEST(AppletSizeWindow, EscapeInAnEditHidesItAndTheValuesStay) {
  TfrmAppletSize window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.txtHorizontal->setFocus();
  window.txtHorizontal->setText("320");
  // Radio index 5 is expected to be "Abs Middle", the sixth entry of kAlignCaptions.
  window.findChildren<QRadioButton*>()[5]->setChecked(true);
  // Escape hides the window without discarding what was typed or chosen.
  QTest::keyClick(window.txtHorizontal, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  window.show();
  EXPECT_EQ(window.txtHorizontal->text(), "320");
  const AppletSize v = window.Values();
  EXPECT_EQ(v.width, "320");
  EXPECT_EQ(v.align, "Abs Middle");
  window.btnCloseClick();
  EXPECT_FALSE(window.isVisible());
}

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // The page and the host's document both hold "<p>x</p>". The caret is put at offset 3, after
    // "<p>", which is where Compile is expected to insert the tag.
    document = data.root() + "/site/page.htm";
    WriteTestFile(document, "<p>x</p>");
    scope.host->doc.load(document, "<p>x</p>");
    scope.host->doc.select(3, 0);
  }
  // Resets the host object so the next test starts without one.
  ~MainWindowTest() override { vorrel::HostObject.reset(); }
  std::unique_ptr<TfrmQuesk> Open() {
    // The main window is handed this fixture's size window; New resets that window and the tag
    // reads its values.
    auto w = std::make_unique<TfrmQuesk>(&size);
    w->show();
    return w;
  }
  std::string SiteFile(const std::string& name) const { return data.root() + "/site/" + name; }

  PrivateFolders folders;
  PrivateData data;
  platform::FakeHostScope scope;
  platform::ScriptedDialogs script;
  platform::RecordingLauncher launcher;
  TfrmAppletSize size;
  std::string document;
};

}  // namespace

// On a dark desktop the Bold and Italic glyphs are drawn light on their dark
// buttons: no dark ink is left on them.
TEST_F(MainWindowTest, StyleGlyphsReadOnDarkButtons) {
  testsupport::DarkPalette dark;
  auto w = Open();
  for (QToolButton* b : {w->btnBold, w->btnItalic}) {
    SCOPED_TRACE(b->objectName().toStdString());
    const QImage glyph = b->icon().pixmap(b->iconSize()).toImage();
    ASSERT_FALSE(glyph.isNull());
    // Both glyphs' darkest ink must come to at least 100.
    EXPECT_GE(testsupport::DarkestInk(glyph), 100);
  }
}

// As shown in the program: Tab leaves the sample text (typing no tab into
// it) and reaches Compile, so Compile has a keyboard path.
TEST_F(MainWindowTest, TabLeavesTheSampleTextAndReachesCompile) {
  platform::WatchDialogPlacement();
  auto w = Open();
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const QString text = w->memText->toPlainText();
  w->memText->setFocus();
  // The walk starts from the focused sample text. Compile must be reached exactly once, and the
  // unchanged text shows that Tab typed no tab character into it.
  const std::vector<QWidget*> walk = testsupport::WalkTab(w.get());
  EXPECT_EQ(std::count(walk.begin(), walk.end(), w->btnCompile), 1);
  EXPECT_EQ(w->memText->toPlainText(), text);
}

// As shown in the program, Tab leaves each control of every window and
// reaches every one.
TEST_F(MainWindowTest, TabReachesEveryControlOfEveryWindow) {
  // The class files are put in place first, so no missing-class message interrupts the walk.
  PutClassFiles(ClassesFolder());
  platform::WatchDialogPlacement();
  platform::TRegIniFile reg(kList);
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"main window", [this] { return std::make_unique<TfrmQuesk>(&size); }},
      {"applet size", [] { return std::make_unique<TfrmAppletSize>(); }},
      {"browser", [&reg] { return std::make_unique<TfrmEdit>(reg); }},
  });
}

TEST_F(MainWindowTest, AMissingClassAtStartWritesTheArchiveAndNamesTheFile) {
  const std::string classes = ClassesFolder();
  PutClassFiles(classes);
  fs::remove(classes + "myFont.class");
  fs::remove(classes + "spread.class");
  auto w = Open();
  // Checked from the last listed back: spread comes after myFont.
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("myFont.class"), std::string::npos);
  EXPECT_NE(script.messages()[0].find(classes), std::string::npos);
  const std::string archive = ReadTestFile(classes + "unzipme.zip");
  // The rewritten archive begins with a zip local-header signature.
  EXPECT_EQ(archive.rfind("PK\x03\x04", 0), 0u);
  EXPECT_EQ(w->Caption(), "Vide Zirerid 1.1");
}

TEST_F(MainWindowTest, SpeedsStayWithTheirPagesAndDreamSnakeStopsAtFifty) {
  PutClassFiles(ClassesFolder());
  auto w = Open();
  EXPECT_TRUE(script.messages().empty());
  // The help file is the program folder's ziv.hlp with the topic "conceptf".
  EXPECT_EQ(platform::HelpFile(), vorrel::AppDir() + "/ziv.hlp>conceptf");
  EXPECT_EQ(w->ActiveEffect(), "bounce");
  EXPECT_EQ(w->txtSpeed->text(), "100");
  // Tab indexes of the Dream Snake and Wavy pages.
  const int dreamSnake = 2, wavy = 9;
  w->tabEffects->setCurrentIndex(dreamSnake);
  // Each page keeps its own speed: Dream Snake opens at 5 with a maximum of 50 and its left label
  // reads "Slower", while Wavy keeps 100 and "Faster".
  EXPECT_EQ(w->txtSpeed->text(), "5");
  EXPECT_EQ(w->scrSpeed->maximum(), 50);
  EXPECT_EQ(w->lblLeftSpeed->text(), "Slower");
  w->tabEffects->setCurrentIndex(wavy);
  EXPECT_EQ(w->txtSpeed->text(), "100");
  EXPECT_EQ(w->scrSpeed->value(), 100);
  EXPECT_EQ(w->lblLeftSpeed->text(), "Faster");
  w->tabEffects->setCurrentIndex(dreamSnake);
  EXPECT_EQ(w->txtSpeed->text(), "5");
  EXPECT_EQ(w->scrSpeed->value(), 5);

  // The scroll bar and the field follow each other; above 50 Dream Snake takes 50.
  w->scrSpeed->setValue(30);
  EXPECT_EQ(w->txtSpeed->text(), "30");
  // A typed 400 is over Dream Snake's maximum, so the field shows 50 and the tag carries 50.
  w->txtSpeed->setText("400");
  EXPECT_EQ(w->txtSpeed->text(), "50");
  EXPECT_NE(w->BuildEffectTag().find("<param name=\"speed\" value=\"50\">"), std::string::npos);
  w->tabEffects->setCurrentIndex(wavy);
  w->tabEffects->setCurrentIndex(dreamSnake);
  EXPECT_EQ(w->txtSpeed->text(), "50");
  w->tabEffects->setCurrentIndex(wavy);
  EXPECT_EQ(w->txtSpeed->text(), "100");

  // The fields take digits only, the speed up to 1000.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->txtSpeed->clear();
  w->txtSpeed->setFocus();
  // "x" is refused, and the last "1" would make 1001, which is over 1000, so it is refused too.
  // The field stays "100", and the scroll bar follows.
  QTest::keyClicks(w->txtSpeed, "1x001");
  EXPECT_EQ(w->txtSpeed->text(), "100");
  EXPECT_EQ(w->scrSpeed->value(), 100);
  auto* height = w->findChild<vorrel::TVorrEdit*>("txtWavyJumpHeight");
  ASSERT_NE(height, nullptr);
  height->clear();
  height->setFocus();
  // The minus sign and the letter are refused, leaving "42".
  QTest::keyClicks(height, "-4a2");
  EXPECT_EQ(height->text(), "42");
}

TEST_F(MainWindowTest, TheSampleShowsTheChosenStyleAndNewResetsIt) {
  PutClassFiles(ClassesFolder());
  auto w = Open();
  // Font list items 0 to 4 map to these families; items 3 and 4 both show MS Sans Serif.
  const char* const families[] = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "MS Sans Serif"};
  for (int i = 0; i < 5; ++i) {
    w->cmbFont->setCurrentIndex(i);
    w->cmbFontClick();
    EXPECT_EQ(w->memText->font().family(), families[i]);
  }
  w->btnBold->click();
  w->btnItalic->click();
  EXPECT_TRUE(w->memText->font().bold());
  EXPECT_TRUE(w->memText->font().italic());
  // The two style clicks add up to kStyleBoldItalic, held in the Bold button's "Tag" property.
  EXPECT_EQ(w->btnBold->property("Tag").toInt(), kStyleBoldItalic);
  w->cmbFontSize->setCurrentIndex(w->cmbFontSize->count() - 1);
  w->cmbFontSizeClick();
  EXPECT_EQ(w->memText->font().pointSize(), 72);
  // At the last font size, 72, the sample text always shows its vertical scroll bar; New turns it
  // off again.
  EXPECT_EQ(w->memText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The answered colour is read as red 0x10, green 0x20, blue 0x30, and it also becomes the sample
  // text's pen.
  script.colourAnswers = {0x102030u};
  w->btnTextColourClick();
  EXPECT_EQ(w->TextColour(), vorrel::RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(w->memText->palette().color(QPalette::Text), QColor(0x10, 0x20, 0x30));
  w->memText->setPlainText("changed");
  size.txtHorizontal->setText("1");
  w->findChild<QLineEdit*>("txtBounceStartPos")->setText("77");

  w->btnNewClick();
  EXPECT_EQ(w->memText->toPlainText(), "Enter Sample Text Here");
  EXPECT_FALSE(w->memText->font().bold());
  EXPECT_EQ(w->memText->font().family(), "Arial");
  EXPECT_EQ(w->cmbFontSize->currentText(), "14");
  EXPECT_EQ(w->memText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(w->TextColour(), vorrel::RGB(0, 0, 0));
  // New also resets the size window's width field to 600.
  EXPECT_EQ(size.txtHorizontal->text(), "600");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtBounceStartPos")->text(), "77");  // effect fields keep theirs
}

TEST_F(MainWindowTest, EnterMakesANewLineOnlyOnCredits) {
  PutClassFiles(ClassesFolder());
  auto w = Open();
  w->memText->setPlainText("ab");
  w->memText->moveCursor(QTextCursor::End);
  // On the first page, Bounce, Return adds no line.
  QTest::keyClick(w->memText, Qt::Key_Return);
  EXPECT_EQ(w->memText->toPlainText(), "ab");
  // Page 1 is Credits, where Return starts a new line, which becomes line2 in the tag.
  w->tabEffects->setCurrentIndex(1);
  QTest::keyClick(w->memText, Qt::Key_Return);
  QTest::keyClicks(w->memText, "cd");
  EXPECT_EQ(w->memText->toPlainText(), "ab\ncd");
  const std::string tag = w->BuildEffectTag();
  EXPECT_NE(tag.find("<param name=\"line2\" value=\"cd\">"), std::string::npos);
}

TEST_F(MainWindowTest, CompileWithAnUnsavedDocumentInsertsNothing) {
  PutClassFiles(ClassesFolder());
  // A new, never-saved document: Compile warns and inserts nothing.
  scope.host->doc.openNew();
  auto w = Open();
  w->btnCompileClick();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.messages()[0].rfind("If you add this effect to your unsaved Brannic document", 0), 0u);
  EXPECT_EQ(scope.host->callCount("puttextatcursor"), 0);
  EXPECT_EQ(scope.host->doc.text(), "");
}

TEST_F(MainWindowTest, CompileWithTheClassesBesideThePageAsksNothing) {
  PutClassFiles(ClassesFolder());
  PutClassFiles(data.root() + "/site");
  auto w = Open();
  w->tabEffects->setCurrentIndex(7);  // Traveller
  w->btnCompileClick();
  ASSERT_EQ(script.messages().size(), 1u);
  // The class files are already beside the page, so only the list of needed files is shown, with
  // no question about copying.
  EXPECT_EQ(script.messages()[0],
            "This Text Effect requires the following files to be placed on your web server in the same directory as "
            "your web page.\r\n\r\ntraveller.class\r\nver.class\r\ncreateColor.class\r\nmyFont.class\r\n\r\n"
            "These files can be found in " + ClassesFolder());
  const std::string tag = w->BuildEffectTag();
  // The tag goes in at the caret after "<p>" and is left selected.
  EXPECT_EQ(scope.host->doc.text(), "<p>" + tag + "x</p>");
  EXPECT_EQ(scope.host->doc.selectedText(), tag);
}

TEST_F(MainWindowTest, CompileCopiesTheClassesOnYesAndNotOnNo) {
  PutClassFiles(ClassesFolder());
  auto w = Open();
  w->tabEffects->setCurrentIndex(9);  // Wavy
  // OK answers the list of needed files, and No declines the copy. The tag is still inserted.
  script.messageAnswers = {ModalResult::OK, ModalResult::No};
  w->btnCompileClick();
  ASSERT_EQ(script.messages().size(), 2u);
  EXPECT_EQ(script.messages()[1],
            "The Java class files wavy.class, ver.class,myFont.class and createColor.class must be in the same "
            "directory as your web page for this effect to work.  Would you like you copy those files to " +
                data.root() + "/site/ now, so you can easily preview or upload it later ?");
  EXPECT_FALSE(fs::exists(SiteFile("wavy.class")));
  EXPECT_EQ(scope.host->callCount("puttextatcursor"), 1);

  script.shown.clear();
  script.messageAnswers = {ModalResult::OK, ModalResult::Yes};
  w->btnCompileClick();
  ASSERT_EQ(script.messages().size(), 3u);
  EXPECT_EQ(script.messages()[2], "Class files copied to " + data.root() + "/site/");
  // Each copy must match its source byte for byte. Only Wavy's class and the three shared files
  // are copied.
  for (const char* name : {"wavy.class", "ver.class", "myFont.class", "createColor.class"})
    EXPECT_EQ(ReadTestFile(SiteFile(name)), ReadTestFile(ClassesFolder() + name)) << name;
  EXPECT_FALSE(fs::exists(SiteFile("warp.class")));
  EXPECT_EQ(scope.host->callCount("puttextatcursor"), 2);
}

TEST_F(MainWindowTest, CompileNamesTheClassesItCouldNotCopy) {
  PutClassFiles(ClassesFolder());
  auto w = Open();
  // Removed after Open, so the start-up check has already passed. Compile finds them missing.
  fs::remove(ClassesFolder() + "bounce.class");
  fs::remove(ClassesFolder() + "ver.class");
  script.messageAnswers = {ModalResult::OK, ModalResult::Yes};
  w->btnCompileClick();
  ASSERT_EQ(script.messages().size(), 3u);
  // The missing files are named in list order. The rest are still copied, and the tag is still
  // inserted.
  EXPECT_EQ(script.messages()[2], "Class files missing: bounce.class, ver.class. Unpack unzipme.zip in " +
                                      ClassesFolder() + ".");
  EXPECT_TRUE(fs::exists(SiteFile("myFont.class")));
  EXPECT_EQ(scope.host->callCount("puttextatcursor"), 1);
}

TEST_F(MainWindowTest, ACompileIntoTheClassesFolderLeavesTheFilesInPlace) {
  PutClassFiles(ClassesFolder());
  fs::remove(ClassesFolder() + "t2.class");
  const std::string page = ClassesFolder() + "page.htm";
  WriteTestFile(page, "");
  scope.host->doc.load(page, "");
  const std::string ver = ReadTestFile(ClassesFolder() + "ver.class");
  auto w = Open();
  // Drops the start-up message about t2.class, which was removed before Open.
  script.shown.clear();
  w->tabEffects->setCurrentIndex(6);  // T2, whose class is missing there
  script.messageAnswers = {ModalResult::OK, ModalResult::Yes};
  w->btnCompileClick();
  // The page sits in the classes folder itself, so copying leaves ver.class as it was. Only the
  // truly missing t2.class is named.
  EXPECT_EQ(ReadTestFile(ClassesFolder() + "ver.class"), ver);
  EXPECT_EQ(script.messages().back(), "Class files missing: t2.class. Unpack unzipme.zip in " + ClassesFolder() + ".");
}

TEST_F(MainWindowTest, PreviewWritesThePageAndStartsTheChosenBrowser) {
  PutClassFiles(ClassesFolder());
  const std::string program = data.root() + "/lynx";
  WriteTestFile(program, "");
  ::chmod(program.c_str(), 0755);
  registry::writeValue(RootKey::CurrentUser, kList + "\\Lynx", kExeName, program);
  auto w = Open();
  // Menu answer 0 picks the first item, Lynx.
  script.menuAnswers = {0};
  w->btnPreviewClick();
  const auto& menu = script.shown.back();
  ASSERT_EQ(menu.kind, platform::DialogRequest::Kind::PopupMenu);
  EXPECT_EQ(menu.items, (std::vector<std::string>{"Lynx", "-", "&Edit Browsers"}));
  const QPoint below = w->btnPreview->mapToGlobal(QPoint(0, w->btnPreview->height() + 10));
  // The menu opens 10 pixels below the button's bottom-left corner, in screen coordinates.
  EXPECT_EQ(QPoint(menu.x, menu.y), below);
  const std::string page = ClassesFolder() + "~teprev.htm";
  EXPECT_EQ(ReadTestFile(page), EffectPreviewPage(w->BuildEffectTag()));
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].program, program);
  EXPECT_EQ(launcher.starts[0].args, std::vector<std::string>{"file://" + page});
  EXPECT_EQ(w->sb.Service(), "Lynx");
}

TEST_F(MainWindowTest, WithoutAHostTheCreationStopsAndCompileSaysSo) {
  PutClassFiles(ClassesFolder());
  // With the host not answering, opening the window shows one error, leaves the caption without a
  // version and leaves no host object. Compile then shows a second error and makes no host calls.
  scope.answering = false;
  auto w = Open();
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_EQ(script.shown[0].type, platform::MsgDlgType::Error);
  EXPECT_EQ(w->Caption(), "Vide Zirerid");
  EXPECT_FALSE(vorrel::HostObject);
  w->btnCompile->click();
  EXPECT_EQ(script.messages().size(), 2u);
  EXPECT_EQ(script.shown[1].type, platform::MsgDlgType::Error);
  EXPECT_EQ(scope.host->calls.size(), 0u);
}

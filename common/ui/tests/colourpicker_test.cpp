// The colour picker window offscreen, with scripted dialogs, a private
// registry store and a fake screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "common/paths.h"
#include "common/huebands.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/vorredit.h"
#include "platform/registry.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/fakescreen.h"
#include "testsupport/ui/modal.h"

using namespace vorrel;

namespace {

// Sends a mouse event straight to w, with the global position mapped from pos, so tests can press,
// move and release without a real pointer; buttons is the button state held during the event.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

class ColourPickerTest : public ::testing::Test {
 protected:
  // Points the picker's InitialDir at the private folder, where the tests below write their
  // palette files.
  ColourPickerTest() {
    platform::TRegIniFile(kColorPickerKey).WriteString("", "InitialDir", folders.root());
  }
  TVorrEdit* field(TfrmColorPicker& p, const char* name) { return p.findChild<TVorrEdit*>(name); }
  // Joins three fields' texts with commas, so one comparison checks all three channels.
  std::string texts(TfrmColorPicker& p, const char* a, const char* b, const char* c) {
    return field(p, a)->Text() + "," + field(p, b)->Text() + "," + field(p, c)->Text();
  }
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  testsupport::FakeScreen screen;
};

TEST_F(ColourPickerTest, WebSafePaletteIsTheDefault) {
  TfrmColorPicker p;
  EXPECT_EQ(p.CurrentFile(), GetTempDir() + "websafe.pal");
  // Cell 1 has blue at 0x33 (51, as its text shows) and cell 6 has green at 0x33, so blue changes
  // fastest; 215 is white, and 216, past those colours, reads as 0.
  EXPECT_EQ(p.Grid()->CellColour(1), RGB(0, 0, 0x33));
  EXPECT_EQ(p.Grid()->CellColour(6), RGB(0, 0x33, 0));
  EXPECT_EQ(p.Grid()->CellColour(215), RGB(255, 255, 255));
  EXPECT_EQ(p.Grid()->CellColour(216), RGB(0, 0, 0));
  EXPECT_EQ(p.Grid()->CellText(1), "0,0,51");
}

TEST_F(ColourPickerTest, TypingInTheFields) {
  TfrmColorPicker p;
  p.show();
  p.SetCurrentColour(RGB(1, 2, 3));
  TVorrEdit* hexGreen = field(p, "txtHexGreen");
  hexGreen->selectAll();
  QTest::keyClicks(hexGreen, "7F");
  EXPECT_EQ(field(p, "txtGreen")->Text(), "127");
  EXPECT_EQ(p.CurrentColour(), RGB(1, 127, 3));
  TVorrEdit* red = field(p, "txtRed");
  red->selectAll();
  // The digit that would make 300 is not taken, so red ends at 30, which is 1E in its hex field.
  QTest::keyClicks(red, "300");
  EXPECT_EQ(red->Text(), "30");
  EXPECT_EQ(field(p, "txtHexRed")->Text(), "1E");
  EXPECT_EQ(p.CurrentColour(), RGB(30, 127, 3));
  // Picking a grid cell shows its channels in both kinds of field.
  p.Grid()->SelectCell(1);
  EXPECT_EQ(texts(p, "txtRed", "txtGreen", "txtBlue"), "0,0,51");
  EXPECT_EQ(texts(p, "txtHexRed", "txtHexGreen", "txtHexBlue"), "00,00,33");
}

TEST_F(ColourPickerTest, PasteShortcuts) {
  TfrmColorPicker p;
  p.show();
  // A hash and six hex digits pasted into one hex field fill all three: 80, FF, 00 become 128,
  // 255, 0.
  QGuiApplication::clipboard()->setText("#80FF00");
  TVorrEdit* hexBlue = field(p, "txtHexBlue");
  hexBlue->setFocus();
  QTest::keyClick(hexBlue, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(texts(p, "txtHexRed", "txtHexGreen", "txtHexBlue"), "80,FF,00");
  EXPECT_EQ(texts(p, "txtRed", "txtGreen", "txtBlue"), "128,255,0");
  EXPECT_EQ(p.CurrentColour(), RGB(128, 255, 0));
  // Not six characters: the message, nothing changes.
  QGuiApplication::clipboard()->setText("#12345");
  // Shift+Insert pastes like Ctrl+V; five digits after the hash are refused with a message.
  QTest::keyClick(hexBlue, Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0], "#12345 is not a valid HTML color code.");
  EXPECT_EQ(p.CurrentColour(), RGB(128, 255, 0));
  // Three decimal values into the red field.
  QGuiApplication::clipboard()->setText("10,20,30");
  // A decimal triple pasted into the red field sets all three channels, and the red field keeps
  // only its own value.
  QTest::keyClick(field(p, "txtRed"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(p.CurrentColour(), RGB(10, 20, 30));
  EXPECT_EQ(field(p, "txtRed")->Text(), "10");
}

TEST_F(ColourPickerTest, SchemesAreAddedSetDeletedAndReadBack) {
  {
    TfrmColorPicker p;
    p.SetCurrentColour(RGB(10, 20, 30));
    // The first answer holds a backslash and is refused, leaving one scheme; the second adds Web
    // and selects it.
    dialogs.inputAnswers = {std::string("Web\\Sub"), std::string("Web")};
    p.btnAddSchemeClick();
    EXPECT_EQ(dialogs.messages().back(), "Scheme names cannot contain \"\\\".");
    auto* schemes = p.findChild<QComboBox*>("cmbSchemes");
    EXPECT_EQ(schemes->count(), 1);
    p.btnAddSchemeClick();
    ASSERT_EQ(schemes->count(), 2);
    EXPECT_EQ(schemes->currentText(), "Web");
    // Command 0 stores the current colour in swatch 2 under the scheme's own key; slot 15 was
    // never set and reads as white.
    p.SwatchMenuCommand(*p.Swatches()[2], 0);
    EXPECT_EQ(p.Registry().ReadInteger("Custom Colours\\Web", "2", -1), int(RGB(10, 20, 30)));
    EXPECT_EQ(p.Registry().ReadInteger("Custom Colours\\Web", "15", -1), 0xFFFFFF);
    // Delete a colour, set another, then OK saves the scheme.
    p.SwatchMenuCommand(*p.Swatches()[2], 1);
    EXPECT_EQ(p.Swatches()[2]->Colour(), 0xFFFFFFu);
    p.SetCurrentColour(RGB(1, 2, 3));
    p.SwatchMenuCommand(*p.Swatches()[5], 0);
    // With [Default] chosen, swatch 5 shows white; Web is then chosen again, and the next window
    // reads its colour back.
    schemes->setCurrentIndex(schemes->findText("[Default]"));
    p.cmbSchemesClick();
    EXPECT_EQ(p.Swatches()[5]->Colour(), 0xFFFFFFu);
    schemes->setCurrentIndex(schemes->findText("Web"));
    p.cmbSchemesClick();
  }
  // A new window reads the list, the last scheme and its colours back.
  TfrmColorPicker again;
  auto* schemes = again.findChild<QComboBox*>("cmbSchemes");
  EXPECT_EQ(schemes->count(), 2);
  EXPECT_EQ(schemes->currentText(), "Web");
  EXPECT_EQ(again.Swatches()[5]->Colour(), RGB(1, 2, 3));
  // Calling the swatch's OnClick makes its colour the current one.
  again.Swatches()[5]->OnClick(*again.Swatches()[5]);
  EXPECT_EQ(again.CurrentColour(), RGB(1, 2, 3));
  // "[Default]" cannot go; another scheme goes on Yes.
  dialogs.messageAnswers = {platform::ModalResult::Yes};
  again.btnDeleteSchemeClick();
  EXPECT_EQ(dialogs.messages().back(), "Are you sure you want to remove this scheme ?");
  EXPECT_EQ(schemes->count(), 1);
  EXPECT_EQ(schemes->currentText(), "[Default]");
  EXPECT_FALSE(again.Registry().SectionExists("Custom Colours\\Web"));
  again.btnDeleteSchemeClick();
  EXPECT_EQ(dialogs.messages().back(), "The [Default] scheme cannot be deleted.");
  EXPECT_EQ(schemes->count(), 1);
}

TEST_F(ColourPickerTest, AStoredKeyOfTheDefaultSchemesNameIsNotListedTwice) {
  // Both spellings are tried, so matching the default name ignores case; either way [Default] is
  // listed once, before Web.
  for (const char* stored : {"[Default]", "[DEFAULT]"}) {
    SCOPED_TRACE(stored);
    platform::TRegIniFile picker(kColorPickerKey);
    picker.EraseSection("Custom Colours");
    picker.WriteInteger(std::string("Custom Colours\\") + stored, "0", 5);
    picker.WriteInteger("Custom Colours\\Web", "0", 7);
    TfrmColorPicker p;
    auto* schemes = p.findChild<QComboBox*>("cmbSchemes");
    ASSERT_EQ(schemes->count(), 2);
    EXPECT_EQ(schemes->itemText(0), "[Default]");
    EXPECT_EQ(schemes->itemText(1), "Web");
  }
}

TEST_F(ColourPickerTest, ClearAllAsksAndDoesNotSave) {
  TfrmColorPicker p;
  p.SetCurrentColour(RGB(9, 9, 9));
  p.SwatchMenuCommand(*p.Swatches()[0], 0);
  // The first clear-all gets No and the second Yes; after the Yes the swatch is white, while the
  // value stored under Custom Colours stays the one set before.
  dialogs.messageAnswers = {platform::ModalResult::No, platform::ModalResult::Yes};
  p.SwatchMenuCommand(*p.Swatches()[0], 3);
  EXPECT_EQ(p.Swatches()[0]->Colour(), RGB(9, 9, 9));
  p.SwatchMenuCommand(*p.Swatches()[0], 3);
  EXPECT_EQ(p.Swatches()[0]->Colour(), 0xFFFFFFu);
  EXPECT_EQ(p.Registry().ReadInteger("Custom Colours", "0", -1), int(RGB(9, 9, 9)));
}

TEST_F(ColourPickerTest, MarkerDragStopsAtTheImageAndArrowsMoveThePoint) {
  TfrmColorPicker p;
  p.show();
  p.findChild<QPushButton*>("btnMoreColor")->click();
  ASSERT_TRUE(p.SpectrumShown());
  // Showing the spectrum stores its state in the "Show " value, which later windows read.
  EXPECT_EQ(p.Registry().ReadString("", "Show ", ""), "true");
  TTriangle* h = p.HorizontalMarker();
  // The press grabs the marker at x 8; a drag far left or far right clamps the point to 0 or
  // kSpectrumWidth - 1, with the marker's left 8 before the point's column: kSpectrumLeft - 8 and
  // kSpectrumLeft + kSpectrumWidth - 9.
  SendMouse(h, QEvent::MouseButtonPress, QPoint(8, 4), Qt::LeftButton, Qt::LeftButton);
  SendMouse(h, QEvent::MouseMove, QPoint(-300, 4), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(h->x(), kSpectrumLeft - 8);
  EXPECT_EQ(p.SpectrumPoint().x(), 0);
  SendMouse(h, QEvent::MouseMove, QPoint(h->width() + 500, 4), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(h->x(), kSpectrumLeft + kSpectrumWidth - 9);
  EXPECT_EQ(p.SpectrumPoint().x(), kSpectrumWidth - 1);
  // A click in the strip above the image acts as a drag of the marker there.
  SendMouse(p.SpectrumPanel(), QEvent::MouseButtonPress, QPoint(40, 3), Qt::LeftButton, Qt::LeftButton);
  // A press at x 40 in the strip centres the marker there, its left at 40 minus half its length.
  EXPECT_EQ(h->x(), 40 - kMarkerLong / 2);
  EXPECT_EQ(p.SpectrumPoint().x(), PointXOfHorizontalMarker(h->x()));
  // Pick a point on the image, then move it with the keys.
  SendMouse(p.SpectrumImage(), QEvent::MouseButtonPress, QPoint(20, 100), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(p.SpectrumPoint(), QPoint(20, 100));
  EXPECT_EQ(h->x(), HorizontalMarkerLeftFor(20));
  EXPECT_EQ(p.VerticalMarker()->y(), VerticalMarkerTopFor(100));
  SendMouse(p.SpectrumImage(), QEvent::MouseButtonRelease, QPoint(20, 100), Qt::LeftButton, Qt::NoButton);
  // From (20, 100) Right moves 1 and Ctrl+Down moves 10, the default step, to (21, 110); the
  // current colour is the picture's pixel there.
  QTest::keyClick(p.Grid(), Qt::Key_Right);
  EXPECT_EQ(p.SpectrumPoint(), QPoint(21, 100));
  QTest::keyClick(p.Grid(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(p.SpectrumPoint(), QPoint(21, 110));
  EXPECT_EQ(p.CurrentColour(), PixelColorAt(p.SpectrumImage()->Picture, 21, 110));
  EXPECT_EQ(p.Grid()->Selected(), 0);  // the window took the keys
  // A step off the image is ignored.
  for (int i = 0; i < 3; ++i) QTest::keyClick(p.Grid(), Qt::Key_Left, Qt::ControlModifier);
  // Ctrl+Left from 21 gives 11, then 1; the third step would reach -9 and is dropped.
  EXPECT_EQ(p.SpectrumPoint(), QPoint(1, 110));
}

TEST_F(ColourPickerTest, StoredArrowStepMovesThePointOrIsIgnoredOffThePicture) {
  struct Case {
    const char* stored;
    int key;
    QPoint after;  // from (20, 100)
  };
  const Case cases[] = {
      {"3", Qt::Key_Right, {23, 100}},
      {"-4", Qt::Key_Down, {20, 96}},  // a negative step moves the other way
      {"junk", Qt::Key_Down, {20, 110}},  // not a number: the default of 10
      {"2147483647", Qt::Key_Right, {20, 100}},
      {"2147483647", Qt::Key_Down, {20, 100}},
      {"-2147483648", Qt::Key_Left, {20, 100}},
      {"-2147483648", Qt::Key_Up, {20, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " key " + std::to_string(c.key));
    // The step comes from the stored " Arrow Key Movement" text, read by each new window; with
    // either int limit, every key leaves the point at (20, 100).
    platform::TRegIniFile(kColorPickerKey).WriteString("", " Arrow Key Movement", c.stored);
    TfrmColorPicker p;
    p.show();
    if (!p.SpectrumShown()) p.findChild<QPushButton*>("btnMoreColor")->click();  // shown again after the first
    ASSERT_TRUE(p.SpectrumShown());
    p.SelectSpectrumPoint(20, 100);
    QTest::keyClick(p.Grid(), Qt::Key(c.key), Qt::ControlModifier);
    EXPECT_EQ(p.SpectrumPoint(), c.after);
  }
}

TEST_F(ColourPickerTest, ShowingTheSpectrumFindsWhiteAtTheRightEnd) {
  TfrmColorPicker p;
  p.SetCurrentColour(RGB(255, 255, 255));
  p.findChild<QPushButton*>("btnMoreColor")->click();
  // Showing the spectrum moves the point to the current colour, here white in the last column.
  EXPECT_EQ(p.SpectrumPoint(), QPoint(kSpectrumWidth - 1, 6 * kSpectrumBand / 2));
  // Find with the spectrum shown takes the nearest spectrum colour first,
  // then the nearest palette cell.
  p.SetCurrentColour(RGB(1, 2, 0x34));
  p.btnFindClick();
  EXPECT_EQ(p.CurrentColour(), p.Grid()->CellColour(p.Grid()->Selected()));
}

TEST_F(ColourPickerTest, FindSelectsTheNearestCell) {
  TfrmColorPicker p;
  p.SetCurrentColour(RGB(1, 2, 0x34));
  // (1, 2, 0x34) is nearest cell 1's (0, 0, 0x33), off by 1, 2 and 1, so cell 1 is selected and
  // its colour becomes the current one.
  p.btnFindClick();
  EXPECT_EQ(p.Grid()->Selected(), 1);
  EXPECT_EQ(p.CurrentColour(), RGB(0, 0, 0x33));
}

TEST_F(ColourPickerTest, SampleEndsOnReleaseAndOKReturnsIt) {
  TfrmColorPicker p;
  // Runs once the picker is modal: a move samples the fake screen at the pointer's global
  // position, and the release ends sampling, so a later move changes nothing.
  testsupport::WhenModal<TfrmColorPicker>([&](TfrmColorPicker& w) {
    w.findChild<QPushButton*>("btnSample")->click();
    EXPECT_TRUE(w.Sampling());
    const QPoint at(5, 7);
    const QPoint global = w.mapToGlobal(at);
    SendMouse(&w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const QRgb expected = testsupport::FakeScreen::PatternAt(global.x(), global.y());
    EXPECT_EQ(w.CurrentColour(), RGB(qRed(expected), qGreen(expected), qBlue(expected)));
    SendMouse(&w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(w.Sampling());
    const TColor sampled = w.CurrentColour();
    SendMouse(&w, QEvent::MouseMove, QPoint(40, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.CurrentColour(), sampled);
    w.findChild<QPushButton*>("btnOK")->click();
  });
  ASSERT_EQ(p.ShowModal(), platform::ModalResult::OK);
  EXPECT_EQ(p.ChosenColour(), p.CurrentColour());
  EXPECT_EQ(GetBValue(p.ChosenColour()), 77);
}

TEST_F(ColourPickerTest, UnreadableScreenChangesNothing) {
  TfrmColorPicker p;
  p.SetCurrentColour(RGB(4, 5, 6));
  // With the screen unreadable, a sampling move keeps the colour; the release ends the sampling
  // that the click started.
  screen.Unreadable = true;
  p.btnSampleClick();
  SendMouse(&p, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(p.CurrentColour(), RGB(4, 5, 6));
  SendMouse(&p, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
}

TEST_F(ColourPickerTest, PaletteFilesLoadSortAndFail) {
  const std::string gif = folders.root() + "/sixteen.gif";
  std::string bytes = "GIF89a";
  bytes += std::string("\x10\x00\x10\x00\x83\x00\x00", 7);
  // Sixteen colour entries follow the header bytes; entry i is (255 - 10i, 5i, 100), so entry 15
  // is (105, 75, 100), as cell 15 shows.
  for (int i = 0; i < 16; ++i) bytes += {char(255 - i * 10), char(i * 5), char(100)};
  WriteTestFile(gif, bytes);
  const std::string bad = folders.root() + "/short.pal";
  // The count says 3 but the second entry has only two values, so the file is rejected.
  WriteTestFile(bad, "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5\r\n6 7 8\r\n");
  TfrmColorPicker p;
  auto* list = p.findChild<QComboBox*>("cmbPal");
  // Both new files are listed from the folder the fixture stored as InitialDir.
  EXPECT_GE(list->findText("sixteen.gif"), 0);
  EXPECT_GE(list->findText("short.pal"), 0);
  // One file answer for each of the two load clicks: the GIF first, then the bad JASC file.
  dialogs.fileAnswers = {gif, bad};
  p.btnLoadFileClick();
  EXPECT_EQ(p.Grid()->CellColour(15), RGB(105, 75, 100));
  // Cells past the file's 16 colours are 0.
  EXPECT_EQ(p.Grid()->CellColour(16), 0u);
  EXPECT_EQ(list->currentText(), "sixteen.gif");
  // Luminance: the 240 black cells come first.
  auto* sort = p.findChild<QComboBox*>("cmbSort");
  // Reloading with sort index 1 puts the 16 loaded colours after the zero cells, so 239 is 0 and
  // 240 is not.
  sort->setCurrentIndex(1);
  p.LoadCurrentPalette();
  EXPECT_EQ(p.Grid()->CellColour(239), 0u);
  EXPECT_NE(p.Grid()->CellColour(240), 0u);
  // A JASC file with a short entry line: the message, and the grid keeps its palette.
  p.btnLoadFileClick();
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_EQ(dialogs.messages().back(), "The file \"" + bad + "\" is not a valid palette file.");
  EXPECT_NE(p.Grid()->CellColour(240), 0u);
  // The open dialog preselects the kind of the current file.
  std::vector<std::string> filters;
  // The open dialogs' captions hold the filter: the first, shown while websafe.pal was current,
  // starts with Palette Files; the second, after the GIF loaded, starts with GIF files.
  for (const auto& r : dialogs.shown)
    if (r.kind == platform::DialogRequest::Kind::OpenFile) filters.push_back(r.caption);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].rfind("Palette Files", 0), 0u);
  EXPECT_EQ(filters[1].rfind("GIF files", 0), 0u);
}

TEST_F(ColourPickerTest, MissingLastFileFallsBackToWebSafe) {
  platform::TRegIniFile(kColorPickerKey).WriteString("", "Last File", "gone.pal");
  // The stored name is looked up in the fixture's folder, so while the file exists it becomes the
  // current file.
  const std::string gone = folders.root() + "/gone.pal";
  WriteTestFile(gone, "JASC-PAL\r\n0100\r\n0\r\n");
  {
    TfrmColorPicker p;
    EXPECT_EQ(p.CurrentFile(), gone);
  }
  QFile::remove(QString::fromStdString(gone));
  platform::TRegIniFile(kColorPickerKey).WriteString("", "Last File", "gone.pal");
  TfrmColorPicker p;
  // Not listed any more: the web-safe palette, quietly.
  EXPECT_EQ(p.CurrentFile(), GetTempDir() + "websafe.pal");
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace

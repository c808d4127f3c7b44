/*
 * Drives the main window TForm1 through its widgets, found by object name, and checks the canvas
 * picture, the undo history, labels and the files written. ScriptedDialogs answers every dialog
 * from queues the tests fill before the action that asks: file names, colours, message results and
 * menu choices. Afterwards the tests read back each request shown and each message given. Mouse
 * input is sent as synthetic QMouseEvents straight to a widget in its own coordinates, so presses,
 * moves and releases must come in the order a real drag would.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow.h"
#include "common/ui/mousetrackbar.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/fontlist.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"
#include "platform/pictures/picture.h"
#include "testsupport/pictures.h"

using namespace buttonimage;
using platform::ModalResult;

namespace {

// Qt wants no button on a move and the changing button on a press or release, so button is derived
// from the event type. buttons is the set still held afterwards: LeftButton for a press or a move
// during a drag, NoButton for the release.
void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

std::string ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // Returns an empty string when the file cannot be opened, so a missing file and an empty one
  // both read as empty.
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Members are built in declaration order, so dir and dialogs exist before form and are destroyed
// after it.
class Editor : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  platform::ScriptedDialogs dialogs;
  TForm1 form;

  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  // A picture with four coloured quarters, written as PNG.
  std::string MakePicture(const std::string& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(30, 60, 200));
    // Only the top-left quarter is red: qRgb(220,40,40) reads 0xDC2828 once alpha is masked off.
    // The rest is blue, qRgb(30,60,200) or 0x1E3CC8; these are the values the tests compare pixels
    // with.
    for (int y = 0; y < h / 2; ++y)
      for (int x = 0; x < w / 2; ++x) img.setPixel(x, y, qRgb(220, 40, 40));
    const std::string path = Path(name);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(img.save(QString::fromStdString(path), "PNG"));
    return path;
  }
  void OpenPicture(const std::string& path) {
    // The answer must be queued before the click, because the Load button's file dialog takes it
    // from the queue.
    dialogs.fileAnswers.push_back(path);
    Button("btnLoad1")->click();
  }
  template <class T = QWidget> T* Find(const char* name) {
    T* w = form.findChild<T*>(name);
    // A missing child is reported but nullptr is still returned, since ASSERT cannot be used in a
    // function returning a value.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QToolButton* Button(const char* name) { return Find<QToolButton>(name); }
  std::string LabelText(const char* name) { return Find<QLabel>(name)->text().toStdString(); }
  // Showing the window before each test makes visibility and layout checks see it as a user would.
  void SetUp() override { form.show(); }
};

}  // namespace

TEST_F(Editor, OpensAPictureAndRefusesOneTooLarge) {
  // Tools stay disabled until a picture is open.
  EXPECT_FALSE(Button("btnCrop1")->isEnabled());
  const std::string path = MakePicture("quarters.png", 200, 100);
  OpenPicture(path);
  EXPECT_EQ(form.CanvasPicture().size(), QSize(200, 100));
  // Masking with 0xFFFFFF drops the alpha byte; (10,10) lies in the red quarter.
  EXPECT_EQ(form.CanvasPicture().pixel(10, 10) & 0xFFFFFF, 0xDC2828u);
  EXPECT_EQ(form.Caption(), "Dozovu Divuzu - quarters.png");
  EXPECT_TRUE(Button("btnCrop1")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>("txtHeight")->text(), "100");
  EXPECT_EQ(Find<QLineEdit>("txtWidth")->text(), "200");
  EXPECT_EQ(Find<QLineEdit>("txtSaveFilename")->text().toStdString(), path);

  // 801 is one pixel past the editor's width, so the picture is refused with kTooLargeMessage, and
  // the previous picture and caption stay.
  OpenPicture(MakePicture("wide.png", 801, 600));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0], kTooLargeMessage);
  EXPECT_EQ(form.CanvasPicture().size(), QSize(200, 100));
  EXPECT_EQ(form.Caption(), "Dozovu Divuzu - quarters.png");

  // A file that is no picture is refused, named, with its reason, and
  // changes nothing.
  const std::pair<const char*, const char*> files[] = {{"junk.bmp", "BMnot really"},
                                                       {"notes.jpg", "Just some notes, not a picture.\n"}};
  for (const auto& [name, bytes] : files) {
    const std::string file = Path(name);
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const size_t before = dialogs.messages().size();
    OpenPicture(file);
    ASSERT_EQ(dialogs.messages().size(), before + 1) << name;
    // rfind at position 0 checks that the message starts with the named file, leaving the reason
    // that follows free.
    EXPECT_EQ(dialogs.messages().back().rfind("The file " + file + " cannot be opened: ", 0), 0u)
        << dialogs.messages().back();
    EXPECT_EQ(form.CanvasPicture().size(), QSize(200, 100));
  }
  EXPECT_EQ(dialogs.messages().back(), "The file " + Path("notes.jpg") + " cannot be opened: Unknown picture format.");

  // 800 x 600 is the largest size accepted.
  OpenPicture(MakePicture("limit.png", 800, 600));
  EXPECT_EQ(form.CanvasPicture().size(), QSize(800, 600));
}

// A photo stored on its side opens the right way up, at its upright size.
TEST_F(Editor, OpensAPhotoTheRightWayUp) {
  OpenPicture(testsupport::PhotoOnItsSidePath());
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(form.CanvasPicture().size(), QSize(48, 64));
  // Comparing corner colours tells the turn apart from a correct size alone.
  EXPECT_EQ(testsupport::Corners(form.CanvasPicture()), "blue red white green");
  EXPECT_EQ(Find<QLineEdit>("txtWidth")->text(), "48");
  EXPECT_EQ(Find<QLineEdit>("txtHeight")->text(), "64");
}

// The Open dialog's first entry offers every kind of picture the editor reads.
TEST_F(Editor, AllImageFilesListsEveryKindThePictureLayerReads) {
  // A nullopt answer cancels the dialog; only the request it records is needed.
  dialogs.fileAnswers.push_back(std::nullopt);
  Button("btnLoad1")->click();
  ASSERT_FALSE(dialogs.shown.empty());
  const std::string filter = dialogs.shown.back().caption;
  // The filter travels in the request's caption, and its first entry ends at the first ";;".
  const std::string all = filter.substr(0, filter.find(";;"));
  const std::string head = "All Image Files (";
  ASSERT_EQ(all.rfind(head, 0), 0u) << filter;
  ASSERT_EQ(all.back(), ')') << filter;
  // Padding with spaces lets each mask be found only as a whole entry, not as part of a longer
  // one.
  const std::string masks = " " + all.substr(head.size(), all.size() - head.size() - 1) + " ";
  for (const std::string& mask : platform::PictureFileMasks())
    EXPECT_NE(masks.find(" " + mask + " "), std::string::npos) << mask << " in " << all;
}

TEST_F(Editor, CropsByMouse) {
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnCrop1")->click();
  auto* canvas = Find<PictureCanvas>("Image1");
  // Drawing on the canvas from (90,40) to (130,70) makes a 40 by 30 frame.
  Mouse(canvas, QEvent::MouseButtonPress, {90, 40}, Qt::LeftButton);
  Mouse(canvas, QEvent::MouseMove, {130, 70}, Qt::LeftButton);
  Mouse(canvas, QEvent::MouseButtonRelease, {130, 70});
  EXPECT_EQ(LabelText("lblWidth"), "40");
  EXPECT_EQ(LabelText("lblHeight"), "30");
  auto* crop = Find<QPushButton>("btnCrop");
  ASSERT_TRUE(crop->isEnabled());
  // Widen the frame by its east handle.
  auto* frame = Find<FrameShape>("shape2");
  // The buttonless move near the frame's right edge comes before the press, as a real pointer
  // hovers there first; coordinates are in the frame's own space.
  Mouse(frame, QEvent::MouseMove, {38, 15});
  Mouse(frame, QEvent::MouseButtonPress, {38, 15}, Qt::LeftButton);
  Mouse(frame, QEvent::MouseMove, {50, 15}, Qt::LeftButton);
  Mouse(frame, QEvent::MouseButtonRelease, {50, 15});
  // The width follows the mouse's x in the frame, 50, not the 12 pixels travelled.
  EXPECT_EQ(LabelText("lblWidth"), "50");
  crop->click();
  EXPECT_EQ(form.CanvasPicture().size(), QSize(50, 30));
  // The crop starts at canvas (90,40). Its first pixel is in the red quarter, and its last, canvas
  // (139,69), is in the blue.
  EXPECT_EQ(form.CanvasPicture().pixel(0, 0) & 0xFFFFFF, 0xDC2828u);   // from the red quarter
  EXPECT_EQ(form.CanvasPicture().pixel(49, 29) & 0xFFFFFF, 0x1E3CC8u);  // from the blue
  ASSERT_EQ(form.History().Count(), 1);
  EXPECT_EQ(form.History().Steps()[0], "Crop");
  // Step 1's snapshot holds the picture after the crop.
  EXPECT_EQ(platform::DecodePicture(ReadAll(form.History().SnapshotPath(1))).size(), QSize(50, 30));
  EXPECT_FALSE(crop->isEnabled());
}

// The font list names each family once, as a person knows it, without the
// foundry the font database adds where two foundries make one family.
TEST_F(Editor, TheFontListShowsFamilyNamesOnce) {
  testsupport::ExpectFamilyNamesOnce(*Find<QComboBox>("cmbFontList"));
}

// As shown in the program, Tab leaves each control of every tool's page and
// reaches every one.
TEST(EditorKeyboard, TabReachesEveryControlOfEveryPage) {
  // Declared before the form, so it lives for the form's whole life.
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  TForm1 form;
  form.show();
  auto* pages = form.findChild<QStackedWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  testsupport::ExpectTabReachesEveryControlOnEachPage(&form, pages, nullptr);
}

// With a picture open and a tool chosen, Tab comes to every tool button and,
// on their pages, to the colour swatches, which Space opens.
TEST_F(Editor, WithAPictureOpenTabReachesEveryToolAndTheSwatches) {
  platform::WatchDialogPlacement();
  form.hide();
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnCrop1")->click();
  auto* pages = Find<QStackedWidget>("PageControl1");
  // For each page, Tab starting from btnLoad1 must reach these names; other controls may be
  // reached as well.
  const struct {
    const char* page;
    std::vector<const char*> reached;
  } cases[] = {
      {"Crop", {"btnLoad1", "btnCrop1", "btnResize1", "btnBevel1", "btnText1", "btnSave1", "btnRestore1"}},
      {"Border Fade", {"btnResize1", "lblBorderColor"}},
      {"Add Text", {"btnResize1", "lblColour"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    pages->setCurrentWidget(Find(c.page));
    Button("btnLoad1")->setFocus();
    std::vector<std::string> walked;
    for (QWidget* w : testsupport::ExpectTabReachesEveryControl(&form)) walked.push_back(w->objectName().toStdString());
    for (const char* name : c.reached)
      EXPECT_NE(std::find(walked.begin(), walked.end(), name), walked.end())
          << "Tab never reaches " << name << " in " << ::testing::PrintToString(walked);
  }
  // Walking through the pages must not release the chosen tool.
  EXPECT_TRUE(Button("btnCrop1")->isChecked()) << "the tool chosen stays down";

  // The colour answer is queued before Space opens the dialog, and the swatch's style sheet must
  // then name the chosen colour.
  dialogs.colourAnswers.push_back(0x00FF00u);
  auto* swatch = Find<QLabel>("lblColour");
  swatch->setFocus();
  QTest::keyClick(swatch, Qt::Key_Space);
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::Colour);
  EXPECT_NE(swatch->styleSheet().indexOf("#00ff00"), -1) << swatch->styleSheet().toStdString();
}

TEST_F(Editor, CaptionTextAndDraggingIt) {
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnText1")->click();
  Find<QLineEdit>("txtText")->setText("Go");
  // Caption adds a white strip under the picture and draws the text in it.
  Button("btnCaption")->click();
  const QImage captioned = form.CanvasPicture();
  const TextLayout l = form.Layout();
  ASSERT_TRUE(l.strip);
  EXPECT_EQ(captioned.height(), 100 + l.stripHeight);
  // The frame sits on the strip, just below the old picture height of 100.
  EXPECT_EQ(l.frameTop, 100);
  // The strip is white where no text is, and the text is drawn in it.
  EXPECT_EQ(captioned.pixel(0, 100 + l.stripHeight / 2) & 0xFFFFFF, 0xFFFFFFu);
  // Looks for pure black, the text's colour, anywhere in the strip.
  bool inked = false;
  for (int x = 0; x < 200; ++x)
    for (int y = 100; y < captioned.height(); ++y) inked = inked || (captioned.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_TRUE(inked);
  // Another placement button releases Caption, and the strip goes.
  Button("btnCentre")->click();
  EXPECT_FALSE(Button("btnCaption")->isChecked());
  EXPECT_EQ(form.CanvasPicture().height(), 100);
  // All four may be up.
  Button("btnCentre")->click();
  EXPECT_FALSE(Button("btnCentre")->isChecked());

  Button("btnCaption")->click();
  auto* frame = Find<FrameShape>("Shape1");
  const QPoint before = frame->pos();
  // Pressing at (2,2) inside the frame switches it to a dashed pen for the drag.
  Mouse(frame, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
  EXPECT_EQ(frame->PenStyle(), FrameShape::Pen::Dashed);
  Mouse(frame, QEvent::MouseMove, {2, -60}, Qt::LeftButton);
  // The frame moves by the mouse's travel from the press point: (2,-60) - (2,2) = (0,-62).
  EXPECT_EQ(frame->pos(), before + QPoint(0, -62));
  Mouse(frame, QEvent::MouseButtonRelease, {2, -60});
  // Moving the text releases the placement: the strip goes.
  EXPECT_FALSE(Button("btnCaption")->isChecked());
  EXPECT_EQ(form.CanvasPicture().height(), 100);
}

TEST_F(Editor, ResizeChecksItsFields) {
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnResize1")->click();
  auto* height = Find<QLineEdit>("txtHeight");
  // An empty height field must be refused with kBadResizeMessage before anything changes.
  height->clear();
  Find<QPushButton>("btnResize")->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0], kBadResizeMessage);
  EXPECT_EQ(form.CanvasPicture().size(), QSize(200, 100));
  height->setText("700");
  Find<QLineEdit>("txtWidth")->setText("900");
  Find<QPushButton>("btnResize")->click();
  // 700 by 900 is cut to 600 by 800, and the cut value is written back into the field.
  EXPECT_EQ(height->text(), "600");
  EXPECT_EQ(form.CanvasPicture().size(), QSize(800, 600));
  EXPECT_EQ(form.History().Steps().back(), "Resize");
}

// Resize to a size the text frame reaches past: the frame moves back to the
// edge it would cross (only that one) and the text is drawn there, on the canvas.
TEST_F(Editor, ResizeMovesTheTextFrameBackOntoTheCanvas) {
  OpenPicture(MakePicture("quarters.png", 300, 120));
  Button("btnText1")->click();
  Find<QLineEdit>("txtText")->setText("Go");
  // The first click centres the frame on the 300 x 120 picture.
  Button("btnCentre")->click();
  Button("btnCentre")->click();  // no placement: the frame stays where it is
  auto* frame = Find<FrameShape>("Shape1");
  const QRect centred = frame->geometry();
  // These two checks ensure the frame crosses only the right edge of a 100 x 100 canvas, not the
  // bottom.
  ASSERT_GT(centred.right(), 100);
  ASSERT_LE(centred.bottom(), 100);
  Button("btnResize1")->click();
  // Proportional resizing is off, so both fields are taken as typed.
  Find<QCheckBox>("chkProp")->setChecked(false);
  Find<QLineEdit>("txtHeight")->setText("100");
  Find<QLineEdit>("txtWidth")->setText("100");
  Find<QPushButton>("btnResize")->click();
  const QImage canvas = form.CanvasPicture();
  ASSERT_EQ(canvas.size(), QSize(100, 100));
  // The frame goes to the left edge while its top stays, and the layout agrees with the widget.
  EXPECT_EQ(frame->pos(), QPoint(0, centred.top()));
  EXPECT_EQ(form.Layout().frameLeft, 0);
  EXPECT_EQ(form.Layout().frameTop, centred.top());
  int inked = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) inked += (canvas.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_GT(inked, 0);  // the black text is on the canvas
}

TEST_F(Editor, SaveToolPreviewsAndSaves) {
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnBevel1")->click();
  Find<QPushButton>("btnFade")->click();
  // Before a colour is chosen, the fade reaches black at the left edge.
  EXPECT_EQ(form.CanvasPicture().pixel(0, 50) & 0xFFFFFF, 0u);  // faded to black at the edge
  // The swatch's colour dialog starts on the border colour and sets it.
  dialogs.colourAnswers.push_back(0x00FF00u);
  // The swatch reacts to the mouse release.
  Mouse(Find<QLabel>("lblBorderColor"), QEvent::MouseButtonRelease, {3, 3});
  EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::Colour);
  EXPECT_EQ(dialogs.shown.back().context, 0);
  Find<QPushButton>("btnFade")->click();
  EXPECT_EQ(form.CanvasPicture().pixel(0, 50) & 0xFFFFFF, 0x00FF00u);
  Button("btnSave1")->click();
  // Opening the Save page writes the working BMP and a full-quality JPEG into the working folder.
  // lblOrigSize shows that JPEG's size, and the save name takes the .jpg extension.
  const std::string folder = form.WorkingFolder();
  EXPECT_FALSE(ReadAll(folder + "cmprtemp.bmp").empty());
  const std::string full = ReadAll(folder + "cmprtemp.jpg");
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(LabelText("lblOrigSize"), std::to_string(full.size()) + "bytes");
  EXPECT_EQ(Find<QLineEdit>("txtSaveFilename")->text().toStdString(), Path("quarters.jpg"));

  auto* slider = Find<vorrel::TMouseTrackBar>("MouseTrackBar1");
  slider->setValue(95);
  // The quality is read on the release after the value is set: position 95 gives 100 - 95 = 5,
  // whose preview must be smaller than the full JPEG.
  Mouse(slider, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(form.JpegQuality(), 5);
  const std::string preview = ReadAll(form.PreviewFile());
  ASSERT_FALSE(preview.empty());
  EXPECT_LT(preview.size(), full.size());
  EXPECT_EQ(LabelText("lblCompSize"), CompressedSizeLabel(std::int64_t(preview.size())));

  // Saving writes the preview's bytes, clears the undo history and puts the new name in the
  // caption.
  Find<QPushButton>("btnSaveFile")->click();
  EXPECT_EQ(ReadAll(Path("quarters.jpg")), preview);
  EXPECT_EQ(form.History().Count(), 0);
  EXPECT_EQ(form.Caption(), "Dozovu Divuzu - quarters.jpg");

  // GIF hides the slider and saves a GIF under the GIF name.
  Find<QRadioButton>("optGif")->click();
  EXPECT_FALSE(slider->isVisible());
  EXPECT_EQ(Find<QLineEdit>("txtSaveFilename")->text().toStdString(), Path("quarters.gif"));
  Find<QPushButton>("btnSaveFile")->click();
  const QImage gif = platform::DecodePicture(ReadAll(Path("quarters.gif")));
  EXPECT_EQ(gif.size(), QSize(200, 100));
  Find<QRadioButton>("optJPEG")->click();
  EXPECT_TRUE(slider->isVisible());
}

// The Save page's size labels and their values are shown whole and cover
// one another nowhere, also with the longest values: an original of six
// digits and a preview just below 10,000 bytes ("9999 bytes").
TEST_F(Editor, TheSavePageShowsItsSizesWhole) {
  QImage picture(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, y < 20 ? qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256)
                                    : qRgb(x * 255 / 800, y * 255 / 600, 128));
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("wide.png")), "PNG"));
  OpenPicture(Path("wide.png"));
  Button("btnSave1")->click();
  auto* slider = Find<vorrel::TMouseTrackBar>("MouseTrackBar1");
  slider->setValue(95);
  Mouse(slider, QEvent::MouseButtonRelease, {5, 5});
  ASSERT_EQ(LabelText("lblOrigSize").size(), 11u);  // "123456bytes"
  ASSERT_EQ(LabelText("lblCompSize").size(), 10u);  // "1234 bytes"
  // Lets pending layout updates run before any geometry is measured.
  QApplication::processEvents();

  QWidget* page = Find<QWidget>("pnlJPEG");
  std::vector<QLabel*> labels;
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) labels.push_back(label);
  ASSERT_GE(labels.size(), 6u);
  for (QLabel* label : labels) {
    const std::string text = label->text().toStdString();
    // A label must be at least as wide as its text in its own font.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << text;
    // Rectangles are mapped into page coordinates, so labels inside different child widgets can be
    // compared.
    const QRect at(label->mapTo(page, QPoint(0, 0)), label->size());
    for (QLabel* other : labels) {
      if (other == label) continue;
      const QRect there(other->mapTo(page, QPoint(0, 0)), other->size());
      EXPECT_FALSE(at.intersects(there)) << text << " and " << other->text().toStdString();
    }
  }
}

TEST_F(Editor, UndoAndOpenDropSteps) {
  const std::string path = MakePicture("quarters.png", 200, 100);
  OpenPicture(path);
  for (const char* height : {"50", "40", "30"}) {
    Button("btnResize1")->click();
    Find<QLineEdit>("txtHeight")->setText(height);
    Find<QLineEdit>("txtWidth")->setText("100");
    Find<QPushButton>("btnResize")->click();
  }
  Button("btnBevel1")->click();
  // Three resizes, to 100 x 50, 100 x 40 and 100 x 30, followed by leaving the page leave three
  // recorded steps.
  ASSERT_EQ(form.History().Count(), 3);
  // Undo restores the step before the newest and drops only the newest.
  form.UndoLast();
  // Step 2's snapshot holds the 100 x 40 picture.
  EXPECT_EQ(form.CanvasPicture().size(), QSize(100, 40));
  EXPECT_EQ(form.History().Count(), 2);
  // The undo menu lists Original and the steps; step 1 restores 100 x 50.
  dialogs.menuAnswers.push_back(2);
  Button("btnRestore1")->click();
  ASSERT_EQ(dialogs.shown.back().items, (std::vector<std::string>{"Original", "-", "&1 Resize", "&2 Resize"}));
  EXPECT_EQ(form.CanvasPicture().size(), QSize(100, 50));
  EXPECT_EQ(form.History().Count(), 1);
  // Undo with one step goes back to the original.
  form.UndoLast();
  EXPECT_EQ(form.CanvasPicture().size(), QSize(200, 100));
  EXPECT_EQ(form.History().Count(), 0);

  Button("btnResize1")->click();
  Find<QLineEdit>("txtHeight")->setText("10");
  Find<QPushButton>("btnResize")->click();
  Button("btnBevel1")->click();
  ASSERT_EQ(form.History().Count(), 1);
  const std::string snapshot = form.History().SnapshotPath(1);
  // Opening a picture drops every step and deletes its snapshot file.
  OpenPicture(path);
  EXPECT_EQ(form.History().Count(), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(snapshot)));
}

TEST_F(Editor, ClosingWithStepsAsksToSave) {
  OpenPicture(MakePicture("quarters.png", 200, 100));
  Button("btnBevel1")->click();
  Find<QPushButton>("btnFade")->click();
  Button("btnText1")->click();
  ASSERT_GT(form.History().Count(), 0);
  // Yes refuses the close and shows the Compress window instead.
  dialogs.messageAnswers.push_back(ModalResult::Yes);
  EXPECT_FALSE(form.close());
  EXPECT_EQ(dialogs.messages().back(), "Save file?");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.findChild<QWidget*>("Compress")->isVisible(), true);
  // Cancel also keeps the window open.
  dialogs.messageAnswers.push_back(ModalResult::Cancel);
  EXPECT_FALSE(form.close());
  dialogs.messageAnswers.push_back(ModalResult::No);
  // The folder is read before closing because the checks after the close need it; No lets the
  // close go ahead and removes the working BMP and the snapshots.
  const std::string folder = form.WorkingFolder();
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "cmprtemp.bmp")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(form.History().SnapshotPath(1))));
}

TEST_F(Editor, OpensPcxPictures) {
  // A 24-bit PCX written by hand: 2 x 1 pixels, one run per plane line.
  std::string pcx(128, '\0');
  // The header is 128 bytes, zero except for the fields set here, and the run data follows it.
  pcx[0] = 0x0A; pcx[1] = 5; pcx[2] = 1; pcx[3] = 8;
  pcx[8] = 1;                 // xmax = 1
  pcx[65] = 3; pcx[66] = 2;   // 3 planes of 2 bytes
  pcx += std::string("\xC2\x10\xC2\x20\xC2\x30", 6);
  const std::string path = Path("tiny.pcx");
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pcx.data(), qint64(pcx.size()));
  f.close();
  OpenPicture(path);
  ASSERT_EQ(form.CanvasPicture().size(), QSize(2, 1));
  EXPECT_EQ(form.CanvasPicture().pixel(1, 0) & 0xFFFFFF, 0x102030u);
}

TEST_F(Editor, HelpAndWhatsThis) {
  using platform::DialogRequest;
  using platform::HelpCommand;
  // Collects only the help requests that show a topic, in the order they were shown.
  auto topics = [&] {
    std::vector<DialogRequest> out;
    for (const auto& r : dialogs.shown)
      if (r.kind == DialogRequest::Kind::Help && r.help == HelpCommand::Topic) out.push_back(r);
    return out;
  };
  // Triggering the last menu-bar action must request one topic, with context 1.
  form.findChild<QMenuBar*>()->actions().last()->trigger();
  ASSERT_EQ(topics().size(), 1u);
  EXPECT_EQ(topics()[0].caption, "concepbv");
  EXPECT_EQ(topics()[0].context, 1);
  // A right click on a tool offers "What's This?", which shows the tool's topic.
  dialogs.menuAnswers.push_back(0);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3), Button("btnCrop1")->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(Button("btnCrop1"), &click);
  ASSERT_EQ(topics().size(), 2u);
  EXPECT_EQ(topics()[1].caption, "howtobv");
  EXPECT_EQ(topics()[1].context, 2);
  // The topic request names the help file in its text.
  EXPECT_NE(topics()[1].text.find("BevloHelp.hlp"), std::string::npos);
  // The help file goes back to its own window afterwards.
  EXPECT_EQ(platform::HelpFile().substr(platform::HelpFile().size() - 9), ">concepbv");
  for (const auto& r : dialogs.shown)
    if (r.kind == DialogRequest::Kind::PopupMenu) {
      EXPECT_EQ(r.items, std::vector<std::string>{"What's This?"});
      // The popup is placed at the button's x plus 5, not at the click's 3.
      EXPECT_EQ(r.x, Button("btnCrop1")->mapToGlobal(QPoint(5, 5)).x());
    }
}

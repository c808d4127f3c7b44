// The image map editor's window offscreen: New, drawing through the info
// channel, selection, misses, Delete, the line colour, Compile into a fake
// host, Save and Open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <cstdlib>
#include <optional>

#include "common/ui/swatch.h"
#include "imagemap/canvas/circleregion.h"
#include "imagemap/canvas/polyregion.h"
#include "imagemap/canvas/rectregion.h"
#include "imagemap/ui/linkdialogs.h"
#include "imagemap/ui/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "platform/registry.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/fakehost.h"
#include "testsupport/pictures.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/darkpalette.h"
#include "testsupport/ui/tabwalk.h"

namespace imagemap {
namespace {

using platform::ModalResult;
using Strings = std::vector<std::string>;

// Runs `act` on the modal window of type T once it is up.
template <class T>
void WhenModal(std::function<void(T&)> act, int triesLeft = 200) {
  // The first try is queued at 0 ms and each later one at 10 ms, so with 200 retries a dialog has
  // about two seconds to come up before the test fails.
  QTimer::singleShot(triesLeft == 200 ? 0 : 10, [act, triesLeft] {
    // qobject_cast gives null both when no modal window is up and when a different one is, so a
    // dialog of another type keeps it waiting.
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      act(*w);
    } else if (triesLeft > 0) {
      WhenModal<T>(act, triesLeft - 1);
    } else {
      ADD_FAILURE() << "no modal window came up";
    }
  });
}

void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p) {
  // The position is in the widget's own coordinates and the global one is derived from it;
  // sendEvent delivers at once, so the widget's handler has run when Send returns.
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  Send(w, QEvent::MouseButtonPress, b, b, p);
  Send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p);
}
void Drag(QWidget* w, QPoint from, QPoint to) {
  // A single move with the left button held lies between press and release, so the region sees one
  // step from the start point to the end point.
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
  Send(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

// Each test gets its own temporary folder holding a 200 by 100 white PNG, scripted dialogs, and a
// shown editor window whose hot-spot question is answered from `link`.
class ImageMapWindow : public ::testing::Test {
 protected:
  ImageMapWindow() {
    picture = dir.filePath("map.png").toStdString();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(picture));
    // This replaces the hot-spot dialog that ends each drawing. The lambda reads `link` when it is
    // called, so a test that resets it first makes the next drawing end as cancelled.
    window.AskHotSpotLink = [this](QWidget*) { return link; };
    window.show();
  }

  // New with the picture; the default dialog answers `defaultURL`.
  void NewMap(const std::string& defaultURL = "") {
    // The picture path is queued for New's file dialog. The default dialog's answer is queued
    // before New runs, so it fires inside that dialog's modal loop.
    dialogs.fileAnswers.push_back(picture);
    WhenModal<TfrmDefaultHotSpot>([defaultURL](TfrmDefaultHotSpot& d) {
      d.cmbURL->setEditText(QString::fromStdString(defaultURL));
      d.btnOk->click();
    });
    window.btnNewClick();
  }

  TRectRegion* DrawRect(QPoint from, QPoint to) {
    window.btnRectClick();
    // The shape button appends a fresh region that waits for its first press; the drag is given in
    // that region's own coordinates.
    TRectRegion* r = window.Rects.back();
    Drag(r, from, to);
    return r;
  }
  TCircleRegion* DrawCircle(QPoint centre, QPoint rim) {
    window.btnCircleClick();
    TCircleRegion* r = window.Circles.back();
    Drag(r, centre, rim);
    return r;
  }
  TPolyRegion* DrawPoly(std::initializer_list<QPoint> points) {
    window.btnPolyClick();
    TPolyRegion* r = window.Polys.back();
    // Each left click adds a point, and a right click on the first point closes the polygon.
    for (QPoint p : points) Click(r, p);
    Click(r, *points.begin(), Qt::RightButton);
    return r;
  }

  // Members are built in this order and destroyed in reverse, so the scripted dialogs are in place
  // before the window is built and outlive it.
  QTemporaryDir dir;
  std::string picture;
  platform::ScriptedDialogs dialogs;
  TfrmImageMap window;
  std::optional<THotSpotLink> link = THotSpotLink{"spot.htm", "", ""};
};

// A settings store that cannot be read is moved aside at the first read, as
// in every tool, and the window says so in an error box rather than starting
// afresh without a word.
TEST(ImageMapStart, ADamagedSettingsStoreIsReported) {
  PrivateFolders folders;
  // The damaged store is written inside the private folders before the window exists, since the
  // report comes while the window is being built.
  WriteTestFile(platform::registry::storeFile(platform::RootKey::CurrentUser), "this line is not a store line\n");
  platform::ScriptedDialogs dialogs;
  TfrmImageMap window;
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].find("is damaged"), std::string::npos) << dialogs.messages()[0];
  // Every message box shown, not only the one counted above, must be an error box.
  for (const platform::DialogRequest& r : dialogs.shown)
    if (r.kind == platform::DialogRequest::Kind::Message) EXPECT_EQ(r.type, platform::MsgDlgType::Error);
  EXPECT_EQ(window.DocumentDir, "");
}

// The tool bar reads on a light and on a dark desktop: on a dark one no
// glyph keeps dark ink (the polygon's black lines included), and the line
// colour swatch, black at start, has a frame that stands out from the window.
TEST(ImageMapLook, GlyphsAndTheLineColourSwatchReadOnLightAndDarkDesktops) {
  for (const bool darkDesktop : {false, true}) {
    SCOPED_TRACE(darkDesktop ? "dark" : "light");
    // The dark palette lives in an optional inside the loop. It is in place before the window is
    // built and goes away only after that pass's window is destroyed.
    std::optional<testsupport::DarkPalette> dark;
    if (darkDesktop) dark.emplace();
    TfrmImageMap window;
    window.show();
    for (QToolButton* b : {window.btnNew, window.btnLoad, window.btnSave, window.btnRect, window.btnCircle,
                           window.btnPoly, window.btnDelete, window.btnCompile, window.btnDone}) {
      SCOPED_TRACE(b->objectName().toStdString());
      const QImage glyph = b->icon().pixmap(b->iconSize()).toImage();
      ASSERT_FALSE(glyph.isNull());
      // On a dark desktop DarkestInk must be at least 100, so no glyph keeps near-black pixels.
      if (darkDesktop) EXPECT_GE(testsupport::DarkestInk(glyph), 100);
    }
    // The polygon is drawn in black on a light desktop, as painted.
    if (!darkDesktop) EXPECT_LT(testsupport::DarkestInk(window.btnPoly->icon().pixmap(24).toImage()), 50);
    QLabel* swatch = window.findChild<QLabel*>("lblColour");
    ASSERT_NE(swatch, nullptr);
    // The frame is sampled at the swatch's left column, halfway down. Its lightness must differ by
    // at least 100 from the background of the widget around it.
    const QColor frame = swatch->grab().toImage().pixelColor(0, swatch->height() / 2);
    const QColor around = swatch->parentWidget()->palette().color(swatch->parentWidget()->backgroundRole());
    EXPECT_GE(std::abs(frame.lightness() - around.lightness()), 100)
        << frame.name().toStdString() << " on " << around.name().toStdString();
  }
}

TEST_F(ImageMapWindow, NewEnablesTheButtonsAndMenuItems) {
  EXPECT_FALSE(window.btnRect->isEnabled());
  EXPECT_FALSE(window.Compile1->isVisible());
  NewMap("home.htm");
  for (QWidget* w : std::initializer_list<QWidget*>{window.btnRect, window.btnCircle, window.btnPoly,
                                                    window.btnDelete, window.btnCompile, window.btnSave,
                                                    window.cmbURL, window.txtTarget, window.btnLoadURL,
                                                    window.lblColour})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(window.Compile1->isVisible());
  EXPECT_TRUE(window.Save1->isVisible());
  EXPECT_EQ(window.PictureFile, picture);
  EXPECT_EQ(window.Image1->size(), QSize(200, 100));
  EXPECT_EQ(window.DefaultURL, "home.htm");
  EXPECT_EQ(window.cmbURL->currentText().toStdString(), "home.htm");
}

TEST_F(ImageMapWindow, APictureThatCannotBeReadKeepsThePreviousOne) {
  // Each message names the file, and a picture too large to show its size.
  const std::string bad = dir.filePath("bad.gif").toStdString();
  // The file holds only a GIF signature followed by text, so the picture cannot be decoded.
  std::ofstream(bad, std::ios::binary) << "GIF89a but nothing more";
  const std::string huge = dir.filePath("huge.png").toStdString();
  // 9000 x 9000 is 81,000,000 pixels, above the 67,108,864 limit, while each side is below 32768,
  // so the pixel count is what refuses it.
  WriteTestFile(huge, testsupport::PictureNamingSize("PNG", 9000, 9000));
  const std::pair<std::string, std::string> cases[] = {
      {bad, "The file " + bad + " is not a picture that can be shown."},
      {huge, "The file " + huge + " cannot be shown: The picture is too large: 9000 x 9000 pixels, where at most "
                                  "67108864 pixels and 32768 a side can be read."},
  };
  NewMap();
  for (const auto& [file, message] : cases) {
    dialogs.fileAnswers.push_back(file);
    // No default dialog is scripted here, so New has to stop at the unreadable picture before
    // asking for one.
    window.btnNew->click();
    EXPECT_EQ(dialogs.messages().back(), message);
    EXPECT_EQ(window.PictureFile, picture);
    EXPECT_EQ(window.Image1->size(), QSize(200, 100));
  }
}

// A photo stored on its side is shown the right way up, as a browser shows
// it, so the regions drawn on it fit the page's picture.
TEST_F(ImageMapWindow, APhotoIsShownTheRightWayUp) {
  picture = testsupport::PhotoOnItsSidePath();
  NewMap();
  EXPECT_EQ(window.PictureFile, picture);
  // Shown upright, the photo is 48 wide by 64 high, with its corner colours in the order checked.
  EXPECT_EQ(window.Image1->size(), QSize(48, 64));
  EXPECT_EQ(testsupport::Corners(window.Image1->pixmap().toImage()), "blue red white green");
}

TEST_F(ImageMapWindow, URLFieldEditsNothingUntilThePictureOrARegionIsClicked) {
  NewMap("home.htm");
  TRectRegion* rect = DrawRect({20, 20}, {60, 60});
  // With nothing clicked yet, typing in the URL field reaches neither the default link nor the new
  // rectangle, which keeps the fixture's link.
  window.cmbURL->setEditText("typed.htm");
  EXPECT_EQ(window.DefaultURL, "home.htm");
  EXPECT_EQ(rect->URL, "spot.htm");

  // (150, 80) lies outside the rectangle drawn from (20, 20) to (60, 60), so the click lands on
  // the picture and the fields now edit the default link and target.
  Click(window.Image1, {150, 80});
  EXPECT_TRUE(window.PictureSelected);
  window.cmbURL->setEditText("other.htm");
  window.txtTarget->setText("_top");
  EXPECT_EQ(window.DefaultURL, "other.htm");
  EXPECT_EQ(window.DefaultTarget, "_top");

  // (5, 5) is in the rectangle's own coordinates. Selecting the rectangle loads its link into the
  // field, and later edits go to it alone.
  Click(rect, {5, 5});
  EXPECT_FALSE(window.PictureSelected);
  EXPECT_EQ(window.cmbURL->currentText().toStdString(), "spot.htm");
  window.cmbURL->setEditText("region.htm");
  EXPECT_EQ(rect->URL, "region.htm");
  EXPECT_EQ(window.DefaultURL, "other.htm");
}

TEST_F(ImageMapWindow, DrawingReleasesTheButtonAndShapeButtonsRefuseMeanwhile) {
  NewMap();
  window.btnRect->click();
  EXPECT_TRUE(window.btnRect->isChecked());
  TRectRegion* rect = window.Rects.back();
  // A rectangle is waiting for its first press, so a second shape button does nothing.
  window.btnCircleClick();  // "DRAWING": refused
  EXPECT_TRUE(window.Circles.empty());
  Send(rect, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
  Send(rect, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {30, 30});
  // Once the press has started the drawing, other shape buttons are still refused, and the polygon
  // button is not left checked.
  window.btnPolyClick();  // under way since the first press: refused
  EXPECT_TRUE(window.Polys.empty());
  EXPECT_FALSE(window.btnPoly->isChecked());
  Send(rect, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {30, 30});
  // Finishing the drawing releases the rectangle button and marks the map changed; after that
  // another shape can start.
  EXPECT_FALSE(window.btnRect->isChecked());
  EXPECT_FALSE(window.Unchanged);
  window.btnCircleClick();
  EXPECT_EQ(window.Circles.size(), 1u);
}

TEST_F(ImageMapWindow, DeleteWithNothingSelectedSelectsThePicture) {
  NewMap();
  DrawRect({20, 20}, {60, 60});
  DrawCircle({120, 50}, {140, 50});
  // Nothing is selected after drawing, so Delete removes no region and selects the picture
  // instead.
  window.btnDeleteClick();
  EXPECT_EQ(window.Rects.size(), 1u);
  EXPECT_EQ(window.Circles.size(), 1u);
  EXPECT_TRUE(window.PictureSelected);

  // (20, 20) is the centre, in its own coordinates, of the circle of radius 20 drawn round (120,
  // 50).
  Click(window.Circles[0], {20, 20});
  QPointer<TBaseRegion> circle = window.Circles[0];
  window.btnDeleteClick();
  EXPECT_TRUE(window.Circles.empty());
  // The QPointer is already null without any posted events being delivered, so Delete destroys the
  // region right away.
  EXPECT_TRUE(circle.isNull());
  EXPECT_EQ(window.Rects.size(), 1u);
}

TEST_F(ImageMapWindow, CancelledCircleIsFreed) {
  NewMap();
  // With no link answered, the finished drag counts as cancelled.
  link.reset();
  window.btnCircle->click();
  QPointer<TBaseRegion> circle = window.Circles.back();
  Drag(circle, {50, 50}, {60, 50});
  EXPECT_TRUE(window.Circles.empty());
  EXPECT_FALSE(window.btnCircle->isChecked());
  // Posted deferred deletes are delivered before the pointer is checked, so a region freed by
  // deferred deletion is gone by then.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(circle.isNull());
}

TEST_F(ImageMapWindow, MissHandsTheClickToARectangleAndACircleBeneath) {
  NewMap();
  TRectRegion* rect = DrawRect({20, 20}, {100, 80});
  TCircleRegion* circle = DrawCircle({60, 50}, {80, 50});
  // A triangle whose box covers (62, 52) but whose shape does not.
  TPolyRegion* poly = DrawPoly({{55, 45}, {90, 45}, {90, 55}});
  // At x = 62 the slanted edge from (55, 45) to (90, 55) is at y = 45 + 7 x 10 / 35 = 47. So (62,
  // 52) lies beyond that edge, yet inside the triangle's 55..90 by 45..55 box.
  ASSERT_FALSE(poly->PointInside(62 - poly->x(), 52 - poly->y()));
  Click(poly, QPoint(62, 52) - poly->pos());
  // The miss falls through to the shapes beneath. The circle of radius 20 round (60, 50) covers
  // the point and ends selected; neither the rectangle nor the polygon is selected.
  EXPECT_FALSE(rect->Selected());
  EXPECT_TRUE(circle->Selected());
  EXPECT_FALSE(poly->Selected());
  // The rectangle had the click too: it came to the front, under the circle.
  const QObjectList& order = window.Sheet->children();
  EXPECT_LT(order.indexOf(rect), order.indexOf(circle));
  EXPECT_LT(order.indexOf(poly), order.indexOf(rect));
}

TEST_F(ImageMapWindow, LineColourGoesToEveryRegion) {
  NewMap();
  DrawRect({20, 20}, {60, 60});
  DrawCircle({120, 50}, {140, 50});
  DrawPoly({{10, 70}, {40, 70}, {25, 95}});
  // 0xFF0000 is answered as the chosen colour, which the window takes as red.
  dialogs.colourAnswers.push_back(0xFF0000u);
  window.lblColourClick();
  EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::Colour);
  EXPECT_EQ(dialogs.shown.back().context, 0);  // it starts on black
  EXPECT_EQ(window.LineColour(), QColor(Qt::red));
  // Every existing region takes the new colour, and the rectangle drawn afterwards starts with it
  // too.
  for (TBaseRegion* r : window.AllRegions()) EXPECT_EQ(r->PenColour(), QColor(Qt::red));
  DrawRect({150, 10}, {190, 40});
  EXPECT_EQ(window.Rects.back()->PenColour(), QColor(Qt::red));
}

TEST_F(ImageMapWindow, CompileInsertsIntoTheHost) {
  platform::FakeHostScope scope;
  // The document folder is the folder that holds the picture, so the IMG tag gives the picture as
  // map.png alone.
  scope.host->documentFolder = dir.path().toStdString();
  NewMap("home.htm");
  DrawRect({20, 20}, {60, 60});
  // The first pass inserts into an open document. The second pass closes the document first, so
  // the host must open a new file before inserting.
  for (bool open : {true, false}) {
    if (open) scope.host->setText("<p></p>", 3);
    else scope.host->closeDocument();
    scope.host->calls.clear();
    WhenModal<TfrmMapOptions>([](TfrmMapOptions& d) {
      // On the second pass the field already shows nav, the name kept from the first compile.
      if (d.txtMapName->text().isEmpty()) d.txtMapName->setText("nav");
      d.txtBorderWidth->setText("0");
      d.btnOk->click();
    });
    window.btnCompileClick();
    const Strings expected = open ? Strings{"getworkdir", "isopendoc", "puttextatcursor"}
                                  : Strings{"getworkdir", "isopendoc", "opennewfile", "puttextatcursor"};
    EXPECT_EQ(scope.host->callNames(), expected);
    const std::string inserted = scope.host->lastCall("puttextatcursor")->args[0].toString();
    // rfind with position 0 tests that the text starts with the IMG tag and the opening of the MAP
    // element, lines ended with CR LF.
    EXPECT_EQ(inserted.rfind("<IMG SRC=\"map.png\" USEMAP=\"#nav\" BORDER=0>\r\n<MAP NAME=", 0), 0u) << inserted;
    EXPECT_NE(inserted.find("<AREA SHAPE=RECT COORDS=\"20, 20, 61, 61\" HREF=\"spot.htm\">"), std::string::npos);
    EXPECT_NE(scope.host->doc.text().find(inserted), std::string::npos);
  }
  EXPECT_EQ(window.MapOptions.mapName, "nav");
  EXPECT_EQ(dialogs.messages().back(), kInsertedMessage);
}

TEST_F(ImageMapWindow, CancelledOptionsChangeNothing) {
  platform::FakeHostScope scope;
  NewMap();
  window.MapOptions.mapName = "kept";
  WhenModal<TfrmMapOptions>([](TfrmMapOptions& d) {
    EXPECT_EQ(d.txtMapName->text().toStdString(), "kept");
    d.txtMapName->setText("changed");
    d.btnCancel->click();
  });
  window.btnCompileClick();
  // Cancelling the options ends Compile before any host is created or called, and the stored map
  // name is untouched.
  EXPECT_EQ(scope.created, 0);
  EXPECT_TRUE(scope.host->calls.empty());
  EXPECT_EQ(window.MapOptions.mapName, "kept");
}

TEST_F(ImageMapWindow, AFailedInsertionIsShownAndStoresNothing) {
  platform::FakeHostScope scope;
  NewMap();
  // The fake host fails the insertion with this text, which must reach the user as an error box.
  scope.host->fail("puttextatcursor", "The host is busy.");
  WhenModal<TfrmMapOptions>([](TfrmMapOptions& d) {
    d.txtMapName->setText("nav");
    d.btnOk->click();
  });
  window.btnCompile->click();
  EXPECT_EQ(dialogs.messages().back(), "The host is busy.");
  EXPECT_EQ(dialogs.shown.back().type, platform::MsgDlgType::Error);
  // The name typed in the options is not stored when the insertion fails.
  EXPECT_EQ(window.MapOptions.mapName, "");
}

TEST_F(ImageMapWindow, SaveThenOpenRebuildsTheMap) {
  NewMap("home.htm");
  DrawRect({20, 20}, {60, 60});
  DrawCircle({120, 50}, {140, 50});
  DrawPoly({{10, 70}, {40, 70}, {25, 95}});
  window.Rects[0]->Target = "_top";
  // The areas are captured before saving so they can be compared one by one after loading.
  const std::vector<TArea> before = window.Areas();
  const std::string file = dir.filePath("m.im").toStdString();
  dialogs.fileAnswers.push_back(dir.filePath("m").toStdString());  // the default extension is added
  ASSERT_TRUE(window.Save1Click());
  EXPECT_TRUE(window.Unchanged);
  // The saved file is looked for as m.IM, the name with the default extension added.
  std::ifstream saved(dir.filePath("m.IM").toStdString(), std::ios::binary);
  ASSERT_TRUE(saved.good());

  dialogs.fileAnswers.push_back(dir.filePath("m.IM").toStdString());
  window.Load1Click();
  const std::vector<TArea> after = window.Areas();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].coords, before[i].coords) << i;
    EXPECT_EQ(after[i].url, before[i].url) << i;
    EXPECT_EQ(after[i].target, before[i].target) << i;
    EXPECT_EQ(after[i].status, "") << i;  // status texts are not stored
  }
  EXPECT_EQ(window.DefaultURL, "home.htm");
  EXPECT_TRUE(window.AllRegions().front()->Finished());
}

TEST_F(ImageMapWindow, YesToSaveChangesWithTheSaveCancelledStopsNew) {
  NewMap();
  DrawRect({20, 20}, {60, 60});
  ASSERT_FALSE(window.Unchanged);
  // The answer is Yes to the save question, then the save dialog is cancelled: New must stop
  // without asking for a picture.
  dialogs.messageAnswers.push_back(ModalResult::Yes);
  dialogs.fileAnswers.push_back(std::nullopt);  // the save dialog is cancelled
  const size_t shownBefore = dialogs.shown.size();
  window.btnNewClick();
  EXPECT_EQ(window.Rects.size(), 1u);
  ASSERT_EQ(dialogs.shown.size(), shownBefore + 2);  // the question and the save dialog, no picture dialog
  EXPECT_EQ(dialogs.shown[shownBefore].text, kSaveChangesQuestion);
  EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::SaveFile);

  // A save that fails: the error is shown and New stops too.
  dialogs.messageAnswers.push_back(ModalResult::Yes);
  // A folder that does not exist makes the save fail, so New stops again and the map stays marked
  // as changed.
  dialogs.fileAnswers.push_back(dir.filePath("no/such/folder/m.im").toStdString());
  window.btnNewClick();
  EXPECT_EQ(window.Rects.size(), 1u);
  EXPECT_FALSE(window.Unchanged);
  EXPECT_EQ(dialogs.shown.back().type, platform::MsgDlgType::Error);
  EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::Message);
}

TEST_F(ImageMapWindow, ANewMapTakesDrawingsAgainAfterOneWasLeftWaiting) {
  NewMap();
  // The waiting region must not block the next map: New frees it, releases the button, and a shape
  // button works again.
  window.btnRect->click();  // a region waits for its first press
  ASSERT_EQ(window.Rects.size(), 1u);
  NewMap();
  EXPECT_TRUE(window.Rects.empty());
  EXPECT_FALSE(window.btnRect->isChecked());
  window.btnCircle->click();
  EXPECT_EQ(window.Circles.size(), 1u);
}

TEST_F(ImageMapWindow, ADrawingFreedHalfWayLetsThePointerGo) {
  NewMap();
  window.btnPolyClick();
  Click(window.Polys.back(), {10, 10});
  ASSERT_TRUE(platform::CursorClamped());
  dialogs.fileAnswers.push_back(std::nullopt);
  // The answer is No to the save question, then the picture dialog is cancelled. The regions are
  // freed anyway, and the pointer clamp set by the first polygon click must go with them.
  dialogs.messageAnswers.push_back(ModalResult::No);
  window.btnNewClick();  // frees the regions; the picture dialog is cancelled
  EXPECT_TRUE(window.AllRegions().empty());
  EXPECT_FALSE(platform::CursorClamped());
}

TEST_F(ImageMapWindow, ProjectWithAMissingPictureKeepsThePrevious) {
  NewMap();
  const std::string file = dir.filePath("gone.im").toStdString();
  // The project's picture path does not exist. The message names that path, the current picture
  // stays, and no region is built.
  std::ofstream(file, std::ios::binary) << "/nowhere/pic.gif\r\n\r\n\r\n1\r\n1\r\n1\r\n20\r\n20\r\n\r\n\r\n0\r\n0\r\n";
  window.LoadProject(file);
  EXPECT_EQ(dialogs.messages().back(), "Image file not found. \nLooking for /nowhere/pic.gif");
  EXPECT_EQ(window.PictureFile, picture);
  EXPECT_TRUE(window.AllRegions().empty());
}

TEST_F(ImageMapWindow, EmptyProjectFileKeepsTheCurrentMap) {
  NewMap();
  DrawRect({20, 20}, {60, 60});
  const std::string file = dir.filePath("empty.im").toStdString();
  std::ofstream(file, std::ios::binary).flush();
  window.LoadProject(file);
  EXPECT_EQ(dialogs.messages().back(), "The file " + file + " is not a valid map file (line 1).");
  EXPECT_EQ(window.Rects.size(), 1u);
}

// A picture chosen by mistake in Load is no map: the message names the file
// and shows none of the picture's bytes.
TEST_F(ImageMapWindow, LoadingAPictureSaysItIsNoMapFile) {
  NewMap();
  DrawRect({20, 20}, {60, 60});
  const QString jpeg = dir.filePath("photo.jpg");
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  ASSERT_TRUE(photo.save(jpeg, "JPG"));
  dialogs.fileAnswers.push_back(jpeg.toStdString());
  QTest::mouseClick(window.btnLoad, Qt::LeftButton);
  EXPECT_EQ(dialogs.messages().back(), "The file " + jpeg.toStdString() + " is not a valid map file (line 1).");
  EXPECT_EQ(window.PictureFile, picture);
  EXPECT_EQ(window.Rects.size(), 1u);
}

TEST_F(ImageMapWindow, BrokenProjectKeepsTheRegionsReadBeforeTheFault) {
  const std::string file = dir.filePath("bad.im").toStdString();
  std::ofstream(file, std::ios::binary) << picture << "\n\n\n2\n1\n1\n20\n20\n\n\n5\n5\nten\n";
  window.LoadProject(file);
  EXPECT_EQ(window.Rects.size(), 1u);
  EXPECT_EQ(dialogs.messages().back(), "The file " + file + " is not a valid map file (line 13).");
}

// As shown in the program, Tab leaves each control of every window and
// reaches every one.
TEST_F(ImageMapWindow, TabReachesEveryControlOfEveryWindow) {
  // This is set up before any window is built, so each window walked gets the shared key handling
  // the program gives it.
  platform::WatchDialogPlacement();
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"main window", [] { return std::make_unique<TfrmImageMap>(); }},
      {"hot spot", [] { return std::make_unique<TfrmHotSpot>(); }},
      {"default hot spot", [] { return std::make_unique<TfrmDefaultHotSpot>(); }},
      {"map options", [] { return std::make_unique<TfrmMapOptions>(); }},
  });
}

// With a picture open Tab comes to the line colour swatch, which Space or
// Enter opens as a click does, and the Menu key gives its help menu.
TEST_F(ImageMapWindow, WithAPictureOpenTabReachesTheLineColourSwatch) {
  platform::WatchDialogPlacement();
  // A picture is opened first, since the line colour swatch is enabled only then.
  NewMap();
  window.btnNew->setFocus(Qt::TabFocusReason);
  const std::vector<QWidget*> walk = testsupport::ExpectTabReachesEveryControl(&window);
  EXPECT_NE(std::find(walk.begin(), walk.end(), window.lblColour), walk.end());
  // Space, Return and keypad Enter each open the colour dialog, answered red, green and blue in
  // turn, and each answer becomes the line colour.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Space, {}}, {Qt::Key_Return, {}},
                                                            {Qt::Key_Enter, Qt::KeypadModifier}};
  const unsigned answers[] = {0xFF0000u, 0x00FF00u, 0x0000FFu};
  for (int i = 0; i < 3; ++i) {
    dialogs.colourAnswers.push_back(answers[i]);
    QTest::keyClick(window.lblColour, keys[i].first, keys[i].second);
    EXPECT_EQ(dialogs.shown.back().kind, platform::DialogRequest::Kind::Colour);
    EXPECT_EQ(window.LineColour(), QColor::fromRgb(answers[i]));
  }
  dialogs.menuAnswers.push_back(-1);
  QTest::keyClick(window.lblColour, Qt::Key_Menu);
  EXPECT_EQ(dialogs.shown.back().items, Strings{"What's This?"});
}

// Without a mouse: the Menu key and Shift+F10 on a focused tool button
// open the menu a right click opens there.
TEST_F(ImageMapWindow, MenuKeyAndShiftF10OpenAButtonsMenu) {
  platform::WatchDialogPlacement();  // the keys every window shares, as in the program
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, {}}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(QKeySequence(int(key) | int(modifiers)).toString().toStdString());
    dialogs.shown.clear();
    dialogs.menuAnswers.push_back(-1);
    window.btnDone->setFocus();
    QTest::keyClick(window.btnDone, key, modifiers);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].items, Strings{"What's This?"});
    const QPoint at = window.btnDone->mapToGlobal(window.btnDone->rect().center());
    // The menu opens 2 pixels right of and below the button's centre, in screen coordinates.
    EXPECT_EQ(QPoint(dialogs.shown[0].x, dialogs.shown[0].y), at + QPoint(2, 2));
  }
}

TEST_F(ImageMapWindow, HelpForToolButtonsAndFields) {
  dialogs.shown.clear();
  // Answer 0 picks What's This?, so a single right press opens the menu and then the popup help
  // for the button.
  dialogs.menuAnswers.push_back(0);
  Send(window.btnDone, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {3, 3});
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].items, Strings{"What's This?"});
  EXPECT_EQ(dialogs.shown[1].kind, platform::DialogRequest::Kind::Help);
  EXPECT_EQ(dialogs.shown[1].help, platform::HelpCommand::Popup);
  EXPECT_EQ(dialogs.shown[1].context, 17);
  EXPECT_EQ(platform::HelpFile().substr(platform::HelpFile().size() - 19), "zelvix.hlp>concepzn");

  NewMap();
  window.txtTarget->setFocus();
  // F1 in the target field gives popup help with the field's own context, while the Help menu item
  // opens a topic whose caption comes from the help request.
  QTest::keyClick(window.txtTarget, Qt::Key_F1);
  EXPECT_EQ(dialogs.shown.back().help, platform::HelpCommand::Popup);
  EXPECT_EQ(dialogs.shown.back().context, 20);
  window.Help1Click();
  EXPECT_EQ(dialogs.shown.back().help, platform::HelpCommand::Topic);
  EXPECT_EQ(dialogs.shown.back().context, 1);
  EXPECT_EQ(dialogs.shown.back().caption, "concepzn");
}

}  // namespace
}  // namespace imagemap

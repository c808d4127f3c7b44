// The magnifier driven offscreen over a fake screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>

#include "common/ui/colourpicker.h"
#include "common/ui/magnifier.h"
#include "platform/registry.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/fakescreen.h"
#include "testsupport/ui/modal.h"

using namespace vorrel;

namespace {

// The global position is computed from the widget's own mapping, so code that converts to screen
// coordinates sees the same point a real pointer would give.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TColor ViewColour(TfrmZoom& z, QPoint p) {
  // View coordinates are shifted by (2, 2) to index the view image, matching the offset at which
  // that image sits inside the view.
  const QRgb c = z.ViewImage().pixel(p - QPoint(2, 2));
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Each test gets private settings folders, scripted dialogs that record messages, and a fake
// screen that counts grabs and can be made unreadable.
class MagnifierTest : public ::testing::Test {
 protected:
  // Presses on the view, drags to a screen point and lets go there.
  void DragTo(TfrmZoom& z, QPoint global) {
    // The press lands at (20, 20) inside the view; the move and release use the target mapped into
    // view coordinates, so the drag ends on the given screen point.
    QWidget* v = z.View();
    SendMouse(v, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(v, QEvent::MouseMove, v->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton);
    SendMouse(v, QEvent::MouseButtonRelease, v->mapFromGlobal(global), Qt::LeftButton, Qt::NoButton);
  }
  // A screen point well away from the magnifier.
  static QPoint Away(TfrmZoom& z) { return z.frameGeometry().center().x() > 400 ? QPoint(60, 70) : QPoint(700, 500); }
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  testsupport::FakeScreen screen;
};

TEST_F(MagnifierTest, DraggingMagnifiesAndMovingPicks) {
  TfrmColorPicker picker;
  picker.show();
  TfrmZoom* z = picker.Magnifier();
  ASSERT_NE(z, nullptr);
  z->show();
  z->move(500, 300);
  // A known colour is set first, so an unchanged colour later shows that nothing was picked.
  picker.SetCurrentColour(RGB(1, 1, 1));
  DragTo(*z, QPoint(100, 120));
  ASSERT_TRUE(z->ContentShown());
  const QRect src = *z->LastSource();
  EXPECT_TRUE(src.contains(100, 120));
  // The source is half the view's width, and the shown image is one pixel smaller than the view in
  // each direction.
  EXPECT_EQ(src.width(), z->ViewSize().width() / 2);
  EXPECT_EQ(z->ViewImage().size(), z->ViewSize() - QSize(1, 1));
  EXPECT_FALSE(z->SourceFrameShown());  // hidden again on release
  EXPECT_EQ(picker.CurrentColour(), RGB(1, 1, 1));  // letting go outside picks nothing
  // Moving over the view picks the pixel under the mouse at once.
  SendMouse(z->View(), QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);
  const TColor c = picker.CurrentColour();
  EXPECT_EQ(c, ViewColour(*z, QPoint(30, 30)));
  // These checks tie the picked colour to the source through the fake screen's pixels: red must
  // lie within the source's columns, green within its rows, and blue must be 77.
  EXPECT_GE(GetRValue(c), src.left());
  EXPECT_LE(GetRValue(c), src.right());
  EXPECT_GE(GetGValue(c), src.top());
  EXPECT_LE(GetGValue(c), src.bottom());
  EXPECT_EQ(GetBValue(c), 77);
  // Over the right edge the source stays inside the screen; over the
  // magnifier itself nothing changes.
  DragTo(*z, QPoint(799, 200));
  // Dragging to x = 799 keeps the source's right edge at 799 rather than letting the area run past
  // the screen.
  EXPECT_EQ(z->LastSource()->right(), 799);
  // A higher zoom copies a smaller area.
  z->ZoomBar()->setValue(16);
  // At zoom 16 the source is the view width divided by 16.
  EXPECT_EQ(z->LastSource()->width(), z->ViewSize().width() / 16);
  const QRect before = *z->LastSource();
  const int grabs = screen.grabs;
  // A drag that ends on the magnifier itself must neither move the source nor grab the screen
  // again, shown by the unchanged rectangle and grab count.
  DragTo(*z, z->frameGeometry().center());
  EXPECT_EQ(*z->LastSource(), before);
  EXPECT_EQ(screen.grabs, grabs);
  z->hide();
}

TEST_F(MagnifierTest, ClickPicksTheClickedPixelAndCloses) {
  TfrmColorPicker picker;
  picker.show();
  // The callback runs once btnZoomClick opens the magnifier modally, so every event below is sent
  // inside that modal loop.
  testsupport::WhenModal<TfrmZoom>([&](TfrmZoom& z) {
    DragTo(z, Away(z));
    SendMouse(z.View(), QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);
    // The press and release land on a different point from the earlier move, so the final colour
    // shows that the click's pixel wins. The click also hides the window.
    SendMouse(z.View(), QEvent::MouseButtonPress, QPoint(40, 50), Qt::LeftButton, Qt::LeftButton);
    SendMouse(z.View(), QEvent::MouseButtonRelease, QPoint(40, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(z.isVisible());
    EXPECT_EQ(picker.CurrentColour(), ViewColour(z, QPoint(40, 50)));
  });
  picker.btnZoomClick();
  EXPECT_EQ(GetBValue(picker.CurrentColour()), 77);
}

TEST_F(MagnifierTest, AStoredPositionThatIsNoNumberIsReportedAndTheMagnifierOpens) {
  // The bad Top value is written before the picker exists, so it is read when the magnifier opens.
  platform::TRegIniFile(kColorPickerKey).WriteString("Form Positions\\Color Picker Zoom", "Top", "x");
  TfrmColorPicker picker;
  picker.show();
  bool opened = false;
  testsupport::WhenModal<TfrmZoom>([&](TfrmZoom& z) {
    opened = true;
    QTest::keyClick(&z, Qt::Key_Escape);
  });
  picker.btnZoomClick();
  EXPECT_TRUE(opened);
  // The unreadable value produces exactly one message, with the conversion error's wording, and
  // does not stop the magnifier opening.
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'x' is not a valid integer value"});
}

TEST_F(MagnifierTest, EscapeClosesWithoutAFurtherChange) {
  TfrmColorPicker picker;
  picker.show();
  TColor seen = 0;
  testsupport::WhenModal<TfrmZoom>([&](TfrmZoom& z) {
    DragTo(z, Away(z));
    SendMouse(z.View(), QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);
    seen = picker.CurrentColour();
    QTest::keyClick(&z, Qt::Key_Escape);
    EXPECT_FALSE(z.isVisible());
  });
  picker.btnZoomClick();
  // Escape keeps the colour already picked by the move; it does not restore the earlier one.
  EXPECT_EQ(picker.CurrentColour(), seen);
  EXPECT_EQ(GetBValue(seen), 77);
}

TEST_F(MagnifierTest, PositionIsStoredAndRestored) {
  {
    // The first picker lives in its own scope, so it is gone before the registry is read back and
    // a fresh picker opens at the stored spot.
    TfrmColorPicker picker;
    picker.show();
    testsupport::WhenModal<TfrmZoom>([&](TfrmZoom& z) {
      z.move(123, 77);
      QTest::keyClick(&z, Qt::Key_Escape);
    });
    picker.btnZoomClick();
  }
  platform::TRegIniFile reg(kColorPickerKey);
  EXPECT_EQ(reg.ReadString("Form Positions\\Color Picker Zoom", "Left", ""), "123");
  EXPECT_EQ(reg.ReadString("Form Positions\\Color Picker Zoom", "Top", ""), "77");
  TfrmColorPicker picker;
  picker.show();
  QPoint at;
  testsupport::WhenModal<TfrmZoom>([&](TfrmZoom& z) {
    at = z.pos();
    QTest::keyClick(&z, Qt::Key_Escape);
  });
  picker.btnZoomClick();
  EXPECT_EQ(at, QPoint(123, 77));
}

TEST_F(MagnifierTest, UnreadableScreenShowsNothingAndPicksNothing) {
  // With the screen unreadable, neither the drag nor the move may show content or replace the
  // seeded colour.
  screen.Unreadable = true;
  TfrmColorPicker picker;
  picker.show();
  picker.SetCurrentColour(RGB(5, 6, 7));
  TfrmZoom* z = picker.Magnifier();
  z->show();
  z->move(500, 300);
  DragTo(*z, QPoint(100, 100));
  SendMouse(z->View(), QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(z->ContentShown());
  EXPECT_EQ(picker.CurrentColour(), RGB(5, 6, 7));
  z->hide();
}

TEST_F(MagnifierTest, HowToTextWordForWord) {
  TfrmZoom z;
  z.mnuHowToUseClick();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // rfind at position 0 tests only for a prefix, and the find tests for a fragment further in; the
  // text is matched in pieces, including its CRLF breaks.
  const std::string m = dialogs.messages()[0];
  EXPECT_EQ(m.rfind("The Color Picker's Zoom Window allows you to magnify an area of the screen and easily select "
                    "a pixel who's color you wish to use.\r\n\r\nTo magnify",
                    0),
            0u);
  EXPECT_NE(m.find("that's all it takes !\r\n\r\nThe slider bar"), std::string::npos);
}

}  // namespace

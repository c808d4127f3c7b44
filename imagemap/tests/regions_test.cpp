// The region widgets under mouse events over a picture made in memory.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "imagemap/canvas/circleregion.h"
#include "imagemap/canvas/cursors.h"
#include "imagemap/canvas/polyregion.h"
#include "imagemap/canvas/rectregion.h"
#include "region_fixture.h"

namespace imagemap {
namespace {

using Words = std::vector<std::string>;

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(Regions, EachShapeDrawnEndsWithDrawnAndTakesTheLink) {
  RegionFixture f;
  auto* rect = f.NewRegion<TRectRegion>();
  RegionFixture::Drag(rect, {{40, 30}, {60, 50}, {70, 60}});
  EXPECT_EQ(f.Words(), (Words{"DRAWN"}));
  EXPECT_TRUE(rect->Finished());
  EXPECT_EQ(rect->GetCoords(), "40, 30, 71, 61");  // the drawn corner lies one past the pointer
  EXPECT_EQ(rect->URL, "page.htm");
  EXPECT_EQ(rect->Target, "_top");
  EXPECT_EQ(rect->Status, "A page");

  f.words.clear();
  auto* circle = f.NewRegion<TCircleRegion>();
  RegionFixture::Drag(circle, {{100, 50}, {110, 50}, {112, 55}});
  EXPECT_EQ(f.Words(), (Words{"DRAWN"}));
  EXPECT_EQ(circle->GetCoords(), "100, 50, 13");
  EXPECT_EQ(circle->Box(), (TBox{87, 37, 27, 27}));

  f.words.clear();
  auto* poly = f.NewRegion<TPolyRegion>();
  for (QPoint p : {QPoint(10, 10), QPoint(50, 12), QPoint(30, 40)}) {
    RegionFixture::Press(poly, p);
    RegionFixture::Release(poly, p);
    RegionFixture::Move(poly, p + QPoint(3, 3), Qt::NoButton);
  }
  EXPECT_TRUE(poly->DrawingUnderWay());
  RegionFixture::Press(poly, {90, 90}, Qt::RightButton);
  EXPECT_EQ(f.Words(), (Words{"DRAWN"}));
  EXPECT_FALSE(poly->DrawingUnderWay());
  EXPECT_EQ(poly->GetCoords(), "10, 10, 50, 12, 30, 40");
  EXPECT_EQ(poly->Box(), (TBox{10, 10, 41, 31}));
  EXPECT_EQ(f.prompts, 3);
  // The pointer was clamped from each drawing's start and is free again.
  EXPECT_FALSE(platform::CursorClamped());
  EXPECT_EQ(ScreenCursor(), TScreenCursor::Default);
}

// The shapes follow the pointer's position in the region itself, wherever
// the program believes its window stands on the screen.
TEST(Regions, ShapesAreDrawnWhereDraggedWhateverTheWindowsIdeaOfItsPlace) {
  for (const QPoint skew : {QPoint(0, 0), QPoint(588, 325), QPoint(-588, -325)}) {
    SCOPED_TRACE(std::to_string(skew.x()) + "," + std::to_string(skew.y()));
    RegionFixture::globalSkew = skew;
    RegionFixture f;
    auto* rect = f.NewRegion<TRectRegion>();
    RegionFixture::Drag(rect, {{40, 30}, {60, 50}, {90, 60}});
    EXPECT_EQ(rect->GetCoords(), "40, 30, 91, 61");
    auto* circle = f.NewRegion<TCircleRegion>();
    RegionFixture::Drag(circle, {{100, 50}, {110, 50}, {112, 55}});
    EXPECT_EQ(circle->GetCoords(), "100, 50, 13");
    // Past the picture's edge the pointer still stops at its last pixel.
    auto* clamped = f.NewRegion<TRectRegion>();
    RegionFixture::Press(clamped, {150, 60});
    RegionFixture::Move(clamped, {180, 80});
    RegionFixture::Move(clamped, {400, 300});
    RegionFixture::Release(clamped, {400, 300});
    EXPECT_EQ(clamped->Box(), (TBox{150, 60, 51, 41}));
  }
  RegionFixture::globalSkew = QPoint();
}

TEST(Regions, CancelledDrawingsWriteTheirCancelWordAndAreFreed) {
  RegionFixture f;
  f.answer.reset();
  QPointer<TBaseRegion> rect = f.NewRegion<TRectRegion>();
  RegionFixture::Drag(rect, {{40, 30}, {60, 50}});
  QPointer<TBaseRegion> circle = f.NewRegion<TCircleRegion>();
  RegionFixture::Drag(circle, {{100, 50}, {110, 50}});
  QPointer<TBaseRegion> poly = f.NewRegion<TPolyRegion>();
  RegionFixture::Press(poly, {10, 10});
  RegionFixture::Press(poly, {10, 10}, Qt::RightButton);
  EXPECT_EQ(f.Words(), (Words{"CANCELRECT", "DRAWN", "CANCELCIRCLE", "DRAWN", "CANCELPOLY", "DRAWN"}));
  FlushDeletes();
  EXPECT_TRUE(rect.isNull());
  EXPECT_TRUE(circle.isNull());
  EXPECT_TRUE(poly.isNull());
}

TEST(Regions, NinetyNinthPolygonClickWarnsAndAddsNothing) {
  RegionFixture f;
  auto* poly = f.NewRegion<TPolyRegion>();
  for (int i = 0; i < 99; ++i) RegionFixture::Press(poly, {i * 2 % 199, (i * 7) % 99});
  EXPECT_EQ(poly->Shape().count, 98);
  EXPECT_EQ(f.dialogs.messages(), (Words{kMaxPointsMessage}));
  EXPECT_EQ(f.dialogs.shown.back().type, platform::MsgDlgType::Warning);
}

TEST(Regions, PressInsideSelectsAndFillsTheLinkFields) {
  RegionFixture f;
  auto* rect = f.NewRegion<TRectRegion>();
  RegionFixture::Drag(rect, {{40, 30}, {80, 70}});
  rect->URL = "other.htm";
  rect->Target = "_self";
  f.words.clear();
  RegionFixture::Press(rect, {5, 5});
  RegionFixture::Release(rect, {5, 5});
  EXPECT_EQ(f.Words(), (Words{"REPAINT"}));
  EXPECT_TRUE(rect->Selected());
  EXPECT_EQ(f.url->currentText().toStdString(), "other.htm");
  EXPECT_EQ(f.target->text().toStdString(), "_self");
  rect->Deselect();
  EXPECT_FALSE(rect->Selected());
}

TEST(Regions, MissesReportTheirPointInPictureCoordinates) {
  RegionFixture f;
  auto* circle = f.NewRegion<TCircleRegion>();
  RegionFixture::Drag(circle, {{100, 50}, {120, 50}});  // box (80, 30), 41 square
  auto* poly = f.NewRegion<TPolyRegion>();
  for (QPoint p : {QPoint(10, 10), QPoint(60, 10), QPoint(10, 60)}) RegionFixture::Press(poly, p);
  RegionFixture::Press(poly, {0, 0}, Qt::RightButton);
  f.words.clear();

  RegionFixture::Press(circle, {2, 2});  // a corner of the box
  EXPECT_EQ(f.Words(), (Words{"REPAINT", "MISS"}));
  EXPECT_EQ(f.info.XPos, 82);
  EXPECT_EQ(f.info.YPos, 32);
  EXPECT_FALSE(circle->Selected());

  f.words.clear();
  RegionFixture::Press(poly, {45, 45});  // beyond the hypotenuse
  EXPECT_EQ(f.Words(), (Words{"MISS"}));
  EXPECT_EQ(f.info.XPos, 55);
  EXPECT_EQ(f.info.YPos, 55);
}

TEST(Regions, CircleResizedByItsRim) {
  RegionFixture f;
  auto* circle = f.NewRegion<TCircleRegion>();
  RegionFixture::Drag(circle, {{100, 50}, {120, 50}});
  RegionFixture::Press(circle, {20, 20});  // select
  RegionFixture::Release(circle, {20, 20});
  ASSERT_TRUE(circle->Selected());
  RegionFixture::Move(circle, {38, 20}, Qt::NoButton);  // d = 18 from the centre (20, 20)
  EXPECT_EQ(ScreenCursor(), TScreenCursor::ResizeCircle);
  RegionFixture::Press(circle, {38, 20});
  EXPECT_EQ(circle->Box(), (TBox{0, 0, 200, 100}));  // spread over the picture for the drag
  RegionFixture::Move(circle, {112, 50});
  RegionFixture::Release(circle, {112, 50});
  EXPECT_EQ(circle->GetCoords(), "100, 50, 12");
  EXPECT_EQ(circle->Box(), (TBox{88, 38, 25, 25}));
}

TEST(Regions, PolygonVertexDragged) {
  RegionFixture f;
  auto* poly = f.NewRegion<TPolyRegion>();
  for (QPoint p : {QPoint(20, 20), QPoint(80, 20), QPoint(50, 70)}) RegionFixture::Press(poly, p);
  RegionFixture::Press(poly, {0, 0}, Qt::RightButton);
  RegionFixture::Press(poly, {30, 10});  // select, inside
  RegionFixture::Release(poly, {30, 10});
  RegionFixture::Move(poly, {61, 1}, Qt::NoButton);  // near vertex 1, at (60, 0) in the region
  RegionFixture::Press(poly, {61, 1});
  RegionFixture::Move(poly, {150, 5});  // the region spans the picture now
  RegionFixture::Release(poly, {150, 5});
  EXPECT_EQ(poly->GetCoords(), "20, 20, 150, 5, 50, 70");
  EXPECT_EQ(poly->Box(), (TBox{20, 5, 131, 66}));
}

// Moves the pointer in picture coordinates from `from` to `to` a pixel at a
// time, each event in the region's coordinates of that moment, as a real
// pointer's events come.
void Glide(TBaseRegion* region, QPoint from, QPoint to) {
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 1; i <= steps; ++i) {
    const QPoint p(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
    RegionFixture::Move(region, p - region->pos());
  }
}

TEST(Regions, RectangleResizedByEachZone) {
  struct Case { QPoint grab, travel; TBox expected; };
  // The rectangle lies at (40, 30), 61 by 41; grabs are in its own coordinates.
  const Case cases[] = {
      {{2, 2}, {-10, -8}, {32, 24, 69, 47}},   // NW
      {{30, 2}, {0, 8}, {40, 40, 61, 31}},     // N
      {{58, 2}, {-10, 8}, {40, 40, 48, 31}},   // NE
      {{58, 20}, {12, 0}, {40, 30, 70, 41}},   // E
      {{58, 38}, {-8, -8}, {40, 30, 50, 30}},  // SE
      {{30, 38}, {0, 20}, {40, 30, 61, 58}},   // S
      {{2, 38}, {10, -8}, {52, 30, 49, 30}},   // SW
      {{2, 20}, {-22, 0}, {20, 30, 81, 41}},   // W
      {{30, 20}, {10, 5}, {50, 35, 61, 41}},   // the middle: a move
      {{58, 20}, {-60, 0}, {40, 30, 10, 41}},  // E: no narrower than 10
      {{30, 2}, {0, 50}, {40, 61, 61, 10}},    // N: no shorter than 10
  };
  for (const Case& c : cases) {
    RegionFixture f;
    auto* rect = f.NewRegion<TRectRegion>();
    RegionFixture::Drag(rect, {{40, 30}, {99, 69}});
    ASSERT_EQ(rect->Box(), (TBox{40, 30, 61, 41}));
    RegionFixture::Press(rect, {30, 20});  // select
    RegionFixture::Release(rect, {30, 20});
    RegionFixture::Move(rect, c.grab, Qt::NoButton);
    RegionFixture::Press(rect, c.grab);
    const QPoint start = rect->pos() + c.grab;
    Glide(rect, start, start + c.travel);
    RegionFixture::Release(rect, start + c.travel - rect->pos());
    EXPECT_EQ(rect->Box(), c.expected) << "grab " << c.grab.x() << "," << c.grab.y();
  }
}

TEST(Regions, RectangleDraggedPastThePictureEdgeStopsAtIt) {
  RegionFixture f;
  auto* rect = f.NewRegion<TRectRegion>();
  RegionFixture::Drag(rect, {{140, 40}, {169, 69}});  // 31 by 31
  RegionFixture::Press(rect, {15, 15});
  // Right and down by a pixel at a time, far past the corner: each axis stops at its edge.
  Glide(rect, {155, 55}, {260, 160});
  RegionFixture::Release(rect, QPoint(260, 160) - rect->pos());
  EXPECT_EQ(rect->Box(), (TBox{169, 69, 31, 31}));
  EXPECT_EQ(rect->GetCoords(), "169, 69, 199, 99");
}

TEST(Regions, RectangleDrawnPastThePictureEdgeStaysClamped) {
  RegionFixture f;
  auto* rect = f.NewRegion<TRectRegion>();
  RegionFixture::Press(rect, {150, 60});
  RegionFixture::Move(rect, {180, 80});
  RegionFixture::Move(rect, {400, 300});  // far beyond the picture and the view
  RegionFixture::Release(rect, {400, 300});
  // The pointer stops at the last pixel; the drawn corner lies one beyond it.
  EXPECT_EQ(rect->Box(), (TBox{150, 60, 51, 41}));
  const auto& shown = f.dialogs.shown;
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front().text, "clamp");
  EXPECT_EQ(shown.back().text, "release");
}

}  // namespace
}  // namespace imagemap

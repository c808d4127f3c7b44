// The gradient rows, the spectrum bitmap, reading its pixels, finding a
// colour in it, the marker geometry, and the magnifier's source rectangle.
#include <gtest/gtest.h>

#include "common/magnify.h"
#include "common/palette.h"
#include "common/huebands.h"

using namespace vorrel;

namespace {

QImage Spectrum() {
  QImage s(kSpectrumWidth, 1, QImage::Format_RGB888);
  DrawSpectrumBitmap(s, kSpectrumBand);
  return s;
}

TEST(GradientRow, BlackToRedInSevenSteps) {
  TGradientRow row;
  FillGradientRow(row, 0, 6, RGB(255, 0, 0), RGB(0, 0, 0));
  const int expected[] = {0, 42, 85, 127, 170, 212, 255};
  for (int i = 0; i <= 6; ++i) {
    EXPECT_EQ(row.colours[i], RGB(expected[i], 0, 0)) << i;
    EXPECT_EQ(row.triples[i].rgbtRed, expected[i]) << i;
    EXPECT_EQ(row.triples[i].rgbtBlue, 0) << i;
  }
  // Falling ramps truncate toward zero as well; an empty range changes nothing.
  FillGradientRow(row, 10, 13, RGB(0, 0, 0), RGB(0, 0, 100));
  EXPECT_EQ(row.colours[11], RGB(0, 0, 67));
  row.colours[20] = 5;
  FillGradientRow(row, 21, 20, RGB(1, 1, 1), RGB(2, 2, 2));
  EXPECT_EQ(row.colours[20], 5u);
}

TEST(SpectrumBitmap, SpotPixels) {
  const QImage s = Spectrum();
  ASSERT_EQ(s.width(), 91);
  ASSERT_EQ(s.height(), 390);
  const int m = 45;
  // Row 0 is pure red at the middle column, black at the left, white at the right.
  EXPECT_EQ(PixelColorAt(s, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelColorAt(s, m, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelColorAt(s, 90, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelColorAt(s, 90, 200), RGB(255, 255, 255));
  // The start of each band is its base hue.
  EXPECT_EQ(PixelColorAt(s, m, 65), RGB(255, 255, 0));
  EXPECT_EQ(PixelColorAt(s, m, 130), RGB(0, 255, 0));
  EXPECT_EQ(PixelColorAt(s, m, 325), RGB(128, 0, 128));
  // Column 1 starts the ramp from near black towards the hue.
  const TColor c1 = PixelColorAt(s, 1, 0);
  EXPECT_EQ(GetGValue(c1), 0);
  EXPECT_GT(GetRValue(c1), 0);
  EXPECT_LT(GetRValue(c1), 255);
  // Half-way down band 0: red with half the green.
  EXPECT_EQ(PixelColorAt(s, m, 32), RGB(255, 125, 0));
}

TEST(SpectrumBitmap, PixelColorAtEdges) {
  const QImage s = Spectrum();
  EXPECT_EQ(PixelColorAt(s, -5, 10), PixelColorAt(s, 0, 10));
  EXPECT_EQ(PixelColorAt(s, -5, -3), PixelColorAt(s, 0, 0));
  EXPECT_EQ(PixelColorAt(s, s.width(), 10), RGB(0, 0, 0));
  EXPECT_EQ(PixelColorAt(s, 10, s.height()), RGB(0, 0, 0));
  EXPECT_EQ(PixelColorAt(s, 90, 10), RGB(255, 255, 255));  // the last column is white, not black
}

TEST(SpectrumBitmap, LocateWhiteBlackExactAndNearest) {
  const QImage s = Spectrum();
  EXPECT_EQ(LocateInSpectrum(s, RGB(255, 255, 255), false), QPoint(90, 195));
  EXPECT_EQ(LocateInSpectrum(s, RGB(0, 0, 0), false), QPoint(0, 195));
  // An exact colour: the found pixel has it, and scanning from the right
  // finds the rightmost column holding it.
  const TColor exact = PixelColorAt(s, 60, 100);
  const auto at = LocateInSpectrum(s, exact, false);
  ASSERT_TRUE(at);
  EXPECT_EQ(PixelColorAt(s, at->x(), at->y()), exact);
  EXPECT_GE(at->x(), 60);
  // A colour that is not in the spectrum: nothing without nearest; with it,
  // the pixel no other pixel beats.
  const TColor odd = RGB(101, 77, 203);
  EXPECT_FALSE(LocateInSpectrum(s, odd, false));
  const auto near = LocateInSpectrum(s, odd, true);
  ASSERT_TRUE(near);
  const int best = ColourDistance(PixelColorAt(s, near->x(), near->y()), odd, INT_MAX);
  for (int x = 0; x < s.width(); ++x)
    for (int y = 0; y < s.height() - 1; ++y) ASSERT_GE(ColourDistance(PixelColorAt(s, x, y), odd, INT_MAX), best);
}

TEST(SpectrumMarkers, PlacingAndDraggingAgree) {
  const MarkerRange h = HorizontalMarkerRange(kSpectrumLeft, kSpectrumWidth);
  EXPECT_EQ(h.low, kSpectrumLeft - 8);
  EXPECT_EQ(PointXOfHorizontalMarker(h.low), 0);
  EXPECT_EQ(PointXOfHorizontalMarker(h.high), kSpectrumWidth - 1);
  const MarkerRange v = VerticalMarkerRange(kSpectrumTop, kSpectrumLayoutHeight);
  EXPECT_EQ(PointYOfVerticalMarker(v.low), 0);
  for (int p : {0, 17, 90}) EXPECT_EQ(PointXOfHorizontalMarker(HorizontalMarkerLeftFor(p)), p);
  for (int p : {0, 17, 383}) EXPECT_EQ(PointYOfVerticalMarker(VerticalMarkerTopFor(p)), p);
}

TEST(MagnifierSource, SizeEdgesAndItself) {
  const QRect screen(0, 0, 800, 600), away(700, 500, 50, 50);
  // Zoom 16 on a 154 x 158 view: a 9 x 9 area centred on the point.
  auto s = MagnifySource(QSize(154, 158), 16, QPoint(100, 100), screen, away);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, QRect(96, 96, 9, 9));
  EXPECT_EQ(MagnifiedArea(*s), QRect(97, 97, 7, 7));
  // At the right and bottom edges, and past the left: kept inside the screen.
  s = MagnifySource(QSize(154, 158), 2, QPoint(799, 599), screen, QRect(0, 0, 10, 10));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->right(), 799);
  EXPECT_EQ(s->bottom(), 599);
  EXPECT_EQ(s->width(), 77);
  s = MagnifySource(QSize(154, 158), 2, QPoint(900, -40), screen, away);
  ASSERT_TRUE(s);
  EXPECT_TRUE(screen.contains(*s));
  // Over the magnifier itself: nothing to draw.
  EXPECT_FALSE(MagnifySource(QSize(154, 158), 4, QPoint(720, 520), screen, away));
  // A desktop whose origin is not 0, 0.
  s = MagnifySource(QSize(100, 100), 1, QPoint(-1000, 5), QRect(-200, 0, 400, 300), away);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->left(), -200);
}

}  // namespace

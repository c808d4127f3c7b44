// Keyed glyphs: the bottom-left pixel's colour, and only that colour, turns transparent.
#include <gtest/gtest.h>

#include <QImage>

#include "common/paths.h"
#include "common/ui/keyedglyph.h"
#include "platform/errors.h"

using namespace vorrel;

// The raw bitmap is converted to ARGB32 so that its pixel() values can be compared directly with
// the keyed image, which must itself be ARGB32 and the same size.
TEST(KeyedGlyph, KeyColourTransparentOtherPixelsKept) {
  QImage raw;
  LoadBitmapResource(raw, "OPENFILE");
  raw = raw.convertToFormat(QImage::Format_ARGB32);
  const QImage glyph = LoadKeyedImage("openfile");
  ASSERT_EQ(glyph.format(), QImage::Format_ARGB32);
  ASSERT_EQ(glyph.size(), raw.size());
  // The key is the colour at column 0 of the last row. Every raw pixel equal to it must come out
  // fully transparent, and every other pixel must keep its raw value exactly.
  const QRgb key = raw.pixel(0, raw.height() - 1);
  int keyed = 0, kept = 0;
  for (int y = 0; y < raw.height(); ++y)
    for (int x = 0; x < raw.width(); ++x) {
      if (raw.pixel(x, y) == key) {
        ++keyed;
        EXPECT_EQ(glyph.pixel(x, y), qRgba(0, 0, 0, 0)) << x << "," << y;
      } else {
        ++kept;
        EXPECT_EQ(glyph.pixel(x, y), raw.pixel(x, y)) << x << "," << y;
      }
    }
  // Both counts must be above zero, so the bitmap exercises both branches and the loop cannot pass
  // with nothing checked.
  EXPECT_GT(keyed, 0);
  EXPECT_GT(kept, 0);
  // The pixmap loader must yield the same pixels as the image loader, and an unknown name must
  // throw EResNotFound.
  EXPECT_EQ(LoadKeyedGlyph("openfile").toImage().convertToFormat(QImage::Format_ARGB32), glyph);
  EXPECT_THROW(LoadKeyedGlyph("NOSUCHGLYPH"), EResNotFound);
}

// Over a dark button face a glyph's dark ink turns light in its own hue;
// over a light one, and for colours of middle lightness, nothing changes.
TEST(KeyedGlyph, DarkInkTurnsLightOverDarkFacesOnly) {
  // Each case pairs an ink colour with a face colour and says whether ReadableOn should lighten
  // the ink.
  struct Case {
    const char* what;
    QColor ink, face;
    bool lifted;
  };
  const Case cases[] = {
      {"black on dark grey", Qt::black, QColor(60, 60, 60), true},
      {"navy on dark grey", QColor(0, 0, 128), QColor(53, 53, 53), true},
      {"black on light grey", Qt::black, QColor(240, 240, 240), false},
      {"red on dark grey", QColor(220, 0, 0), QColor(60, 60, 60), false},
      {"yellow on dark grey", QColor(255, 220, 0), QColor(60, 60, 60), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A 4x1 transparent image with ink only at column 1; column 0 checks that transparent pixels
    // pass through unchanged.
    QImage glyph(4, 1, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    glyph.setPixelColor(1, 0, c.ink);
    const QImage shown = ReadableOn(glyph, c.face);
    EXPECT_EQ(shown.pixel(0, 0), qRgba(0, 0, 0, 0));  // transparent stays so
    const QColor ink = shown.pixelColor(1, 0);
    if (c.lifted) {
      // Lifted ink must end at least 100 lightness units above the face. Hue is compared only for
      // saturated inks, because black has no hue to keep.
      EXPECT_GE(ink.lightness() - c.face.lightness(), 100);
      if (c.ink.hslSaturation() > 0) {
        EXPECT_EQ(ink.hslHue(), c.ink.hslHue());
      }
    } else {
      // Cases that are not lifted, whether on a light face or with a middle-lightness ink such as
      // red or yellow, must keep the ink's exact colour.
      EXPECT_EQ(ink, c.ink);
    }
  }
}

// Keyed glyphs: the bottom-left pixel's colour, and only that colour, turns transparent.
#include <gtest/gtest.h>

#include <QImage>

#include "common/paths.h"
#include "common/ui/keyedglyph.h"
#include "platform/errors.h"

using namespace vorrel;

TEST(KeyedGlyph, KeyColourTransparentOtherPixelsKept) {
  QImage raw;
  LoadBitmapResource(raw, "OPENFILE");
  raw = raw.convertToFormat(QImage::Format_ARGB32);
  const QImage glyph = LoadKeyedImage("openfile");
  ASSERT_EQ(glyph.format(), QImage::Format_ARGB32);
  ASSERT_EQ(glyph.size(), raw.size());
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
  EXPECT_GT(keyed, 0);
  EXPECT_GT(kept, 0);
  EXPECT_EQ(LoadKeyedGlyph("openfile").toImage().convertToFormat(QImage::Format_ARGB32), glyph);
  EXPECT_THROW(LoadKeyedGlyph("NOSUCHGLYPH"), EResNotFound);
}

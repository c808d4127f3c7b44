#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

#include "platform/errors.h"
#include "tableform/ui/tabresources.h"

using namespace tableform;

// Glyphs read ahead on their own thread are the glyphs read on demand: keyed
// the same, each taken once, and a name that cannot be read still fails when
// it is asked for.
TEST(Glyphs, ReadAheadGlyphsAreThoseReadOnDemand) {
  const QImage save = LoadGlyph("SAVEBUTTON").toImage();
  const QImage text = LoadGlyph("IMGTEXT").toImage();
  ASSERT_FALSE(save.isNull());
  EXPECT_EQ(save.pixelColor(0, save.height() - 1).alpha(), 0);  // the key colour is transparent

  PreloadGlyphs({"SAVEBUTTON", "IMGTEXT", "NO-SUCH-GLYPH"});
  EXPECT_EQ(LoadGlyph("SAVEBUTTON").toImage(), save);
  EXPECT_EQ(LoadGlyph("SAVEBUTTON").toImage(), save);  // taken once, then read again
  EXPECT_EQ(LoadGlyph("IMGTEXT").toImage(), text);
  EXPECT_THROW(LoadGlyph("NO-SUCH-GLYPH"), vorrel::EResNotFound);
}

namespace tableform {
namespace {

// On a dark desktop the palette's text and link pictures keep no dark ink
// (they were navy on the dark page); on a light one they are as drawn.
TEST(Glyphs, PalettePicturesReadOnDarkDesktops) {
  const QPalette saved = QApplication::palette();
  QPalette dark;
  dark.setColor(QPalette::Button, QColor(60, 60, 60));
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  QApplication::setPalette(dark);
  for (const char* name : {"IMGTEXT", "IMGURL"}) {
    SCOPED_TRACE(name);
    const QImage shown = LoadGlyph(name).toImage().convertToFormat(QImage::Format_ARGB32);
    int darkest = 255;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (qAlpha(shown.pixel(x, y)) > 0) darkest = std::min(darkest, shown.pixelColor(x, y).lightness());
    EXPECT_GE(darkest, 100);
  }
  QApplication::setPalette(saved);
}

}  // namespace
}  // namespace tableform

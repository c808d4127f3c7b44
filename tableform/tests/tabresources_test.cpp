#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/errors.h"
#include "tableform/ui/tabresources.h"
#include "testsupport/ui/darkpalette.h"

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
  testsupport::DarkPalette dark;
  for (const char* name : {"IMGTEXT", "IMGURL"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(testsupport::DarkestInk(LoadGlyph(name).toImage()), 100);
  }
}

}  // namespace
}  // namespace tableform

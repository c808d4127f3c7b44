// The wizard pictures: chosen by colour depth, keyed transparent by their
// bottom-left pixel, sized onto the paint box.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "common/ui/wizardbitmap.h"
#include "platform/errors.h"

using namespace vorrel;

namespace {
// A pixel counts as grey when its red, green and blue channels are equal.
bool IsGrey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }
}  // namespace

TEST(Bitmaps, WizardBitmapByDepthWithTransparentKey) {
  // Depth 8 gives the grey picture and depth 16 gives the colour one; both come from the same two
  // resource names.
  const QImage grey = WizardBitmap("wizardGrey", "wizardColor", 8);
  const QImage colour = WizardBitmap("wizardGrey", "wizardColor", 16);
  ASSERT_FALSE(grey.isNull());
  ASSERT_EQ(grey.size(), colour.size());
  EXPECT_EQ(qAlpha(grey.pixel(0, grey.height() - 1)), 0);  // the bottom-left colour is transparent
  EXPECT_EQ(qAlpha(colour.pixel(0, colour.height() - 1)), 0);
  const QPoint middle(grey.width() / 2, grey.height() / 2);
  EXPECT_EQ(qAlpha(colour.pixel(middle)), 255);
  // Only pixels that are opaque in the grey picture are counted, and the same positions are
  // checked in the colour picture, which has the same size.
  int opaque = 0, greyPixels = 0, colourPixels = 0;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      if (qAlpha(grey.pixel(x, y)) == 0) continue;
      ++opaque;
      greyPixels += IsGrey(grey.pixel(x, y));
      colourPixels += !IsGrey(colour.pixel(x, y));
    }
  EXPECT_GT(opaque, 0);
  EXPECT_EQ(greyPixels, opaque);  // 8 bits or fewer: the grey picture
  // More than half of those pixels must carry real colour, so a grey copy would fail here.
  EXPECT_GT(colourPixels, opaque / 2);
  // A resource that cannot be found raises EResNotFound and does not give a null image.
  EXPECT_THROW(WizardBitmap("nope", "nope", 32), EResNotFound);
}

TEST(Bitmaps, DrawWizardBitmapSizesThePaintBox) {
  const QImage expected = WizardBitmap("wizardGrey", "wizardColor", 24);
  QLabel box;
  // The box starts at a different size, so the check below shows that drawing resized it to the
  // picture.
  box.resize(300, 20);
  DrawWizardBitmap("wizardGrey", "wizardColor", &box, 24);
  EXPECT_EQ(box.size(), expected.size());
  // The label's pixmap is converted to ARGB32 so it can be compared pixel for pixel with the
  // returned image.
  EXPECT_EQ(box.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), expected);
  DrawWizardBitmap("wizardGrey", "wizardColor", &box, 8);
  EXPECT_EQ(box.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            WizardBitmap("wizardGrey", "wizardColor", 8));
  DrawWizardBitmap("wizardGrey", "wizardColor", &box);  // the screen's own depth
  EXPECT_EQ(box.size(), expected.size());
}

TEST(Bitmaps, DrawWizardBitmapOnASelfPaintingBox) {
  QWidget box;
  box.resize(10, 10);
  QImage canvas(200, 300, QImage::Format_ARGB32);
  canvas.fill(qRgb(1, 2, 3));  // the box's background
  {
    // The painter lives in its own block so that painting has ended before the canvas is read.
    QPainter painter(&canvas);
    DrawWizardBitmap("wizardGrey", "wizardColor", box, painter, 32);
  }
  const QImage picture = WizardBitmap("wizardGrey", "wizardColor", 32);
  EXPECT_EQ(box.size(), picture.size());
  EXPECT_EQ(canvas.pixel(0, picture.height() - 1), qRgb(1, 2, 3));  // shows through
  const QPoint middle(picture.width() / 2, picture.height() / 2);
  // The opaque middle of the picture covers the background.
  EXPECT_EQ(canvas.pixel(middle), picture.pixel(middle));
}

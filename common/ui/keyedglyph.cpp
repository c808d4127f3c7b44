/*
 * Turns colour-keyed bitmap resources into glyphs. LoadKeyedImage clears every pixel of the key
 * colour to transparent. ReadableOn lightens dark ink when the background is dark. GlyphPixmap
 * applies ReadableOn with the application's button colour and makes a pixmap.
 */
#include "common/ui/keyedglyph.h"

#include <QGuiApplication>
#include <QPalette>

#include "common/paths.h"

namespace vorrel {

QImage LoadKeyedImage(const std::string& resourceName) {
  QImage bitmap;
  LoadBitmapResource(bitmap, resourceName);
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  // The key comes from the first column of the last row. The image is converted to ARGB32 first,
  // so each pixel is one QRgb, and a pixel matches only when all four channels are equal.
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

QPixmap LoadKeyedGlyph(const std::string& resourceName) { return GlyphPixmap(LoadKeyedImage(resourceName)); }

QImage ReadableOn(const QImage& glyph, const QColor& background) {
  constexpr int kDark = 100;  // lightness below which ink is dark
  if (background.lightness() >= 128) return glyph;
  QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      const QColor c = QColor::fromRgba(line[x]);
      if (c.lightness() >= kDark) continue;
      // Lightness is mirrored while hue, saturation and alpha are kept, so ink at lightness 20
      // becomes 235. Transparent pixels and those at lightness 100 or above are left alone.
      line[x] = QColor::fromHsl(c.hslHue(), c.hslSaturation(), 255 - c.lightness(), c.alpha()).rgba();
    }
  }
  return out;
}

QPixmap GlyphPixmap(const QImage& glyph) {
  return QPixmap::fromImage(ReadableOn(glyph, QGuiApplication::palette().color(QPalette::Button)));
}

}  // namespace vorrel

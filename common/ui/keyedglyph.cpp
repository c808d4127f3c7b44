#include "common/ui/keyedglyph.h"

#include "common/paths.h"

namespace vorrel {

QImage LoadKeyedImage(const std::string& resourceName) {
  QImage bitmap;
  LoadBitmapResource(bitmap, resourceName);
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

QPixmap LoadKeyedGlyph(const std::string& resourceName) {
  return QPixmap::fromImage(LoadKeyedImage(resourceName));
}

}  // namespace vorrel

/*
 * Loads a named button bitmap from the built-in resources and makes every pixel matching its
 * bottom-left pixel transparent.
 */
#include "animator/ui/glyphs.h"

#include <QImage>

#include "common/paths.h"

// Q_INIT_RESOURCE must run at global scope, and the function-local static makes it run on the
// first call only.
static void InitZoetraResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(zoetra);
    return true;
  }();
  (void)done;
}

namespace animator {

QPixmap LoadGlyph(const std::string& name) {
  vorrel::RegisterResources();
  InitZoetraResources();
  QImage bitmap;
  vorrel::LoadBitmapResource(bitmap, "ZOETRA_" + name);
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(image);
}

}  // namespace animator

#include "textapplets/ui/fields.h"

#include <QImage>

#include "common/paths.h"
#include "common/ui/vorredit.h"

static void InitGlypheryResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(glyphery);
    return true;
  }();
  (void)done;
}

namespace textapplets {

vorrel::TVorrEdit* MakeDigitsEdit(QWidget* parent, const char* name, int max) {
  auto* edit = new vorrel::TVorrEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->NumericOnly = true;
  edit->Max = max;
  return edit;
}

QPixmap LoadGlyph(const std::string& name) {
  vorrel::RegisterResources();
  InitGlypheryResources();
  QImage bitmap;
  vorrel::LoadBitmapResource(bitmap, "GLYPHERY_" + name);
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(image);
}

}  // namespace textapplets

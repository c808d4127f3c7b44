#include "tableform/ui/tabresources.h"

#include <QImage>

#include "common/paths.h"

// The resources live in an OBJECT library linked into static archives; its
// initialiser must be referred to or the linker drops it.
static void InitTableEditorResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(tabrune);
    return true;
  }();
  (void)done;
}

namespace tableform {

void RegisterTableEditorResources() {
  vorrel::RegisterResources();
  InitTableEditorResources();
}

QPixmap LoadGlyph(const std::string& name) {
  RegisterTableEditorResources();
  QImage bitmap;
  vorrel::LoadBitmapResource(bitmap, name);
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(image);
}

QCursor HandOpenCursor() {
  RegisterTableEditorResources();
  const QPixmap picture(QString::fromStdString(vorrel::ResourcePath("Hand_Open", "CURSOR")));
  if (picture.isNull()) return QCursor(Qt::OpenHandCursor);
  // The hot spot is the palm's centre, as the picture is drawn.
  return QCursor(picture, 16, 16);
}

}  // namespace tableform

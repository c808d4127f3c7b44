#include "tableform/ui/tabresources.h"

#include "common/paths.h"
#include "common/ui/keyedglyph.h"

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
  return vorrel::LoadKeyedGlyph(name);
}

QCursor HandOpenCursor() {
  RegisterTableEditorResources();
  const QPixmap picture(QString::fromStdString(vorrel::ResourcePath("Hand_Open", "CURSOR")));
  if (picture.isNull()) return QCursor(Qt::OpenHandCursor);
  // The hot spot is the palm's centre, as the picture is drawn.
  return QCursor(picture, 16, 16);
}

}  // namespace tableform

#include "animator/ui/glyphs.h"

#include "common/paths.h"
#include "common/ui/keyedglyph.h"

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
  return vorrel::LoadKeyedGlyph("ZOETRA_" + name);
}

}  // namespace animator

/*
 * Builds digit-only edit boxes with a maximum, and loads keyed glyph pixmaps after registering the
 * resource bundles they need.
 */
#include "textapplets/ui/fields.h"

#include "common/paths.h"
#include "common/ui/keyedglyph.h"
#include "common/ui/vorredit.h"

static void InitGlypheryResources() {
  // The static initializer registers the glyphery resources only once, however many glyphs are
  // loaded.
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
  return vorrel::LoadKeyedGlyph("GLYPHERY_" + name);
}

}  // namespace textapplets

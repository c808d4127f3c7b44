#pragma once
// The builder's number fields and button glyphs.
#include <QPixmap>
#include <string>

namespace vorrel { class TVorrEdit; }
class QWidget;

namespace textapplets {

// A remembering edit that takes digits only and keeps no value in the
// registry; max above 0 limits the number while typing. The window calls
// its Loaded() at the end of its construction.
vorrel::TVorrEdit* MakeDigitsEdit(QWidget* parent, const char* name, int max = 0);

// One of the builder's button glyphs ("bold", "preview", ...), transparent
// where it shows the colour of its bottom-left pixel. Raises
// vorrel::EResNotFound when there is none.
QPixmap LoadGlyph(const std::string& name);

}  // namespace textapplets

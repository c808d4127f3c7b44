#pragma once
// The builder's button glyphs, transparent where they show the colour of
// their bottom-left pixel; a null pixmap when the bitmap is missing.
#include <QPixmap>
#include <string>

namespace animator {
QPixmap LoadGlyph(const std::string& name);
}

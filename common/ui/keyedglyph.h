#pragma once
// Button and picture glyphs: a bitmap resource (named as in common/paths.h)
// whose bottom-left pixel gives the colour drawn transparent.
#include <QPixmap>
#include <string>

namespace vorrel {

// Every pixel of exactly the bottom-left pixel's colour becomes fully
// transparent. Raises vorrel::EResNotFound when there is no such bitmap.
QPixmap LoadKeyedGlyph(const std::string& resourceName);

}  // namespace vorrel

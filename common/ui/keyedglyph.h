#pragma once
// Button and picture glyphs: a bitmap resource (named as in common/paths.h)
// whose bottom-left pixel gives the colour drawn transparent.
#include <QImage>
#include <QPixmap>
#include <string>

namespace vorrel {

// Every pixel of exactly the bottom-left pixel's colour becomes fully
// transparent. Raises vorrel::EResNotFound when there is no such bitmap.
// The image form uses no pixmap, so it can run on any thread.
QImage LoadKeyedImage(const std::string& resourceName);
QPixmap LoadKeyedGlyph(const std::string& resourceName);

}  // namespace vorrel

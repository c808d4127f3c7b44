#pragma once
// Button and picture glyphs: a bitmap resource (named as in common/paths.h)
// whose bottom-left pixel gives the colour drawn transparent.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <string>

namespace vorrel {

// Every pixel of exactly the bottom-left pixel's colour becomes fully
// transparent. Raises vorrel::EResNotFound when there is no such bitmap.
// The image form uses no pixmap, so it can run on any thread.
QImage LoadKeyedImage(const std::string& resourceName);
// The glyph as GlyphPixmap makes it.
QPixmap LoadKeyedGlyph(const std::string& resourceName);

// A glyph made readable over a background: over a dark one, its dark ink
// (black, navy, dark greys) is drawn light in the same hue; over a light one,
// and in its colours of middle lightness, the glyph stays as drawn.
QImage ReadableOn(const QImage& glyph, const QColor& background);
// A glyph as a pixmap, readable over the application's button face (light
// or dark desktops alike).
QPixmap GlyphPixmap(const QImage& glyph);

}  // namespace vorrel

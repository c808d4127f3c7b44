/*
 * Sets the application palette to fixed dark greys with light text while a DarkPalette lives,
 * restores the palette saved at construction, and measures the darkest visible pixel of a picture.
 */
#include "testsupport/ui/darkpalette.h"

#include <algorithm>

#include <QApplication>
#include <QColor>

namespace testsupport {

QPalette DarkPalette::Colours() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(60, 60, 60));
  dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  return dark;
}

DarkPalette::DarkPalette() : saved_(QApplication::palette()) { QApplication::setPalette(Colours()); }
DarkPalette::~DarkPalette() { QApplication::setPalette(saved_); }

int DarkestInk(const QImage& picture) {
  // Converting to ARGB32 gives every format an alpha channel, so fully transparent pixels can be
  // skipped; an empty or fully transparent image keeps 255.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  int darkest = 255;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) > 0) darkest = std::min(darkest, argb.pixelColor(x, y).lightness());
  return darkest;
}

}  // namespace testsupport

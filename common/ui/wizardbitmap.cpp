/*
 * Loads one of two bitmap resources by colour depth and makes the colour of its bottom-left pixel
 * transparent. WizardBitmap builds the picture; each DrawWizardBitmap asks the screen for the
 * depth when given 0, then sizes the paint box to the picture and shows or paints it.
 */
#include "common/ui/wizardbitmap.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "common/paths.h"

namespace vorrel {

int ScreenDepth() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  // Without a GUI application there is no screen to ask, so 32 is assumed and the colour bitmap is
  // chosen.
  return screen ? screen->depth() : 32;
}

QImage WizardBitmap(const std::string& greyName, const std::string& colorName, int depthBits) {
  QImage bitmap;
  // For example, a depth of 24 takes colorName and a depth of 8 takes greyName.
  LoadBitmapResource(bitmap, depthBits > 8 ? colorName : greyName);
  if (bitmap.isNull()) return bitmap;
  QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
  // Only the RGB bits form the key, so alpha never affects which pixels match.
  const QRgb key = out.pixel(0, out.height() - 1) & 0x00FFFFFFu;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFFu) == key) line[x] = 0;  // fully transparent
  }
  return out;
}

void DrawWizardBitmap(const std::string& greyName, const std::string& colorName, QLabel* paintBox,
                      int depthBits) {
  if (!paintBox) return;
  const QImage picture = WizardBitmap(greyName, colorName, depthBits > 0 ? depthBits : ScreenDepth());
  paintBox->setFixedSize(picture.size());
  paintBox->setPixmap(QPixmap::fromImage(picture));
}

void DrawWizardBitmap(const std::string& greyName, const std::string& colorName, QWidget& paintBox,
                      QPainter& painter, int depthBits) {
  const QImage picture = WizardBitmap(greyName, colorName, depthBits > 0 ? depthBits : ScreenDepth());
  // The size is only set when it differs, so repeated paints leave the box's layout alone.
  if (paintBox.size() != picture.size()) paintBox.setFixedSize(picture.size());
  painter.drawImage(0, 0, picture);
}

}  // namespace vorrel

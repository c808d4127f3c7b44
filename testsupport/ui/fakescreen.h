#pragma once
// A scripted screen for tests: an image stands for the desktop, placed at
// Geometry's origin; Grab copies from it (outside it reads black). Installed
// while it lives; Unreadable makes every grab fail like a desktop that does
// not let programs read it.
#include <QImage>

#include "platform/screen/screen.h"

namespace testsupport {

class FakeScreen : public platform::ScreenSource {
 public:
  // A desktop of the given size whose pixel (x, y) is qRgb(x & 255, y & 255, 77).
  explicit FakeScreen(QSize size = QSize(800, 600));
  ~FakeScreen() override;
  QImage desktop;
  QPoint origin{0, 0};
  bool Unreadable = false;
  int grabs = 0;

  QRect Geometry() override { return QRect(origin, desktop.size()); }
  QImage Grab(const QRect& r) override;
  // The colour the fake shows at a global point.
  static QRgb PatternAt(int x, int y) { return qRgb(x & 255, y & 255, 77); }

 private:
  platform::ScreenSource* previous_;
};

}  // namespace testsupport

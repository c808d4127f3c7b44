/*
 * Fills the fake desktop from PatternAt, installs itself as the screen source until destroyed, and
 * serves grabs by copying from that image.
 */
#include "testsupport/ui/fakescreen.h"

#include <QPainter>

namespace testsupport {

FakeScreen::FakeScreen(QSize size) : previous_(platform::InstalledScreenSource()) {
  desktop = QImage(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) desktop.setPixel(x, y, PatternAt(x, y));
  platform::SetScreenSource(this);
}
FakeScreen::~FakeScreen() { platform::SetScreenSource(previous_); }

QImage FakeScreen::Grab(const QRect& r) {
  ++grabs;
  if (Unreadable || r.isEmpty()) return {};
  QImage out(r.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  // r is in global coordinates; shifting it by -origin maps it onto desktop, and any part outside
  // stays black from the fill.
  p.drawImage(QPoint(0, 0), desktop, r.translated(-origin));
  return out;
}

}  // namespace testsupport

/*
 * Supplies the screen source used for geometry and grabs: a built-in Qt-based source, unless
 * another one has been installed through SetScreenSource. ScreenPixel reads one pixel by grabbing
 * a 1x1 rectangle from whichever source is active.
 */
#include "platform/screen/screen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace platform {
namespace {

class QtScreen : public ScreenSource {
 public:
  QRect Geometry() override {
    QScreen* s = QGuiApplication::primaryScreen();
    // Returns the virtual desktop spanned by the primary screen's siblings, or an empty rectangle
    // when there is no screen.
    return s ? s->virtualGeometry() : QRect();
  }
  QImage Grab(const QRect& r) override {
    if (r.isEmpty()) return {};
    // The screen is chosen by the rectangle's centre, and the whole grab comes from that one
    // screen.
    QScreen* s = QGuiApplication::screenAt(r.center());
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return {};
    // grabWindow(0) takes coordinates relative to the screen's own origin.
    const QPoint origin = s->geometry().topLeft();
    const QPixmap shot = s->grabWindow(0, r.x() - origin.x(), r.y() - origin.y(), r.width(), r.height());
    if (shot.isNull()) return {};
    QImage image = shot.toImage();
    // A high-density screen answers device pixels: bring it back to r's size.
    if (image.size() != r.size()) image = image.scaled(r.size());
    return image;
  }
};

// Not owned here: an installed source must stay alive until it is replaced or reset to nullptr.
ScreenSource* installed = nullptr;

}  // namespace

ScreenSource& Screen() {
  // Created on the first call and used whenever no source is installed.
  static QtScreen qt;
  return installed ? *installed : qt;
}
void SetScreenSource(ScreenSource* source) { installed = source; }
ScreenSource* InstalledScreenSource() { return installed; }

std::optional<QRgb> ScreenPixel(QPoint global) {
  const QImage one = Screen().Grab(QRect(global, QSize(1, 1)));
  if (one.isNull() || one.width() < 1 || one.height() < 1) return std::nullopt;
  return one.pixel(0, 0);
}

}  // namespace platform

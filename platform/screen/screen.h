#pragma once
// Reading the pixels of the screen, for the colour picker's sampling and its
// magnifier. Programs use the Qt screen grab; tests install a fake
// (testsupport/ui/fakescreen.h). Where the desktop does not let a program
// read the screen (most Wayland sessions), Grab answers a null image and the
// callers change nothing.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

namespace platform {

class ScreenSource {
 public:
  virtual ~ScreenSource() = default;
  // The whole desktop in global coordinates.
  virtual QRect Geometry() = 0;
  // The pixels of r (global coordinates), r's size; a null image when the
  // screen cannot be read.
  virtual QImage Grab(const QRect& r) = 0;
};

// The installed source, or the Qt screen grab when none is installed.
ScreenSource& Screen();
// Installs a source (not owned); nullptr goes back to the Qt screen grab.
void SetScreenSource(ScreenSource* source);
ScreenSource* InstalledScreenSource();

// The colour of one screen pixel, or nothing when it cannot be read.
std::optional<QRgb> ScreenPixel(QPoint global);

}  // namespace platform

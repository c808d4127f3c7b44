#pragma once
// A dark desktop for a test: the application's palette in dark greys with
// light texts (as Fusion with a dark palette), restored when it goes; and
// how dark the darkest ink of a picture is.
#include <QImage>
#include <QPalette>

namespace testsupport {

class DarkPalette {
 public:
  DarkPalette();
  ~DarkPalette();
  DarkPalette(const DarkPalette&) = delete;
  DarkPalette& operator=(const DarkPalette&) = delete;

  static QPalette Colours();

 private:
  QPalette saved_;
};

// The lowest lightness (0 to 255) of the picture's pixels that are not
// fully transparent; 255 for a picture without any.
int DarkestInk(const QImage& picture);

}  // namespace testsupport

#pragma once
// The wizard pictures: one of two bitmap resources chosen by the screen's
// colour depth, drawn with the colour of its bottom-left pixel transparent.
// Bitmaps are program resources named as in common/paths.h (":/res/BITMAP/<NAME>").
#include <string>

class QImage;
class QLabel;
class QPainter;
class QWidget;

namespace vorrel {

// The screen's colour depth in bits per pixel.
int ScreenDepth();
// The wizard picture for a depth: the grey bitmap at 8 bits per pixel or
// fewer, else the colour one, with the colour of its bottom-left pixel made
// transparent.
QImage WizardBitmap(const std::string& greyName, const std::string& colorName, int depthBits);
// Shows the wizard picture in a paint box: the box takes the picture's size
// and shows its own background through the transparent pixels. A depth of 0
// asks the screen.
void DrawWizardBitmap(const std::string& greyName, const std::string& colorName, QLabel* paintBox,
                      int depthBits = 0);
// The same for a paint box that draws itself: call from its paint event with
// a painter on the box.
void DrawWizardBitmap(const std::string& greyName, const std::string& colorName, QWidget& paintBox,
                      QPainter& painter, int depthBits = 0);

}  // namespace vorrel

#pragma once
// A colour swatch: a label filled with a colour and framed in the desktop's
// text colour, so that its edge shows on a light desktop and on a dark one,
// whatever the colour (a black line colour on a dark window included); one
// that has the keyboard focus is framed wider in the highlight colour.
#include <QColor>

class QLabel;

namespace vorrel {

void ShowSwatchColour(QLabel* swatch, const QColor& colour);

}  // namespace vorrel

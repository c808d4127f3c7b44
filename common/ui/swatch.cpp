#include "common/ui/swatch.h"

#include <QLabel>
#include <QPalette>

namespace vorrel {

void ShowSwatchColour(QLabel* swatch, const QColor& colour) {
  const QColor frame = swatch->palette().color(QPalette::WindowText);
  // A swatch that Tab comes to shows the focus in a wider frame.
  swatch->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid %2; }"
                                       " QLabel:focus { border: 2px solid palette(highlight); }")
                            .arg(colour.name(), frame.name()));
}

}  // namespace vorrel

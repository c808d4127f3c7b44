#include "common/ui/swatch.h"

#include <QLabel>
#include <QPalette>

namespace vorrel {

void ShowSwatchColour(QLabel* swatch, const QColor& colour) {
  const QColor frame = swatch->palette().color(QPalette::WindowText);
  swatch->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid %2;").arg(colour.name(), frame.name()));
}

}  // namespace vorrel

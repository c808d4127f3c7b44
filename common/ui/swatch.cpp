/*
 * Shows a colour as a label's background framed in the palette's text colour. A left press is
 * taken here, and a left release inside the label, or Space, Return or Enter pressed with no
 * modifier, emits clicked().
 */
#include "common/ui/swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace vorrel {

TSwatch::TSwatch(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSwatch::SetColour(const QColor& colour) {
  colour_ = colour;
  // The frame colour is read only when SetColour runs, so a later palette change keeps the old
  // frame until the next call.
  const QColor frame = palette().color(QPalette::WindowText);
  setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid %2; }"
                               " QLabel:focus { border: 2px solid palette(highlight); }")
                    .arg(colour.name(), frame.name()));
}

void TSwatch::mousePressEvent(QMouseEvent* event) {
  // Its own press: the window under it takes none (no drag of a window
  // that moves by its client area starts here).
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void TSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // A left release outside the rect, after the pointer was dragged off, emits nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void TSwatch::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // KeypadModifier is masked out so that the keypad's Enter key counts like Return.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace vorrel

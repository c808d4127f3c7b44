/*
 * Subclasses QSlider so that each mouse event, key release and wheel turn is re-emitted as a
 * signal after the slider has handled it. Positions are in the slider's own coordinates.
 */
#include "common/ui/mousetrackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vorrel {

TMouseTrackBar::TMouseTrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  // Strong focus lets the bar take focus by click and by tab, so it receives key releases.
  setFocusPolicy(Qt::StrongFocus);
}

void TMouseTrackBar::mousePressEvent(QMouseEvent* event) {
  QSlider::mousePressEvent(event);
  emit mouseDown(event->position().toPoint());
}
void TMouseTrackBar::mouseMoveEvent(QMouseEvent* event) {
  QSlider::mouseMoveEvent(event);
  emit mouseMove(event->position().toPoint());
}
void TMouseTrackBar::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  emit mouseUp(event->position().toPoint());
}
void TMouseTrackBar::keyReleaseEvent(QKeyEvent* event) {
  QSlider::keyReleaseEvent(event);
  // Auto-repeat releases are dropped, so a held key gives a single keyUp when it is let go.
  if (!event->isAutoRepeat()) emit keyUp(event->key());
}
void TMouseTrackBar::wheelEvent(QWheelEvent* event) {
  const int before = value();
  QSlider::wheelEvent(event);
  // Only a turn that changed the value is reported.
  if (value() != before) emit wheelMoved();
}

}  // namespace vorrel

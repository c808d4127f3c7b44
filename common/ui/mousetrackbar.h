#pragma once
// A track bar that also reports the mouse going down, moving and coming up
// over it, a key released on it and a turn of the wheel, so that a window can
// act on every committed move of the slider.
#include <QSlider>

namespace vorrel {

class TMouseTrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit TMouseTrackBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

 signals:
  void mouseDown(QPoint pos);
  void mouseMove(QPoint pos);
  void mouseUp(QPoint pos);
  void keyUp(int key);
  void wheelMoved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace vorrel

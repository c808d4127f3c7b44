#pragma once
// The editing surface: the canvas picture (Image1) and the two frames over
// it, the text frame (Shape1) and the crop frame (shape2). Mouse input goes
// to handlers that the main window sets.
#include <QImage>
#include <QWidget>
#include <functional>

namespace buttonimage {

using MouseHandler = std::function<void(QMouseEvent* event)>;

class PictureCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PictureCanvas(QWidget* parent = nullptr);
  QImage& Picture() { return picture_; }
  // Sets the picture and takes its size.
  void SetPicture(const QImage& picture);
  void Refresh() { update(); }

  MouseHandler onPress, onMove, onRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

// A rectangle drawn over the canvas with a pen of one of these styles.
class FrameShape : public QWidget {
  Q_OBJECT
 public:
  enum class Pen { Clear, Dashed, Dotted, White };
  explicit FrameShape(QWidget* parent = nullptr);
  Pen PenStyle() const { return pen_; }
  void SetPen(Pen pen);

  MouseHandler onPress, onMove, onRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Pen pen_ = Pen::Clear;
};

}  // namespace buttonimage

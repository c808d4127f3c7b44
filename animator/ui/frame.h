#pragma once
// TFrame: one picture of the animation as a 65 x 65 thumbnail in the frame
// strip. It keeps the full picture, its file and caption, and whether it is
// selected; the selection mark is drawn over the thumbnail (inverting the
// pixels of a 5-pixel band along its edge), never into the picture. A press
// and release is a click; a press and move starts dragging the frame onto another.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

namespace animator {

class TFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TFrame(const QImage& picture, QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  bool Selected = false;
  // The frame the strip's keys stand on while the strip has the focus: it
  // shows a focus mark.
  bool ShowsFocus = false;
  std::string FileName;
  std::string Caption;

  // Set by the window: a click (ctrl: Ctrl was held at the press), a frame
  // dropped on this one, and a drag moving over it (x in this frame's coordinates).
  std::function<void(TFrame& frame, bool ctrl)> OnClick;
  std::function<void(TFrame& dragged, TFrame& target)> OnDrop;
  std::function<void(TFrame& frame, int x)> OnDragOver;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool AcceptsDrag(const QDropEvent* event) const;

  QImage picture_;
  bool pressed_ = false;
  bool ctrlAtPress_ = false;
  QPoint pressPos_;
};

}  // namespace animator

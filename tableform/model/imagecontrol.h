#pragma once
// The picture control of the table canvas (pictures and image inputs): shows
// its picture at its top left and sizes itself to a picture it loads.
#include <string>

#include <QImage>
#include <QWidget>

#include "tableform/model/canvascontrol.h"

namespace tableform {

class TImageControl : public QWidget, public TControlEvents {
  Q_OBJECT

 public:
  explicit TImageControl(QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  // Takes the picture and sizes the control to it. Pictures are read from
  // files by ShowPictureFile (tableform/html/picturefiles.h).
  void SetPicture(const QImage& picture);
  // The control's stand-in for a picture that cannot be found: the bitmap
  // resource "BROKENIMAGE" drawn at the top left, the control 25 by 28 pixels.
  void ShowBrokenImage();

  static constexpr int BrokenWidth = 25;
  static constexpr int BrokenHeight = 28;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tableform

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
  // Takes the picture and sizes the control to it.
  void SetPicture(const QImage& picture);
  // Loads a BMP, GIF, JPEG or PNG file (recognised by its contents) and sizes
  // the control to it. False, with the control unchanged, when the file does
  // not exist or cannot be read as a picture.
  bool LoadFromFile(const std::string& fileName);
  // The control's stand-in for a picture that cannot be found: the bitmap
  // resource "BROKENIMAGE" drawn at the top left, the control 25 by 28 pixels.
  void ShowBrokenImage();
  // LoadFromFile, and ShowBrokenImage when that fails. True when the file loaded.
  bool LoadPicture(const std::string& fileName);

  static constexpr int BrokenWidth = 25;
  static constexpr int BrokenHeight = 28;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tableform

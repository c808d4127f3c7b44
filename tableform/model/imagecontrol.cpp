#include "tableform/model/imagecontrol.h"

#include <QFileInfo>
#include <QPainter>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/routines.h"

namespace tableform {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

void TImageControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  resize(picture_.width(), picture_.height());
  update();
}

bool TImageControl::LoadFromFile(const std::string& fileName) {
  const QString path = QString::fromUtf8(fileName);
  if (fileName.empty() || !QFileInfo(path).isFile()) return false;
  std::string bytes;
  try {
    bytes = platform::ReadFileBytes(fileName);
  } catch (const platform::EFileError&) {
    return false;
  }
  try {
    SetPicture(platform::DecodePicture(bytes, platform::Transparency::Keep));
  } catch (const platform::EPictureError&) {
    return false;
  }
  return true;
}

void TImageControl::ShowBrokenImage() {
  QImage canvas(BrokenWidth, BrokenHeight, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    try {
      DrawBitmapResource(painter, "BROKENIMAGE", 0, 0);
    } catch (const vorrel::Exception&) {
      // Without the resource the control stays an empty 25 by 28 frame.
    }
  }
  SetPicture(canvas);
}

bool TImageControl::LoadPicture(const std::string& fileName) {
  if (LoadFromFile(fileName)) return true;
  ShowBrokenImage();
  return false;
}

bool TImageControl::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QWidget::event(e);
}

void TImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

}  // namespace tableform

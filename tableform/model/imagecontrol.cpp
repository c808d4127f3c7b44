/*
 * Shows a picture at the control's top left, or a dashed frame while a picture is awaited.
 * AwaitPicture hands the decoder a shared flag. SetPicture, ShowBrokenImage, a new wait and the
 * destructor all go through StopWaiting, which clears that flag so a late decode is dropped.
 */
#include "tableform/model/imagecontrol.h"

#include <QPainter>
#include <QPen>

#include "platform/errors.h"
#include "tableform/routines.h"

namespace tableform {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

TImageControl::~TImageControl() { StopWaiting(); }

void TImageControl::StopWaiting() {
  // Storing false before dropping our reference matters: the decoder still holds the ticket, so a
  // reset alone would leave it reading true.
  if (awaiting_) awaiting_->store(false);
  awaiting_.reset();
}

TImageControl::Ticket TImageControl::AwaitPicture(QSize size) {
  StopWaiting();
  picture_ = QImage();
  awaiting_ = std::make_shared<std::atomic<bool>>(true);
  resize(size);
  update();
  return awaiting_;
}

void TImageControl::SetPicture(const QImage& picture) {
  StopWaiting();
  picture_ = picture;
  resize(picture_.width(), picture_.height());
  update();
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
  // SetPicture also ends any wait and sizes the control to the 25 by 28 canvas.
  SetPicture(canvas);
}

bool TImageControl::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QWidget::event(e);
}

void TImageControl::paintEvent(QPaintEvent*) {
  if (awaiting_) {
    // The picture's frame while it is being decoded.
    QPainter p(this);
    p.setPen(QPen(Qt::gray, 0, Qt::DashLine));
    // The -1 adjustment keeps the one-pixel cosmetic pen's right and bottom lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

}  // namespace tableform

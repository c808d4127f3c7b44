/*
 * PictureCanvas paints a QImage at its exact size, and FrameShape paints a rectangle outline over
 * it in one of several pens. Both pass mouse events only to the onPress, onMove and onRelease
 * callbacks their owner sets, and ignore events while a callback is unset.
 */
#include "buttonimage/ui/canvasview.h"

#include <QMouseEvent>
#include <QPainter>

namespace buttonimage {

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
  // Tracking delivers moves with no button held.
  setMouseTracking(true);
  // The picture fills the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCanvas::SetPicture(const QImage& picture) {
  picture_ = picture;
  setFixedSize(picture_.size());
  update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void PictureCanvas::mousePressEvent(QMouseEvent* e) { if (onPress) onPress(e); }
void PictureCanvas::mouseMoveEvent(QMouseEvent* e) { if (onMove) onMove(e); }
void PictureCanvas::mouseReleaseEvent(QMouseEvent* e) { if (onRelease) onRelease(e); }

FrameShape::FrameShape(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
  hide();
}

void FrameShape::SetPen(Pen pen) {
  pen_ = pen;
  update();
}

void FrameShape::paintEvent(QPaintEvent*) {
  if (pen_ == Pen::Clear) return;
  QPainter p(this);
  QPen pen(pen_ == Pen::White ? Qt::white : Qt::black);
  pen.setStyle(pen_ == Pen::Dashed ? Qt::DashLine : pen_ == Pen::Dotted ? Qt::DotLine : Qt::SolidLine);
  // Dotted draws white with XOR, inverting the pixels beneath.
  if (pen_ == Pen::Dotted) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination), pen.setColor(Qt::white);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Shrinking by one keeps the right and bottom lines inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrameShape::mousePressEvent(QMouseEvent* e) { if (onPress) onPress(e); }
void FrameShape::mouseMoveEvent(QMouseEvent* e) { if (onMove) onMove(e); }
void FrameShape::mouseReleaseEvent(QMouseEvent* e) { if (onRelease) onRelease(e); }

}  // namespace buttonimage

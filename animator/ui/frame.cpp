/*
 * Draws one frame's thumbnail and turns mouse input into clicks and frame-to-frame drags, which it
 * hands to the callbacks the window sets. A press records the Ctrl state and the position. Moving
 * past the drag distance starts a drag and cancels the click; a release without that movement
 * reports the click.
 */
#include "animator/ui/frame.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "animator/model/animation.h"

namespace animator {
namespace {
// This format only marks a frame drag. The drop takes the dragged frame from the event's source
// widget, not from this payload.
const char kFrameMime[] = "application/x-vorrel-animation-frame";
}

TFrame::TFrame(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setFixedSize(kFrameSize, kFrameSize);
  setAcceptDrops(true);
}

void TFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture stretched to the frame; a selected frame shows the pixels
  // under a 5-pixel pen along its edge inverted.
  QImage shown = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
  if (Selected) {
    for (int y = 0; y < shown.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        const bool band = x < 4 || y < 4 || x >= shown.width() - 3 || y >= shown.height() - 3;
        if (band) line[x] = qRgb(255 - qRed(line[x]), 255 - qGreen(line[x]), 255 - qBlue(line[x]));
      }
    }
  }
  painter.drawImage(0, 0, shown);
  if (ShowsFocus) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.rect = rect().adjusted(5, 5, -5, -5);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void TFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  // Ctrl is read at the press, so letting go of Ctrl before the button still gives a Ctrl click.
  ctrlAtPress_ = event->modifiers().testFlag(Qt::ControlModifier);
  pressPos_ = event->position().toPoint();
}

void TFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || (event->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
    return;
  // Clearing pressed_ here keeps the release that ends this drag from also counting as a click.
  pressed_ = false;
  auto* data = new QMimeData;
  data->setData(kFrameMime, QByteArray::number(quintptr(this)));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->setPixmap(QPixmap::fromImage(picture_.scaled(32, 32)));
  drag->exec(Qt::MoveAction);
}

void TFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (OnClick) OnClick(*this, ctrlAtPress_);
}

bool TFrame::AcceptsDrag(const QDropEvent* event) const {
  auto* source = qobject_cast<TFrame*>(event->source());
  // event->source() is null for drags from other programs, so those are refused; a frame dropped
  // on itself is refused too.
  return source && source != this && event->mimeData()->hasFormat(kFrameMime);
}

void TFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptsDrag(event)) event->acceptProposedAction();
  else event->ignore();
}

void TFrame::dragMoveEvent(QDragMoveEvent* event) {
  // The position is reported before the accept check, so the strip still scrolls while the cursor
  // is over the dragged frame itself.
  if (OnDragOver) OnDragOver(*this, event->position().toPoint().x());
  if (AcceptsDrag(event)) event->acceptProposedAction();
  else event->ignore();
}

void TFrame::dropEvent(QDropEvent* event) {
  if (!AcceptsDrag(event)) return event->ignore();
  event->acceptProposedAction();
  auto* source = qobject_cast<TFrame*>(event->source());
  if (OnDrop) OnDrop(*source, *this);
}

}  // namespace animator

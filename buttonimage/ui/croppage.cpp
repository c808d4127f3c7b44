// The Crop page: the frame drawn and dragged over the canvas, its
// dimensions, and the crop itself.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <algorithm>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"

namespace buttonimage {

// The value labels run Top, Left, Height, Width. Crop stays disabled until CanvasRelease finds a
// drawn frame.
QWidget* TForm1::BuildCropPage() {
  auto* page = new QWidget;
  page->setObjectName("Crop");
  auto* l = new QHBoxLayout(page);
  auto* group = new QGroupBox("Dimensions", page);
  auto* g = new QHBoxLayout(group);
  // Adds a caption label and a value label to the group, then returns the value label so it can be
  // stored in its member pointer.
  auto value = [&](const char* caption, const char* name) {
    g->addWidget(new QLabel(caption, group));
    auto* v = new QLabel("0", group);
    v->setObjectName(name);
    v->setMinimumWidth(32);
    g->addWidget(v);
    return v;
  };
  lblTop_ = value("Top:", "lblTop");
  lblLeft_ = value("Left:", "lblLeft");
  lblHeight_ = value("Height:", "lblHeight");
  lblWidth_ = value("Width:", "lblWidth");
  l->addWidget(group);
  btnCrop_ = new QPushButton("Crop", page);
  btnCrop_->setObjectName("btnCrop");
  btnCrop_->setEnabled(false);
  connect(btnCrop_, &QPushButton::clicked, this, [this] { Guard([this] { btnCropClick(); }); });
  l->addWidget(btnCrop_);
  return page;
}

// Arms drawing, so the next left press on the canvas starts a new frame. PageChange first hides
// any old frame and snapshots the canvas.
void TForm1::ChooseCrop() {
  PageChange();
  ShowPage("Crop");
  cropArmed_ = true;
  cropDrawing_ = false;
  Image1_->setCursor(Qt::CrossCursor);
}

void TForm1::ShowCropLabels(const FrameRect& f) {
  lblTop_->setNum(f.top);
  lblLeft_->setNum(f.left);
  lblHeight_->setNum(f.height);
  lblWidth_->setNum(f.width);
}

// Starts a 1x1 frame at the press point, in canvas pixels, because the frame is a child of the
// canvas.
void TForm1::CanvasPress(QMouseEvent* e) {
  if (!cropArmed_ || e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  lblTop_->setNum(p.y());
  lblLeft_->setNum(p.x());
  shape2_->setGeometry(p.x(), p.y(), 1, 1);
  shape2_->show();
  shape2_->raise();
  cropDrawing_ = true;
}

// While drawing, GrowFrame stretches the frame toward the pointer, bounded by the canvas size. On
// the Crop page with no frame and no drag, the labels instead track the pointer's position.
void TForm1::CanvasMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (cropDrawing_ && (e->buttons() & Qt::LeftButton)) {
    const QRect g = shape2_->geometry();
    const FrameRect f = GrowFrame({g.x(), g.y(), g.width(), g.height()}, p.x(), p.y(), layout_.canvasWidth,
                                  layout_.canvasHeight);
    // The widget is kept at least 1x1 while the labels may show 0, so a zero-size frame stays a
    // valid, visible widget.
    shape2_->setGeometry(f.left, f.top, std::max(f.width, 1), std::max(f.height, 1));
    lblHeight_->setNum(f.height);
    lblWidth_->setNum(f.width);
  } else if (pages_->currentWidget()->objectName() == "Crop" && !shape2_->isVisible() && !cropDragging_) {
    lblTop_->setNum(p.y());
    lblLeft_->setNum(p.x());
  }
}

// One drawing per arming: after a release, a new frame needs Crop chosen again.
void TForm1::CanvasRelease(QMouseEvent*) {
  if (!cropArmed_ && !cropDrawing_) return;
  cropArmed_ = false;
  cropDrawing_ = false;
  Image1_->unsetCursor();
  btnCrop_->setEnabled(shape2_->isVisible());
}

// The drag start is stored in the frame's own coordinates.
void TForm1::CropFramePress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  cropDragging_ = true;
  cropStart_ = e->position().toPoint();
}

void TForm1::CropFrameMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QRect g = shape2_->geometry();
  // The zone is recomputed only while hovering, so during a drag it stays the one found before the
  // press, and the same edge keeps resizing even when the pointer leaves its band.
  if (!cropDragging_) cropZone_ = ZoneAt(p.x(), p.y(), g.width(), g.height());
  switch (cropZone_) {
    case CropZone::NW: case CropZone::SE: shape2_->setCursor(Qt::SizeFDiagCursor); break;
    case CropZone::NE: case CropZone::SW: shape2_->setCursor(Qt::SizeBDiagCursor); break;
    case CropZone::N: case CropZone::S: shape2_->setCursor(Qt::SizeVerCursor); break;
    case CropZone::W: case CropZone::E: shape2_->setCursor(Qt::SizeHorCursor); break;
    case CropZone::None: shape2_->setCursor(Qt::SizeAllCursor); break;
  }
  if (!cropDragging_) return;
  const FrameRect f = DragFrame({g.x(), g.y(), g.width(), g.height()}, cropZone_, p.x(), p.y(), cropStart_.x(),
                                cropStart_.y(), layout_.canvasWidth, layout_.canvasHeight);
  shape2_->setGeometry(f.left, f.top, f.width, f.height);
  // Only a whole-frame move (zone None) scrolls the view to follow the frame.
  if (cropZone_ == CropZone::None) ScrollIntoView(shape2_->geometry());
  ShowCropLabels(f);
}

void TForm1::CropFrameRelease(QMouseEvent*) { cropDragging_ = false; }

// The frame is clipped to the picture, and a hidden or empty frame does nothing. Example: a frame
// at 50,40, 200x100, on a 220x120 canvas, crops to 170x80. The result becomes the working picture
// and the canvas size, and PageChange snapshots the cropped result.
void TForm1::btnCropClick() {
  const QRect frame = shape2_->geometry().intersected(Image1_->Picture().rect());
  if (!shape2_->isVisible() || frame.isEmpty()) return;
  const QImage part = Image1_->Picture().copy(frame);
  WriteCanvas(workingFile_, part);
  SetTextSilently("");
  ResetTextFrame();
  LoadWorking(workingFile_);
  // A fresh layout has no strip, so ShowWorking fills the whole new canvas with the cropped
  // picture.
  layout_ = TextLayout{};
  SetCanvasSize(frame.width(), frame.height());
  shape2_->hide();
  ShowWorking();
  scrollBox_->horizontalScrollBar()->setValue(0);
  scrollBox_->verticalScrollBar()->setValue(0);
  history_.MarkChanged();
  PageChange();
  btnCrop_->setEnabled(false);
}

}  // namespace buttonimage

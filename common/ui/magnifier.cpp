/*
 * Implements the zoom dialog. TZoomView paints the enlarged copy and hands its mouse events to
 * TfrmZoom, which grabs the mouse during a left-button drag and copies the screen around the
 * pointer at the slider's factor. TSourceFrame outlines that source area on screen. tmrRefresh_
 * recopies the last point every 200 ms while the dialog shows and no drag is under way.
 * tmrDelayed_ swaps the how-to picture each second until a copy appears, and after that hides the
 * source frame once. Picking reads the scaled copy, not the screen, and reports through OnPick.
 */
#include "common/ui/magnifier.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include "common/magnify.h"
#include "common/paths.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/regstate.h"
#include "platform/dialogs.h"
#include "platform/screen/screen.h"

namespace vorrel {

// The client area below the menu: paints the magnified image and reports the mouse.
class TZoomView : public QWidget {
 public:
  explicit TZoomView(TfrmZoom* owner) : QWidget(owner), owner_(owner) {
    setObjectName("zoomView");
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    // The image is drawn 2 pixels in, inside the left and top bevels; PickAt subtracts the same
    // offset.
    if (!owner_->view_.isNull()) p.drawImage(2, 2, owner_->view_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) owner_->MouseDown(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override { owner_->MouseMove(e->position().toPoint(), e->buttons()); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The second argument says whether the button came up inside the view, which decides whether
    // the release counts as a click.
    if (e->button() == Qt::LeftButton) owner_->MouseUp(e->position().toPoint(), rect().contains(e->position().toPoint()));
  }

 private:
  TfrmZoom* owner_;
};

// The outline of the source rectangle on the screen: a frameless window on
// top of everything that lets the mouse through.
class TSourceFrame : public QWidget {
 public:
  // The tool, transparent-for-input and no-focus flags keep the outline from taking clicks or
  // activation away from the dragging view.
  TSourceFrame()
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName("sourceFrame");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Two dotted rectangles, black outside and white inside, keep the outline visible over both
    // light and dark screen areas.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
};

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent) {
  setObjectName("frmZoom");
  setWindowTitle("Zoom");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  menu_ = new QMenuBar(this);
  QMenu* help = menu_->addMenu("&Help");
  QAction* howTo = help->addAction("&How To Use");
  howTo->setObjectName("mnuHowToUse");
  connect(howTo, &QAction::triggered, this, [this] { mnuHowToUseClick(); });

  view_w_ = new TZoomView(this);
  auto bevel = [this](const char* name) {
    auto* f = new QFrame(view_w_);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
  };
  bvlTop_ = bevel("bvlTop");
  bvlLeft_ = bevel("bvlLeft");
  bvlBottom_ = bevel("bvlBottom");
  bvlRight_ = bevel("bvlRight");
  trZoom_ = new QSlider(Qt::Vertical, view_w_);
  trZoom_->setObjectName("trZoom");
  trZoom_->setRange(1, 16);
  trZoom_->setSingleStep(1);
  trZoom_->setPageStep(1);
  trZoom_->setValue(2);
  trZoom_->setTickPosition(QSlider::TicksLeft);
  // A new factor redraws at once with the source frame. Restarting tmrDelayed_ makes the frame
  // hide again a second later.
  connect(trZoom_, &QSlider::valueChanged, this, [this] {
    Magnify(-1, -1, true);
    tmrDelayed_->start();
  });
  lblHowTo_ = new QLabel("Hold the left mouse button down on this window then drag to the area you want to magnify",
                         view_w_);
  lblHowTo_->setObjectName("lblHowTo");
  lblHowTo_->setAlignment(Qt::AlignCenter);
  lblHowTo_->setWordWrap(true);
  lblHowTo_->installEventFilter(this);
  lblHowTo_->setMouseTracking(true);
  imgHowTo_ = new QLabel(view_w_);
  imgHowTo_->setObjectName("imgHowTo");
  imgHowTo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  try {
    LoadBitmapResource(imgMouseUp_, "MOUSEUP");
    LoadBitmapResource(imgMouseDown_, "MOUSEDOWN");
  } catch (const std::exception&) {
    // Without the pictures the hint text alone shows.
  }

  tmrRefresh_ = new QTimer(this);
  tmrRefresh_->setInterval(200);
  connect(tmrRefresh_, &QTimer::timeout, this, [this] { Magnify(-1, -1, false); });
  tmrDelayed_ = new QTimer(this);
  tmrDelayed_->setInterval(1000);
  connect(tmrDelayed_, &QTimer::timeout, this, [this] {
    if (!contentShown_) {
      AnimateHowTo();
    } else {
      ShowSourceFrame(false);
      tmrDelayed_->stop();
    }
  });
  // Started here so the how-to picture alternates until the first copy is shown.
  tmrDelayed_->start();
  // The frame has no parent so it can sit anywhere on the screen, which is why the destructor
  // deletes it.
  frame_ = new TSourceFrame();

  resize(211, 223);
  AnimateHowTo();
}

TfrmZoom::~TfrmZoom() {
  // A dialog destroyed mid-drag must not leave the application's override cursor set.
  RestoreScreenCursor();
  delete frame_;
}

QWidget* TfrmZoom::View() const { return view_w_; }

QSize TfrmZoom::ViewSize() const {
  // For a view 211 wide, the slider starts at 185 and the right bevel at 182, giving 182 - 2 = 180
  // pixels across. The height is the view height less 4.
  return QSize(bvlRight_->x() - bvlLeft_->width(), bvlBottom_->y() - bvlTop_->height());
}

void TfrmZoom::LayoutControls() {
  const int mh = menu_->sizeHint().height();
  menu_->setGeometry(0, 0, width(), mh);
  view_w_->setGeometry(0, mh, width(), height() - mh);
  const int w = view_w_->width(), h = view_w_->height();
  // tw is the slider's width; the bevels stop 3 pixels short of it.
  const int tw = 26;
  trZoom_->setGeometry(w - tw, 0, tw, h);
  bvlTop_->setGeometry(0, 0, w - tw - 3, 2);
  bvlBottom_->setGeometry(0, h - 2, w - tw - 3, 2);
  bvlLeft_->setGeometry(0, 0, 2, h - 3);
  bvlRight_->setGeometry(trZoom_->x() - 3, 0, 2, h - 3);
}

void TfrmZoom::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayoutControls();
  // While no copy has been shown, the hint is re-centred for the new width.
  if (!contentShown_) AnimateHowTo();
  Magnify(-1, -1, true);
  tmrDelayed_->start();
}

void TfrmZoom::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Magnify does nothing until this is set, so timer ticks and resizes before the first show copy
  // nothing.
  shown_ = true;
  tmrRefresh_->start();
}

void TfrmZoom::hideEvent(QHideEvent* e) {
  RestoreScreenCursor();
  ShowSourceFrame(false);
  tmrRefresh_->stop();
  // The position is stored on every hide, whether by accept, reject or closing.
  if (Registry) SaveFormPosition(*Registry, this, "Color Picker Zoom");
  // Releases a drag's grab so mouse input is no longer routed to the hidden view.
  if (QWidget::mouseGrabber() == view_w_) view_w_->releaseMouse();
  dragging_ = false;
  QDialog::hideEvent(e);
}

void TfrmZoom::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    RestoreScreenCursor();
    ShowSourceFrame(false);
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TfrmZoom::Magnify(int x, int y, bool frame) {
  if (!shown_ || !isVisible()) return;
  const QSize size = ViewSize();
  // (-1, -1) reuses lastPoint_ and any other point replaces it; until a real point has been given,
  // nothing is copied.
  if (x != -1 || y != -1) lastPoint_ = QPoint(x, y);
  if (lastPoint_.x() == -1 && lastPoint_.y() == -1) return;
  const QPoint global = view_w_->mapToGlobal(lastPoint_);
  platform::ScreenSource& screen = platform::Screen();
  const auto source = MagnifySource(size, trZoom_->value(), global, screen.Geometry(), frameGeometry());
  if (!source) return;  // never magnify ourselves
  // The frame is hidden before the grab so its own outline is not copied into the image.
  if (frame) ShowSourceFrame(false);
  const QImage shot = screen.Grab(MagnifiedArea(*source));
  // A null grab keeps the previous image and leaves the hint showing.
  if (!shot.isNull()) {
    // The copy is scaled to one pixel less than the view each way, ignoring aspect, with
    // nearest-pixel sampling, so each screen pixel shows as a block of one colour.
    view_ = shot.scaled(QSize(size.width() - 1, size.height() - 1), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
    lastSource_ = source;
    contentShown_ = true;
    lblHowTo_->hide();
    imgHowTo_->hide();
    view_w_->update();
  }
  // The frame comes back around the last successful source even when this grab failed.
  if (frame && lastSource_) ShowSourceFrame(true);
}

void TfrmZoom::ShowSourceFrame(bool on) {
  // Only a change of state acts, so repeated calls neither re-show nor move the frame.
  if (on == frameShown_) return;
  frameShown_ = on;
  if (on && lastSource_) {
    // The outline is one pixel larger on each side, so it sits just outside the copied area.
    frame_->setGeometry(lastSource_->adjusted(-1, -1, 1, 1));
    frame_->show();
  } else {
    frame_->hide();
  }
}

void TfrmZoom::AnimateHowTo() {
  // Each call shows one picture and flips howToDown_, so successive tmrDelayed_ ticks alternate
  // between up and down.
  const QImage& pic = howToDown_ ? imgMouseDown_ : imgMouseUp_;
  howToDown_ = !howToDown_;
  // Centred on the area left of the right bevel, the label sits 15 below the picture, at least 40
  // wide and 20 high. With no picture, pic.height() is 0 and the label starts at 15.
  const int centre = bvlRight_->x() / 2;
  if (!pic.isNull()) {
    imgHowTo_->setPixmap(QPixmap::fromImage(pic));
    imgHowTo_->setGeometry(centre - pic.width() / 2, 10, pic.width(), pic.height());
  }
  const int labelWidth = std::max(bvlRight_->x() - 12, 40);
  lblHowTo_->setGeometry(centre - labelWidth / 2, pic.height() + 15, labelWidth,
                         std::max(view_w_->height() - pic.height() - 20, 20));
}

void TfrmZoom::MouseDown(QPoint) {
  // The grab keeps moves arriving when the pointer leaves the dialog. Refreshing stops so that
  // only the drag decides what is copied.
  view_w_->grabMouse();
  tmrRefresh_->stop();
  dragging_ = true;
}

void TfrmZoom::MouseMove(QPoint p, Qt::MouseButtons buttons) {
  // During a drag the magnifying cursor is set once as an application override, so it shows
  // anywhere on screen.
  if (dragging_ && (buttons & Qt::LeftButton)) {
    if (!magnifyCursor_) {
      QApplication::setOverrideCursor(MagnifyCursor());
      magnifyCursor_ = true;
    }
    view_w_->setCursor(MagnifyCursor());
    Magnify(p.x(), p.y(), true);
    return;
  }
  // Back over the view after a drag that produced a copy, the override is removed and the view
  // takes the sampling cursor.
  if (contentShown_ && magnifyCursor_) {
    RestoreScreenCursor();
    view_w_->setCursor(SampleCursor());
    sampleCursor_ = true;
  }
  // Outside a drag, every move previews the colour under the pointer through OnPick.
  PickAt(p);
}

void TfrmZoom::PickAt(QPoint p) {
  // Only the magnified image has colours to pick.
  const QPoint in = p - QPoint(2, 2);
  if (view_.isNull() || !view_.rect().contains(in)) return;
  const QRgb c = view_.pixel(in);
  picked_ = RGB(qRed(c), qGreen(c), qBlue(c));
  if (OnPick) OnPick(picked_);
}

void TfrmZoom::MouseUp(QPoint p, bool over) {
  if (QWidget::mouseGrabber() == view_w_) view_w_->releaseMouse();
  const bool wasDragging = dragging_;
  dragging_ = false;
  tmrRefresh_->start();
  ShowSourceFrame(false);
  // Only a release over the view that ends a drag started here counts as a click.
  if (over && wasDragging) Click(p);
}

void TfrmZoom::Click(QPoint p) {
  PickAt(p);
  // The first click after a drag only switches the view to the sampling cursor, and a click made
  // while that cursor is already set accepts the dialog. Moving back over the view after a drag
  // also sets it, so there the first click accepts.
  if (sampleCursor_) {
    accept();
  } else {
    view_w_->setCursor(SampleCursor());
    sampleCursor_ = true;
  }
}

void TfrmZoom::RestoreScreenCursor() {
  // Qt override cursors stack, so this flag keeps it to one restore for each set.
  if (magnifyCursor_) {
    QApplication::restoreOverrideCursor();
    magnifyCursor_ = false;
  }
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event) {
  // The hint label passes the mouse on in view coordinates.
  const QEvent::Type t = event->type();
  if (watched == lblHowTo_ &&
      (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
    auto* m = static_cast<QMouseEvent*>(event);
    // The label's coordinates are mapped into the view's, so the handlers see the same points as
    // for the view itself.
    const QPoint p = lblHowTo_->mapTo(view_w_, m->position().toPoint());
    switch (event->type()) {
      // All three events are consumed even for other buttons, so the label never handles them
      // itself.
      case QEvent::MouseButtonPress: if (m->button() == Qt::LeftButton) MouseDown(p); return true;
      case QEvent::MouseMove: MouseMove(p, m->buttons()); return true;
      case QEvent::MouseButtonRelease:
        if (m->button() == Qt::LeftButton) MouseUp(p, view_w_->rect().contains(p));
        return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmZoom::mnuHowToUseClick() {
  // The message box is a child of this window, so it shows above it although
  // the window stays on top (changing the flag would hide the window and end
  // its modal showing).
  platform::ShowMessage(
      "The Color Picker's Zoom Window allows you to magnify an area of the screen "
      "and easily select a pixel who's color you wish to use.\r\n\r\n"
      "To magnify an area of the screen simply put the cursor over the zoom window and hold down the left mouse button "
      "and drag the cursor to the area of interest.  Make sure you keep the button "
      "held down while moving or the zoom window will not magnify the area you want.\r\n\r\n"
      "Once you have the appropriate area visible in the zoom window let go of the mouse "
      "button and point the mouse back at the zoom window.  Find your color and click on it - that's all it takes !"
      "\r\n\r\n"
      "The slider bar on the side of the zoom window controls the level of magnification.");
}

}  // namespace vorrel

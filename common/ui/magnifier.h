#pragma once
// TfrmZoom: the colour picker's screen magnifier. The user presses the left
// button on it and drags to any place of the screen; it shows that area
// enlarged 1 to 16 times (trZoom) and keeps refreshing it; moving back over
// the view picks the colour under the mouse, and a click there picks it and
// closes the window. Screen pixels come through platform/screen/screen.h;
// where the screen cannot be read it shows nothing and picks nothing.
//
// The picker makes it when first shown and shows it modally from its zoom
// button, restoring and storing its position as "Color Picker Zoom".
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <optional>

#include "common/colours.h"

class QFrame;
class QLabel;
class QMenuBar;
class QSlider;
class QTimer;
namespace platform { class TRegIniFile; }

namespace vorrel {

class TZoomView;
class TSourceFrame;

class TfrmZoom : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZoom(QWidget* parent = nullptr);
  ~TfrmZoom() override;

  // The picker's registry object (for the position) and where picked colours go.
  platform::TRegIniFile* Registry = nullptr;
  std::function<void(TColor)> OnPick;

  // Magnifies around a point of the view (-1, -1: the last point); with
  // frame, the source frame is hidden while copying and shown again after.
  void Magnify(int x, int y, bool frame);
  void ShowSourceFrame(bool on);
  void AnimateHowTo();
  void mnuHowToUseClick();

  // The view area in view coordinates, what it shows, and the state.
  QSize ViewSize() const;
  const QImage& ViewImage() const { return view_; }
  std::optional<QRect> LastSource() const { return lastSource_; }
  bool ContentShown() const { return contentShown_; }
  bool Dragging() const { return dragging_; }
  bool SourceFrameShown() const { return frameShown_; }
  TColor PickedColour() const { return picked_; }
  QWidget* View() const;
  QSlider* ZoomBar() const { return trZoom_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TZoomView;
  void LayoutControls();
  void MouseDown(QPoint p);
  void MouseMove(QPoint p, Qt::MouseButtons buttons);
  void MouseUp(QPoint p, bool over);
  void Click(QPoint p);
  void PickAt(QPoint p);
  void RestoreScreenCursor();

  QMenuBar* menu_ = nullptr;
  TZoomView* view_w_ = nullptr;
  QFrame *bvlTop_ = nullptr, *bvlLeft_ = nullptr, *bvlBottom_ = nullptr, *bvlRight_ = nullptr;
  QSlider* trZoom_ = nullptr;
  QLabel* lblHowTo_ = nullptr;
  QLabel* imgHowTo_ = nullptr;
  QImage imgMouseUp_, imgMouseDown_;
  QTimer* tmrRefresh_ = nullptr;
  QTimer* tmrDelayed_ = nullptr;
  TSourceFrame* frame_ = nullptr;

  QImage view_;
  QPoint lastPoint_{-1, -1};
  std::optional<QRect> lastSource_;
  TColor picked_ = 0;
  bool shown_ = false, dragging_ = false, contentShown_ = false, frameShown_ = false;
  bool magnifyCursor_ = false;  // the screen shows the magnifying cursor
  bool sampleCursor_ = false;   // the view shows the sampling cursor
  bool howToDown_ = false;
};

}  // namespace vorrel

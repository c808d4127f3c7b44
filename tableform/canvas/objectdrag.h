#pragma once
// Dragging palette pictures and objects over the canvas. The drag runs inside
// the application rather than through the window system's drag and drop: the
// pressed control grabs the mouse, the moves and the release are watched
// for the whole application, and the canvas control under the release point
// takes the drop through its drag-over and drop hooks (TControlEvents). A
// control without those hooks, and everything outside the canvas controls,
// refuses it.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace tableform {

class TObjectDrag : public QObject {
  Q_OBJECT
 public:
  explicit TObjectDrag(QObject* parent = nullptr);
  ~TObjectDrag() override;

  // A drag of `source` that starts at once (a palette picture pressed).
  void StartNow(QWidget* source);
  // A drag of `source` that starts for real once the mouse has travelled the
  // platform's drag distance from `globalPos` with the left button held; a
  // release before that ends it without a drop.
  void Begin(QWidget* source, const QPoint& globalPos);
  // Ends any drag without a drop.
  void Cancel();

  bool Pending() const { return state_ == State::Pending; }
  bool Dragging() const { return state_ == State::Dragging; }
  QWidget* Source() const { return source_; }

  // The canvas control that takes a drop of `source` at a point of the
  // source's window (in the window's coordinates): the nearest control with
  // drop hooks at or above the widget there, when its drag-over hook accepts
  // the source; none otherwise.
  static QWidget* DropTargetAt(QWidget* source, const QPoint& inWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class State { Idle, Pending, Dragging };
  void Start();
  void Finish(const QPoint& inWindow);
  void Stop();

  State state_ = State::Idle;
  QPointer<QWidget> source_;
  QPoint start_;
  bool cursorSet_ = false;
};

}  // namespace tableform

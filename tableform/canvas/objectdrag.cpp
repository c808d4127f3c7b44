#include "tableform/canvas/objectdrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "tableform/model/canvascontrol.h"

namespace tableform {

TObjectDrag::TObjectDrag(QObject* parent) : QObject(parent) {}

TObjectDrag::~TObjectDrag() { Stop(); }

void TObjectDrag::StartNow(QWidget* source) {
  Stop();
  if (!source) return;
  source_ = source;
  qApp->installEventFilter(this);
  Start();
}

void TObjectDrag::Begin(QWidget* source, const QPoint& globalPos) {
  if (state_ != State::Idle || !source) return;
  source_ = source;
  start_ = globalPos;
  state_ = State::Pending;
  qApp->installEventFilter(this);
}

void TObjectDrag::Cancel() { Stop(); }

void TObjectDrag::Start() {
  state_ = State::Dragging;
  if (source_) source_->grabMouse();
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
  cursorSet_ = true;
}

void TObjectDrag::Stop() {
  if (state_ == State::Idle) return;
  if (state_ == State::Dragging && source_) source_->releaseMouse();
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
  state_ = State::Idle;
  source_ = nullptr;
  qApp->removeEventFilter(this);
}

QWidget* TObjectDrag::DropTargetAt(QWidget* source, const QPoint& globalPos) {
  if (!source) return nullptr;
  QWidget* window = source->window();
  QWidget* under = window->childAt(window->mapFromGlobal(globalPos));
  for (QWidget* w = under; w && w != window; w = w->parentWidget()) {
    TControlEvents* events = ControlEventsOf(w);
    if (!events) continue;
    if (events->OnDragOver && events->OnDragDrop && events->OnDragOver(w, source)) return w;
    return nullptr;
  }
  return nullptr;
}

void TObjectDrag::Finish(const QPoint& globalPos) {
  // The drag is over before the drop runs: the drop opens dialogs and may
  // free the source or the target.
  QPointer<QWidget> source = source_;
  QPointer<QWidget> target = DropTargetAt(source, globalPos);
  Stop();
  if (!source || !target) return;
  if (TControlEvents* events = ControlEventsOf(target))
    if (events->OnDragDrop) events->OnDragDrop(target, source, target->mapFromGlobal(globalPos));
}

bool TObjectDrag::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      const QPoint at = e->globalPosition().toPoint();
      if (state_ == State::Pending) {
        if (!(e->buttons() & Qt::LeftButton) || !source_) {
          Stop();
          return false;
        }
        if ((at - start_).manhattanLength() < QApplication::startDragDistance()) return false;
        Start();
      }
      if (state_ == State::Dragging) {
        QApplication::changeOverrideCursor(DropTargetAt(source_, at) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return true;
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (state_ == State::Pending) {
        Stop();
        return false;  // a press and release without a drag: a click
      }
      if (state_ == State::Dragging && e->button() == Qt::LeftButton) {
        Finish(e->globalPosition().toPoint());
        return true;
      }
      return state_ == State::Dragging;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return state_ == State::Dragging;
    case QEvent::KeyPress:
      if (state_ == State::Dragging && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Stop();
        return true;
      }
      return false;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tableform

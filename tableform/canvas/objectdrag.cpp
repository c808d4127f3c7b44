/*
 * Runs a widget drag inside the application as three states: Idle, Pending after Begin, and
 * Dragging after Start. Begin and StartNow install an application-wide event filter, and
 * eventFilter drives the rest. Moves promote Pending to Dragging past the drag distance and set
 * the cursor from DropTargetAt, a left release calls Finish, and Escape cancels. Every path back
 * to Idle goes through Stop, which undoes the grab, the cursor and the filter.
 */
#include "tableform/canvas/objectdrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "tableform/model/canvascontrol.h"

namespace tableform {

TObjectDrag::TObjectDrag(QObject* parent) : QObject(parent) {}

TObjectDrag::~TObjectDrag() { Stop(); }

void TObjectDrag::StartNow(QWidget* source) {
  // Any earlier drag is ended first, so the grab, the cursor and the filter are never held twice.
  Stop();
  if (!source) return;
  source_ = source;
  qApp->installEventFilter(this);
  Start();
}

void TObjectDrag::Begin(QWidget* source, const QPoint& globalPos) {
  // A second Begin while a drag is pending or running is ignored; the mouse is not grabbed until
  // Start.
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
  // A repeated Stop, as from Finish or Cancel followed by the destructor, does nothing.
  if (state_ == State::Idle) return;
  // Only Start grabs the mouse, so a Pending drag has nothing to release.
  if (state_ == State::Dragging && source_) source_->releaseMouse();
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
  state_ = State::Idle;
  source_ = nullptr;
  qApp->removeEventFilter(this);
}

namespace {

// Where a mouse event happened in `window`'s coordinates, from the event's
// own position: the application-wide filter sees it first at the window
// system's window, then at the widget it goes to.
QPoint InWindow(QObject* receiver, const QMouseEvent& event, QWidget* window) {
  const QPoint local = event.position().toPoint();
  if (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->window() == window)
    return widget->mapTo(window, local);
  if (receiver && receiver == window->windowHandle()) return local;
  return window->mapFromGlobal(event.globalPosition().toPoint());  // an event of another window
}

}  // namespace

QWidget* TObjectDrag::DropTargetAt(QWidget* source, const QPoint& inWindow) {
  if (!source) return nullptr;
  QWidget* window = source->window();
  QWidget* under = window->childAt(inWindow);
  // The nearest widget with hooks decides: if it lacks either hook or its drag-over refuses, the
  // search stops there instead of trying its parents.
  for (QWidget* w = under; w && w != window; w = w->parentWidget()) {
    TControlEvents* events = ControlEventsOf(w);
    if (!events) continue;
    if (events->OnDragOver && events->OnDragDrop && events->OnDragOver(w, source)) return w;
    return nullptr;
  }
  return nullptr;
}

void TObjectDrag::Finish(const QPoint& inWindow) {
  // The drag is over before the drop runs: the drop opens dialogs and may
  // free the source or the target.
  QPointer<QWidget> source = source_;
  QPointer<QWidget> target = DropTargetAt(source, inWindow);
  Stop();
  if (!source || !target) return;
  if (TControlEvents* events = ControlEventsOf(target))
    if (events->OnDragDrop) events->OnDragDrop(target, source, target->mapFrom(target->window(), inWindow));
}

bool TObjectDrag::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (state_ == State::Pending) {
        // A move without the left button held, or after the source was freed, ends the pending
        // drag without a drop.
        if (!(e->buttons() & Qt::LeftButton) || !source_) {
          Stop();
          return false;
        }
        // A distance: the screen positions serve, wherever the window stands.
        if ((e->globalPosition().toPoint() - start_).manhattanLength() < QApplication::startDragDistance())
          return false;
        Start();
      }
      if (state_ == State::Dragging) {
        // Moves during a drag are consumed, so the widgets under the mouse see none of them; the
        // cursor shows whether a drop there would be taken.
        const bool takes = source_ && DropTargetAt(source_, InWindow(watched, *e, source_->window()));
        QApplication::changeOverrideCursor(takes ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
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
        Finish(source_ ? InWindow(watched, *e, source_->window()) : QPoint());
        return true;
      }
      // Releases of other buttons during a drag are swallowed without ending it.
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

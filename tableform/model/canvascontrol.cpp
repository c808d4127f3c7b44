#include "tableform/model/canvascontrol.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace tableform {

QColor ToQColor(TColor colour) {
  const TColor rgb = vorrel::ColorToRGB(colour);
  return QColor(vorrel::GetRValue(rgb), vorrel::GetGValue(rgb), vorrel::GetBValue(rgb));
}

TControlEvents* ControlEventsOf(QWidget* widget) { return dynamic_cast<TControlEvents*>(widget); }

bool TControlEvents::DispatchControlEvent(QWidget* self, QEvent* event, bool inert) {
  // A hook may free the control (an editor that removes its object): nothing
  // of the control is touched after a hook that did. Only the mouse events
  // reach the end below; the others (moves, paints, ...) are spared the
  // guard, which costs a shared count per control and event.
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                     type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
  QPointer<QWidget> alive(mouse ? self : nullptr);
  switch (type) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      leftPressed_ = e->button() == Qt::LeftButton;
      if (OnMouseDown) OnMouseDown(self, e);
      break;
    }
    case QEvent::MouseButtonDblClick: {
      // The class library reports a double click and then a press with ssDouble.
      auto* e = static_cast<QMouseEvent*>(event);
      if (OnDblClick) OnDblClick(self);
      if (alive && OnMouseDown) OnMouseDown(self, e);
      break;
    }
    case QEvent::MouseMove:
      if (OnMouseMove) OnMouseMove(self, static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      const bool click = leftPressed_ && e->button() == Qt::LeftButton &&
                         self->rect().contains(e->position().toPoint());
      if (e->button() == Qt::LeftButton) leftPressed_ = false;
      if (OnMouseUp) OnMouseUp(self, e);
      if (alive && click && OnClick) OnClick(self);
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (OnDragOver) {
        if (OnDragOver(self, e->source())) e->acceptProposedAction();
        else e->ignore();
        return true;
      }
      if (inert) {
        e->ignore();
        return true;
      }
      return false;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      if (OnDragDrop) {
        e->acceptProposedAction();
        OnDragDrop(self, e->source(), e->position().toPoint());
        return true;
      }
      if (inert) {
        e->ignore();
        return true;
      }
      return false;
    }
    case QEvent::ContextMenu: {
      auto* e = static_cast<QContextMenuEvent*>(event);
      if (OnContextPopup) {
        e->accept();
        OnContextPopup(self, e->globalPos());
        return true;
      }
      if (inert) {
        e->ignore();  // the parent's menu shows
        return true;
      }
      return false;
    }
    case QEvent::Wheel:
      if (inert) {
        event->ignore();  // the canvas scrolls instead
        return true;
      }
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      if (inert) {
        event->ignore();
        return true;
      }
      return false;
    default:
      return false;
  }
  // Mouse events end here for inert controls and for a control a hook freed.
  if (inert || !alive) {
    event->accept();
    return true;
  }
  return false;
}

int TBevel::Extent() const {
  int n = BorderWidth;
  if (StyleOuter != TBevelCut::None) n += Width;
  if (StyleInner != TBevelCut::None) n += Width;
  return n;
}

namespace {

// One bevel edge: light top-left and shadow bottom-right when raised, the
// other way round when lowered; a space edge is left unpainted.
QRect PaintEdge(QPainter& p, QRect r, TBevelCut cut, int width, const QColor& light,
                const QColor& shadow) {
  if (cut == TBevelCut::None || width <= 0) return r;
  if (cut != TBevelCut::Space) {
    const QColor& topLeft = cut == TBevelCut::Raised ? light : shadow;
    const QColor& bottomRight = cut == TBevelCut::Raised ? shadow : light;
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
      p.setPen(topLeft);
      p.drawLine(r.left(), r.top(), r.right(), r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom());
      p.setPen(bottomRight);
      p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top(), r.right(), r.bottom());
      r.adjust(1, 1, -1, -1);
    }
    return r;
  }
  return r.adjusted(width, width, -width, -width);
}

}  // namespace

QRect TBevel::Paint(QPainter& painter, const QRect& rect) const {
  const QColor light = ToQColor(LightColor);
  const QColor shadow = ToQColor(ShadowColor);
  QRect r = PaintEdge(painter, rect, StyleOuter, Width, light, shadow);
  if (BorderWidth > 0) {
    const QColor border = ToQColor(BorderColor);
    for (int i = 0; i < BorderWidth && r.width() > 0 && r.height() > 0; ++i) {
      painter.setPen(border);
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
  }
  return PaintEdge(painter, r, StyleInner, Width, light, shadow);
}

}  // namespace tableform

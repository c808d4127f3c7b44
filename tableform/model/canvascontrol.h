#pragma once
// What every control on the table canvas shares: event hooks in the manner of
// the class library's OnMouseDown/OnDblClick/OnDragDrop events, the system
// colours the canvas paints with, and the bevel of panels and labels.
#include <functional>

#include <QColor>

#include "common/colours.h"

class QEvent;
class QMouseEvent;
class QObject;
class QPainter;
class QPoint;
class QRect;
class QWidget;

namespace tableform {

using vorrel::TColor;
constexpr TColor clBtnShadow = vorrel::clSystemColor | 16u;
constexpr TColor clBtnHighlight = vorrel::clSystemColor | 20u;
constexpr TColor clBlack = 0x000000u;

// A colour value (explicit or system) as Qt paints it.
QColor ToQColor(TColor colour);

// Hooks that the editor binds to canvas controls. Each is optional. Sender is
// the control itself (for a memo: the memo, not its viewport).
class TControlEvents {
 public:
  using MouseHandler = std::function<void(QWidget* sender, QMouseEvent* event)>;
  using NotifyHandler = std::function<void(QWidget* sender)>;
  // Source is the object that started the drag (QDropEvent::source()).
  using DragOverHandler = std::function<bool(QWidget* sender, QObject* source)>;
  using DragDropHandler = std::function<void(QWidget* sender, QObject* source, const QPoint& pos)>;
  using PopupHandler = std::function<void(QWidget* sender, const QPoint& globalPos)>;

  virtual ~TControlEvents() = default;

  MouseHandler OnMouseDown, OnMouseMove, OnMouseUp;
  NotifyHandler OnClick, OnDblClick;
  DragOverHandler OnDragOver;
  DragDropHandler OnDragDrop;
  PopupHandler OnContextPopup;

 protected:
  // Runs the hooks for one event and answers whether it was consumed. An inert
  // control consumes mouse, key and drag events so that its class library
  // behaviour (ticking, opening a list, placing a caret) never runs; a live one
  // lets them through after the hooks ran. Unhooked context menus and wheel
  // turns of an inert control go on to its parent.
  bool DispatchControlEvent(QWidget* self, QEvent* event, bool inert);

 private:
  bool leftPressed_ = false;
};

// The hooks of a canvas control, or nullptr for any other widget.
TControlEvents* ControlEventsOf(QWidget* widget);

enum class TBevelCut { None, Lowered, Raised, Space };

// A bevel of the panels and labels: outer edge, a border of BorderWidth in
// BorderColor, inner edge; the edges are Width pixels of light and shadow.
struct TBevel {
  int Width = 1;
  int BorderWidth = 0;
  TColor BorderColor = vorrel::clBtnFace;
  TColor LightColor = clBtnHighlight;
  TColor ShadowColor = clBtnShadow;
  TBevelCut StyleInner = TBevelCut::None;
  TBevelCut StyleOuter = TBevelCut::Raised;

  // Pixels the bevel takes from each side.
  int Extent() const;
  // Paints the bevel inside rect and answers the rectangle left inside it.
  QRect Paint(QPainter& painter, const QRect& rect) const;

  bool operator==(const TBevel&) const = default;
};

}  // namespace tableform

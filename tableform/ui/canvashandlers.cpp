/*
 * Forwards canvas mouse events to the free tableform selection functions over the window's State,
 * each inside the window's Guarded call, and hands pop-up requests to the window.
 */
#include "tableform/ui/canvashandlers.h"

#include <QMouseEvent>

#include "tableform/canvas/selection.h"
#include "tableform/model/unknown.h"
#include "tableform/ui/mainwindow.h"

namespace tableform {

void TCanvasHandlers::PanelMouseDown(QWidget* sender, QMouseEvent* event) {
  window_.Guarded([&] { tableform::PanelMouseDown(window_.State, sender, ShiftStateOf(*event)); });
}

void TCanvasHandlers::ObjectMouseDown(QWidget* sender, QMouseEvent* event) {
  window_.Guarded([&] {
    // Only the object press returns a result, and the window applies it through ApplyEnabling.
    window_.ApplyEnabling(tableform::ObjectMouseDown(window_.State, sender, ShiftStateOf(*event)));
  });
}

void TCanvasHandlers::ObjectMouseUp(QWidget* sender, QMouseEvent*) {
  window_.Guarded([&] { tableform::ObjectMouseUp(window_.State, sender); });
}

void TCanvasHandlers::UnknownMouseDown(QWidget* sender, QMouseEvent* event) {
  // A label or memo's parent must be a TUnknown; a null sender or any other parent drops the
  // event, otherwise it is handled as if the raw element itself were pressed.
  if (auto* raw = qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr))
    ObjectMouseDown(raw, event);
}

void TCanvasHandlers::UnknownMouseUp(QWidget* sender, QMouseEvent* event) {
  if (auto* raw = qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr)) ObjectMouseUp(raw, event);
}

void TCanvasHandlers::PopupMain(QWidget* sender, const QPoint& globalPos) {
  window_.RequestCanvasPopup(sender, globalPos);
}

}  // namespace tableform

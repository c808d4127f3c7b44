#pragma once
// The main window's handlers of the table canvas: the presses and releases
// that select cells, those on a raw element's caption and memo, and the
// canvas pop-up menu. The other canvas events keep the defaults (nothing happens,
// drops are refused).
#include "tableform/canvas/cellevents.h"

namespace tableform {

class TfrmMain;

class TCanvasHandlers : public TCellEventHandlers {
 public:
  explicit TCanvasHandlers(TfrmMain& window) : window_(window) {}

  void PanelMouseDown(QWidget* sender, QMouseEvent* event) override;
  void ObjectMouseDown(QWidget* sender, QMouseEvent* event) override;
  void ObjectMouseUp(QWidget* sender, QMouseEvent* event) override;
  // A press or release on a raw element's label or memo is one on the raw
  // element.
  void UnknownMouseDown(QWidget* sender, QMouseEvent* event) override;
  void UnknownMouseUp(QWidget* sender, QMouseEvent* event) override;
  void PopupMain(QWidget* sender, const QPoint& globalPos) override;

 private:
  TfrmMain& window_;
};

}  // namespace tableform

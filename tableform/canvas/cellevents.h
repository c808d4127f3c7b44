#pragma once
// Hooks the editor's mouse, drag and menu handlers onto the cell panels of
// the edited table and the objects in them. The handlers themselves (cell
// selection, dropping and moving objects, the canvas pop-up menu) belong to
// the main window, which implements TCellEventHandlers.
class QMouseEvent;
class QObject;
class QPoint;
class QWidget;

namespace tableform {

class TCell;
class TTable;

// What the canvas calls. Sender is the control the event happened on (the
// fore panel, the object, or the raw element's caption label or memo);
// Source is the object being dragged. The handlers must outlive the panels
// and objects they are hooked onto. Every handler does nothing until
// overridden; the two drag-over queries answer the flag given at
// construction (whether drops are accepted).
class TCellEventHandlers {
 public:
  explicit TCellEventHandlers(bool acceptDrops = false) : acceptDrops_(acceptDrops) {}
  virtual ~TCellEventHandlers() = default;

  // Fore panels.
  virtual void PanelMouseDown(QWidget*, QMouseEvent*) {}
  virtual void PanelClick(QWidget*) {}
  virtual void PanelDragDrop(QWidget*, QObject*, const QPoint&) {}
  // Also the drag-over handler of every object; true accepts the drop.
  virtual bool ObjectDragOver(QWidget*, QObject*) { return acceptDrops_; }
  // The canvas pop-up menu, at a global position.
  virtual void PopupMain(QWidget*, const QPoint&) {}

  // Objects in cells.
  virtual void ObjectDragDrop(QWidget*, QObject*, const QPoint&) {}
  virtual void ObjectMouseDown(QWidget*, QMouseEvent*) {}
  virtual void ObjectMouseMove(QWidget*, QMouseEvent*) {}
  virtual void ObjectMouseUp(QWidget*, QMouseEvent*) {}
  virtual void ObjectDblClick(QWidget*) {}

  // The caption label and the memo of a raw HTML element.
  virtual bool UnknownDragOver(QWidget*, QObject*) { return acceptDrops_; }
  virtual void UnknownDragDrop(QWidget*, QObject*, const QPoint&) {}
  virtual void UnknownMouseMove(QWidget*, QMouseEvent*) {}
  virtual void UnknownMouseDown(QWidget*, QMouseEvent*) {}
  virtual void UnknownMouseUp(QWidget*, QMouseEvent*) {}
  virtual void UnknownDblClick(QWidget*) {}

  // A select control reports an entry picked or text typed into its text line.
  virtual void ListBoxChange(QWidget*) {}

 private:
  bool acceptDrops_;
};

// For every cell's fore panel: the panel handlers and the pop-up menu; a
// lowered inner bevel when the panel holds at least one object (an empty
// cell keeps its bevel); then AssociateObjectEvents for every object in it,
// in the cell's object order.
void AssociateCellEvents(TTable& table, TCellEventHandlers& handlers);
// The same for one cell.
void AssociateCellEvents(TCell& cell, TCellEventHandlers& handlers);

// Hooks the object handlers by the object's kind: every kind gets drag-drop,
// drag-over, mouse down, move and up and the pop-up menu; all but raw
// elements, check boxes and hidden fields get the double click; a raw
// element's caption label and memo get the raw element handlers (presses
// and releases on both, so that a click on either is a click on the raw
// element) and the pop-up menu; a select control gets ListBoxChange. A
// control that is no cell object gets nothing. Hooking twice is harmless.
void AssociateObjectEvents(QWidget* object, TCellEventHandlers& handlers);

}  // namespace tableform

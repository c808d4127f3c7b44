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
// and objects they are hooked onto.
class TCellEventHandlers {
 public:
  virtual ~TCellEventHandlers() = default;

  // Fore panels.
  virtual void PanelMouseDown(QWidget* sender, QMouseEvent* event) = 0;
  virtual void PanelClick(QWidget* sender) = 0;
  virtual void PanelDragDrop(QWidget* sender, QObject* source, const QPoint& pos) = 0;
  // Also the drag-over handler of every object; true accepts the drop.
  virtual bool ObjectDragOver(QWidget* sender, QObject* source) = 0;
  // The canvas pop-up menu, at a global position.
  virtual void PopupMain(QWidget* sender, const QPoint& globalPos) = 0;

  // Objects in cells.
  virtual void ObjectDragDrop(QWidget* sender, QObject* source, const QPoint& pos) = 0;
  virtual void ObjectMouseDown(QWidget* sender, QMouseEvent* event) = 0;
  virtual void ObjectMouseMove(QWidget* sender, QMouseEvent* event) = 0;
  virtual void ObjectMouseUp(QWidget* sender, QMouseEvent* event) = 0;
  virtual void ObjectDblClick(QWidget* sender) = 0;

  // The caption label and the memo of a raw HTML element.
  virtual bool UnknownDragOver(QWidget* sender, QObject* source) = 0;
  virtual void UnknownDragDrop(QWidget* sender, QObject* source, const QPoint& pos) = 0;
  virtual void UnknownMouseMove(QWidget* sender, QMouseEvent* event) = 0;
  virtual void UnknownMouseDown(QWidget* sender, QMouseEvent* event) = 0;
  virtual void UnknownDblClick(QWidget* sender) = 0;

  // A select control reports an entry picked or text typed into its text line.
  virtual void ListBoxChange(QWidget* sender) = 0;
};

// For every cell's fore panel: the panel handlers and the pop-up menu; a
// lowered inner bevel when the panel holds at least one object (an empty
// cell keeps its bevel); then AssociateObjectEvents for every object in it,
// in the cell's object order.
void AssociateCellEvents(TTable& table, TCellEventHandlers& handlers);
// The same for one cell.
void AssociateCellEvents(TCell& cell, TCellEventHandlers& handlers);

// Hooks the object handlers by the object's kind: every kind gets drag-drop,
// drag-over and mouse down, move and up; all but raw elements, check boxes
// and hidden fields get the double click; a raw element's caption label and
// memo get the raw element handlers; a select control gets ListBoxChange. A
// control that is no cell object gets nothing. Hooking twice is harmless.
void AssociateObjectEvents(QWidget* object, TCellEventHandlers& handlers);

}  // namespace tableform

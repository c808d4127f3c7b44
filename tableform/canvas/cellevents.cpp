/*
 * Hooks the TCellEventHandlers onto the table's fore panels and the objects in them, mostly by
 * assigning lambdas to the controls' event fields, so each new hook replaces the one before it.
 * Every lambda captures the handlers by reference, so the handlers must outlive the controls.
 * AssociateCellEvents hooks each fore panel, then hands each of its objects to
 * AssociateObjectEvents, which adds hooks by the object's kind. Only the select control's change
 * hook uses Qt connections instead of event fields.
 */
#include "tableform/canvas/cellevents.h"

#include <QLineEdit>

#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"

namespace tableform {

namespace {

// Object name of the child that carries a select control's connections, by which a later hook
// finds and deletes it.
constexpr const char* kChangeHookName = "ListBoxChangeHook";

// The canvas pop-up menu, opened on the control itself.
void HookPopup(TControlEvents& e, TCellEventHandlers& h) {
  e.OnContextPopup = [&h](QWidget* s, const QPoint& at) { h.PopupMain(s, at); };
}

// The drag-drop, drag-over, mouse and pop-up menu hooks that every kind of
// object gets.
void HookObject(TControlEvents& e, TCellEventHandlers& h) {
  e.OnDragDrop = [&h](QWidget* s, QObject* src, const QPoint& p) { h.ObjectDragDrop(s, src, p); };
  // The drag-over hooks return the handler's answer: true accepts the drop.
  e.OnDragOver = [&h](QWidget* s, QObject* src) { return h.ObjectDragOver(s, src); };
  e.OnMouseDown = [&h](QWidget* s, QMouseEvent* m) { h.ObjectMouseDown(s, m); };
  e.OnMouseMove = [&h](QWidget* s, QMouseEvent* m) { h.ObjectMouseMove(s, m); };
  e.OnMouseUp = [&h](QWidget* s, QMouseEvent* m) { h.ObjectMouseUp(s, m); };
  HookPopup(e, h);
}

void HookDblClick(TControlEvents& e, TCellEventHandlers& h) {
  e.OnDblClick = [&h](QWidget* s) { h.ObjectDblClick(s); };
}

void HookUnknown(TUnknown& unknown, TCellEventHandlers& h) {
  if (TBevelLabel* label = unknown.CaptionLabel) {
    label->OnDragOver = [&h](QWidget* s, QObject* src) { return h.UnknownDragOver(s, src); };
    label->OnDragDrop = [&h](QWidget* s, QObject* src, const QPoint& p) {
      h.UnknownDragDrop(s, src, p);
    };
    label->OnMouseDown = [&h](QWidget* s, QMouseEvent* m) { h.UnknownMouseDown(s, m); };
    label->OnMouseMove = [&h](QWidget* s, QMouseEvent* m) { h.UnknownMouseMove(s, m); };
    label->OnMouseUp = [&h](QWidget* s, QMouseEvent* m) { h.UnknownMouseUp(s, m); };
    HookPopup(*label, h);
  }
  if (TMemo* memo = unknown.SourceMemo) {
    memo->OnMouseDown = [&h](QWidget* s, QMouseEvent* m) { h.UnknownMouseDown(s, m); };
    memo->OnMouseUp = [&h](QWidget* s, QMouseEvent* m) { h.UnknownMouseUp(s, m); };
    memo->OnDragOver = [&h](QWidget* s, QObject* src) { return h.UnknownDragOver(s, src); };
    memo->OnDragDrop = [&h](QWidget* s, QObject* src, const QPoint& p) {
      h.UnknownDragDrop(s, src, p);
    };
    memo->OnDblClick = [&h](QWidget* s) { h.UnknownDblClick(s); };
    HookPopup(*memo, h);
  }
}

// The select control's change hook: the user picking an entry or typing into
// its text line. The connections hang on a child object of the control, so
// hooking again replaces them.
void HookListBoxChange(TCListBox& box, TCellEventHandlers& h) {
  // Deleting the earlier hook child drops its connections with it, because Qt disconnects a
  // connection when its context object is destroyed; on the first hook findChild finds nothing and
  // deleting null does nothing.
  delete box.findChild<QObject*>(kChangeHookName, Qt::FindDirectChildrenOnly);
  auto* hook = new QObject(&box);
  hook->setObjectName(kChangeHookName);
  // Both lambdas capture the box by reference; the hook child is the connection's context, so the
  // connections end when the box or the hook goes.
  QObject::connect(&box, &QComboBox::activated, hook, [&h, &box] { h.ListBoxChange(&box); });
  // Only an editable box has a line edit; a box without one reports picked entries only.
  if (QLineEdit* line = box.lineEdit())
    QObject::connect(line, &QLineEdit::textEdited, hook, [&h, &box] { h.ListBoxChange(&box); });
}

}  // namespace

void AssociateObjectEvents(QWidget* object, TCellEventHandlers& handlers) {
  TCellObject* cellObject = AsCellObject(object);
  TControlEvents* events = ControlEventsOf(object);
  // A control that is no cell object, or has no event fields, is left unhooked.
  if (!cellObject || !events) return;
  HookObject(*events, handlers);
  switch (cellObject->Kind()) {
    case ObjectKind::Unknown:
      // The static_cast relies on Kind() naming the object's concrete class.
      HookUnknown(static_cast<TUnknown&>(*object), handlers);
      break;
    // Check boxes and hidden fields fall through to no double-click hook; every kind not named
    // here gets the double click.
    case ObjectKind::CheckBox:
    case ObjectKind::Hidden:
      break;
    case ObjectKind::ListBox:
      HookDblClick(*events, handlers);
      HookListBoxChange(static_cast<TCListBox&>(*object), handlers);
      break;
    default:
      HookDblClick(*events, handlers);
      break;
  }
}

void AssociateCellEvents(TCell& cell, TCellEventHandlers& handlers) {
  TCellEventHandlers& h = handlers;
  TBevelPanel* fore = cell.ForePanel;
  if (!fore) return;
  fore->OnMouseDown = [&h](QWidget* s, QMouseEvent* m) { h.PanelMouseDown(s, m); };
  fore->OnDragDrop = [&h](QWidget* s, QObject* src, const QPoint& p) {
    h.PanelDragDrop(s, src, p);
  };
  // Fore panels have no drag-over handler of their own and share ObjectDragOver.
  fore->OnDragOver = [&h](QWidget* s, QObject* src) { return h.ObjectDragOver(s, src); };
  fore->OnClick = [&h](QWidget* s) { h.PanelClick(s); };
  fore->OnContextPopup = [&h](QWidget* s, const QPoint& at) { h.PopupMain(s, at); };
  const std::vector<QWidget*> objects = cell.Objects();
  if (!objects.empty()) {
    // The bevel is read into a copy, changed and written back through SetBevel.
    TBevel bevel = fore->Bevel();
    bevel.StyleInner = TBevelCut::Lowered;
    fore->SetBevel(bevel);
  }
  for (QWidget* object : objects) AssociateObjectEvents(object, handlers);
}

void AssociateCellEvents(TTable& table, TCellEventHandlers& handlers) {
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) AssociateCellEvents(*cell, handlers);
}

}  // namespace tableform

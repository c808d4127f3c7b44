#pragma once
// Dropping palette pictures and objects into the cells of the table canvas:
// a palette picture makes a new object of its kind in the cell and opens its
// property dialog; an object dropped on a cell moves there, and dropped on
// another object it moves into that object's cell and goes first in its
// group. Also the other mouse handlers of objects: the start of a drag, the
// double click that opens the property dialog, and the select controls'
// change handler.
#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "tableform/model/cellobject.h"
#include "tableform/ui/canvashandlers.h"
#include "tableform/ui/objecteditors.h"

class QLabel;
class QObject;
class QWidget;

namespace tableform {

class TBevelPanel;
class TObjectDrag;
class TfrmMain;
struct TEditorState;

// The kind of object a palette picture makes, by its name ("imgText" ...);
// none for anything that is not a palette picture (a picture object
// included).
std::optional<ObjectKind> PaletteKind(const QObject* source);

// A new object of the kind on the panel, centred, with its handlers, its
// name from the kind's counter (which then goes up by 1) and its kind's
// settings, as it is before its dialog opens.
QWidget* CreatePaletteObject(ObjectKind kind, TBevelPanel& panel, TEditorState& state,
                             TCellEventHandlers& handlers);

// What a drop needs from the window.
struct TDropContext {
  TEditorState& State;
  TCellEventHandlers& Handlers;
  // A hidden panel that holds objects while a cell's order is rebuilt.
  QWidget* Holder = nullptr;
  // Opens the property dialog of a new object (the kind's editor, told the
  // object is new where the kind takes it); it may free the object.
  std::function<void(QWidget* object)> EditNew{};
  // After a drop: pending events handled, the canvas repainted and the panel
  // scrolled into view. May be empty.
  std::function<void(QWidget* panel)> Reveal{};
};

// A drop on a cell's fore panel, and on an object.
void PanelDragDrop(TDropContext& context, QWidget* sender, QObject* source);
void ObjectDragDrop(TDropContext& context, QWidget* sender, QObject* source);

// Runs the editor of a dropped object as the drop does: New for all kinds but
// the picture and the raw element.
void ShowNewObjectEditor(QWidget* object, const TObjectEditing& editing);

// The main window's canvas handlers with drops, drags and double clicks.
class TDropHandlers : public TCanvasHandlers {
 public:
  explicit TDropHandlers(TfrmMain& window);
  ~TDropHandlers() override;

  bool ObjectDragOver(QWidget* sender, QObject* source) override;
  void PanelDragDrop(QWidget* sender, QObject* source, const QPoint& pos) override;
  void ObjectDragDrop(QWidget* sender, QObject* source, const QPoint& pos) override;
  void ObjectMouseMove(QWidget* sender, QMouseEvent* event) override;
  void ObjectDblClick(QWidget* sender) override;
  bool UnknownDragOver(QWidget* sender, QObject* source) override;
  void UnknownDragDrop(QWidget* sender, QObject* source, const QPoint& pos) override;
  void UnknownMouseMove(QWidget* sender, QMouseEvent* event) override;
  void UnknownDblClick(QWidget* sender) override;
  // Whatever was picked or typed, the select control shows again the option
  // its page shows.
  void ListBoxChange(QWidget* sender) override;

  // ToolbarMouseDown: a left press on a palette picture starts its drag.
  void ToolbarMouseDown(QLabel& picture, QMouseEvent& event);
  TObjectDrag& Drag() { return *drag_; }

 private:
  TDropContext Context();

  TfrmMain& window_;
  TObjectDrag* drag_;
  QPointer<QWidget> holder_;
};

// Gives the window its drops: the canvas handlers, the palette's drag start
// and the editors of texts, links and pictures.
void InstallObjectDrops(TfrmMain& window);

}  // namespace tableform

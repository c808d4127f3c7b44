#pragma once
// The table editor's state, shared by the main window and the commands that
// act on the canvas. The references are guarded pointers: a panel or object
// that has been freed reads as none, so no command reaches a freed control.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/automation.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/cellobject.h"
#include "tableform/model/table.h"

namespace tableform {

struct TEditorState {
  // The table being edited, or none.
  std::unique_ptr<TTable> CurrentTable;
  // The object on the canvas last pressed with the mouse.
  QPointer<QWidget> SelectedObject;
  // The fore panel last pressed (or holding the object last pressed), or the
  // control the canvas pop-up menu was opened on.
  QPointer<QWidget> ActivePanel;
  // The fore panel where a Shift+click rectangle selection starts.
  QPointer<TBevelPanel> SelectionAnchor;
  // 0: the selected cells share a column (join across rows); 1: they share a row.
  std::uint8_t MergeDirection = 0;
  // One counter per palette kind (indexed by ObjectKind), numbering dropped objects.
  std::array<int, ObjectKindCount> ObjectNameCounters{};
  // Numbers the panels of cells made by Add and Split.
  std::string CellNameCounter = "0";
  platform::AutomationPtr HostObject;

  int& NameCounter(ObjectKind kind) { return ObjectNameCounters[size_t(kind)]; }
};

}  // namespace tableform

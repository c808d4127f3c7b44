#include "tableform/canvas/selection.h"

#include <algorithm>

#include <QMouseEvent>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/grid.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"

namespace tableform {

TShiftState ShiftStateOf(const QMouseEvent& event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  if (event.type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
  return shift;
}

TCell* FindCell(const TTable& table, const QWidget* panel) {
  if (!panel) return nullptr;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell->ForePanel.data() == panel) return cell;
  return nullptr;
}

QWidget* NearestForePanel(const TTable& table, QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    // A fore panel lies on its back panel, which lies on the table panel:
    // only such a widget is looked up among the cells.
    const QWidget* back = w->parentWidget();
    if (back && back->parentWidget() == table.Panel.data() && FindCell(table, w)) return w;
  }
  // A fore panel taken off its place still counts.
  return FindCell(table, widget) ? widget : nullptr;
}

std::vector<TCell*> SelectedCells(const TTable& table) {
  std::vector<TCell*> selected;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell->Selected) selected.push_back(cell);
  return selected;
}

void SelectCell(TCell& cell) {
  if (cell.ForePanel) cell.ForePanel->SetColor(SelectionGrey);
  cell.Selected = true;
}

void UnselectCell(TTable& table, const TRow& row, TCell& cell) {
  RestoreCellColour(table, row, cell);
  cell.Selected = false;
}

namespace {

// Unselects every selected cell but `keep`.
void UnselectOthers(TTable& table, const TCell* keep) {
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell != keep && cell->Selected) UnselectCell(table, *row, *cell);
}

}  // namespace

void SelectRectangle(TTable& table, const TCell* anchor, const TCell& pressed) {
  int a = 0, b = 0, s = 1, t = 1;
  if (anchor) {
    a = anchor->XStartMargin.X;
    b = anchor->YStartMargin.Y;
    s = ColSpanOf(*anchor);
    t = RowSpanOf(*anchor);
  }
  const int x = pressed.XStartMargin.X, y = pressed.YStartMargin.Y;
  const int left = std::min(x, a), top = std::min(y, b);
  const int right = std::max(x + ColSpanOf(pressed), a + s);
  const int bottom = std::max(y + RowSpanOf(pressed), b + t);
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) {
      const int cx = cell->XStartMargin.X, cy = cell->YStartMargin.Y;
      if (cx >= left && cx + ColSpanOf(*cell) <= right && cy >= top && cy + RowSpanOf(*cell) <= bottom)
        SelectCell(*cell);
    }
}

void PanelMouseDown(TEditorState& state, QWidget* panel, TShiftState shift) {
  state.ActivePanel = panel;
  if (shift & ssRight) return;  // the canvas pop-up menu follows
  auto* pressedPanel = qobject_cast<TBevelPanel*>(panel);
  if (!state.SelectionAnchor) state.SelectionAnchor = pressedPanel;
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  TCell* pressed = FindCell(table, panel);
  if (!pressed) return;

  if (!pressed->Selected) {
    SelectCell(*pressed);
  } else {
    LoadCellColour(table, panel);
    pressed->Selected = false;
  }
  if (shift == ssLeft) {
    UnselectOthers(table, pressed);
  } else if (shift == (ssShift | ssLeft)) {
    SelectRectangle(table, FindCell(table, state.SelectionAnchor.data()), *pressed);
  }
  state.SelectionAnchor = pressedPanel;
}

std::optional<std::uint8_t> MergeDirectionOf(const std::vector<TCell*>& selected) {
  if (selected.size() < 2) return std::nullopt;
  const TCell& ref = *selected.front();
  const int rx = ref.XStartMargin.X, ry = ref.YStartMargin.Y;
  bool column = false, row = false;
  // The line test: every later cell shares the reference's column (with its
  // column span) or its row (with its row span), all the same one of the two.
  for (size_t i = 1; i < selected.size(); ++i) {
    const TCell& cell = *selected[i];
    if (cell.XStartMargin.X == rx) {
      if (ColSpanOf(cell) != ColSpanOf(ref)) return std::nullopt;
      column = true;
    } else if (cell.YStartMargin.Y == ry) {
      if (RowSpanOf(cell) != RowSpanOf(ref)) return std::nullopt;
      row = true;
    } else {
      return std::nullopt;
    }
    if (column && row) return std::nullopt;
  }
  // The gap test: the grid lines the cells cover along the line, in their
  // order, never skip one.
  bool first = true;
  int last = 0;
  for (const TCell* cell : selected) {
    const int start = column ? cell->YStartMargin.Y : cell->XStartMargin.X;
    const int span = column ? RowSpanOf(*cell) : ColSpanOf(*cell);
    for (int line = start; line < start + span; ++line) {
      if (!first && line > last + 1) return std::nullopt;
      first = false;
      last = line;
    }
  }
  return std::uint8_t(column ? 0 : 1);
}

TMenuEnabling SetupMenus(TEditorState& state) {
  TMenuEnabling offer;
  TTable* table = state.CurrentTable.get();
  QWidget* active = state.ActivePanel;

  // An object, a raw element's label or memo: the cell panel holding it.
  if (active && table) {
    if (QWidget* fore = NearestForePanel(*table, active)) {
      active = fore;
    } else if (active->parentWidget()) {
      active = active->parentWidget();
    }
    state.ActivePanel = active;
  }

  // The object commands act on SelectedObject: only where it lies in the
  // active cell, never on an object of another cell pressed earlier.
  const auto* panel = qobject_cast<const TBevelPanel*>(active);
  const bool holdsObjects = panel && panel->ControlCount() > 0;
  QWidget* object = state.SelectedObject;
  const bool objectInCell = object && table && active && NearestForePanel(*table, object) == active;
  if (!holdsObjects || !objectInCell) offer.Object = false;

  if (!table) {
    offer.Merge = false;
    return offer;
  }
  if (TCell* cell = FindCell(*table, active)) SelectCell(*cell);

  const std::vector<TCell*> selected = SelectedCells(*table);
  if (selected.size() > 1) offer.Split = offer.Add = offer.CellProperties = false;
  const std::optional<std::uint8_t> direction = MergeDirectionOf(selected);
  if (direction) {
    state.MergeDirection = *direction;
  } else {
    offer.Merge = false;
  }
  return offer;
}

TMenuEnabling ObjectMouseDown(TEditorState& state, QWidget* object, TShiftState shift) {
  state.SelectedObject = object;
  QWidget* parent = object ? object->parentWidget() : nullptr;
  state.ActivePanel = parent;
  if (shift == ssLeft && state.CurrentTable) {
    TTable& table = *state.CurrentTable;
    if (TCell* own = FindCell(table, parent)) {
      // Every other cell, selected or not, is unselected and recoloured.
      try {
        LoadTablePanelColour(table);
        for (TRow* row : table.Rows)
          for (TCell* cell : row->Cells)
            if (cell != own) UnselectCell(table, *row, *cell);
      } catch (const std::exception&) {
        // The pass ends; the enabling still runs.
      }
    }
  }
  return SetupMenus(state);
}

void ObjectMouseUp(TEditorState& state, QWidget* object) {
  if (!object || !state.CurrentTable) return;
  QWidget* parent = object->parentWidget();
  TCell* own = FindCell(*state.CurrentTable, parent);
  if (!own) return;
  own->Selected = false;
  PanelMouseDown(state, parent, ssLeft);
}

bool IsWholeTableHighlighted(const TTable& table) {
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (!cell->Selected) return false;
  return true;
}

QWidget* KeyboardMenuTarget(const TEditorState& state) {
  if (!state.CurrentTable) return nullptr;
  if (state.SelectedObject && state.SelectedObject->isVisible()) return state.SelectedObject;
  if (state.ActivePanel && state.ActivePanel->isVisible()) return state.ActivePanel;
  for (TCell* cell : SelectedCells(*state.CurrentTable))
    if (cell->ForePanel) return cell->ForePanel;
  // Nothing in hand: the first cell, so that the table's and the cell's
  // commands are reached without a mouse.
  for (TRow* row : state.CurrentTable->Rows)
    for (TCell* cell : row->Cells)
      if (cell->ForePanel && cell->ForePanel->isVisible()) return cell->ForePanel;
  return nullptr;
}

}  // namespace tableform

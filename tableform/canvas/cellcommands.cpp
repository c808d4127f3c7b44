#include "tableform/canvas/cellcommands.h"

#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"

namespace tableform {

TTablePanelHidden::TTablePanelHidden(TTable& table, size_t cellsTouched)
    : panel_(cellsTouched > ChangesWhileShown ? table.Panel : nullptr) {
  if (panel_) panel_->hide();
}

void RebuildGrid(TTable& table) {
  // RelayoutTable writes every cell's four grid edges afresh and places every
  // panel from the grid, so neither the old edges nor the provisional panel
  // sizes need clearing first.
  RelayoutTable(table);
}

void DeleteSelectedCells(TEditorState& state) {
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  TTablePanelHidden hidden(table, SelectedCells(table).size());
  // One pass in the selection's order frees the same cells as taking the
  // first selected cell again and again.
  for (int r = 0; r < table.Rows.Count();) {
    TRow* row = table.Rows.Objects(r);
    bool emptied = false;
    for (int c = 0; c < row->Cells.Count();) {
      if (row->Cells.Objects(c)->Selected) {
        row->Cells.Delete(c);  // the cell frees its panels and the objects on them
        emptied = row->Cells.Empty();
      } else {
        ++c;
      }
    }
    // Only a row this command emptied goes: a row that held no cells before
    // is one a cell above still spans (Merge keeps it).
    if (emptied)
      table.Rows.Delete(r);
    else
      ++r;
  }
  // No cell left changed its objects.
  RelayoutChangedCells(table, {});
}

}  // namespace tableform

#pragma once
// Cell commands that change the grid of the edited table, and the grid
// rebuild they end with.
#include <QPointer>

#include "tableform/model/bevelpanel.h"

namespace tableform {

class TTable;
struct TEditorState;

// Hides the table panel while a command reshapes the table and shows it
// again when it goes, whichever way the command ends.
class TTablePanelHidden {
 public:
  explicit TTablePanelHidden(TTable& table);
  ~TTablePanelHidden() {
    if (panel_) panel_->show();
  }
  TTablePanelHidden(const TTablePanelHidden&) = delete;
  TTablePanelHidden& operator=(const TTablePanelHidden&) = delete;

 private:
  QPointer<TBevelPanel> panel_;
};

// Lays the grid out afresh after cells came or went: every cell's grid
// coordinates are cleared, then the full re-layout runs (AssignMargins,
// PlaceCells, RedrawAllCells). The table panel is hidden meanwhile.
void RebuildGrid(TTable& table);

// Delete Cell(s): frees every selected cell with its panels and objects,
// drops the rows it left without cells (rows that held none stay) and
// rebuilds the grid. The table panel is
// hidden meanwhile and shown again however the command ends. References of
// the editor state to a freed panel or object read as none afterwards.
// Without a current table it does nothing.
void DeleteSelectedCells(TEditorState& state);

}  // namespace tableform

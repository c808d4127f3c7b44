#pragma once
// Cell commands that change the grid of the edited table, and the grid
// rebuild they end with.
#include <QPointer>
#include <cstddef>

#include "tableform/model/bevelpanel.h"

namespace tableform {

class TTable;
struct TEditorState;

// Hides the table panel while a command reshapes many cells of the table
// (more than ChangesWhileShown: freeing or filling a shown cell repaints it
// on its own) and shows it again when it goes, whichever way the command
// ends. A command on a few cells leaves the table shown, so that its cost
// follows the cells it touches rather than the whole table.
class TTablePanelHidden {
 public:
  TTablePanelHidden(TTable& table, size_t cellsTouched);
  ~TTablePanelHidden() {
    if (panel_) panel_->show();
  }
  TTablePanelHidden(const TTablePanelHidden&) = delete;
  TTablePanelHidden& operator=(const TTablePanelHidden&) = delete;
  // Whether the table panel is hidden for the command.
  bool Hiding() const { return !panel_.isNull(); }

 private:
  QPointer<TBevelPanel> panel_;
};

// Lays the grid out afresh after cells came or went: the full re-layout
// (RelayoutTable) writes every cell's grid coordinates anew and places the
// panels.
void RebuildGrid(TTable& table);

// Delete Cell(s): frees every selected cell with its panels and objects,
// drops the rows it left without cells (rows that held none stay) and
// rebuilds the grid. The table panel is hidden meanwhile when many cells go
// (TTablePanelHidden) and shown again however the command ends. References of
// the editor state to a freed panel or object read as none afterwards.
// Without a current table it does nothing.
void DeleteSelectedCells(TEditorState& state);

}  // namespace tableform

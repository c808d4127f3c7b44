#pragma once
// Sizing and placing the cell panels of the edited table from their grid
// coordinates and contents, showing them, and freeing the whole table.
//
// Every grid column becomes as wide as its widest cell and every grid row as
// high as its tallest; spanning cells cover the sum of their columns and rows
// and widen them when their contents need more room; the objects of each cell
// are stacked inside its fore panel; the table panel is sized to hold all
// cells. Back panels lie on the table panel, fore panels at (1, 1) inside
// their back panels.
#include <functional>
#include <span>
#include <string>

namespace tableform {

class TCell;
class TCellEventHandlers;
class TTable;
struct TEditorState;

// Room around the contents of a cell.
constexpr int ObjectMargin = 10;    // added to the widest object and to each object's height
constexpr int EmptyCellWidth = 30;  // fore panel of a cell without objects
constexpr int EmptyCellHeight = 20;
constexpr int ObjectLeft = 2;  // objects stand at 2, 2 in the fore panel
constexpr int ObjectTop = 2;
constexpr int ObjectGap = 5;  // and 5 pixels apart

// How many cells a command may fill or free while the table panel stays
// shown: each object shown and each panel freed in a shown table is followed
// by the window system on its own, while hiding and showing the table panel
// visits every panel of the table once. Above this the table panel is
// hidden for the command.
constexpr size_t ChangesWhileShown = 512;

// Sizes and places every panel and object of the table; those already where
// they belong are left alone, and the table panel stays as it is while they
// move. The table panel is shown at the end. The table keeps what was read
// of each cell and where its panels went (TTable::Layout) for the next
// re-layout after a command.
void RedrawAllCells(TTable& table);

// RedrawAllCells after a command that changed the objects of the `changed`
// cells only (and added or freed cells, changed spans or grid edges): the
// other cells' objects are taken to be as the last re-layout read them and
// their panels where it put them, so only the changed and the new cells'
// widgets are read and only the panels whose place changes are moved. The
// result is RedrawAllCells' as long as whatever changes a cell's objects,
// or moves its panels, lays the table out after (RedrawAllCells,
// RelayoutTable, or this with the cell named). Without a re-layout kept
// for this table, or with too many cells it cannot match, it is
// RedrawAllCells.
void RedrawChangedCells(TTable& table, std::span<TCell* const> changed);

// The cells that start at the column and end after the fewest columns get
// fore panel width := widest object + 10 (30 without objects) and their back
// panel fitted round it.
void ResizeColumn(TTable& table, int column);
// The same for rows: fore panel height := sum of (object height + 10), at
// least 20.
void ResizeRow(TTable& table, int row);

// Stacks the objects of one cell (row index, cell index within the row) in
// the cell's object order: the first at (2, 2), each next one 5 pixels below
// the one before. Indices out of range do nothing.
void AlignCellContents(TTable& table, int row, int cell);
void AlignCellContents(TCell& cell);

// Sizes the table panel to the right and bottom edges of all its cells; a
// table without rows keeps its panel's size.
void ResizeTable(TTable& table);

// Shows every fore and back panel, then the table panel.
void MakeVisible(TTable& table);

// Full re-layout after the grid changed (cells added, split below, deleted,
// a span changed): AssignMargins, DrawCells, RedrawAllCells. Callers need
// not reset the panels' sizes first: the result depends on the grid and the
// cells' contents only.
void RelayoutTable(TTable& table);
// The same after a command: PlaceCells, then RedrawChangedCells.
void RelayoutChangedCells(TTable& table, std::span<TCell* const> changed);

// The layout steps of loading a table that the reader has just filled:
// AssignMargins, DrawCells, AssociateCellEvents, the full colour pass,
// RedrawAllCells, MakeVisible, ResizeTable. Status, when given, is told
// "Drawing Cells", "Loading Colors", "Resizing Cells" and "Displaying Cells"
// before the steps they name.
void LayOutLoadedTable(TTable& table, TCellEventHandlers& handlers,
                       const std::function<void(const std::string&)>& status = {});

// Does ahead for a cell not yet shown what Qt does for each widget as it is
// first shown and needs no place: it makes the accessibility interface of
// the cell's panels and objects, which Qt makes whether or not a reader of
// the screen listens. A load calls it as each cell is read, where it lets
// events through, so that the showing of a whole table is shorter.
void PrepareToShow(TCell& cell);

// Frees the current table with every row, cell, panel and object of it, and
// empties the editor state's references to them: CurrentTable,
// SelectedObject, ActivePanel and SelectionAnchor are none afterwards.
// Without a current table it only empties the references.
void FreeAll(TEditorState& state);

}  // namespace tableform

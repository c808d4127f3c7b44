#pragma once
// Grid coordinates of the cells of the edited table: every cell's first grid
// column and row and the column and row just past it (XStartMargin.X,
// XEndMargin.X, YStartMargin.Y, YEndMargin.Y, counted from 0), and the
// questions the re-layout asks about the grid.
#include <vector>

namespace tableform {

class TCell;
class TTable;

// Provisional pixel sizes of a back panel before the re-layout: 20 pixels a
// column, 30 a row.
constexpr int ProvisionalColumnWidth = 20;
constexpr int ProvisionalRowHeight = 30;

// Writes the four grid coordinates of every cell from the row order and the
// spans: x restarts at 0 in every row, the row is the row's index (a row
// without cells still counts). Cells beside a cell reaching down from an
// earlier row get their columns from PlaceCells (or DrawCells).
void AssignMargins(TTable& table);

// Gives every cell the columns where a browser would put it: in its row, at
// the first column at or after the end of the cell before it whose columns
// are all free of cells reaching down from earlier rows. Rows without cells
// keep their place in the grid, and no two cells share a grid slot. The
// rows are written as AssignMargins writes them, so that one pass over the
// cells gives all four grid edges.
void PlaceCells(TTable& table);

// PlaceCells one cell at a time, for a pass over the cells that does more
// than place them: the rows in order (NextRow before each), each row's
// cells in order.
class TGridPlacer {
 public:
  void NextRow();
  // Writes the cell's four grid edges (only those that change).
  void Place(TCell& cell);

 private:
  // busyUntil_[c]: the first grid row below every cell placed so far that
  // covers column c.
  std::vector<int> busyUntil_;
  int row_ = -1;
  int x_ = 0;
};

// PlaceCells, then each back panel gets its provisional place (20 pixels a
// column, 30 a row, a cell of the last row one row high) and the fore panel
// is fitted into it; the re-layout replaces these pixels, the columns stay.
void DrawCells(TTable& table);

// The largest XEndMargin.X / YEndMargin.Y of all cells: the number of grid
// columns / rows (a row span reaching past the last row counts); 0 without cells.
int GetHorizontalMargins(const TTable& table);
int GetVerticalMargins(const TTable& table);

// The largest ColSpan / RowSpan among the cells starting at the column / row;
// 0 when none starts there.
int GetHighestColspan(const TTable& table, int column);
int GetHighestRowspan(const TTable& table, int row);

// The widest back panel among the cells that start at the column and end
// after the fewest columns (at most GetHighestColspan columns on); 0 when no
// cell starts there. FindLongestCell is the same for rows and heights.
int FindWidestCell(const TTable& table, int column);
int FindLongestCell(const TTable& table, int row);

// The spans the grid works with: ColSpan and RowSpan, at least 1, so that
// every cell takes at least one grid slot.
int ColSpanOf(const TCell& cell);
int RowSpanOf(const TCell& cell);

// Every cell of the table, rows in order and cells in row order.
std::vector<TCell*> AllCells(const TTable& table);

// The cells whose first column (columns) or first row is `start`, in row
// and cell order.
std::vector<TCell*> CellsStartingAt(const TTable& table, int start, bool columns);

// How many grid lines the cell reaches from `start` to its end column
// (columns) or end row.
int Reach(const TCell& cell, int start, bool columns);

// Of the cells starting at `start` (a column, or a row), the fewest lines
// any of them reaches, counting 1 up to the highest span among them; 0 when
// none reaches that far. The cells reaching exactly that far are the ones
// the re-layout sizes at that line.
int SmallestSpan(const std::vector<TCell*>& starting, int start, bool columns);

}  // namespace tableform

#include "tableform/canvas/grid.h"

#include <algorithm>

#include "tableform/model/table.h"

namespace tableform {

int ColSpanOf(const TCell& cell) { return std::max(1, cell.GetColSpan()); }
int RowSpanOf(const TCell& cell) { return std::max(1, cell.GetRowSpan()); }

std::vector<TCell*> AllCells(const TTable& table) {
  std::vector<TCell*> cells;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) cells.push_back(cell);
  return cells;
}

void AssignMargins(TTable& table) {
  int y = 0;
  for (TRow* row : table.Rows) {
    int x = 0;
    for (TCell* cell : row->Cells) {
      cell->XStartMargin.X = x;
      x += ColSpanOf(*cell);
      cell->XEndMargin.X = x;
      cell->YStartMargin.Y = y;
      cell->YEndMargin.Y = y + RowSpanOf(*cell);
    }
    ++y;
  }
}

namespace {

void SetIfChanged(int& edge, int value) {
  if (edge != value) edge = value;
}

}  // namespace

void TGridPlacer::NextRow() {
  ++row_;
  x_ = 0;
}

void TGridPlacer::Place(TCell& cell) {
  // Rows are placed in order and each row left to right from the end of the
  // cell before, so only cells of earlier rows can block a cell.
  const int span = ColSpanOf(cell);
  const int r = row_;
  int start = x_;
  for (;;) {
    // The last blocked column in the window: every start up to it would
    // still cover it.
    int blocked = -1;
    const int stop = std::min<int>(start + span, int(busyUntil_.size()));
    for (int c = start; c < stop; ++c)
      if (busyUntil_[size_t(c)] > r) blocked = c;
    if (blocked < 0) break;
    start = blocked + 1;
  }
  // Written only where they change: after a command most cells keep their
  // edges, and a cell left unwritten stays clean in the caches.
  const int below = r + RowSpanOf(cell);
  SetIfChanged(cell.XStartMargin.X, start);
  SetIfChanged(cell.XEndMargin.X, start + span);
  SetIfChanged(cell.YStartMargin.Y, r);
  SetIfChanged(cell.YEndMargin.Y, below);
  x_ = start + span;
  if (int(busyUntil_.size()) < x_) busyUntil_.resize(size_t(x_), 0);
  for (int c = start; c < x_; ++c) busyUntil_[size_t(c)] = std::max(busyUntil_[size_t(c)], below);
}

void PlaceCells(TTable& table) {
  TGridPlacer placer;
  for (TRow* row : table.Rows) {
    placer.NextRow();
    for (TCell* cell : row->Cells) placer.Place(*cell);
  }
}

void DrawCells(TTable& table) {
  PlaceCells(table);
  table.Layout.reset();  // the panels leave the places the last re-layout gave them
  const int lastRow = table.Rows.Count() - 1;
  int r = 0;
  for (TRow* row : table.Rows) {
    for (TCell* cell : row->Cells) {
      if (!cell->BackPanel) continue;
      const int rowsHigh = r == lastRow ? 1 : RowSpanOf(*cell);
      cell->BackPanel->setGeometry(
          cell->XStartMargin.X * ProvisionalColumnWidth, r * ProvisionalRowHeight,
          ColSpanOf(*cell) * ProvisionalColumnWidth, rowsHigh * ProvisionalRowHeight);
      cell->FitForePanel();
    }
    ++r;
  }
}

int GetHorizontalMargins(const TTable& table) {
  int most = 0;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) most = std::max(most, cell->XEndMargin.X);
  return most;
}

int GetVerticalMargins(const TTable& table) {
  int most = 0;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) most = std::max(most, cell->YEndMargin.Y);
  return most;
}

std::vector<TCell*> CellsStartingAt(const TTable& table, int start, bool columns) {
  std::vector<TCell*> found;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if ((columns ? cell->XStartMargin.X : cell->YStartMargin.Y) == start) found.push_back(cell);
  return found;
}

namespace {

int Highest(const std::vector<TCell*>& cells, bool columns) {
  int most = 0;
  for (const TCell* cell : cells)
    most = std::max(most, columns ? ColSpanOf(*cell) : RowSpanOf(*cell));
  return most;
}

}  // namespace

int GetHighestColspan(const TTable& table, int column) {
  return Highest(CellsStartingAt(table, column, true), true);
}

int GetHighestRowspan(const TTable& table, int row) {
  return Highest(CellsStartingAt(table, row, false), false);
}

int Reach(const TCell& cell, int start, bool columns) {
  return (columns ? cell.XEndMargin.X : cell.YEndMargin.Y) - start;
}

int SmallestSpan(const std::vector<TCell*>& starting, int start, bool columns) {
  const int highest = Highest(starting, columns);
  int fewest = 0;
  for (const TCell* cell : starting) {
    const int s = Reach(*cell, start, columns);
    if (s >= 1 && s <= highest && (fewest == 0 || s < fewest)) fewest = s;
  }
  return fewest;
}

namespace {

// The widest back panel (columns) or the tallest among the cells starting
// at `start` that reach the fewest lines.
int Largest(const TTable& table, int start, bool columns) {
  const std::vector<TCell*> starting = CellsStartingAt(table, start, columns);
  const int fewest = SmallestSpan(starting, start, columns);
  int most = 0;
  for (const TCell* cell : starting)
    if (fewest > 0 && Reach(*cell, start, columns) == fewest && cell->BackPanel)
      most = std::max(most, columns ? cell->BackPanel->width() : cell->BackPanel->height());
  return most;
}

}  // namespace

int FindWidestCell(const TTable& table, int column) { return Largest(table, column, true); }

int FindLongestCell(const TTable& table, int row) { return Largest(table, row, false); }

}  // namespace tableform

#include "tableform/canvas/cellshape.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"

namespace tableform {

namespace {

struct TChosen {
  TRow* row = nullptr;
  TCell* cell = nullptr;
  int index = -1;  // of the cell in its row
};

// The first selected cell, rows in order and each row's cells in order.
TChosen FirstSelected(const TTable& table) {
  for (TRow* row : table.Rows)
    for (int i = 0; i < row->Cells.Count(); ++i)
      if (row->Cells.Objects(i)->Selected) return {row, row->Cells.Objects(i), i};
  return {};
}

// The next value of the cell name counter, which is advanced before use and
// never given back. A counter that does not read as a number starts over at 1.
std::string NextCellNumber(TEditorState& state) {
  long long value = 0;
  try {
    value = std::stoll(state.CellNameCounter);
  } catch (const std::exception&) {
    value = 0;
  }
  state.CellNameCounter = std::to_string(value + 1);
  return state.CellNameCounter;
}

// A new empty cell on the table panel, named from the counter, both panels
// shown, with the editor's handlers and pop-up menu. Spans, colours and
// selection are the command's.
std::unique_ptr<TCell> NewCell(TEditorState& state, TTable& table, TCellEventHandlers& handlers) {
  auto cell = std::make_unique<TCell>(table.Panel ? table.Panel->parentWidget() : nullptr);
  const std::string number = NextCellNumber(state);
  cell->BackPanel->setObjectName(QString::fromStdString("Addedbackcell" + number));
  cell->ForePanel->setObjectName(QString::fromStdString("Addedforecell" + number));
  cell->BackPanel->resize(ProvisionalColumnWidth, ProvisionalRowHeight);
  cell->FitForePanel();
  cell->BackPanel->setParent(table.Panel);
  cell->BackPanel->show();
  cell->ForePanel->show();
  TBevel bevel = cell->ForePanel->Bevel();
  bevel.StyleInner = TBevelCut::Lowered;
  cell->ForePanel->SetBevel(bevel);
  cell->BackPanel->SetCaption("");
  cell->ForePanel->SetCaption("");
  AssociateCellEvents(*cell, handlers);
  return cell;
}

std::string PanelName(const TCell& cell) { return cell.BackPanel->objectName().toStdString(); }

// The cell Add Right and Add Below make: spans 1, the chosen cell's colours
// but its border colour, painted grey and selected.
std::unique_ptr<TCell> AddedCell(TEditorState& state, TTable& table, TCellEventHandlers& handlers,
                                 const TCell& chosen) {
  auto cell = NewCell(state, table, handlers);
  cell->SetColSpan(1);
  cell->SetRowSpan(1);
  cell->SetBgColor(chosen.GetBgColor());
  cell->SetBorderColorLight(chosen.GetBorderColorLight());
  cell->SetBorderColorDark(chosen.GetBorderColorDark());
  if (chosen.ForePanel) {
    TBevel bevel = cell->ForePanel->Bevel();
    bevel.LightColor = chosen.ForePanel->Bevel().LightColor;
    bevel.ShadowColor = chosen.ForePanel->Bevel().ShadowColor;
    cell->ForePanel->SetBevel(bevel);
  }
  cell->ForePanel->SetColor(SelectionGrey);
  cell->BackPanel->SetColor(SelectionGrey);
  cell->Selected = true;
  return cell;
}

// A row's position in the grid: the start row of its last cell.
int RowPosition(const TRow& row) { return row.Cells.Objects(row.Cells.Count() - 1)->YStartMargin.Y; }

// Every row's position; a row without cells (one that a cell above spans)
// lies one below the row before it, as the grid counts it.
std::vector<int> RowPositions(const TTable& table) {
  std::vector<int> positions;
  int position = -1;
  for (TRow* row : table.Rows) {
    position = row->Cells.Empty() ? position + 1 : RowPosition(*row);
    positions.push_back(position);
  }
  return positions;
}

// Puts a cell below into the table: into the first row whose position is
// the cell's start row (before its first cell starting at or after the
// cell's start column, or only after it when `afterOwnColumn`; a row without
// cells takes it as its only cell), or a new row before the first row lying
// further down, or a new row at the end of the table. A new row stands in
// the group (THEAD, TBODY, TFOOT) of the row above it. `positions` are the
// rows' positions as the command left the grid.
void PlaceBelow(TTable& table, std::unique_ptr<TCell> cell, bool afterOwnColumn, const std::vector<int>& positions) {
  const int target = cell->YStartMargin.Y;
  const int column = cell->XStartMargin.X;
  const std::string name = PanelName(*cell);
  for (int r = 0; r < table.Rows.Count(); ++r) {
    TRow* row = table.Rows.Objects(r);
    const int position = positions[size_t(r)];
    if (position == target) {
      int at = 0;
      while (at < row->Cells.Count()) {
        const int start = row->Cells.Objects(at)->XStartMargin.X;
        if (afterOwnColumn ? start > column : start >= column) break;
        ++at;
      }
      row->Cells.Insert(at, name, std::move(cell));
      return;
    }
    if (position > target) {
      auto fresh = std::make_unique<TRow>();
      fresh->Group = table.Rows.Objects(r > 0 ? r - 1 : r)->Group;
      fresh->Cells.Add(name, std::move(cell));
      table.Rows.Insert(r, "Row", std::move(fresh));
      return;
    }
  }
  auto fresh = std::make_unique<TRow>();
  if (!table.Rows.Empty()) fresh->Group = table.Rows.Objects(table.Rows.Count() - 1)->Group;
  fresh->Cells.Add(name, std::move(cell));
  table.Rows.Add("Row", std::move(fresh));
}

// Whether the rows from grid row `from` up to `to` (not included) stand in
// more than one row group: rows outside every group count as one group of
// their own, as a browser makes one body of them.
bool CrossesRowGroups(const TTable& table, int from, int to) {
  const std::vector<int> positions = RowPositions(table);
  std::optional<const TRowGroup*> group;
  for (int r = 0; r < table.Rows.Count(); ++r) {
    if (positions[size_t(r)] < from || positions[size_t(r)] >= to) continue;
    const TRowGroup* own = table.Rows.Objects(r)->Group.get();
    if (group && *group != own) return true;
    group = own;
  }
  return false;
}

void AddCell(TEditorState& state, TCellEventHandlers& handlers, bool below) {
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  const TChosen chosen = FirstSelected(table);
  if (!chosen.cell) return;
  chosen.cell->Selected = false;
  LoadCellColour(table, chosen.cell->ForePanel);

  auto cell = AddedCell(state, table, handlers, *chosen.cell);
  state.ActivePanel = cell->ForePanel.data();
  TCell* const added = cell.get();
  if (below) {
    cell->YStartMargin.Y = chosen.cell->YStartMargin.Y + RowSpanOf(*chosen.cell);
    cell->XStartMargin.X = chosen.cell->XStartMargin.X;
    PlaceBelow(table, std::move(cell), false, RowPositions(table));
  } else {
    const std::string name = PanelName(*cell);
    chosen.row->Cells.Insert(chosen.index + 1, name, std::move(cell));
  }
  RelayoutChangedCells(table, {&added, 1});
}

// A span shared between the chosen cell and the new one: the chosen cell
// keeps the larger half; answers the new cell's span.
int ShareSpan(TCell& chosen, bool columns) {
  const int n = columns ? ColSpanOf(chosen) : RowSpanOf(chosen);
  const int given = n / 2;
  if (columns) {
    chosen.SetColSpan(n - given);
    chosen.XEndMargin.X -= given;
  } else {
    chosen.SetRowSpan(n - given);
    chosen.YEndMargin.Y -= given;
  }
  return given;
}

// Makes room for a new grid column (or row) right of (below) the chosen
// cell: cells of other rows (columns) covering its column (row) grow by one,
// cells starting beyond it move on by one.
void OpenLine(TTable& table, const TCell& chosen, bool columns) {
  for (TCell* c : AllCells(table)) {
    if (c == &chosen) continue;
    int& start = columns ? c->XStartMargin.X : c->YStartMargin.Y;
    int& end = columns ? c->XEndMargin.X : c->YEndMargin.Y;
    const int chosenStart = columns ? chosen.XStartMargin.X : chosen.YStartMargin.Y;
    const int chosenEnd = columns ? chosen.XEndMargin.X : chosen.YEndMargin.Y;
    const int across = columns ? c->YStartMargin.Y : c->XStartMargin.X;
    const int chosenAcross = columns ? chosen.YStartMargin.Y : chosen.XStartMargin.X;
    if (start <= chosenStart && end >= chosenEnd && across != chosenAcross) {
      if (columns)
        c->SetColSpan(ColSpanOf(*c) + 1);
      else
        c->SetRowSpan(RowSpanOf(*c) + 1);
      ++end;
    } else if (start > chosenStart) {
      ++start;
      ++end;
    }
  }
}

void SplitCell(TEditorState& state, TCellEventHandlers& handlers, bool right) {
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  const TChosen chosen = FirstSelected(table);
  if (!chosen.cell) return;
  TCell& old = *chosen.cell;

  const int n = right ? ColSpanOf(old) : RowSpanOf(old);
  // The rows' positions, read before a new grid row moves every row below
  // the chosen cell's on by one (rows without cells too).
  std::vector<int> positions = RowPositions(table);
  int span = 1;
  if (n == 1) {
    OpenLine(table, old, right);
    if (!right)
      for (int& position : positions)
        if (position > old.YStartMargin.Y) ++position;
  } else {
    span = ShareSpan(old, right);
  }

  auto cell = NewCell(state, table, handlers);
  TCell* added = nullptr;
  cell->SetIsHeader(old.GetIsHeader());  // a header cell splits into header cells
  cell->SetBgColor(old.GetBgColor());
  if (right) cell->SetBorderColor(old.GetBorderColor());
  cell->SetBorderColorLight(old.GetBorderColorLight());
  cell->SetBorderColorDark(old.GetBorderColorDark());
  if (right) {
    cell->SetColSpan(span);
    cell->SetRowSpan(RowSpanOf(old));
    cell->XStartMargin.X = old.XStartMargin.X + ColSpanOf(old);
    cell->XEndMargin.X = cell->XStartMargin.X + span;
    cell->YStartMargin.Y = old.YStartMargin.Y;
    cell->YEndMargin.Y = old.YEndMargin.Y;
    const std::string name = PanelName(*cell);
    added = cell.get();
    chosen.row->Cells.Insert(chosen.index + 1, name, std::move(cell));
    RedrawChangedCells(table, {&added, 1});
  } else {
    cell->SetRowSpan(span);
    cell->SetColSpan(ColSpanOf(old));
    cell->XStartMargin.X = old.XStartMargin.X;
    cell->XEndMargin.X = old.XEndMargin.X;
    cell->YStartMargin.Y = old.YStartMargin.Y + RowSpanOf(old);
    cell->YEndMargin.Y = cell->YStartMargin.Y + span;
    added = cell.get();
    PlaceBelow(table, std::move(cell), true, positions);
    RelayoutChangedCells(table, {&added, 1});
  }
  // The full colour pass, over the cells it can change: a split changes no
  // colour attribute of any other cell, row or table, so every other cell
  // keeps the colours it had. The chosen cell, still selected, keeps its grey.
  LoadTablePanelColour(table);
  for (TRow* row : table.Rows)
    for (TCell* c : row->Cells)
      if (c == &old || c == added) LoadAllColours(table, *row, *c);
}

}  // namespace

void AddCellRight(TEditorState& state, TCellEventHandlers& handlers) { AddCell(state, handlers, false); }
void AddCellBelow(TEditorState& state, TCellEventHandlers& handlers) { AddCell(state, handlers, true); }
void SplitCellRight(TEditorState& state, TCellEventHandlers& handlers) { SplitCell(state, handlers, true); }
void SplitCellBelow(TEditorState& state, TCellEventHandlers& handlers) { SplitCell(state, handlers, false); }

std::string MergeCells(TEditorState& state) {
  if (!state.CurrentTable) return {};
  TTable& table = *state.CurrentTable;
  const bool columns = state.MergeDirection == 1;
  auto startOf = [columns](const TCell* c) { return columns ? c->XStartMargin.X : c->YStartMargin.Y; };

  const std::vector<TCell*> selected = SelectedCells(table);
  TCell* kept = nullptr;
  for (TCell* c : selected)
    if (!kept || startOf(c) <= startOf(kept)) kept = c;
  if (kept && !columns) {
    int end = kept->YStartMargin.Y + RowSpanOf(*kept);
    for (TCell* c : selected)
      if (startOf(c) > startOf(kept)) end += RowSpanOf(*c);
    if (CrossesRowGroups(table, kept->YStartMargin.Y, end)) return MergeAcrossRowGroupsMessage;
  }
  // The table panel is hidden while the objects of many cells move and those
  // cells go: a shown panel would have each object shown and each cell freed
  // under the window system's eye. A few cells change in view.
  TTablePanelHidden hidden(table, selected.size());
  if (kept) {
    // On a shown table the kept cell's fore panel is hidden while the objects
    // come: each object shown on a shown panel has the window system look for
    // the widget under the pointer through the whole table.
    const bool keptShown = !hidden.Hiding() && kept->ForePanel && kept->ForePanel->isVisible();
    if (keptShown) kept->ForePanel->hide();
    int sum = 0;
    for (TCell* c : selected) {
      if (startOf(c) <= startOf(kept)) continue;
      sum += columns ? ColSpanOf(*c) : RowSpanOf(*c);
      // One at a time, the first remaining: each joins the end of its group
      // in the kept cell's object order.
      for (std::vector<QWidget*> objects = c->Objects(); !objects.empty(); objects = c->Objects()) {
        QWidget* object = objects.front();
        object->setParent(kept->ForePanel);
        object->show();
      }
    }
    if (keptShown) kept->ForePanel->show();
    if (columns) {
      kept->SetColSpan(ColSpanOf(*kept) + sum);
      kept->XEndMargin.X = kept->XStartMargin.X + ColSpanOf(*kept);
    } else {
      kept->SetRowSpan(RowSpanOf(*kept) + sum);
      kept->YEndMargin.Y = kept->YStartMargin.Y + RowSpanOf(*kept);
    }
    // One walk over the rows finds every merged cell's row, however many
    // cells were merged.
    std::unordered_set<const TCell*> merged;
    for (TCell* c : selected)
      if (c != kept && startOf(c) > startOf(kept)) merged.insert(c);
    for (TRow* row : table.Rows)
      for (int at = row->Cells.Count() - 1; at >= 0 && !merged.empty(); --at)
        if (merged.erase(row->Cells.Objects(at))) row->Cells.Delete(at);  // frees the cell with its panels
  }
  // Only the kept cell's objects changed.
  std::vector<TCell*> changed;
  if (kept) changed.push_back(kept);
  RedrawChangedCells(table, changed);
  return {};
}

}  // namespace tableform

#include "tableform/canvas/relayout.h"

#include <QAccessible>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"

namespace tableform {

namespace {

// What the layout needs of a cell: its grid edges and spans, read from the
// cell at every re-layout, and what it read of its widgets (the widest
// object's width and the sum of (object height + 10)) and where it put its
// back panel, which a re-layout after a command keeps for the cells the
// command did not change. On a large table the cells' widgets lie all over
// memory, and every visit to them costs far more than the work done there.
struct Contents {
  TCell* cell;
  int xStart, xEnd, yStart, yEnd;
  int colSpan, rowSpan;
  int widest = 0;
  int stacked = 0;
  QRect placed = {};  // the back panel's place after the last re-layout
  // The back panel, kept with the record: a back panel lies on the table
  // panel and goes only with its cell or with the table panel, and a record
  // is used only for its own cell on the same table panel (reading it again
  // through the cell would cost a visit to its guard for every panel moved).
  TBevelPanel* back = nullptr;
  // Read from its widgets in this re-layout: its fore panel and its objects
  // (a range of the shared object list, in their order).
  bool read = false;
  TBevelPanel* fore = nullptr;
  size_t first = 0, count = 0;
};

Contents GridOf(TCell* cell) {
  return Contents{cell, cell->XStartMargin.X, cell->XEndMargin.X, cell->YStartMargin.Y, cell->YEndMargin.Y,
                  ColSpanOf(*cell), RowSpanOf(*cell)};
}

struct Measured {
  std::vector<Contents> cells;
  std::vector<QWidget*> objects;

  // Reads the cell's panels and objects into `c`.
  void Read(Contents& c) {
    c.read = true;
    c.back = c.cell->BackPanel.data();
    c.fore = c.cell->ForePanel.data();
    c.first = objects.size();
    if (c.fore) c.fore->AppendControls(objects);
    c.count = objects.size() - c.first;
    c.widest = c.stacked = 0;
    for (size_t i = c.first; i < objects.size(); ++i) {
      c.widest = std::max(c.widest, objects[i]->width());
      c.stacked += objects[i]->height() + ObjectMargin;
    }
  }
  void Add(TCell* cell) {
    cells.push_back(GridOf(cell));
    Read(cells.back());
  }
  std::span<QWidget* const> Objects(const Contents& c) const { return {objects.data() + c.first, c.count}; }
};

// What a table keeps between re-layouts (TTable::Layout): every cell's
// record in row and cell order, for the table panel it was made on.
struct Kept {
  QPointer<TBevelPanel> panel;
  std::vector<Contents> cells;
};

// The fore panel size a cell is sized to at its own column or row: widest
// object + 10 (30 without objects); stacked height, at least 20.
int OwnWidth(const Contents& c) {
  return c.widest == 0 ? EmptyCellWidth : c.widest + ObjectMargin;
}
int OwnHeight(const Contents& c) { return c.stacked <= ObjectMargin ? EmptyCellHeight : c.stacked; }

int SpanOf(const Contents& c, bool columns) { return columns ? c.colSpan : c.rowSpan; }
int ReachOf(const Contents& c, int start, bool columns) { return (columns ? c.xEnd : c.yEnd) - start; }

// ResizeColumn / ResizeRow over the cells starting at one grid line (given
// as indices into `all`): the cells reaching the fewest lines from there
// (counting 1 up to the highest span among them, as SmallestSpan does) take
// their own size. Answers the widest / tallest of their back panels
// (FindWidestCell, FindLongestCell), 0 when none. With `apply` the panels
// are sized; the re-layout only needs the answer, as it places every panel
// afterwards.
int SizeLine(const std::vector<Contents>& all, std::span<const int> line, int start, bool columns,
             bool apply) {
  int highest = 0;
  for (int i : line) highest = std::max(highest, SpanOf(all[size_t(i)], columns));
  int fewest = 0;
  for (int i : line) {
    const int s = ReachOf(all[size_t(i)], start, columns);
    if (s >= 1 && s <= highest && (fewest == 0 || s < fewest)) fewest = s;
  }
  if (fewest == 0) return 0;
  int most = 0;
  for (int i : line) {
    const Contents& c = all[size_t(i)];
    if (ReachOf(c, start, columns) != fewest || !c.back) continue;
    const int own = (columns ? OwnWidth(c) : OwnHeight(c)) + 1;  // the back panel's pixel
    most = std::max(most, own);
    if (apply && c.fore) {
      if (columns)
        c.fore->resize(own - 1, c.fore->height());
      else
        c.fore->resize(c.fore->width(), own - 1);
      c.cell->FitBackPanel();
    }
  }
  return most;
}

// Widens the lines a spanning cell covers by an equal share of what they lack.
void Share(std::vector<int>& sizes, int start, int span, int need) {
  const int first = std::clamp(start, 0, int(sizes.size()));
  const int stop = std::clamp(start + span, first, int(sizes.size()));
  int have = 0;
  for (int i = first; i < stop; ++i) have += sizes[size_t(i)];
  if (have >= need) return;
  const int share = (need - have + span - 1) / span;
  for (int i = first; i < stop; ++i) sizes[size_t(i)] += share;
}

// Running sums: offsets[i] is the sum of sizes[0 .. i-1].
std::vector<int> Offsets(const std::vector<int>& sizes) {
  std::vector<int> offsets(sizes.size() + 1, 0);
  for (size_t i = 0; i < sizes.size(); ++i) offsets[i + 1] = offsets[i] + sizes[i];
  return offsets;
}

// The pixel extent of `span` lines from `start`.
std::pair<int, int> Extent(const std::vector<int>& offsets, int start, int span) {
  const int last = int(offsets.size()) - 1;
  const int first = std::clamp(start, 0, last);
  const int stop = std::clamp(start + span, first, last);
  return {offsets[size_t(first)], offsets[size_t(stop)] - offsets[size_t(first)]};
}

// SizeLine's answer for every grid column (or row) 0 .. count at once: the
// same three steps (the highest span among the cells starting at a line,
// the fewest lines any of them reaches, the largest own size of those
// reaching that far), each one pass over the cells in their order with a
// figure per line. Going line by line instead would visit the cells of a
// column scattered over the whole list, one row apart.
std::vector<int> LineSizes(const std::vector<Contents>& all, int count, bool columns) {
  const size_t lines = size_t(count) + 1;
  std::vector<int> highest(lines, 0), fewest(lines, 0), most(lines, 0);
  auto lineOf = [columns, count, lines](const Contents& c) {
    const int start = columns ? c.xStart : c.yStart;
    return start >= 0 && start <= count ? size_t(start) : lines;
  };
  for (const Contents& c : all)
    if (const size_t l = lineOf(c); l < lines) highest[l] = std::max(highest[l], SpanOf(c, columns));
  for (const Contents& c : all) {
    const size_t l = lineOf(c);
    if (l >= lines) continue;
    const int s = ReachOf(c, int(l), columns);
    if (s >= 1 && s <= highest[l] && (fewest[l] == 0 || s < fewest[l])) fewest[l] = s;
  }
  for (const Contents& c : all) {
    const size_t l = lineOf(c);
    if (l >= lines || fewest[l] == 0 || ReachOf(c, int(l), columns) != fewest[l] || !c.back) continue;
    most[l] = std::max(most[l], (columns ? OwnWidth(c) : OwnHeight(c)) + 1);  // the back panel's pixel
  }
  return most;
}

void Stack(std::span<QWidget* const> objects) {
  int top = ObjectTop;
  for (QWidget* object : objects) {
    object->move(ObjectLeft, top);
    top += object->height() + ObjectGap;
  }
}

// Whether the objects already stand where Stack puts them.
bool Stacked(std::span<QWidget* const> objects) {
  int top = ObjectTop;
  for (const QWidget* object : objects) {
    if (object->pos() != QPoint(ObjectLeft, top)) return false;
    top += object->height() + ObjectGap;
  }
  return true;
}

void ResizeLine(TTable& table, int start, bool columns) {
  table.Layout.reset();  // the panels it sizes are no longer where the last re-layout put them
  Measured measured;
  std::vector<int> line;
  for (TCell* cell : CellsStartingAt(table, start, columns)) {
    line.push_back(int(measured.cells.size()));
    measured.Add(cell);
  }
  SizeLine(measured.cells, line, start, columns, true);
}

}  // namespace

void ResizeColumn(TTable& table, int column) { ResizeLine(table, column, true); }

void ResizeRow(TTable& table, int row) { ResizeLine(table, row, false); }

void AlignCellContents(TCell& cell) {
  const std::vector<QWidget*> objects = cell.Objects();
  Stack(objects);
}

void AlignCellContents(TTable& table, int row, int cell) {
  if (row < 0 || row >= table.Rows.Count()) return;
  TRow* r = table.Rows.Objects(row);
  if (cell < 0 || cell >= r->Cells.Count()) return;
  AlignCellContents(*r->Cells.Objects(cell));
}

namespace {

// Works out the sizes of the grid lines from the cells' records and places
// every panel: a cell read in this re-layout where its widgets are not yet
// where they belong, a cell kept from the last one where its place changed.
// Each record's `placed` is brought up to date.
void PlaceAll(TTable& table, std::vector<Contents>& all, const Measured& measured) {
  int columns = 0, rows = 0;  // GetHorizontalMargins, GetVerticalMargins
  for (const Contents& c : all) {
    columns = std::max(columns, c.xEnd);
    rows = std::max(rows, c.yEnd);
  }

  // Lists indexed by grid column or row, 0 up to and including the count.
  std::vector<int> widths = LineSizes(all, columns, true);
  std::vector<int> heights = LineSizes(all, rows, false);

  // Spanning cells widen the lines they cover when their contents need more
  // than those lines give; later cells see the sizes earlier ones left.
  for (const Contents& c : all)
    if (c.colSpan > 1) Share(widths, c.xStart, c.colSpan, c.widest + ObjectMargin);
  for (const Contents& c : all)
    if (c.rowSpan > 1) Share(heights, c.yStart, c.rowSpan, c.stacked);

  // Only what is not yet where it belongs is moved, and on a shown table:
  // after a command most cells keep their place, and a panel moved outside
  // the view costs little, while hiding and showing the table panel visits
  // every panel of the table (a command that opens a grid column moves most
  // cells, and took three to four times as long with the table hidden).
  const std::vector<int> lefts = Offsets(widths);
  const std::vector<int> tops = Offsets(heights);
  int right = 0, bottom = 0;  // ResizeTable's edges
  for (Contents& c : all) {
    if (!c.back) continue;
    const auto [left, width] = Extent(lefts, c.xStart, c.colSpan);
    const auto [top, height] = Extent(tops, c.yStart, c.rowSpan);
    const QRect back(left, top, width, height);
    if (c.read) {
      if (c.back->geometry() != back) c.back->setGeometry(back);
      if (c.fore && c.fore->geometry() != QRect(1, 1, width - 1, height - 1)) c.cell->FitForePanel();
      const std::span<QWidget* const> objects = measured.Objects(c);
      if (!Stacked(objects)) Stack(objects);
    } else if (back != c.placed) {
      // Its objects keep their places on the fore panel.
      c.back->setGeometry(back);
      if (back.size() != c.placed.size()) c.cell->FitForePanel();
    }
    c.placed = back;
    right = std::max(right, left + width);
    bottom = std::max(bottom, top + height);
  }

  if (table.Panel) {
    if (!table.Rows.Empty()) table.Panel->resize(right, bottom);
    table.Panel->show();
  }
}

// Keeps the records for the next re-layout, which takes from a record only
// what its cell's widgets gave and where its back panel went.
void Keep(TTable& table, std::vector<Contents> all) {
  auto kept = std::make_shared<Kept>();
  kept->panel = table.Panel;
  kept->cells = std::move(all);
  table.Layout = std::move(kept);
}

// A cell that a command's re-layout finds neither among the kept records
// nor among the cells it was told of is read as well; past this many the
// table is read whole instead.
constexpr int MostUnforeseen = 16;

}  // namespace

void RedrawAllCells(TTable& table) {
  // Each cell is read once; the sizes of the grid lines are worked out from
  // what was read, and then every panel is placed once. (Sizing each cell's
  // panels at every step on the way, only to place them again at the end,
  // gives the same result at several times the cost on large tables.)
  Measured measured;
  size_t count = 0;
  for (const TRow* row : table.Rows) count += size_t(row->Cells.Count());
  measured.cells.reserve(count);
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) measured.Add(cell);
  PlaceAll(table, measured.cells, measured);
  Keep(table, std::move(measured.cells));
}

namespace {

// RedrawChangedCells, placing the cells in the grid first (PlaceCells) when
// `place`, in the same pass over the cells.
void RedrawChanged(TTable& table, std::span<TCell* const> changed, bool place) {
  const Kept* kept = static_cast<const Kept*>(table.Layout.get());
  if (!kept || !table.Panel || kept->panel != table.Panel) {
    if (place) PlaceCells(table);
    RedrawAllCells(table);
    return;
  }
  // The cells in row and cell order, each matched with its kept record:
  // cells keep their order, so the next record is nearly always the one, and
  // the records of cells that went are passed over.
  const std::vector<Contents>& before = kept->cells;
  const std::unordered_set<const TCell*> told(changed.begin(), changed.end());
  Measured measured;
  measured.cells.reserve(before.size() + changed.size());
  size_t next = 0;
  int unforeseen = 0;
  TGridPlacer placer;
  for (TRow* row : table.Rows) {
    if (place) placer.NextRow();
    for (TCell* cell : row->Cells) {
      if (place) placer.Place(*cell);
      measured.cells.push_back(GridOf(cell));
      Contents& c = measured.cells.back();
      if (!told.contains(cell)) {
        size_t at = next;
        while (at < before.size() && before[at].cell != cell) ++at;
        if (at < before.size()) {
          c.widest = before[at].widest;
          c.stacked = before[at].stacked;
          c.placed = before[at].placed;
          c.back = before[at].back;
          next = at + 1;
          continue;
        }
        if (++unforeseen > MostUnforeseen) {
          if (place) PlaceCells(table);
          RedrawAllCells(table);
          return;
        }
      }
      measured.Read(c);
    }
  }
  PlaceAll(table, measured.cells, measured);
  Keep(table, std::move(measured.cells));
}

}  // namespace

void RedrawChangedCells(TTable& table, std::span<TCell* const> changed) { RedrawChanged(table, changed, false); }

void ResizeTable(TTable& table) {
  if (table.Rows.Empty() || !table.Panel) return;
  // Every cell counts: a spanning cell in the middle of a row can reach
  // further down than the first cell of any row.
  int width = 0, height = 0;
  for (TCell* cell : AllCells(table)) {
    if (!cell->BackPanel) continue;
    const QRect r = cell->BackPanel->geometry();
    width = std::max(width, r.x() + r.width());
    height = std::max(height, r.y() + r.height());
  }
  table.Panel->resize(width, height);
}

void MakeVisible(TTable& table) {
  // Showing a panel on a visible table panel makes the window system look at
  // all its siblings; on a hidden one it only marks it, and the table panel
  // then shows them all in one pass.
  if (table.Panel) table.Panel->hide();
  for (TCell* cell : AllCells(table)) {
    if (cell->ForePanel) cell->ForePanel->show();
    if (cell->BackPanel) cell->BackPanel->show();
  }
  if (table.Panel) table.Panel->show();
}

void RelayoutChangedCells(TTable& table, std::span<TCell* const> changed) { RedrawChanged(table, changed, true); }

void RelayoutTable(TTable& table) {
  // The provisional pixels of DrawCells are left out, as RedrawAllCells
  // places every panel from the grid alone (and hides the table panel
  // meanwhile only when many panels move).
  PlaceCells(table);  // writes the rows as AssignMargins does, too
  RedrawAllCells(table);
}

void LayOutLoadedTable(TTable& table, TCellEventHandlers& handlers,
                       const std::function<void(const std::string&)>& status) {
  auto tell = [&status](const char* text) {
    if (status) status(text);
  };
  // The steps of loading, with the passes over the cells' panels folded
  // together where a step touches each cell on its own: on a large table
  // every visit to the panels costs far more than the work done there. The
  // provisional pixels of DrawCells are left out, as RedrawAllCells places
  // every panel from the grid alone.
  tell("Drawing Cells");
  PlaceCells(table);  // AssignMargins' rows and the columns
  tell("Loading Colors");
  if (table.Panel) table.Panel->hide();
  LoadTablePanelColour(table);
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) {
      AssociateCellEvents(*cell, handlers);
      LoadAllColours(table, *row, *cell);
      // MakeVisible's part: shown when the table panel shows.
      if (cell->ForePanel) cell->ForePanel->show();
      if (cell->BackPanel) cell->BackPanel->show();
    }
  tell("Resizing Cells");
  RedrawAllCells(table);
  // RedrawAllCells has sized the table panel to its cells (ResizeTable).
  tell("Displaying Cells");
}

void PrepareToShow(TCell& cell) {
#if QT_CONFIG(accessibility)
  if (!cell.BackPanel) return;
  QAccessible::queryAccessibleInterface(cell.BackPanel);
  for (QWidget* widget : cell.BackPanel->findChildren<QWidget*>()) QAccessible::queryAccessibleInterface(widget);
#else
  (void)cell;
#endif
}

void FreeAll(TEditorState& state) {
  state.SelectedObject = nullptr;
  state.ActivePanel = nullptr;
  state.SelectionAnchor = nullptr;
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  // The table panel takes the back panels on it, their fore panels and the
  // objects on those in one pass; the cells then free only what was not on
  // it (a back panel placed elsewhere, a fore panel taken off its back
  // panel). Then the rows, their cells and the table itself. Nothing is
  // painted in between, so the panel need not be hidden first (which would
  // visit every panel once more); the canvas repaints where it lay.
  if (TBevelPanel* panel = table.Panel) {
    QWidget* canvas = panel->parentWidget();
    const QRect where = panel->geometry();
    const bool shown = panel->isVisible();
    table.FreePanels();
    if (canvas && shown) canvas->update(where);
  }
  state.CurrentTable.reset();
}

}  // namespace tableform

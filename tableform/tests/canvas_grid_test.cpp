// Grid coordinates of the cells: the row-order assignment, placement beside
// cells reaching down from earlier rows, and the grid queries.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tableform/canvas/grid.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

using testing::CanvasTest;

class CanvasGridTest : public CanvasTest {
 protected:
  void Place(const std::string& layout) {
    Build(layout);
    AssignMargins(*table);
    DrawCells(*table);
  }
};

TEST_F(CanvasGridTest, AssignMarginsRestartsEveryRowAndCountsEmptyRows) {
  Build("r2 c3 | | . r4");
  AssignMargins(*table);
  EXPECT_EQ(Grid(), "x0-1 y0-2, x1-4 y0-1, x0-1 y2-3, x1-2 y2-6");
}

struct PlacementCase {
  const char* layout;
  const char* grid;
};

class CanvasPlacementTest : public CanvasGridTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CanvasPlacementTest, CellsGoWhereABrowserPutsThem) {
  Place(GetParam().layout);
  EXPECT_EQ(Grid(), GetParam().grid) << GetParam().layout;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CanvasPlacementTest,
    ::testing::Values(
        PlacementCase{".", "x0-1 y0-1"},
        // A tall cell on the left pushes the next row's first cell past it.
        PlacementCase{"r2 . | .", "x0-1 y0-2, x1-2 y0-1, x1-2 y1-2"},
        // A tall cell on the right only touches it: it stays in column 0.
        PlacementCase{". r2 | .", "x0-1 y0-1, x1-2 y0-2, x0-1 y1-2"},
        // Three grid columns though no row has more than two cells.
        PlacementCase{"r2 . | . .", "x0-1 y0-2, x1-2 y0-1, x1-2 y1-2, x2-3 y1-2"},
        PlacementCase{"c3 . | . . . .",
                      "x0-3 y0-1, x3-4 y0-1, x0-1 y1-2, x1-2 y1-2, x2-3 y1-2, x3-4 y1-2"},
        // Pushed past two tall cells in turn.
        PlacementCase{"r2 r2 . | .", "x0-1 y0-2, x1-2 y0-2, x2-3 y0-1, x2-3 y1-2"},
        // A tall cell in the middle: the cells after it move on past it.
        PlacementCase{". r3 . | . . | . .",
                      "x0-1 y0-1, x1-2 y0-3, x2-3 y0-1, x0-1 y1-2, x2-3 y1-2, x0-1 y2-3, "
                      "x2-3 y2-3"},
        // A row span reaching past the last row.
        PlacementCase{". | r2", "x0-1 y0-1, x0-1 y1-3"},
        // A spanning cell that would lie across a tall cell goes past it.
        PlacementCase{". r2 | c2", "x0-1 y0-1, x1-2 y0-2, x2-4 y1-2"},
        // A row without cells (as a vertical merge leaves one) still counts:
        // the tall cell ends above row 2, so row 2 starts in column 0.
        PlacementCase{"r2 . | | .", "x0-1 y0-2, x1-2 y0-1, x0-1 y2-3"},
        // ...and a cell reaching through the empty row still pushes.
        PlacementCase{"r3 . | | .", "x0-1 y0-3, x1-2 y0-1, x1-2 y2-3"},
        // Tall cells met out of order: row 2's cell clears P2 (column 0) and
        // must then clear P1 (column 1) too, which an earlier row placed.
        PlacementCase{". r3 | r2 | .", "x0-1 y0-1, x1-2 y0-3, x0-1 y1-3, x2-3 y2-3"},
        PlacementCase{"r3 . r3 | r2 | . .",
                      "x0-1 y0-3, x1-2 y0-1, x2-3 y0-3, x1-2 y1-3, "
                      "x3-4 y2-3, x4-5 y2-3"}));

TEST_F(CanvasGridTest, ProvisionalPanelsFollowTheGrid) {
  Place("r2 . | . r2");
  // 20 pixels a column, 30 a row; a cell of the last row is one row high.
  EXPECT_EQ(cells[0]->BackPanel->geometry(), QRect(0, 0, 20, 60));
  EXPECT_EQ(cells[1]->BackPanel->geometry(), QRect(20, 0, 20, 30));
  EXPECT_EQ(cells[2]->BackPanel->geometry(), QRect(20, 30, 20, 30));
  EXPECT_EQ(cells[3]->BackPanel->geometry(), QRect(40, 30, 20, 30));
  EXPECT_EQ(cells[0]->ForePanel->geometry(), QRect(1, 1, 19, 59));
  EXPECT_EQ(cells[3]->YEndMargin.Y, 3);
}

TEST_F(CanvasGridTest, EmptyTablesAnswerZero) {
  for (const char* layout : {"", " | | "}) {
    table = std::make_unique<TTable>(&canvas);
    cells.clear();
    if (*layout) Build(layout);
    AssignMargins(*table);
    DrawCells(*table);
    EXPECT_EQ(GetHorizontalMargins(*table), 0) << layout;
    EXPECT_EQ(GetVerticalMargins(*table), 0);
    EXPECT_EQ(GetHighestColspan(*table, 0), 0);
    EXPECT_EQ(GetHighestRowspan(*table, 0), 0);
    EXPECT_EQ(FindWidestCell(*table, 0), 0);
    EXPECT_EQ(FindLongestCell(*table, 0), 0);
  }
}

TEST_F(CanvasGridTest, QueriesReadTheGrid) {
  Place("c2 . | . r3 | c3");
  ASSERT_EQ(Grid(), "x0-2 y0-1, x2-3 y0-1, x0-1 y1-2, x1-2 y1-4, x2-5 y2-3");
  EXPECT_EQ(GetHorizontalMargins(*table), 5);
  EXPECT_EQ(GetVerticalMargins(*table), 4);
  EXPECT_EQ(GetHighestColspan(*table, 0), 2);
  EXPECT_EQ(GetHighestColspan(*table, 1), 1);
  EXPECT_EQ(GetHighestColspan(*table, 2), 3);
  EXPECT_EQ(GetHighestColspan(*table, 3), 0);
  EXPECT_EQ(GetHighestRowspan(*table, 1), 3);
  EXPECT_EQ(GetHighestRowspan(*table, 2), 1);
}

TEST_F(CanvasGridTest, WidestAndLongestCellTakeTheSmallestSpanStartingThere) {
  Place("c2 | . . | r2 . | .");
  cells[0]->BackPanel->resize(200, 30);  // spans 2 columns, wider
  cells[1]->BackPanel->resize(45, 30);   // spans 1 column
  EXPECT_EQ(FindWidestCell(*table, 0), 45);
  cells[3]->BackPanel->resize(20, 300);  // spans 2 rows, taller
  cells[4]->BackPanel->resize(20, 70);
  EXPECT_EQ(FindLongestCell(*table, 2), 70);
}

TEST_F(CanvasGridTest, WhereOnlySpanningCellsStartTheSmallestSpanAnswersWithItsFullWidth) {
  Place(". c2 | . c3");
  cells[1]->BackPanel->resize(90, 30);
  cells[3]->BackPanel->resize(500, 30);
  EXPECT_EQ(FindWidestCell(*table, 1), 90);
  EXPECT_EQ(FindWidestCell(*table, 2), 0);
}

// The placement as first specified: provisional pixels, and a scan of the
// cells of earlier rows that pushes a cell past each one covering it. Used
// to check that the occupancy placement keeps every result of it that is
// right (no empty rows, no overlap).
struct ScanCell {
  int left, top, width, height, xs, xe, cs, rs;
};

std::vector<std::vector<ScanCell>> PixelScan(
    const std::vector<std::vector<std::pair<int, int>>>& rows) {
  std::vector<std::vector<ScanCell>> out;
  int top = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<ScanCell> row;
    int x = 0;
    for (auto [cs, rs] : rows[r]) {
      row.push_back({0, 0, 20 * cs, 30, x, x + cs, cs, rs});
      x += cs;
    }
    if (!row.empty() && r > 0) top += 30;
    for (size_t i = 0; i < row.size(); ++i) {
      ScanCell& c = row[i];
      c.left = i == 0 ? 0 : row[i - 1].left + row[i - 1].width;
      c.top = top;
      c.height *= r + 1 == rows.size() ? 1 : c.rs;
      for (size_t q = 0; q < r; ++q)
        for (const ScanCell& p : out[q]) {
          if (c.left <= p.left + p.width && c.left + c.width > p.left && c.top < p.top + p.height) {
            c.left = p.left + p.width;
            const int d = p.xe - c.xs;
            c.xs = p.xe;
            for (size_t j = i + 1; j < row.size(); ++j) {
              row[j].xs += d;
              row[j].xe += d;
            }
            c.xe = p.xe + c.cs;
          }
        }
    }
    out.push_back(row);
  }
  return out;
}

TEST_F(CanvasGridTest, RandomTablesNeverOverlapAndKeepEveryRightScanResult) {
  std::mt19937 random(20240601);
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    table = std::make_unique<TTable>(&canvas);
    cells.clear();
    const bool emptyRows = round % 4 == 0;
    std::vector<std::vector<std::pair<int, int>>> spec(2 + random() % 5);
    for (auto& row : spec) {
      const int count = emptyRows ? int(random() % 4) : 1 + int(random() % 4);
      for (int i = 0; i < count; ++i)
        row.push_back({random() % 4 == 0 ? 2 : 1, random() % 3 == 0 ? 1 + int(random() % 3) : 1});
    }
    for (const auto& row : spec) {
      TRow* r = AddRow();
      for (auto [cs, rs] : row) AddCell(r, cs, rs);
    }
    AssignMargins(*table);
    DrawCells(*table);

    // No grid slot holds two cells; spans are kept.
    std::set<std::pair<int, int>> taken;
    for (const TCell* cell : cells) {
      ASSERT_EQ(cell->XEndMargin.X - cell->XStartMargin.X, cell->GetColSpan());
      ASSERT_EQ(cell->YEndMargin.Y - cell->YStartMargin.Y, cell->GetRowSpan());
      for (int x = cell->XStartMargin.X; x < cell->XEndMargin.X; ++x)
        for (int y = cell->YStartMargin.Y; y < cell->YEndMargin.Y; ++y)
          ASSERT_TRUE(taken.insert({x, y}).second)
              << "round " << round << ": slot " << x << "," << y;
    }

    // Where the scan is right, the placement is the scan's.
    if (emptyRows) continue;
    const auto scan = PixelScan(spec);
    std::set<std::pair<int, int>> scanTaken;
    bool overlaps = false;
    for (size_t r = 0; r < scan.size(); ++r)
      for (const ScanCell& c : scan[r])
        for (int x = c.xs; x < c.xe; ++x)
          for (int y = int(r); y < int(r) + c.rs; ++y) overlaps |= !scanTaken.insert({x, y}).second;
    if (overlaps) continue;
    ++compared;
    size_t k = 0;
    for (const auto& row : scan)
      for (const ScanCell& c : row) {
        EXPECT_EQ(cells[k]->XStartMargin.X, c.xs) << "round " << round << " cell " << k;
        ++k;
      }
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace tableform

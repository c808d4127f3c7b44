// The re-layout after a command reads only the cells the command changed
// and keeps what it read of the others from the re-layout before. Whatever
// the command, the table must then stand exactly as a full re-layout
// (RedrawAllCells, which reads every cell and moves whatever is out of
// place) leaves it.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/model/htmltext.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

// Every back and fore panel's geometry, every object's, in row and cell
// order, and the table panel's size.
struct Placement {
  std::vector<QRect> panels;
  std::vector<QRect> objects;
  QSize table;
  bool operator==(const Placement&) const = default;
};

Placement PlacementOf(const TTable& table) {
  Placement p;
  for (const TCell* cell : AllCells(table)) {
    p.panels.push_back(cell->BackPanel->geometry());
    p.panels.push_back(cell->ForePanel->geometry());
    for (const QWidget* object : cell->Objects()) p.objects.push_back(object->geometry());
  }
  p.table = table.Panel->size();
  return p;
}

std::string Describe(const Placement& p) {
  std::string out = "table " + std::to_string(p.table.width()) + "x" + std::to_string(p.table.height());
  auto add = [&out](const QRect& r) {
    out += " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
           std::to_string(r.height());
  };
  out += "; panels";
  for (const QRect& r : p.panels) add(r);
  out += "; objects";
  for (const QRect& r : p.objects) add(r);
  return out;
}

// The table as the command left it must be what a full re-layout makes of it.
void ExpectAsFullRelayout(TTable& table, const std::string& after) {
  const Placement incremental = PlacementOf(table);
  RedrawAllCells(table);
  const Placement full = PlacementOf(table);
  EXPECT_EQ(incremental, full) << "after " << after << "\n  command: " << Describe(incremental)
                               << "\n  full:    " << Describe(full);
}

// The cell starting at grid column x and row y.
TCell* CellAt(const TTable& table, int x, int y) {
  for (TCell* cell : AllCells(table))
    if (cell->XStartMargin.X == x && cell->YStartMargin.Y == y) return cell;
  return nullptr;
}

class ChangedRelayoutTest : public testing::ReadTableTest {
 protected:
  void UnselectAll() {
    TTable& table = *state.CurrentTable;
    for (TRow* row : table.Rows)
      for (TCell* cell : row->Cells)
        if (cell->Selected) UnselectCell(table, *row, *cell);
  }
  void SelectOnly(std::initializer_list<std::pair<int, int>> at) {
    UnselectAll();
    for (auto [x, y] : at) {
      TCell* cell = CellAt(*state.CurrentTable, x, y);
      ASSERT_TRUE(cell) << "no cell at " << x << ", " << y;
      SelectCell(*cell);
    }
  }
};

// Texts of different widths, cells spanning columns and rows: each command
// in turn, on a shown table, the re-layouts carrying what they keep from
// one command to the next.
TEST_F(ChangedRelayoutTest, EveryCommandLeavesTheTableAsAFullRelayoutWould) {
  Load("<TABLE><TR><TD>short</TD><TD COLSPAN=2>a spanning text that is rather wide</TD><TD ROWSPAN=2>tall</TD></TR>"
       "<TR><TD>x</TD><TD>a wider text here</TD><TD>y</TD></TR>"
       "<TR><TD>one</TD><TD>two</TD><TD>three words here</TD><TD>4</TD></TR>"
       "<TR><TD>a</TD><TD ROWSPAN=2>b<BR>b<BR>b</TD><TD>c</TD><TD>d</TD></TR>"
       "<TR><TD>e</TD><TD>f</TD><TD>g</TD></TR></TABLE>");
  canvas.resize(600, 400);
  canvas.show();
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"add right", [&] { SelectOnly({{0, 0}}); AddCellRight(state, handlers); }},
      {"add below", [&] { SelectOnly({{2, 1}}); AddCellBelow(state, handlers); }},
      {"split right sharing a span", [&] { SelectOnly({{2, 0}}); SplitCellRight(state, handlers); }},
      {"split right opening a column", [&] { SelectOnly({{2, 2}}); SplitCellRight(state, handlers); }},
      {"split below sharing a span", [&] { SelectOnly({{1, 3}}); SplitCellBelow(state, handlers); }},
      {"split below opening a row", [&] { SelectOnly({{0, 2}}); SplitCellBelow(state, handlers); }},
      {"merge across, the kept cell taking the texts",
       [&] {
         SelectOnly({{0, 1}, {1, 1}});
         state.MergeDirection = 1;
         MergeCells(state);
       }},
      {"merge down",
       [&] {
         SelectOnly({{0, 4}, {0, 5}});
         state.MergeDirection = 0;
         MergeCells(state);
       }},
      {"delete", [&] { SelectOnly({{0, 0}}); DeleteSelectedCells(state); }},
      {"delete a whole row's cells",
       [&] {
         UnselectAll();
         for (TCell* cell : state.CurrentTable->Rows.Objects(2)->Cells) SelectCell(*cell);
         DeleteSelectedCells(state);
       }},
  };
  for (const Step& step : steps) {
    const size_t before = AllCells(*state.CurrentTable).size();
    step.run();
    EXPECT_NE(AllCells(*state.CurrentTable).size(), before) << step.what << " changed no cell";
    ExpectAsFullRelayout(*state.CurrentTable, step.what);
  }
}

class ChangedRelayoutFallbackTest : public testing::CanvasTest {
 protected:
  ChangedRelayoutFallbackTest() {
    Build(". c2 . | . . . . | r2 . . . | . . .");
    for (size_t i = 0; i < cells.size(); i += 3) AddPicture(cells[i], 20 + 7 * int(i), 10 + int(i));
    RelayoutTable(*table);  // the re-layout the next one keeps from
    canvas.show();
  }

  // A new cell with a large picture, put into a row as a command would, but
  // not told to the re-layout.
  void Untold(int row, int at) {
    auto cell = std::make_unique<TCell>(&canvas);
    cell->BackPanel->setParent(table->Panel);
    cell->BackPanel->show();
    cell->ForePanel->show();
    AddPicture(cell.get(), 140, 70);
    table->Rows.Objects(row)->Cells.Insert(at, "Untold", std::move(cell));
  }
};

class ChangedRelayoutUntoldTest : public ChangedRelayoutFallbackTest, public ::testing::WithParamInterface<int> {};

// Cells the re-layout was not told of are read all the same: a few are
// looked for among the kept records, many make it read the whole table.
TEST_P(ChangedRelayoutUntoldTest, CellsNotToldOfAreReadAsWell) {
  for (int i = 0; i < GetParam(); ++i) Untold(i % 4, 1);
  RelayoutChangedCells(*table, {});
  ExpectAsFullRelayout(*table, std::to_string(GetParam()) + " untold cells");
  EXPECT_GE(table->Panel->width(), 31 + 140 + ObjectMargin + 1) << "the untold cells' pictures count";
}

INSTANTIATE_TEST_SUITE_P(Counts, ChangedRelayoutUntoldTest, ::testing::Values(1, 3, 40));

// A cell whose objects changed is read when it is named.
TEST_F(ChangedRelayoutFallbackTest, ANamedCellIsReadAgain) {
  TCell* cell = cells[5];
  AddPicture(cell, 160, 90);
  TCell* const named[] = {cell};
  RedrawChangedCells(*table, named);
  ExpectAsFullRelayout(*table, "a named cell's new picture");
  EXPECT_GE(cell->ForePanel->width(), 160 + ObjectMargin);
  EXPECT_GE(cell->ForePanel->height(), 90 + ObjectMargin);
}

// Without a re-layout kept for the table, or after DrawCells moved every
// panel, the whole table is read.
TEST_F(ChangedRelayoutFallbackTest, NothingKeptMeansTheWholeTableIsRead) {
  const Placement laidOut = PlacementOf(*table);
  DrawCells(*table);  // every panel to its provisional place
  ASSERT_NE(PlacementOf(*table), laidOut);
  RedrawChangedCells(*table, {});
  EXPECT_EQ(PlacementOf(*table), laidOut);

  table->Layout.reset();
  cells[2]->BackPanel->move(500, 500);
  RedrawChangedCells(*table, {});
  EXPECT_EQ(PlacementOf(*table), laidOut);
}

}  // namespace
}  // namespace tableform

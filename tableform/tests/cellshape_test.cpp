// Add, Split and Merge over tables read from HTML: cells are selected, the
// command runs, and the result is compared with the table it should leave,
// read from HTML: the writer's output, every cell's grid coordinates and the
// names of the new cell's panels.
#include <gtest/gtest.h>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/tests/canvas_fixture.h"
#include "testsupport/browserread.h"

namespace tableform {
namespace {

// The five shape commands that Run dispatches; Merge also sets the merge direction first.
enum class Command { AddRight, AddBelow, SplitRight, SplitBelow, Merge };

// Each cell's grid edges in row and cell order.
std::string GridOf(const TTable& table) { return testing::GridOf(AllCells(table)); }

// Where the cell of the given back panel name stands: "row.index", or "none".
std::string PlaceOf(const TTable& table, const std::string& name) {
  // Rows are searched in order, and the first row whose cell list has the name wins. The index is
  // the cell's position in that row, not its column.
  for (int r = 0; r < table.Rows.Count(); ++r) {
    const int at = table.Rows.Objects(r)->Cells.IndexOf(name);
    if (at >= 0) return std::to_string(r) + "." + std::to_string(at);
  }
  return "none";
}

class CellShapeTest : public testing::ReadTableTest {
 protected:
  // Add and Split take the fixture's handlers. For Merge, MergeDirectionOf answers from the
  // selected cells, and when it gives no direction the state keeps the one it had before
  // MergeCells runs.
  void Run(Command command) {
    switch (command) {
      case Command::AddRight: AddCellRight(state, handlers); break;
      case Command::AddBelow: AddCellBelow(state, handlers); break;
      case Command::SplitRight: SplitCellRight(state, handlers); break;
      case Command::SplitBelow: SplitCellBelow(state, handlers); break;
      case Command::Merge:
        if (auto direction = MergeDirectionOf(SelectedCells(*state.CurrentTable))) state.MergeDirection = *direction;
        MergeCells(state);
        break;
    }
  }

  // The command leaves the table that `after` reads as: the same HTML and
  // the same grid.
  void ExpectTable(const std::string& after) {
    // Both sides go through CompileToHTML with the same empty second argument, so only the tables'
    // contents can differ.
    auto reference = Read(after);
    EXPECT_EQ(Written(), CompileToHTML(*reference, ""));
    // The grid comparison also catches a cell written in the right place but laid out with wrong
    // margins.
    EXPECT_EQ(GridOf(*state.CurrentTable), GridOf(*reference));
    EXPECT_TRUE(state.CurrentTable->Panel->isVisibleTo(&canvas));
  }
};

// One shape case: `selected` holds cell indexes in AllCells order, and `newCellAt` is empty for
// merges, which make no cell.
struct ShapeCase {
  const char* what;
  Command command;
  const char* before;
  const char* selected;
  const char* after;
  const char* newCellAt;  // row.index of the new cell
};

// Cells in AllCells order: a 0, b 1, c 2, d 3.
const char* const k2x2 = "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>";

TEST_F(CellShapeTest, AddAndSplitPutTheNewCellWhereItBelongs) {
  // Add Below on b puts the new cell in row 1 at index 1, before d, because it sits under b's
  // column. Split Right on a in the 2 by 2 table opens a third column, so c gets COLSPAN=2 to keep
  // row 1 full.
  const ShapeCase cases[] = {
      {"add right on the last cell of a row", Command::AddRight, k2x2, "1",
       "<TABLE><TR><TD>a</TD><TD>b</TD><TD></TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>", "0.2"},
      {"add right on the first cell of a row", Command::AddRight, k2x2, "2",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD></TD><TD>d</TD></TR></TABLE>", "1.1"},
      {"add below on the last row appends a row", Command::AddBelow, k2x2, "3",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR><TR><TD></TD></TR></TABLE>", "2.0"},
      {"add below on the right cell of row 0 goes between the cells of row 1", Command::AddBelow, k2x2, "1",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD></TD><TD>d</TD></TR></TABLE>", "1.1"},
      {"add below a cell spanning two rows goes to the third row", Command::AddBelow,
       "<TABLE><TR><TD ROWSPAN=2>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR><TR><TD>d</TD><TD>e</TD></TR></TABLE>", "0",
       "<TABLE><TR><TD ROWSPAN=2>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR><TR><TD></TD><TD>d</TD><TD>e</TD></TR>"
       "</TABLE>",
       "2.0"},
      {"split right in a 2 by 2 table opens a column", Command::SplitRight, k2x2, "0",
       "<TABLE><TR><TD>a</TD><TD></TD><TD>b</TD></TR><TR><TD COLSPAN=2>c</TD><TD>d</TD></TR></TABLE>", "0.1"},
      {"split right shares a span of 3", Command::SplitRight,
       "<TABLE><TR><TD COLSPAN=3>a</TD></TR><TR><TD>b</TD><TD>c</TD><TD>d</TD></TR></TABLE>", "0",
       "<TABLE><TR><TD COLSPAN=2>a</TD><TD></TD></TR><TR><TD>b</TD><TD>c</TD><TD>d</TD></TR></TABLE>", "0.1"},
      {"split below in a 2 by 2 table opens a row", Command::SplitBelow, k2x2, "0",
       "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD></TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>",
       "1.0"},
      {"split below on the last row appends a row", Command::SplitBelow, k2x2, "2",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD ROWSPAN=2>d</TD></TR><TR><TD></TD></TR></TABLE>",
       "2.0"},
      {"split below a span of 2 joins the end of the lower row", Command::SplitBelow,
       "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD>c</TD></TR></TABLE>", "1",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD></TD></TR></TABLE>", "1.1"},
      {"split below a span of 2 goes after a lower cell of its own column only", Command::SplitBelow,
       "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD><TD>c</TD></TR><TR><TD>d</TD><TD>e</TD></TR></TABLE>", "1",
       "<TABLE><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR><TR><TD>d</TD><TD></TD><TD>e</TD></TR></TABLE>", "1.1"},
      // Header cells and row groups stay through the commands.
      {"split right of a header cell gives a header cell", Command::SplitRight,
       "<TABLE><TR><TH class=h>a</TH><TD>b</TD></TR></TABLE>", "0",
       "<TABLE><TR><TH class=h>a</TH><TH></TH><TD>b</TD></TR></TABLE>", "0.1"},
      {"split below in the head group gives a header cell in a row of that group", Command::SplitBelow,
       "<TABLE><THEAD><TR><TH>h</TH><TH>i</TH></TR></THEAD><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>",
       "0",
       "<TABLE><THEAD><TR><TH>h</TH><TH ROWSPAN=2>i</TH></TR><TR><TH></TH></TR></THEAD>"
       "<TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>",
       "1.0"},
      {"add below the last row of the body adds a row to the body", Command::AddBelow,
       "<TABLE><TBODY class=b><TR><TD>a</TD></TR></TBODY></TABLE>", "0",
       "<TABLE><TBODY class=b><TR><TD>a</TD></TR><TR><TD></TD></TR></TBODY></TABLE>", "1.0"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.before, c.selected);
    Run(c.command);
    ExpectTable(c.after);
    // The counter starts at 0 and is advanced before use.
    EXPECT_EQ(PlaceOf(*state.CurrentTable, "Addedbackcell1"), c.newCellAt);
    // The new cell is found by its back panel's name, and its fore panel must carry the matching
    // name with the same number.
    TCell* fresh = nullptr;
    for (TCell* cell : AllCells(*state.CurrentTable))
      if (cell->BackPanel->objectName() == QStringLiteral("Addedbackcell1")) fresh = cell;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ForePanel->objectName(), QStringLiteral("Addedforecell1"));
    EXPECT_TRUE(fresh->ForePanel->isVisibleTo(&canvas));
    // A new cell gets the lowered inner bevel that read cells show.
    EXPECT_EQ(fresh->ForePanel->Bevel().StyleInner, TBevelCut::Lowered);

    const bool added = c.command == Command::AddRight || c.command == Command::AddBelow;
    // Every case selects a single cell, so stoi reads its one index.
    TCell* chosen = cells[size_t(std::stoi(c.selected))];
    // Add selects the new cell (both panels grey) and makes it active; Split
    // keeps the chosen cell selected and grey.
    EXPECT_EQ(SelectedCells(*state.CurrentTable), std::vector<TCell*>{added ? fresh : chosen});
    // Only Add makes the new cell's fore panel the active panel; Split leaves no active panel.
    EXPECT_EQ(state.ActivePanel.data(), added ? fresh->ForePanel.data() : nullptr);
    EXPECT_EQ(chosen->ForePanel->Color(), added ? vorrel::clBtnFace : SelectionGrey);
    // A selected cell's fore panel is SelectionGrey and an unselected one is the button face. Only
    // Add paints the new back panel grey too.
    EXPECT_EQ(fresh->ForePanel->Color(), added ? SelectionGrey : vorrel::clBtnFace);
    if (added) {
      EXPECT_EQ(fresh->BackPanel->Color(), SelectionGrey);
    }
  }
}

TEST_F(CellShapeTest, AMergeKeepsTheKindAndAttributesOfItsFirstCell) {
  // The merged cell keeps the first cell's tag and class, whatever the second cell's kind: TH then
  // TD gives a TH, and TD class=k then TH gives a TD with that class. Contents join with a blank.
  const std::pair<const char*, const char*> merges[] = {
      {"<TABLE><TR><TH>a</TH><TD>b</TD></TR></TABLE>", "<TABLE><TR><TH COLSPAN=2>a b</TH></TR></TABLE>"},
      {"<TABLE><TR><TD class=k>a</TD><TH>b</TH></TR></TABLE>",
       "<TABLE><TR><TD COLSPAN=2 class=k>a b</TD></TR></TABLE>"},
  };
  for (const auto& [before, after] : merges) {
    SCOPED_TRACE(before);
    Load(before, "0 1");
    Run(Command::Merge);
    ExpectTable(after);
  }
}

// After merging a and b, row 1 is empty, and c in row 2 is then chosen. The new cell must go into
// row 3 at index 0, before d, so the empty row counts as a row and no row is added.
TEST_F(CellShapeTest, AddBelowCountsARowLeftEmptyByAMerge) {
  Load("<TABLE><TR><TD>a</TD></TR><TR><TD>b</TD></TR><TR><TD>c</TD></TR><TR><TD>d</TD></TR></TABLE>", "0 1");
  Run(Command::Merge);
  ASSERT_TRUE(state.CurrentTable->Rows.Objects(1)->Cells.Empty());
  // The merge keeps cell 0 selected; it is unselected so that only c is chosen.
  UnselectCell(*state.CurrentTable, *state.CurrentTable->Rows.Objects(0), *cells[0]);
  SelectCell(*cells[2]);
  Run(Command::AddBelow);
  EXPECT_EQ(PlaceOf(*state.CurrentTable, "Addedbackcell1"), "3.0");
  EXPECT_EQ(state.CurrentTable->Rows.Count(), 4);
  // The new cell takes column 0 of row 3, so d moves to x 1-2.
  EXPECT_EQ(GridOf(*state.CurrentTable), "x0-1 y0-2, x0-1 y2-3, x0-1 y3-4, x1-2 y3-4");
  const std::string written = Written();
  EXPECT_NE(written.find("<TR>\r\n</TR>\r\n<TR>\r\n\t<TD>c</TD>\r\n</TR>\r\n<TR>\r\n\t<TD></TD>\r\n\t<TD>d</TD>"),
            std::string::npos)
      << written;
}

// The merged span of 2 is shared 1 and 1, so the new cell fills the empty row 1 and the kept
// cell's ROWSPAN drops back to 1.
TEST_F(CellShapeTest, SplitBelowAMergedCellFillsTheRowTheMergeLeftEmpty) {
  Load("<TABLE><TR><TD>A</TD></TR><TR><TD>B</TD></TR><TR><TD>C</TD></TR></TABLE>", "0 1");
  Run(Command::Merge);
  ASSERT_TRUE(state.CurrentTable->Rows.Objects(1)->Cells.Empty());
  Run(Command::SplitBelow);
  // The span is shared: the new cell takes the second row, nothing else moves.
  EXPECT_EQ(state.CurrentTable->Rows.Count(), 3);
  EXPECT_EQ(PlaceOf(*state.CurrentTable, "Addedbackcell1"), "1.0");
  EXPECT_EQ(cells[0]->GetRowSpan(), 1);
  EXPECT_EQ(GridOf(*state.CurrentTable), "x0-1 y0-1, x0-1 y1-2, x0-1 y2-3");
  const std::string written = Written();
  EXPECT_EQ(written.find("<TR>\r\n</TR>"), std::string::npos) << written;
  EXPECT_NE(written.find("<TR>\r\n\t<TD></TD>\r\n</TR>\r\n<TR>\r\n\t<TD>C</TD>"), std::string::npos) << written;
}

// The chosen cell keeps the larger half of a span of n, (n+1)/2, and gives the rest. For n = 5 it
// keeps 3 and gives 2, so the new cell runs from x 3 to x 5.
TEST_F(CellShapeTest, SplitSharesASpanTheChosenCellKeepingTheLargerHalf) {
  struct Share {
    int n, kept, given;
  };
  for (const Share s : {Share{2, 1, 1}, Share{3, 2, 1}, Share{4, 2, 2}, Share{5, 3, 2}}) {
    SCOPED_TRACE(s.n);
    const std::string n = std::to_string(s.n);
    std::string lower, below;
    // The lower row has n single cells, so the grid really is n columns wide.
    for (int i = 0; i < s.n; ++i) lower += "<TD>x</TD>";
    // Rows 1 to n-1 each hold one cell, so the table has n rows for the ROWSPAN to cover.
    for (int i = 1; i < s.n; ++i) below += "<TR><TD>y</TD></TR>";

    Load("<TABLE><TR><TD COLSPAN=" + n + ">a</TD></TR><TR>" + lower + "</TR></TABLE>", "0");
    Run(Command::SplitRight);
    TCell* kept = cells[0];
    TCell* fresh = state.CurrentTable->Rows.Objects(0)->Cells.Objects(1);
    EXPECT_EQ(kept->GetColSpan(), s.kept);
    EXPECT_EQ(kept->XEndMargin.X, s.kept);
    EXPECT_EQ(fresh->GetColSpan(), s.given);
    EXPECT_EQ(fresh->XStartMargin.X, s.kept);
    EXPECT_EQ(fresh->XEndMargin.X, s.n);
    // Cells other than the chosen one keep a span of 1.
    for (size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(cells[i]->GetColSpan(), 1);

    Load("<TABLE><TR><TD ROWSPAN=" + n + ">a</TD><TD>y</TD></TR>" + below + "</TABLE>", "0");
    Run(Command::SplitBelow);
    kept = cells[0];
    EXPECT_EQ(kept->GetRowSpan(), s.kept);
    EXPECT_EQ(kept->YEndMargin.Y, s.kept);
    const std::string place = PlaceOf(*state.CurrentTable, "Addedbackcell1");
    // The new cell starts the row where the kept half ends, at index 0 because the chosen cell
    // stands in column 0. No row is added: the count stays n.
    EXPECT_EQ(place, std::to_string(s.kept) + ".0");
    fresh = state.CurrentTable->Rows.Objects(s.kept)->Cells.Objects(0);
    EXPECT_EQ(fresh->GetRowSpan(), s.given);
    EXPECT_EQ(fresh->YStartMargin.Y, s.kept);
    EXPECT_EQ(fresh->YEndMargin.Y, s.n);
    EXPECT_EQ(state.CurrentTable->Rows.Count(), s.n);
  }
}

// Add copies the background and the light and dark border colours but not BORDERCOLOR. Split Right
// copies all four, and Split Below all but BORDERCOLOR.
TEST_F(CellShapeTest, NewCellsTakeTheColoursEachCommandGivesThem) {
  const std::string before =
      "<TABLE><TR><TD BGCOLOR=#FF0000 BORDERCOLOR=#00FF00 BORDERCOLORLIGHT=#0000FF BORDERCOLORDARK=#FFFF00>a</TD>"
      "</TR></TABLE>";
  struct ColourCase {
    Command command;
    const char* bg;
    const char* border;
  };
  for (const ColourCase c : {ColourCase{Command::AddRight, "FF0000", ""},
                             ColourCase{Command::SplitRight, "FF0000", "00FF00"},
                             ColourCase{Command::SplitBelow, "FF0000", ""}}) {
    SCOPED_TRACE(int(c.command));
    Load(before, "0");
    // The bevel is read before the command, so the comparison is with the chosen cell's colours as
    // they were.
    const TBevel chosenBevel = cells[0]->ForePanel->Bevel();
    Run(c.command);
    TCell* fresh = nullptr;
    for (TCell* cell : AllCells(*state.CurrentTable))
      if (cell != cells[0]) fresh = cell;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetBgColor(), c.bg);
    EXPECT_EQ(fresh->GetBorderColor(), c.border);
    EXPECT_EQ(fresh->GetBorderColorLight(), "0000FF");
    EXPECT_EQ(fresh->GetBorderColorDark(), "FFFF00");
    // The bevel's light and shadow: copied by Add, laid by Split's colour pass.
    EXPECT_EQ(fresh->ForePanel->Bevel().LightColor, chosenBevel.LightColor);
    EXPECT_EQ(fresh->ForePanel->Bevel().ShadowColor, chosenBevel.ShadowColor);
    // Add selects the new cell, which paints it SelectionGrey, so its fore panel shows the
    // background only after a split.
    if (c.command != Command::AddRight) {
      EXPECT_EQ(fresh->ForePanel->Color(), vorrel::RGB(255, 0, 0));
    }
  }
}

TEST_F(CellShapeTest, WithoutASelectedCellNothingChangesAndTheTableStaysShown) {
  // With no selected cell, each command must leave the HTML, the grid and the table's visibility
  // unchanged, and must not advance the name counter.
  for (Command command : {Command::AddRight, Command::AddBelow, Command::SplitRight, Command::SplitBelow,
                          Command::Merge}) {
    SCOPED_TRACE(int(command));
    Load(k2x2, "");
    const std::string before = Written();
    const std::string grid = GridOf(*state.CurrentTable);
    Run(command);
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(GridOf(*state.CurrentTable), grid);
    EXPECT_EQ(state.CellNameCounter, "0");
    EXPECT_TRUE(state.CurrentTable->Panel->isVisibleTo(&canvas));
  }
  // A default state has no table. These calls must return without touching anything.
  state = TEditorState{};
  AddCellRight(state, handlers);  // no table at all
  MergeCells(state);
}

TEST_F(CellShapeTest, TheCellCounterIsNeverGivenBack) {
  Load(k2x2, "0");
  Run(Command::AddRight);
  // Add left the new cell as the only selected one, so this delete removes exactly that cell.
  DeleteSelectedCells(state);  // the added cell goes again
  SelectCell(*AllCells(*state.CurrentTable)[0]);
  Run(Command::SplitBelow);
  EXPECT_EQ(PlaceOf(*state.CurrentTable, "Addedbackcell1"), "none");
  EXPECT_EQ(PlaceOf(*state.CurrentTable, "Addedbackcell2"), "1.0");
  // The counter is kept as a string, and the split's name took the next number although cell 1 is
  // gone.
  EXPECT_EQ(state.CellNameCounter, "2");
}

TEST_F(CellShapeTest, MergeJoinsARunOfCellsIntoTheFirst) {
  // Two cells with COLSPAN=2 each give COLSPAN=4. The second cell is empty, so no blank is added
  // after a. Every case leaves exactly one selected cell.
  const ShapeCase cases[] = {
      {"three cells of a row", Command::Merge,
       "<TABLE><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR><TR><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>", "0 1 2",
       "<TABLE><TR><TD COLSPAN=3>a b c</TD></TR><TR><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>", ""},
      {"two cells spanning two columns each", Command::Merge,
       "<TABLE><TR><TD COLSPAN=2>a</TD><TD COLSPAN=2></TD></TR><TR><TD>c</TD><TD>d</TD><TD>e</TD><TD>f</TD></TR>"
       "</TABLE>",
       "0 1", "<TABLE><TR><TD COLSPAN=4>a</TD></TR><TR><TD>c</TD><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>", ""},
      {"one selected cell changes nothing", Command::Merge, k2x2, "1", k2x2, ""},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.before, c.selected);
    Run(c.command);
    ExpectTable(c.after);
    EXPECT_EQ(SelectedCells(*state.CurrentTable).size(), 1u);
  }
}

// A vertical merge of a two-row column keeps both rows: row 1 stays with no cells, and the kept
// cell gets ROWSPAN=2.
TEST_F(CellShapeTest, MergeAcrossRowsKeepsTheRowLeftWithoutCells) {
  Load("<TABLE><TR><TD>a</TD></TR><TR><TD></TD></TR></TABLE>", "0 1");
  Run(Command::Merge);
  ASSERT_EQ(state.CurrentTable->Rows.Count(), 2);
  EXPECT_TRUE(state.CurrentTable->Rows.Objects(1)->Cells.Empty());
  EXPECT_EQ(cells[0]->GetRowSpan(), 2);
  EXPECT_EQ(GridOf(*state.CurrentTable), "x0-1 y0-2");
  // Written as the merged cell's row and an empty row.
  std::string expected = CompileToHTML(*Read("<TABLE><TR><TD ROWSPAN=2>a</TD></TR></TABLE>"), "");
  // The expected text is the single-row ROWSPAN=2 table with the writer's empty row put just
  // before the closing tag.
  expected.insert(expected.find("</TABLE>"), "<TR>\r\n</TR>\r\n");
  EXPECT_EQ(Written(), expected);
}

TEST_F(CellShapeTest, MergeHandsTheObjectsOnAndFreesTheMergedPanels) {
  // Cell 0 holds a text and a text box, cell 1 a text, and cell 2 a checkbox and a text; all three
  // are merged into cell 0.
  Load("<TABLE><TR><TD>a<INPUT TYPE=TEXT NAME=p></TD><TD>b</TD><TD><INPUT TYPE=CHECKBOX NAME=q>c</TD></TR>"
       "<TR><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>",
       "0 1 2");
  auto objects = [](TCell* cell) { return cell->Objects(); };
  const auto a = objects(cells[0]), b = objects(cells[1]), c = objects(cells[2]);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(c.size(), 2u);
  // Cell 1's fore panel and cell 2's back panel must be freed by the merge, which the guarded
  // pointers show.
  QPointer<QWidget> mergedFore = cells[1]->ForePanel.data();
  QPointer<QWidget> mergedBack = cells[2]->BackPanel.data();
  // The active panel and the anchor point into merged cells and must be emptied. The selected
  // object only moves to the kept cell, so it must survive.
  state.ActivePanel = cells[2]->ForePanel.data();
  state.SelectionAnchor = cells[1]->ForePanel.data();
  state.SelectedObject = c[0];
  Run(Command::Merge);

  // Drawn objects (texts) first, then windowed ones, each in joining order.
  EXPECT_EQ(cells[0]->Objects(), (std::vector<QWidget*>{a[0], b[0], c[0], a[1], c[1]}));
  EXPECT_EQ(cells[0]->GetColSpan(), 3);
  EXPECT_EQ(cells[0]->XEndMargin.X, 3);
  EXPECT_EQ(mergedFore.data(), nullptr);
  EXPECT_EQ(mergedBack.data(), nullptr);
  EXPECT_EQ(state.ActivePanel.data(), nullptr);
  EXPECT_EQ(state.SelectionAnchor.data(), nullptr);
  EXPECT_EQ(state.SelectedObject.data(), c[0]);
  // One direct bevel panel remains per cell left: the merged cell, d, e and f.
  EXPECT_EQ(state.CurrentTable->Panel->findChildren<TBevelPanel*>(Qt::FindDirectChildrenOnly).size(), 4);
  // The kept cell is laid out round the objects it holds now.
  for (QWidget* object : cells[0]->Objects()) {
    EXPECT_TRUE(object->isVisibleTo(&canvas));
    EXPECT_TRUE(cells[0]->ForePanel->rect().contains(object->geometry()));
  }
}

TEST_F(CellShapeTest, AMergeAcrossRowGroupsIsRefusedAndOneWithinAGroupShowsInABrowserAsOnTheCanvas) {
  // A browser ends a row span at the end of its row group: merged across
  // groups the cell would show one row where the canvas shows two. Such a
  // merge changes nothing and answers the message; within a group the
  // browser places every cell where the canvas does.
  const char* const head2 =
      "<TABLE><THEAD><TR><TH>h</TH><TH>i</TH></TR><TR><TH>j</TH><TH>k</TH></TR></THEAD>"
      "<TBODY><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TBODY></TABLE>";
  // `selected` indexes head2's cells in AllCells order: h 0, i 1, j 2, k 3, a 4, b 5, c 6, d 7. So
  // "2 4" is j over a, across the head and the body.
  struct Case {
    const char* what;
    const char* before;
    const char* selected;
    bool refused;
  };
  const Case cases[] = {
      {"a header cell with the body cell below it", head2, "2 4", true},
      {"the whole column through head and body", head2, "1 3 5 7", true},
      {"the body with its foot",
       "<TABLE><TBODY><TR><TD>a</TD></TR></TBODY><TFOOT><TR><TD>f</TD></TR></TFOOT></TABLE>", "0 1", true},
      {"rows outside every group with a body after them",
       "<TABLE><TR><TD>a</TD></TR><TBODY><TR><TD>b</TD></TR></TBODY></TABLE>", "0 1", true},
      {"two bodies", "<TABLE><TBODY><TR><TD>a</TD></TR></TBODY><TBODY><TR><TD>b</TD></TR></TBODY></TABLE>", "0 1",
       true},
      {"the two rows of the head", head2, "0 2", false},
      {"the two rows of the body", head2, "5 7", false},
      {"a header cell with the one beside it", head2, "2 3", false},
      {"rows outside every group", "<TABLE><TR><TD>a</TD></TR><TR><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>",
       "0 1 2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.before, c.selected);
    // The direction is set as Run sets it. MergeCells is called directly because its answer is
    // read.
    if (auto direction = MergeDirectionOf(SelectedCells(*state.CurrentTable))) state.MergeDirection = *direction;
    const std::string written = Written();
    const std::string grid = GridOf(*state.CurrentTable);
    const size_t selected = SelectedCells(*state.CurrentTable).size();
    const std::string answer = MergeCells(state);
    // A refused merge returns the message and leaves the HTML, the grid and the selection count as
    // they were. An accepted one returns an empty answer and changes the table.
    if (c.refused) {
      EXPECT_EQ(answer, MergeAcrossRowGroupsMessage);
      EXPECT_EQ(Written(), written);
      EXPECT_EQ(GridOf(*state.CurrentTable), grid);
      EXPECT_EQ(SelectedCells(*state.CurrentTable).size(), selected);
    } else {
      EXPECT_EQ(answer, "");
      EXPECT_NE(Written(), written);
      EXPECT_EQ(BrowserGrid(Written()), GridOf(*state.CurrentTable)) << Written();
    }
  }
  // What the refused merge would have written: the browser ends the span
  // with the head, so it shows a grid other than the canvas's.
  Load("<TABLE><THEAD><TR><TH ROWSPAN=2>h</TH><TH>i</TH></TR></THEAD><TBODY><TR><TD>b</TD></TR></TBODY></TABLE>");
  // The canvas has h spanning y 0-2, but the browser ends the span with the head and puts b under
  // h at x 0.
  EXPECT_EQ(GridOf(*state.CurrentTable), "x0-1 y0-2, x1-2 y0-1, x1-2 y1-2");
  EXPECT_EQ(BrowserGrid(Written()), "x0-1 y0-1, x1-2 y0-1, x0-1 y1-2");
}

TEST_F(CellShapeTest, MergeJoinsTheContentOfItsCellsWithABlank) {
  // Whatever the cells hold, a browser shows their contents as words of
  // their own, and the merged cell writes back the same after a save.
  struct Case {
    const char* first;
    const char* second;
    const char* shown;
  };
  const Case cases[] = {
      {"<code>a</code>", "<code>b</code>", "a b"},
      {"<code>a</code>", "b", "b a"},  // texts come before raw elements in a cell
      {"a", "<code>b</code>", "a b"},
      {"a", "b", "a b"},
      {"<A HREF=x>a</A>", "<code>b</code>", "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " | " + c.second);
    // Each pair is tried in header cells and in data cells alike.
    for (const char* kind : {"TH", "TD"}) {
      const std::string k = kind;
      Load("<TABLE><TR><" + k + ">" + c.first + "</" + k + "><" + k + ">" + c.second + "</" + k + "></TR></TABLE>",
           "0 1");
      Run(Command::Merge);
      const std::string once = Written();
      const std::vector<BrowserCell> shown = BrowserTableCells(once);
      ASSERT_EQ(shown.size(), 1u) << once;
      EXPECT_EQ(shown[0].text, c.shown) << once;
      // Reading the merged output and writing it again must give the same text, so the joined
      // content is stable over a save.
      EXPECT_EQ(WrittenFrom(once), once);
    }
  }
  // A raw element alone in its cell is written with no blank after it.
  Load("<TABLE><TR><TD><code>a</code></TD></TR></TABLE>");
  EXPECT_NE(Written().find("<TD><code>a</code></TD>"), std::string::npos) << Written();
}

}  // namespace
}  // namespace tableform

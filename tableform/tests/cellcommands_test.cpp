// Delete Cell(s) and the colour grids over tables read from HTML: the table
// is read, cells are selected, the command runs, and the writer's output is
// compared with that of the table the command should leave.
#include <gtest/gtest.h>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/gridcolours.h"
#include "tableform/model/unknown.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

using CellCommandsTest = testing::ReadTableTest;

// One delete case: the table read from `before`, the cells selected (indexes in the order AllCells
// lists the cells, so "2" in the first case is the cell holding c), and the table whose written
// form the command must leave.
struct DeleteCase {
  const char* what;
  const char* before;
  const char* selected;
  const char* after;
};

TEST_F(CellCommandsTest, DeleteRemovesTheSelectedCellsAndEmptyRows) {
  // The span case removes d from the middle row, and the cell e with ROWSPAN=2 still covers the
  // third row. The raw-element case shows that a checkbox and a raw element go with the cells that
  // hold them.
  const DeleteCase cases[] = {
      {"the only cell of a row takes the row with it",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR><TR><TD>d</TD></TR></TABLE>", "2",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>d</TD></TR></TABLE>"},
      {"two cells of different rows in one command",
       "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>", "0 3",
       "<TABLE><TR><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>"},
      {"every cell leaves an empty table",
       "<TABLE BORDER=2><TR><TD>a</TD></TR><TR><TD><INPUT TYPE=TEXT NAME=n></TD></TR></TABLE>", "0 1",
       "<TABLE BORDER=2></TABLE>"},
      {"a row keeps its other cells and every span",
       "<TABLE><TR><TD COLSPAN=2>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD><TD ROWSPAN=2>e</TD></TR>"
       "<TR><TD>f</TD></TR></TABLE>",
       "3",
       "<TABLE><TR><TD COLSPAN=2>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD ROWSPAN=2>e</TD></TR>"
       "<TR><TD>f</TD></TR></TABLE>"},
      {"objects and raw elements go with their cells",
       "<TABLE><TR><TD><B>x</B><INPUT TYPE=CHECKBOX></TD><TD><P>raw</P></TD><TD>k</TD></TR></TABLE>", "0 1",
       "<TABLE><TR><TD>k</TD></TR></TABLE>"},
      {"nothing selected deletes nothing",
       "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD>c</TD></TR></TABLE>", "",
       "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD>c</TD></TR></TABLE>"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected text goes through the same reader and writer, so both sides share the writer's
    // layout and differ only in what the command changed.
    const std::string expected = WrittenFrom(c.after);
    Load(c.before, c.selected);
    DeleteSelectedCells(state);
    EXPECT_EQ(Written(), expected);
    EXPECT_TRUE(SelectedCells(*state.CurrentTable).empty());
    // Even with no cell left, as in the BORDER=2 case, the table panel must still be visible on
    // the canvas.
    EXPECT_TRUE(state.CurrentTable->Panel->isVisibleTo(&canvas));
  }
}

// A row that is already empty survives a delete, unlike a row that the delete itself empties.
TEST_F(CellCommandsTest, DeleteKeepsTheRowAMergeLeftEmpty) {
  // Merging the cells of a two-row column leaves the kept cell spanning two
  // rows and an empty row: what deleting the third row's cell must leave.
  Load("<TABLE><TR><TD>A</TD></TR><TR><TD>B</TD></TR></TABLE>", "0 1");
  // MergeCells reads the direction from the state, so it is set before each merge.
  state.MergeDirection = 0;
  MergeCells(state);
  const std::string merged = Written();
  // The writer puts an empty row out as "<TR>", CRLF, "</TR>".
  ASSERT_NE(merged.find("<TR>\r\n</TR>"), std::string::npos) << merged;

  struct Case {
    const char* what;
    bool selectC;
    const char* expected;  // "merged": as the two-row merge wrote it; "same": unchanged
    const char* grid;
  };
  // Deleting C removes the third row, which C alone filled, and keeps the empty middle row under
  // the merged span, giving exactly the two-row merge's output. With nothing selected, both cells
  // and the grid stay.
  for (const Case c : {Case{"the third row's cell", true, "merged", "x0-1 y0-2"},
                       Case{"nothing selected", false, "same", "x0-1 y0-2, x0-1 y2-3"}}) {
    SCOPED_TRACE(c.what);
    Load("<TABLE><TR><TD>A</TD></TR><TR><TD>B</TD></TR><TR><TD>C</TD></TR></TABLE>", "0 1");
    state.MergeDirection = 0;
    MergeCells(state);
    // The merge leaves its kept cell selected, so it is unselected here; otherwise the delete
    // would take cell 0 as well.
    UnselectCell(*state.CurrentTable, *state.CurrentTable->Rows.Objects(0), *cells[0]);
    if (c.selectC) SelectCell(*cells[2]);
    const std::string before = Written();
    DeleteSelectedCells(state);
    EXPECT_EQ(Written(), std::string(c.expected) == "merged" ? merged : before);
    EXPECT_EQ(testing::GridOf(AllCells(*state.CurrentTable)), c.grid);
  }
}

// Cell 2 ("gone") is the only cell of row 1, so its row goes. The cell b keeps ROWSPAN=2 and now
// covers the row holding x, which moves up to y 1. Margins, back panel geometry and the table
// panel size must match the reference read from the expected HTML.
TEST_F(CellCommandsTest, DeleteRebuildsTheGridSoLaterRowsMoveUp) {
  const char* after = "<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD><P>x</P></TD></TR></TABLE>";
  auto reference = Read(after);
  const std::vector<TCell*> expected = AllCells(*reference);

  Load("<TABLE><TR><TD>a</TD><TD ROWSPAN=2>b</TD></TR><TR><TD>gone</TD></TR><TR><TD><P>x</P></TD></TR></TABLE>",
       "2");
  DeleteSelectedCells(state);
  const std::vector<TCell*> left = AllCells(*state.CurrentTable);
  ASSERT_EQ(left.size(), expected.size());
  for (size_t i = 0; i < left.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(left[i]->XStartMargin.X, expected[i]->XStartMargin.X);
    EXPECT_EQ(left[i]->YStartMargin.Y, expected[i]->YStartMargin.Y);
    EXPECT_EQ(left[i]->YEndMargin.Y, expected[i]->YEndMargin.Y);
    EXPECT_EQ(left[i]->BackPanel->geometry(), expected[i]->BackPanel->geometry());
  }
  EXPECT_EQ(state.CurrentTable->Panel->size(), reference->Panel->size());
}

// Each editor reference points into a deleted cell: an object of cell 0, the raw element's caption
// label and cell 1's fore panel. The delete must empty all three.
TEST_F(CellCommandsTest, DeleteEmptiesTheEditorReferencesToWhatItFreed) {
  Load("<TABLE><TR><TD><B>x</B></TD><TD><P>raw</P></TD><TD>k</TD></TR></TABLE>", "0 1");
  auto* raw = qobject_cast<TUnknown*>(cells[1]->Objects().front());
  ASSERT_NE(raw, nullptr);
  state.SelectedObject = cells[0]->Objects().front();
  state.ActivePanel = raw->CaptionLabel;
  state.SelectionAnchor = cells[1]->ForePanel.data();
  DeleteSelectedCells(state);
  EXPECT_EQ(state.SelectedObject.data(), nullptr);
  EXPECT_EQ(state.ActivePanel.data(), nullptr);
  EXPECT_EQ(state.SelectionAnchor.data(), nullptr);

  // References to cells that stay are kept.
  TCell* kept = AllCells(*state.CurrentTable).front();
  // The first delete leaves nothing selected, so the second one removes no cell and must leave
  // references to the surviving cell alone.
  state.SelectionAnchor = kept->ForePanel.data();
  state.SelectedObject = kept->Objects().front();
  DeleteSelectedCells(state);
  EXPECT_EQ(state.SelectionAnchor.data(), kept->ForePanel.data());
  EXPECT_EQ(state.SelectedObject.data(), kept->Objects().front());
}

// Cell c carries its own green background, which shows whether a table-wide colour overrides a
// cell's own attribute.
const char* const kThreeByTwo =
    "<TABLE><TR><TD>a</TD><TD>b</TD><TD BGCOLOR=#00FF00>c</TD></TR><TR><TD>d</TD><TD>e</TD><TD>f</TD></TR></TABLE>";

TEST_F(CellCommandsTest, ColourGridsColourTheSelectedCells) {
  // Cells 0, 2 and 4 are selected. Cell 2's green is replaced, cells 1, 3 and 5 keep no colour and
  // the plain button face, and the table's own attribute stays empty.
  Load(kThreeByTwo, "0 2 4");
  ApplyGridColour(state.CurrentTable.get(), TGridColour::Background, vorrel::RGB(255, 0, 0));
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    const bool selected = i == 0 || i == 2 || i == 4;
    EXPECT_EQ(cells[i]->GetBgColor(), selected ? "FF0000" : "");
    EXPECT_EQ(cells[i]->ForePanel->Color(), selected ? vorrel::RGB(255, 0, 0) : vorrel::clBtnFace);
  }
  EXPECT_EQ(state.CurrentTable->GetBgColor(), "");

  // The light border colour goes to the bevel's light side. The dark one goes to both the bevel's
  // shadow and the back panel. Colours are written as six hex digits without '#'.
  ApplyGridColour(state.CurrentTable.get(), TGridColour::BorderLight, vorrel::RGB(0, 0, 128));
  ApplyGridColour(state.CurrentTable.get(), TGridColour::BorderDark, vorrel::RGB(128, 0, 0));
  EXPECT_EQ(cells[4]->GetBorderColorLight(), "000080");
  EXPECT_EQ(cells[4]->GetBorderColorDark(), "800000");
  EXPECT_EQ(cells[4]->ForePanel->Bevel().LightColor, vorrel::RGB(0, 0, 128));
  EXPECT_EQ(cells[4]->ForePanel->Bevel().ShadowColor, vorrel::RGB(128, 0, 0));
  EXPECT_EQ(cells[4]->BackPanel->Color(), vorrel::RGB(128, 0, 0));
  EXPECT_EQ(cells[3]->GetBorderColorLight(), "");
  EXPECT_EQ(cells[3]->ForePanel->Bevel().LightColor, clBtnHighlight);
}

// With every cell selected, the colour goes to the table rather than the cells. Cells without a
// background of their own paint in the table's blue, and cell 2 keeps its green.
TEST_F(CellCommandsTest, ColourGridsColourTheTableWhenItIsAllSelected) {
  Load(kThreeByTwo, "0 1 2 3 4 5");
  ApplyGridColour(state.CurrentTable.get(), TGridColour::Background, vorrel::RGB(0, 0, 255));
  EXPECT_EQ(state.CurrentTable->GetBgColor(), "0000FF");
  for (TCell* cell : cells) EXPECT_EQ(cell->GetBgColor(), cell == cells[2] ? "00FF00" : "");
  EXPECT_EQ(cells[0]->ForePanel->Color(), vorrel::RGB(0, 0, 255));
  EXPECT_EQ(cells[2]->ForePanel->Color(), vorrel::RGB(0, 255, 0));
  EXPECT_EQ(state.CurrentTable->Panel->Color(), vorrel::RGB(0, 0, 255));
}

TEST_F(CellCommandsTest, ColourGridsWithNothingSelectedOnlyRepaint) {
  Load(kThreeByTwo);
  const std::string before = Written();
  // The odd colour shows that the call still repaints: cell 0 returns to the button face although
  // nothing is written differently.
  cells[0]->ForePanel->SetColor(vorrel::RGB(1, 2, 3));
  ApplyGridColour(state.CurrentTable.get(), TGridColour::Background, vorrel::RGB(255, 0, 0));
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(cells[0]->ForePanel->Color(), vorrel::clBtnFace);
  ApplyGridColour(nullptr, TGridColour::Background, vorrel::RGB(255, 0, 0));  // no table: nothing happens
}

}  // namespace
}  // namespace tableform

// Re-layout and sizing: column widths and row heights from the cells'
// contents, spanning cells, stacking objects, the table panel's size,
// showing the panels and freeing the table.
#include <gtest/gtest.h>

#include <QPointer>
#include <random>

#include "tableform/canvas/relayout.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmltext.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

using testing::CanvasTest;

class CanvasRelayoutTest : public CanvasTest {
 protected:
  // Builds the layout, then lays it out in full; Build alone is used where pictures must go into
  // the cells before the first layout.
  void Lay(const std::string& layout) {
    Build(layout);
    Relayout();
  }
  // AssignMargins sets each cell's grid edges, DrawCells places the provisional 20-by-30 panels
  // from them, and RedrawAllCells then sizes columns and rows from the contents; the same three
  // steps a full layout takes.
  void Relayout() {
    AssignMargins(*table);
    DrawCells(*table);
    RedrawAllCells(*table);
  }
  QRect Back(int i) const { return cells[size_t(i)]->BackPanel->geometry(); }
  QSize TableSize() const { return table->Panel->size(); }
};

// An empty cell's fore panel is 30 by 20 at (1,1), so its back panel is 31 by 21; three columns
// give 93 and two rows 42.
TEST_F(CanvasRelayoutTest, EmptyCellsAre31By21AndTheTableHoldsThemAll) {
  Lay(". . . | . . .");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Back(i), QRect(31 * (i % 3), 21 * (i / 3), 31, 21)) << i;
    EXPECT_EQ(cells[size_t(i)]->ForePanel->geometry(), QRect(1, 1, 30, 20));
  }
  EXPECT_EQ(TableSize(), QSize(93, 42));
  EXPECT_TRUE(table->Panel->isVisibleTo(&canvas));
}

// The fore panel is the picture plus 10 each way (50+10 by 13+10) and the back panel adds the
// 1-pixel offset: 61 by 24.
TEST_F(CanvasRelayoutTest, OneCellTakesTheSizeOfItsPicture) {
  Build(".");
  THTMLImage* picture = AddPicture(cells[0], 50, 13);
  Relayout();
  EXPECT_EQ(cells[0]->ForePanel->geometry(), QRect(1, 1, 60, 23));
  EXPECT_EQ(Back(0), QRect(0, 0, 61, 24));
  EXPECT_EQ(picture->pos(), QPoint(2, 2));
  EXPECT_EQ(TableSize(), QSize(61, 24));
}

// A re-layout on a shown table keeps the table shown (hiding it would visit
// every panel of the table) and puts back whatever is out of place: a panel
// moved or resized, an object moved.
TEST_F(CanvasRelayoutTest, AShownTableStaysShownWhileWhatIsOutOfPlaceIsPutBack) {
  Build(". . | . .");
  THTMLImage* picture = AddPicture(cells[3], 40, 13);
  Relayout();
  canvas.show();
  ASSERT_TRUE(table->Panel->isVisible());
  std::vector<QRect> laidOut;
  for (TCell* cell : cells) laidOut.push_back(cell->BackPanel->geometry());

  // Counts Hide events reaching the table panel; returning false lets each event go on to the
  // panel as usual.
  struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++hides;
      return false;
    }
  } counter;
  table->Panel->installEventFilter(&counter);
  // Three kinds of disorder: a back panel moved and resized, a fore panel shrunk, and an object
  // moved off its stacking place.
  cells[1]->BackPanel->setGeometry(5, 6, 7, 8);
  cells[2]->ForePanel->resize(3, 3);
  picture->move(30, 30);
  RelayoutTable(*table);
  EXPECT_EQ(counter.hides, 0);
  EXPECT_TRUE(table->Panel->isVisible());
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->BackPanel->geometry(), laidOut[i]) << i;
  // The fore panel is put back at (1,1), one pixel smaller than its back panel each way.
  EXPECT_EQ(cells[2]->ForePanel->geometry(), QRect(1, 1, laidOut[2].width() - 1, laidOut[2].height() - 1));
  EXPECT_EQ(picture->pos(), QPoint(ObjectLeft, ObjectTop));
  table->Panel->removeEventFilter(&counter);
}

TEST_F(CanvasRelayoutTest, ObjectsStackFiveApartInTheCellsObjectOrder) {
  Build(".");
  auto* box = new TCTextBox(cells[0]->ForePanel);  // joins first, but is a window of its own
  box->resize(80, 20);
  THTMLImage* first = AddPicture(cells[0], 40, 13);
  THTMLImage* second = AddPicture(cells[0], 30, 20);
  Relayout();
  // Objects stack down from (2,2) with 5 between them: 2+13+5 = 20 for the second picture, and
  // 20+20+5 = 45 for the box.
  EXPECT_EQ(first->pos(), QPoint(2, 2));
  EXPECT_EQ(second->pos(), QPoint(2, 20));
  EXPECT_EQ(box->pos(), QPoint(2, 45));
  // Width is the widest object plus 10 (80+10); height adds each object's height plus 10: 23 + 30
  // + 30.
  EXPECT_EQ(cells[0]->ForePanel->size(), QSize(90, 23 + 30 + 30));
}

struct SpanCase {
  int pictureWidth;
  // The expected back-panel width of each of the two one-column cells under the spanning cell.
  int columnWidth;  // each of the two columns under the spanning cell
};

class CanvasColumnSpanTest : public CanvasRelayoutTest,
                             public ::testing::WithParamInterface<SpanCase> {};

TEST_P(CanvasColumnSpanTest, SpanningCellWidensItsColumnsByEqualShares) {
  // The spanning cell holds the picture; the row below gives each of the two columns its own
  // 31-pixel cell.
  Build("c2 | . .");
  AddPicture(cells[0], GetParam().pictureWidth, 10);
  Relayout();
  const int w = GetParam().columnWidth;
  EXPECT_EQ(Back(0), QRect(0, 0, 2 * w, 21));
  EXPECT_EQ(Back(1), QRect(0, 21, w, 21));
  EXPECT_EQ(Back(2), QRect(w, 21, w, 21));
  EXPECT_EQ(TableSize(), QSize(2 * w, 42));
}

// need 110 or 111 against 62: the deficit shared out, rounded up.
INSTANTIATE_TEST_SUITE_P(Widths, CanvasColumnSpanTest,
                         ::testing::Values(SpanCase{20, 31}, SpanCase{100, 55}, SpanCase{101, 56}));

TEST_F(CanvasRelayoutTest, TallCellInTheMiddleOfTheLastRowSetsTheTableHeight) {
  // The middle cell spans three rows, but only one row exists, so the table's height comes from
  // this row alone.
  Build(". r3 .");
  Relayout();
  // The two grid rows past the table are 0 high while nothing needs them.
  EXPECT_EQ(Back(1), QRect(31, 0, 31, 21));
  // Three 20-pixel pictures stacked 5 apart need 90 pixels in the middle cell.
  for (int i = 0; i < 3; ++i) AddPicture(cells[1], 20, 20);
  Relayout();
  // need 90 against 21: 69 shared by three rows, 23 each: rows 44, 23, 23.
  EXPECT_EQ(Back(0), QRect(0, 0, 31, 44));
  EXPECT_EQ(Back(1), QRect(31, 0, 31, 90));
  EXPECT_EQ(Back(2), QRect(62, 0, 31, 44));
  EXPECT_EQ(TableSize(), QSize(93, 90));
}

// Neither row has a one-column cell in column 0, so the 2-column cell's full width (100+10+1)
// decides it, and the cell below takes the same width.
TEST_F(CanvasRelayoutTest, ColumnWhereOnlyASpanningCellStartsTakesItsWholeWidth) {
  Build("c2 | c2");
  AddPicture(cells[0], 100, 10);
  Relayout();
  EXPECT_EQ(Back(0), QRect(0, 0, 111, 21));
  EXPECT_EQ(Back(1), QRect(0, 21, 111, 21));
}

// Two one-row cells with an empty row between them: the second cell starts right at y 21, the
// first cell's bottom.
TEST_F(CanvasRelayoutTest, RowsWithoutCellsTakeNoRoom) {
  Lay(". | | .");
  EXPECT_EQ(Back(0), QRect(0, 0, 31, 21));
  EXPECT_EQ(Back(1), QRect(0, 21, 31, 21));
  EXPECT_EQ(TableSize(), QSize(31, 42));
}

TEST_F(CanvasRelayoutTest, TableSizeWithoutCellsOrRows) {
  table->Panel->resize(50, 50);
  // With no rows the panel keeps the size it was given; once rows exist, even without cells,
  // RedrawAllCells sets it to 0 by 0.
  ResizeTable(*table);  // no rows: unchanged
  EXPECT_EQ(TableSize(), QSize(50, 50));
  Build(" | ");
  RedrawAllCells(*table);
  EXPECT_EQ(TableSize(), QSize(0, 0));
}

TEST_F(CanvasRelayoutTest, WideTextWidensItsWholeColumn) {
  Build(". . | . .");
  auto* text = new THTMLText(cells[0]->ForePanel);
  text->SetCaption("A rather long run of text that needs a wide column");
  ASSERT_GT(text->width(), 200);
  Relayout();
  // The column takes the text's width plus 10 and the 1-pixel offset; the row takes the larger of
  // the text's height plus 10 and the empty cell's 20, plus 1.
  const int column = text->width() + 10 + 1;
  const int row = std::max(text->height() + 10, 20) + 1;
  EXPECT_EQ(Back(0), QRect(0, 0, column, row));
  EXPECT_EQ(Back(1), QRect(column, 0, 31, row));
  EXPECT_EQ(Back(2), QRect(0, row, column, 21));
  EXPECT_EQ(text->pos(), QPoint(2, 2));
}

TEST_F(CanvasRelayoutTest, SingleStepsResizeOneColumnOrRowAndStackOneCell) {
  Build("c2 | . .");
  AssignMargins(*table);
  DrawCells(*table);
  THTMLImage* picture = AddPicture(cells[1], 60, 40);
  // Only the one-column cell grows to 60+10+1 = 71; the spanning cell keeps its provisional width,
  // 20 per column.
  ResizeColumn(*table, 0);  // sizes the one-column cell only
  EXPECT_EQ(cells[1]->BackPanel->width(), 71);
  EXPECT_EQ(cells[0]->BackPanel->width(), 40);
  // Row 1's cell grows to 40+10+1 = 51 pixels high.
  ResizeRow(*table, 1);
  EXPECT_EQ(cells[1]->BackPanel->height(), 51);
  AlignCellContents(*table, 1, 0);
  EXPECT_EQ(picture->pos(), QPoint(2, 2));
  // Out-of-range row or cell indices are expected to pass without failing.
  AlignCellContents(*table, 1, 5);  // no such cell
  AlignCellContents(*table, 9, 0);
}

TEST_F(CanvasRelayoutTest, FullRelayoutAfterASpanChanged) {
  Lay(". . | . .");
  cells[0]->SetRowSpan(2);
  // The deleted cell's pointer is dropped from `cells` too, so Grid and Back read only cells still
  // in the table.
  table->Rows.Objects(1)->Cells.Delete(1);
  cells.pop_back();
  RelayoutTable(*table);
  // With the tall cell in column 0, the remaining cell of row 1 is pushed to column 1.
  EXPECT_EQ(Grid(), "x0-1 y0-2, x1-2 y0-1, x1-2 y1-2");
  EXPECT_EQ(Back(0), QRect(0, 0, 31, 42));
  EXPECT_EQ(Back(2), QRect(31, 21, 31, 21));
}

// Random tables with pictures: no two cells overlap, every object lies
// inside its cell, and the table panel holds every cell.
TEST_F(CanvasRelayoutTest, RandomTablesLayOutWithoutOverlap) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    table = std::make_unique<TTable>(&canvas);
    cells.clear();
    const int rows = 1 + int(random() % 6);
    for (int r = 0; r < rows; ++r) {
      TRow* row = AddRow();
      // From zero to four cells a row, so empty rows appear; about a third of the cells span two
      // columns and a third span two or three rows.
      const int count = int(random() % 5);
      for (int i = 0; i < count; ++i) {
        TCell* cell =
            AddCell(row, 1 + int(random() % 3 == 0), random() % 3 == 0 ? 2 + int(random() % 2) : 1);
        for (int n = int(random() % 3); n > 0; --n)
          AddPicture(cell, 5 + int(random() % 120), 5 + int(random() % 60));
      }
    }
    Relayout();
    const QRect whole(QPoint(0, 0), TableSize());
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRect a = Back(int(i));
      // Each back panel lies inside the table panel, overlaps no later cell, and holds each of its
      // objects inside its fore panel.
      EXPECT_TRUE(whole.contains(a)) << "round " << round << " cell " << i;
      for (size_t j = i + 1; j < cells.size(); ++j)
        EXPECT_FALSE(a.intersects(Back(int(j))))
            << "round " << round << " cells " << i << ", " << j;
      const QRect inside = cells[i]->ForePanel->rect();
      for (QWidget* object : cells[i]->Objects())
        EXPECT_TRUE(inside.contains(object->geometry())) << "round " << round << " cell " << i;
    }
  }
}

TEST_F(CanvasRelayoutTest, MakeVisibleShowsEveryPanel) {
  Build(". | .");
  MakeVisible(*table);
  for (const TCell* cell : cells) {
    // isHidden reads the widget's own hidden flag, so this holds without the canvas itself being
    // shown.
    EXPECT_FALSE(cell->BackPanel->isHidden());
    EXPECT_FALSE(cell->ForePanel->isHidden());
  }
  EXPECT_FALSE(table->Panel->isHidden());
}

class CanvasFreeAllTest : public CanvasTest {};

TEST_F(CanvasFreeAllTest, FreesEverythingAndLeavesNoReferenceBehind) {
  Build("c2 . | . r2 | .");
  THTMLImage* picture = AddPicture(cells[0], 10, 10);
  auto* box = new TCTextBox(cells[1]->ForePanel);
  // A cell whose back panel never reached the table panel, and one whose
  // fore panel left its back panel: both are freed all the same.
  cells[4]->BackPanel->setParent(&canvas);
  cells[2]->ForePanel->setParent(nullptr);

  // QPointer becomes null once its widget is destroyed, so each entry shows whether that widget
  // was freed.
  std::vector<QPointer<QWidget>> watched = {table->Panel.data(), picture, box};
  for (const TCell* cell : cells) {
    watched.emplace_back(cell->BackPanel.data());
    watched.emplace_back(cell->ForePanel.data());
  }
  TEditorState state;
  state.CurrentTable = std::move(table);
  // Each reference in the state points into the table; FreeAll must clear them all together with
  // the table.
  state.SelectedObject = picture;
  state.ActivePanel = cells[1]->ForePanel.data();
  state.SelectionAnchor = cells[3]->ForePanel.data();

  FreeAll(state);
  EXPECT_FALSE(state.CurrentTable);
  EXPECT_TRUE(state.SelectedObject.isNull());
  EXPECT_TRUE(state.ActivePanel.isNull());
  EXPECT_TRUE(state.SelectionAnchor.isNull());
  for (size_t i = 0; i < watched.size(); ++i) EXPECT_TRUE(watched[i].isNull()) << i;
  EXPECT_TRUE(canvas.findChildren<QWidget*>().isEmpty());
}

TEST_F(CanvasFreeAllTest, WithoutATableOnlyEmptiesTheReferences) {
  TEditorState state;
  QWidget stray;
  // The panel is not part of any table; only the reference to it is cleared, and the widget itself
  // stays alive to the end of the test.
  state.ActivePanel = &stray;
  FreeAll(state);
  EXPECT_TRUE(state.ActivePanel.isNull());
  EXPECT_FALSE(state.CurrentTable);
}

TEST_F(CanvasFreeAllTest, TableWhosePanelIsGoneIsFreedToo) {
  Build(". .");
  QPointer<QWidget> back = cells[0]->BackPanel.data();
  // Deleting the table panel destroys its child back panels with it, as Qt does for a parent's
  // children; FreeAll then has to free a table whose widgets are already gone.
  delete table->Panel.data();
  EXPECT_TRUE(back.isNull());
  TEditorState state;
  state.CurrentTable = std::move(table);
  FreeAll(state);
  EXPECT_FALSE(state.CurrentTable);
}

}  // namespace
}  // namespace tableform

// Tables read from HTML and laid out as a load does: cells in their grid
// places, panels sized to their contents, the table panel around them all.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <set>
#include <vector>

#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/reader.h"
#include "tableform/model/table.h"

namespace tableform {
namespace {

class NoHandlers : public TCellEventHandlers {
 public:
  NoHandlers() : TCellEventHandlers(/*acceptDrops=*/true) {}
};

class CanvasHtmlTest : public ::testing::Test {
 protected:
  void Load(const std::string& html) {
    table = std::make_unique<TTable>(&canvas);
    ParseTable(html, &canvas, *table);
    LayOutLoadedTable(*table, handlers);
    cells = AllCells(*table);
  }
  QRect Back(size_t i) const { return cells[i]->BackPanel->geometry(); }
  std::string Grid(size_t i) const {
    const TCell* c = cells[i];
    return std::to_string(c->XStartMargin.X) + "-" + std::to_string(c->XEndMargin.X) + " " +
           std::to_string(c->YStartMargin.Y) + "-" + std::to_string(c->YEndMargin.Y);
  }

  QWidget canvas;
  NoHandlers handlers;
  std::unique_ptr<TTable> table;
  std::vector<TCell*> cells;
};

TEST_F(CanvasHtmlTest, NewTableOfEmptyCells) {
  Load(
      "<TABLE BORDER=2>\r\n<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>\r\n"
      "<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>\r\n</TABLE>\r\n");
  ASSERT_EQ(cells.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(Back(i), QRect(31 * int(i % 3), 21 * int(i / 3), 31, 21));
  EXPECT_EQ(table->Panel->size(), QSize(93, 42));
  EXPECT_TRUE(table->Panel->isVisibleTo(&canvas));
}

// A row that a vertical merge left without cells: the tall cell ends above
// the last row, whose cells start in column 0 again.
TEST_F(CanvasHtmlTest, RowLeftEmptyByAMerge) {
  Load(
      "<TABLE><TR><TD>tall</TD><TD>b</TD></TR><TR><TD>x</TD></TR>"
      "<TR><TD>c</TD><TD>d</TD></TR></TABLE>");
  ASSERT_EQ(cells.size(), 5u);
  cells[0]->SetRowSpan(2);
  table->Rows.Objects(1)->Cells.Delete(0);
  RelayoutTable(*table);
  cells = AllCells(*table);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(Grid(0), "0-1 0-2");
  EXPECT_EQ(Grid(1), "1-2 0-1");
  EXPECT_EQ(Grid(2), "0-1 2-3");
  EXPECT_EQ(Grid(3), "1-2 2-3");
  // Column and row edges line up; the empty row takes no room.
  EXPECT_EQ(Back(2).left(), 0);
  EXPECT_EQ(Back(3).left(), Back(1).left());
  EXPECT_EQ(Back(2).top(), Back(0).bottom() + 1);
  EXPECT_EQ(Back(0).height(), Back(1).height());
  EXPECT_EQ(table->Panel->size(), QSize(Back(3).right() + 1, Back(3).bottom() + 1));
}

TEST_F(CanvasHtmlTest, SpansAcrossRowsAndColumnsTileTheTable) {
  Load(
      "<TABLE><TR><TD ROWSPAN=3>a</TD><TD COLSPAN=2>b</TD></TR>"
      "<TR><TD>c</TD><TD ROWSPAN=2>d</TD></TR><TR><TD>e</TD></TR>"
      "<TR><TD COLSPAN=3>f</TD></TR></TABLE>");
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(Grid(0), "0-1 0-3");
  EXPECT_EQ(Grid(1), "1-3 0-1");
  EXPECT_EQ(Grid(2), "1-2 1-2");
  EXPECT_EQ(Grid(3), "2-3 1-3");
  EXPECT_EQ(Grid(4), "1-2 2-3");
  EXPECT_EQ(Grid(5), "0-3 3-4");
  // Every slot of the 3 x 4 grid is covered once: the areas add up to the table's.
  long area = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    area += long(Back(i).width()) * Back(i).height();
    for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(Back(i).intersects(Back(j)));
  }
  const QSize size = table->Panel->size();
  EXPECT_EQ(area, long(size.width()) * size.height());
  EXPECT_EQ(Back(1).width(), Back(2).width() + Back(3).width());
  EXPECT_EQ(Back(5).width(), size.width());
}

// Form controls are laid out at the sizes they were given, and keep them when
// the window is shown (a control never sized would grow to Qt's natural size
// then and stick out of its cell).
TEST_F(CanvasHtmlTest, FormControlsKeepTheirSizeInsideTheirCellsWhenShown) {
  Load(
      "<TABLE><FORM ACTION=x.cgi>"
      "<TR><TD><INPUT TYPE=text NAME=name SIZE=30></TD>"
      "<TD><INPUT TYPE=password NAME=p SIZE=40 VALUE=secret></TD>"
      "<TD><INPUT TYPE=hidden NAME=h VALUE=v></TD></TR>"
      "<TR><TD><TEXTAREA NAME=q ROWS=4 COLS=30></TEXTAREA></TD>"
      "<TD><SELECT NAME=r><OPTION VALUE=m SELECTED>A rather long option text</SELECT></TD>"
      "<TD><INPUT TYPE=checkbox NAME=c><INPUT TYPE=radio NAME=o></TD></TR>"
      "<TR><TD><INPUT TYPE=submit VALUE=Send> <INPUT TYPE=reset VALUE=Clear></TD>"
      "<TD><INPUT TYPE=image NAME=i SRC=/nowhere/missing.gif></TD>"
      "<TD><CENTER>raw</CENTER></TD></TR></TABLE>");
  ASSERT_EQ(cells.size(), 9u);
  struct Placed {
    QWidget* object;
    TCell* cell;
    QRect laidOut;
  };
  std::vector<Placed> placed;
  for (TCell* cell : cells)
    for (QWidget* object : cell->ForePanel->ControlList()) placed.push_back({object, cell, object->geometry()});
  ASSERT_EQ(placed.size(), 11u);  // ten kinds of control (two in one cell) and the raw element

  canvas.resize(table->Panel->size() + QSize(20, 20));
  canvas.show();
  QCoreApplication::processEvents();
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.object->metaObject()->className());
    EXPECT_EQ(p.object->geometry(), p.laidOut);
    EXPECT_TRUE(QRect(QPoint(0, 0), p.cell->ForePanel->size()).contains(p.object->geometry()));
  }
  // The sample page's text box in particular.
  const QWidget* box = placed.front().object;
  ASSERT_STREQ(box->metaObject()->className(), "tableform::TCTextBox");
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(cells[0]->ForePanel->width(), box->width() + ObjectMargin);
}

// The objects Qt asks the factories for an accessibility interface; it asks
// only for objects that have none yet.
std::vector<QObject*>* asked = nullptr;
QAccessibleInterface* RecordAsked(const QString&, QObject* object) {
  if (asked && (asked->empty() || asked->back() != object)) asked->push_back(object);
  return nullptr;
}

// A load prepares each cell as it is read: the table then shows without Qt
// making anything more for its panels and objects.
TEST_F(CanvasHtmlTest, ACellPreparedToShowNeedsNothingMoreWhenShown) {
  std::vector<QObject*> record;
  asked = &record;
  QAccessible::installFactory(RecordAsked);
  canvas.show();
  table = std::make_unique<TTable>(&canvas);
  TReaderEnvironment environment;
  std::set<QObject*> prepared;
  environment.CellRead = [&](TCell& cell) {
    PrepareToShow(cell);
    QList<QWidget*> widgets = cell.BackPanel->findChildren<QWidget*>();
    widgets.push_back(cell.BackPanel);
    // Each has its interface: asking for it again makes nothing.
    record.clear();
    for (QWidget* widget : widgets) EXPECT_NE(QAccessible::queryAccessibleInterface(widget), nullptr);
    EXPECT_TRUE(record.empty());
    prepared.insert(widgets.begin(), widgets.end());
  };
  ParseTable("<TABLE><TR><TD>text <B>bold</B> <A HREF=\"a.htm\">link</A></TD><TD COLSPAN=2>"
             "<INPUT TYPE=text NAME=t><SELECT NAME=s><OPTION>one</SELECT></TD></TR>"
             "<TR><TH>head</TH><TD><TEXTAREA>area</TEXTAREA></TD><TD></TD></TR></TABLE>",
             &canvas, *table, environment);
  EXPECT_GT(prepared.size(), 12u);
  record.clear();
  LayOutLoadedTable(*table, handlers);
  QCoreApplication::processEvents();
  for (QObject* object : record) EXPECT_EQ(prepared.count(object), 0u) << object->metaObject()->className();
  EXPECT_TRUE(table->Panel->isVisible());
  QAccessible::removeFactory(RecordAsked);
  asked = nullptr;
}

}  // namespace
}  // namespace tableform

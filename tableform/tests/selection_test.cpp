// Cell selection by presses on cells and objects, the menu enabling over the
// selection, and the whole-table query, over small tables of the layout
// language (canvas_fixture.h).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/unknown.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

using testing::CanvasTest;

class SelectionTest : public CanvasTest {
 protected:
  // Builds the layout, gives every cell its grid place and colours, and
  // makes it the editor's table.
  void Ready(const std::string& layout) {
    Build(layout);
    AssignMargins(*table);
    PlaceCells(*table);
    LoadAllColours(*table);
    for (TCell* cell : cells) colours[cell] = cell->ForePanel->Color();
    state.CurrentTable = std::move(table);
  }

  TTable& Table() { return *state.CurrentTable; }

  // A text object in the cell (made once).
  QWidget* ObjectIn(int index) {
    TCell* cell = cells[size_t(index)];
    if (cell->Objects().empty()) new THTMLText(cell->ForePanel);
    return cell->Objects().front();
  }

  // Which cell a panel reference names: its index, "-" for none, "x" for stray.
  std::string Name(const QWidget* panel) const {
    if (!panel) return "-";
    if (panel == &stray) return "x";
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->ForePanel.data() == panel) return std::to_string(i);
    return "?";
  }

  std::string Selected() const {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->Selected) out += (out.empty() ? "" : " ") + std::to_string(i);
    return out;
  }

  // Every selected cell is grey; every other shows its own colour again.
  void ExpectPaintedBySelection() {
    for (size_t i = 0; i < cells.size(); ++i) {
      const vorrel::TColor expected = cells[i]->Selected ? SelectionGrey : colours[cells[i]];
      EXPECT_EQ(cells[i]->ForePanel->Color(), expected) << "cell " << i;
    }
  }

  // Runs presses written as blank-separated steps on cell indices: "4" a
  // plain left press, "^4" with Ctrl, "+4" with Shift, "d4" a double click
  // (a plain press, then one with the double-click mark), "m4" the middle
  // button, "r4" the right button, "o4" a left click (press and release) on
  // an object in the cell, "x" a left press on a panel of no cell, "s" the
  // anchor moved to that panel.
  void Press(const std::string& steps) {
    std::stringstream in(steps);
    std::string step;
    while (in >> step) {
      const char kind = step[0];
      if (kind == 'x') {
        PanelMouseDown(state, &stray, ssLeft);
        continue;
      }
      if (kind == 's') {
        state.SelectionAnchor = &stray;
        continue;
      }
      const bool marked = !std::isdigit(static_cast<unsigned char>(kind));
      QWidget* panel = cells[size_t(std::stoi(step.substr(marked ? 1 : 0)))]->ForePanel;
      switch (marked ? kind : ' ') {
        case '^': PanelMouseDown(state, panel, ssCtrl | ssLeft); break;
        case '+': PanelMouseDown(state, panel, ssShift | ssLeft); break;
        case 'm': PanelMouseDown(state, panel, ssMiddle); break;
        case 'r': PanelMouseDown(state, panel, ssRight); break;
        case 'd':
          PanelMouseDown(state, panel, ssLeft);
          PanelMouseDown(state, panel, ssLeft | ssDouble);
          break;
        case 'o': {
          QWidget* object = ObjectIn(std::stoi(step.substr(1)));
          ObjectMouseDown(state, object, ssLeft);
          ObjectMouseUp(state, object);
          break;
        }
        default: PanelMouseDown(state, panel, ssLeft); break;
      }
    }
  }

  TEditorState state;
  TBevelPanel stray;
  std::map<const TCell*, vorrel::TColor> colours;
};

struct PressCase {
  const char* what;
  const char* layout;
  const char* presses;
  const char* selected;
  const char* anchor;
  const char* active;
};

TEST_F(SelectionTest, PressesSelectToggleAndAnchor) {
  const char* grid = ". . . | . . . | . . .";
  const PressCase cases[] = {
      {"plain click selects one cell only", grid, "^0 ^1 4", "4", "4", "4"},
      {"plain click on the only selected cell", grid, "4 4", "", "4", "4"},
      {"plain click on one of several", grid, "^0 ^1 0", "", "0", "0"},
      {"double click ends unselected", grid, "^1 d4", "", "4", "4"},
      {"ctrl toggles and keeps the rest", grid, "0 ^4 ^0", "4", "0", "0"},
      {"middle button toggles only", grid, "0 m4", "0 4", "4", "4"},
      {"shift as the first press", grid, "+5", "5", "5", "5"},
      {"right presses set no anchor", grid, "r0 +5", "5", "5", "5"},
      {"shift rectangle from the anchor", grid, "0 +5", "0 1 2 3 4 5", "5", "5"},
      {"successive shift clicks span from the last", grid, "0 +4 +8", "0 1 3 4 5 7 8", "8", "8"},
      {"shift keeps what lies outside", grid, "8 ^0 +4", "0 1 3 4 8", "4", "4"},
      {"a span reaching outside stays", ". . . | . c2 | . . .", "0 +6", "0 1 3 5 6", "6", "6"},
      {"an anchor of no cell starts at the top left", grid, "8 s +4", "0 1 3 4 8", "4", "4"},
      {"right press changes only the active panel", grid, "0 r4", "0", "0", "4"},
      {"a press on no cell", grid, "x", "", "x", "x"},
      {"a click on an object selects its cell only", grid, "^0 ^1 o4", "4", "4", "4"},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.what);
    cells.clear();
    colours.clear();
    state = TEditorState{};
    table = std::make_unique<TTable>(&canvas);
    Ready(c.layout);
    Press(c.presses);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Name(state.SelectionAnchor.data()), c.anchor);
    EXPECT_EQ(Name(state.ActivePanel.data()), c.active);
    ExpectPaintedBySelection();
  }
}

TEST_F(SelectionTest, APressOnAnObjectUnselectsTheOtherCellsAndRestoresTheirColours) {
  Ready(". . | . .");
  Table().SetBgColor("00FF00");
  cells[1]->SetBgColor("0000FF");
  LoadAllColours(Table());
  Press("^1 ^2");
  QWidget* object = ObjectIn(3);
  const TMenuEnabling offer = ObjectMouseDown(state, object, ssLeft);
  EXPECT_EQ(state.SelectedObject.data(), object);
  EXPECT_EQ(state.ActivePanel.data(), cells[3]->ForePanel.data());
  EXPECT_EQ(Selected(), "3");  // the enabling marks the object's cell
  EXPECT_EQ(cells[1]->ForePanel->Color(), vorrel::RGB(0, 0, 255));
  EXPECT_EQ(cells[2]->ForePanel->Color(), vorrel::RGB(0, 255, 0));
  EXPECT_TRUE(offer.Object);

  // Another button keeps the rest of the selection; the enabling still runs.
  Press("^0");
  ObjectMouseDown(state, object, ssRight);
  EXPECT_EQ(Selected(), "0 3");
}

struct MenuCase {
  const char* what;
  const char* layout;
  const char* selected;  // before the enabling
  int active;
  const char* offered;   // "P" cell properties, "S" split, "A" add, "M" merge, "O" object
  const char* selectedAfter;
  int direction;         // MergeDirection afterwards; it starts as 7
};

std::string Offered(const TMenuEnabling& e) {
  std::string out;
  if (e.CellProperties) out += 'P';
  if (e.Split) out += 'S';
  if (e.Add) out += 'A';
  if (e.Merge) out += 'M';
  if (e.Object) out += 'O';
  return out;
}

TEST_F(SelectionTest, SetupMenusOffersTheCommandsTheSelectionAllows) {
  const MenuCase cases[] = {
      {"one cell", ". . | . .", "", 0, "PSA", "0", 7},
      {"a row neighbour joins the selection", ". . | . .", "0", 1, "M", "0 1", 1},
      {"a column neighbour", ". . | . .", "0", 2, "M", "0 2", 0},
      {"a spanning cell and the cell after it", "c2 . .", "0", 1, "M", "0 1", 1},
      {"a cell left out between them", "c2 . .", "0", 2, "", "0 2", 7},
      {"one column, different column spans", "c2 | . .", "0", 1, "", "0 1", 7},
      {"one row, different row spans", "r2 . | .", "0", 1, "", "0 1", 7},
      {"an L of three", ". . | . .", "0 1", 2, "", "0 1 2", 7},
      {"rows left out in the column", ". | . | .", "0", 2, "", "0 2", 7},
      {"a row span closes the gap", "r2 . | . | .", "0", 3, "M", "0 3", 0},
      {"three in a row", ". . .", "0 2", 1, "M", "0 1 2", 1},
      {"a diagonal", ". . | . .", "0", 3, "", "0 3", 7},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    cells.clear();
    colours.clear();
    state = TEditorState{};
    table = std::make_unique<TTable>(&canvas);
    Ready(c.layout);
    std::stringstream in(c.selected);
    for (int i; in >> i;) SelectCell(*cells[size_t(i)]);
    state.MergeDirection = 7;
    state.ActivePanel = cells[size_t(c.active)]->ForePanel.data();
    EXPECT_EQ(Offered(SetupMenus(state)), c.offered);
    EXPECT_EQ(Selected(), c.selectedAfter);
    EXPECT_EQ(int(state.MergeDirection), c.direction);
    ExpectPaintedBySelection();
  }
}

TEST_F(SelectionTest, ObjectCommandsActOnlyOnAnObjectOfTheActiveCell) {
  Ready(". .");
  QWidget* object = ObjectIn(0);
  auto* raw = new TUnknown(cells[1]->ForePanel);

  // Opened on the free area of a cell holding objects while the object
  // pressed last lies in another cell: no object commands.
  ObjectMouseDown(state, object, ssLeft);
  state.ActivePanel = cells[1]->ForePanel.data();
  EXPECT_FALSE(SetupMenus(state).Object);

  state.ActivePanel = cells[0]->ForePanel.data();
  EXPECT_TRUE(SetupMenus(state).Object);
  state.SelectedObject = nullptr;
  EXPECT_FALSE(SetupMenus(state).Object);

  // Opened on a raw element's label (which takes no presses) while an object
  // of another cell was pressed last: the label's cell becomes the active one
  // and is selected, and no object command reaches the other cell's object.
  for (TCell* cell : cells) cell->Selected = false;
  SelectCell(*cells[0]);
  state.SelectedObject = object;
  state.ActivePanel = raw->CaptionLabel;
  TMenuEnabling offer = SetupMenus(state);
  EXPECT_EQ(state.ActivePanel.data(), cells[1]->ForePanel.data());
  EXPECT_EQ(Selected(), "0 1");
  EXPECT_FALSE(offer.Object);
  EXPECT_TRUE(offer.Merge);

  // Opened on its memo, whose press names the raw element.
  ObjectMouseDown(state, raw, ssRight);
  state.ActivePanel = raw->SourceMemo;
  offer = SetupMenus(state);
  EXPECT_EQ(state.ActivePanel.data(), cells[1]->ForePanel.data());
  EXPECT_EQ(Selected(), "0 1");
  EXPECT_TRUE(offer.Object);

  // Freed objects and panels read as none.
  delete raw;
  EXPECT_EQ(state.SelectedObject.data(), nullptr);
  state.ActivePanel = object;
  delete object;
  EXPECT_EQ(state.ActivePanel.data(), nullptr);
  EXPECT_FALSE(SetupMenus(state).Object);
}

TEST_F(SelectionTest, WholeTableHighlightedOnlyWhenEveryCellIsSelected) {
  Ready(". . | | .");
  for (TCell* cell : cells) SelectCell(*cell);
  EXPECT_TRUE(IsWholeTableHighlighted(Table()));
  cells[2]->Selected = false;
  EXPECT_FALSE(IsWholeTableHighlighted(Table()));
  TTable empty(&canvas);
  EXPECT_TRUE(IsWholeTableHighlighted(empty));
}

}  // namespace
}  // namespace tableform

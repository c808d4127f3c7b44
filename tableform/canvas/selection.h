#pragma once
// Cell selection on the table canvas and the enabling of the cell commands
// that depends on it. The selection is the Selected flag of each cell; the
// selected cells are visited rows in order and, within a row, in the order
// of its cell list. A selected cell's fore panel is painted SelectionGrey.
//
// Cells are found by their fore panel (the control itself, not its name).
// The functions work on the editor state; the main window calls them from its
// mouse handlers and menus and applies the enabling to its menu items.
#include <cstdint>
#include <optional>
#include <vector>

class QMouseEvent;
class QWidget;

namespace tableform {

class TCell;
class TRow;
class TTable;
struct TEditorState;

// A mouse event's shift state, compared as a whole set: the buttons held, the
// keys and the double-click mark.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// The shift state of a press, double click, move or release: the buttons
// held after the event, Shift, Ctrl and Alt, and the double-click mark for
// the second press of a double click.
TShiftState ShiftStateOf(const QMouseEvent& event);

// The cell whose fore panel is `panel`, or none.
TCell* FindCell(const TTable& table, const QWidget* panel);
// The nearest cell fore panel at or above `widget` (the widget itself, its
// parent, ...), or none.
QWidget* NearestForePanel(const TTable& table, QWidget* widget);

// The selected cells, in their order.
std::vector<TCell*> SelectedCells(const TTable& table);

// Selects a cell and paints its fore panel grey.
void SelectCell(TCell& cell);
// Unselects a cell of the row and restores its colours.
void UnselectCell(TTable& table, const TRow& row, TCell& cell);

// A press on a cell's fore panel: toggles the cell; a plain left press
// unselects every other cell, Shift with the left button selects the
// rectangle from the anchor. Sets ActivePanel and moves the anchor. A right
// press only sets ActivePanel.
void PanelMouseDown(TEditorState& state, QWidget* panel, TShiftState shift);

// Selects every cell lying wholly inside the smallest grid rectangle that
// holds the anchor cell and the pressed cell. Without an anchor cell the
// rectangle starts at column 0, row 0. Unselects nothing.
void SelectRectangle(TTable& table, const TCell* anchor, const TCell& pressed);

// What the menu enabling offers. Delete Cell(s) and the table items are
// always offered.
struct TMenuEnabling {
  bool CellProperties = true;
  bool Split = true;
  bool Add = true;
  bool Merge = true;
  bool Object = true;
};

// The line and gap tests over the selected cells (in their order): the
// merge direction when they can be joined into one cell, 0 across rows (they
// share the first one's column and its column span) and 1 across columns
// (they share its row and its row span), with no grid line left out between
// them; none otherwise, and with fewer than two cells.
std::optional<std::uint8_t> MergeDirectionOf(const std::vector<TCell*>& selected);

// The menu enabling. ActivePanel becomes the nearest cell fore panel at or
// above it (a press on a raw element's label or memo names its cell); that
// cell is selected and painted. Then the commands are offered by the
// selection: with more than one cell no cell properties, split or add; Merge
// only where MergeDirectionOf allows it, which then sets MergeDirection (kept
// otherwise). The object commands are offered only when SelectedObject lies
// in the active cell, so they never reach an object of another cell.
TMenuEnabling SetupMenus(TEditorState& state);

// A press on an object in a cell: it becomes SelectedObject and its cell
// panel ActivePanel; a plain left press unselects every other cell; then the
// menu enabling runs, whose answer is returned.
TMenuEnabling ObjectMouseDown(TEditorState& state, QWidget* object, TShiftState shift);

// A release over an object, for any button: its cell ends up the only one
// selected, painted, active and anchored, as after a plain press on it.
void ObjectMouseUp(TEditorState& state, QWidget* object);

// What the pop-up menu opened from the keyboard (Menu key, Shift+F10) is
// for: the object last pressed, else the active cell panel, else the first
// selected cell's panel, else the table's first cell's panel; none without
// a table or a cell.
QWidget* KeyboardMenuTarget(const TEditorState& state);

// True when every cell is selected (and for a table without cells).
bool IsWholeTableHighlighted(const TTable& table);

}  // namespace tableform

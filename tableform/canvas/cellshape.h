#pragma once
// The cell commands that change a table's shape: Add Right and Add Below put
// a new empty cell beside or below the chosen cell, Split Right and Split
// Below divide it in two, Merge Cells joins the selected cells into one.
//
// The chosen cell is the first selected cell (rows in order, each row's
// cells in order). With no selected cell, Add and Split change nothing and
// leave the table panel shown. The table stays shown while a command works
// on a few cells, so that its cost follows the cells it changes; the
// re-layout hides it only while many cells move (RedrawAllCells), and it is
// shown again however the command ends.
#include <string>

namespace tableform {

class TCellEventHandlers;
class TCell;
class TTable;
struct TEditorState;

// Add Right: a new cell (spans 1) right after the chosen cell in its row.
// It takes the chosen cell's background and light and dark border colours
// (not its border colour) and its bevel's light and shadow colours, is
// painted grey, selected and made ActivePanel; the chosen cell is
// unselected. The grid is rebuilt.
void AddCellRight(TEditorState& state, TCellEventHandlers& handlers);
// Add Below: the same cell, placed in the row where the chosen cell ends
// (before that row's first cell starting at or after the chosen cell's
// column), or in a new row of its own when no row lies there.
void AddCellBelow(TEditorState& state, TCellEventHandlers& handlers);

// Split Right: a span of n > 1 is shared (the chosen cell keeps the larger
// half); a span of 1 makes a new grid column, which the cells covering that
// column from other rows span and the cells beyond it move past. The new cell
// takes all four colours and the chosen cell's kind (TH or TD); it is
// neither selected nor active. The grid
// coordinates are set here, not rebuilt; the full colour pass follows.
void SplitCellRight(TEditorState& state, TCellEventHandlers& handlers);
// Split Below: the same with rows for columns. The new cell takes the
// background and the light and dark border colours, and is placed like Add
// Below's cell but after the cells starting at its own column; then the grid
// is rebuilt and the full colour pass follows.
void SplitCellBelow(TEditorState& state, TCellEventHandlers& handlers);

// Merge Cells, across columns (MergeDirection 1) or rows (0): the selected
// cell starting furthest left (or up; the last visited of a tie) is kept,
// with its kind (TH or TD) and attributes, and
// grows by the spans of the selected cells starting after it, which hand it
// their objects in order and are freed. Rows left without cells stay. With
// fewer than two selected cells only the layout is redone. The table panel
// is hidden while it works when many cells are merged (TTablePanelHidden).
// A merge across rows of different row groups (THEAD, TBODY, TFOOT) is
// refused, the table left as it was: a browser ends a row span at the end of
// its group, so the merged cell would not reach into the next group. Answers
// the message for the user then, else empty text.
std::string MergeCells(TEditorState& state);
inline constexpr const char* MergeAcrossRowGroupsMessage =
    "These cells lie in different row groups (THEAD, TBODY, TFOOT) and cannot be merged: "
    "a browser ends a merged cell at the end of its row group.";

}  // namespace tableform

#pragma once
// Colours of the cell panels of the edited table, from the colour texts of
// the table, its rows and its cells. The fore panel shows the cell's
// background, the back panel (a one-pixel line along the cell's left and top
// edges) the dark border colour, and the fore panel's bevel the three border
// colours. Rows are visited in order and the cells of each row in order.
#include <string>

#include "common/colours.h"
#include "tableform/routines.h"  // CanvasColour

class QWidget;

namespace tableform {

class TCell;
class TRow;
class TTable;

// The fore panel of a selected cell.
constexpr vorrel::TColor SelectionGrey = 0x808080u;

// The table panel takes the table's background when set; every cell's fore
// panel the cell's, else the row's, else the table's background, else button
// face; its back panel the cell's background, else button face.
void LoadColors(TTable& table);

// Restores the background of the one cell whose fore panel is `sender` (its
// selection grey taken away); the table panel takes the table's background
// when set. A sender that is no fore panel of the table changes nothing else.
void LoadCellColour(TTable& table, const QWidget* sender);
// LoadCellColour's work on one cell of the row, without the table panel.
void RestoreCellColour(const TTable& table, const TRow& row, TCell& cell);

// With a table background set, every back panel takes it.
void LoadTableColors(TTable& table);

// The fore panel bevel's border, light and shadow colours (the shadow also
// paints the back panel): the cell's colour, else the row's, else the
// table's, else button face, button highlight, button shadow.
void LoadBorderColor(TTable& table);
void LoadBorderColorLight(TTable& table);
void LoadBorderColorDark(TTable& table);

// The full colour pass: LoadColors, LoadTableColors, LoadBorderColor,
// LoadBorderColorLight, LoadBorderColorDark; then cells still selected get
// their selection grey back.
void LoadAllColours(TTable& table);
// The table panel takes the table's background when set (the first step of
// LoadColors and LoadCellColour).
void LoadTablePanelColour(TTable& table);
// The full colour pass for one cell of the row, without the table panel.
void LoadAllColours(const TTable& table, const TRow& row, TCell& cell);

// Paints the fore panel of every selected cell grey.
void PaintSelectedCells(TTable& table);

}  // namespace tableform

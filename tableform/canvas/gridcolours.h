#pragma once
// The colour grids of the main window's toolbar: a click colours the
// selected cells, or the table when every cell is selected.
#include "common/colours.h"

namespace tableform {

class TTable;

// Which colour a grid sets.
enum class TGridColour { Background, BorderLight, BorderDark };

// Sets the grid's colour, as six hexadecimal digits, on the table when the
// whole table is highlighted, else on every selected cell (none: nothing
// changes), then repaints that colour over the canvas (LoadColors,
// LoadBorderColorLight or LoadBorderColorDark). Without a table nothing
// happens.
void ApplyGridColour(TTable* table, TGridColour which, vorrel::TColor colour);

}  // namespace tableform

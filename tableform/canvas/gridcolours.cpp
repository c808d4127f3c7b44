/*
 * Converts the toolbar's colour to hex and writes it, through the setter matching the chosen grid,
 * to the table or to each selected cell, then repaints only that colour over the canvas.
 */
#include "tableform/canvas/gridcolours.h"

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/table.h"

namespace tableform {

void ApplyGridColour(TTable* table, TGridColour which, vorrel::TColor colour) {
  if (!table) return;
  const std::string hex = vorrel::ColorToHex(colour);
  auto set = [&](TBoxAttributes& owner) {
    switch (which) {
      case TGridColour::Background: owner.SetBgColor(hex); break;
      case TGridColour::BorderLight: owner.SetBorderColorLight(hex); break;
      case TGridColour::BorderDark: owner.SetBorderColorDark(hex); break;
    }
  };
  if (IsWholeTableHighlighted(*table)) {
    set(*table);
  } else {
    for (TRow* row : table->Rows)
      for (TCell* cell : row->Cells)
        if (cell->Selected) set(*cell);
  }
  // The repaint runs even when no cell was selected and nothing was set.
  switch (which) {
    case TGridColour::Background: LoadColors(*table); break;
    case TGridColour::BorderLight: LoadBorderColorLight(*table); break;
    case TGridColour::BorderDark: LoadBorderColorDark(*table); break;
  }
}

}  // namespace tableform

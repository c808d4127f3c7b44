#include "tableform/canvas/cellcolours.h"

#include <algorithm>

#include "tableform/model/table.h"
#include "tableform/routines.h"

namespace tableform {

namespace {

using ColourOf = const std::string& (TBoxAttributes::*)() const;

void Paint(TBevelPanel* panel, vorrel::TColor colour) {
  if (panel) panel->SetColor(colour);
}

// The colour of the first of the cell, the row and the table that has the
// attribute set; the fallback when none has.
vorrel::TColor Cascade(ColourOf colour, std::initializer_list<const TBoxAttributes*> owners,
                       vorrel::TColor fallback) {
  for (const TBoxAttributes* owner : owners)
    if (!(owner->*colour)().empty()) return CanvasColour((owner->*colour)());
  return fallback;
}

template <class Each>
void ForEachCell(TTable& table, Each each) {
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) each(*row, *cell);
}

// What each routine does to one cell; the full pass does all of them to a
// cell in one visit.

void Background(const TTable& table, const TRow& row, TCell& cell) {
  if (!cell.GetBgColor().empty()) {
    const vorrel::TColor own = CanvasColour(cell.GetBgColor());
    Paint(cell.ForePanel, own);
    Paint(cell.BackPanel, own);
  } else {
    Paint(cell.ForePanel, Cascade(&TBoxAttributes::GetBgColor, {&row, &table}, vorrel::clBtnFace));
    Paint(cell.BackPanel, vorrel::clBtnFace);
  }
}

void TableBackground(const TTable& table, TCell& cell) {
  if (!table.GetBgColor().empty()) Paint(cell.BackPanel, CanvasColour(table.GetBgColor()));
}

vorrel::TColor BorderColour(const TTable& t, const TRow& r, const TCell& c) {
  return Cascade(&TBoxAttributes::GetBorderColor, {&c, &r, &t}, vorrel::clBtnFace);
}
vorrel::TColor LightColour(const TTable& t, const TRow& r, const TCell& c) {
  return Cascade(&TBoxAttributes::GetBorderColorLight, {&c, &r, &t}, clBtnHighlight);
}
vorrel::TColor DarkColour(const TTable& t, const TRow& r, const TCell& c) {
  return Cascade(&TBoxAttributes::GetBorderColorDark, {&c, &r, &t}, clBtnShadow);
}

// Changes the fore panel's bevel; the dark border colour also paints the back panel.
template <class Change>
void ChangeBevel(TCell& cell, Change change) {
  if (!cell.ForePanel) return;
  TBevel bevel = cell.ForePanel->Bevel();
  change(bevel);
  cell.ForePanel->SetBevel(bevel);
}

}  // namespace

void LoadTablePanelColour(TTable& table) {
  if (!table.GetBgColor().empty()) Paint(table.Panel, CanvasColour(table.GetBgColor()));
}

void LoadColors(TTable& table) {
  LoadTablePanelColour(table);
  ForEachCell(table, [&](TRow& row, TCell& cell) { Background(table, row, cell); });
}

void LoadCellColour(TTable& table, const QWidget* sender) {
  LoadTablePanelColour(table);
  if (!sender) return;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells) {
      if (cell->ForePanel.data() != sender) continue;
      RestoreCellColour(table, *row, *cell);
      return;
    }
}

void RestoreCellColour(const TTable& table, const TRow& row, TCell& cell) {
  if (!cell.GetBgColor().empty()) {
    const vorrel::TColor own = CanvasColour(cell.GetBgColor());
    Paint(cell.ForePanel, own);
    Paint(cell.BackPanel, own);
  } else if (!row.GetBgColor().empty()) {
    Paint(cell.ForePanel, CanvasColour(row.GetBgColor()));
  } else if (!table.GetBgColor().empty()) {
    const vorrel::TColor tableColour = CanvasColour(table.GetBgColor());
    Paint(cell.ForePanel, tableColour);
    Paint(cell.BackPanel, tableColour);
  } else {
    Paint(cell.ForePanel, vorrel::clBtnFace);
  }
}

void LoadTableColors(TTable& table) {
  ForEachCell(table, [&](TRow&, TCell& cell) { TableBackground(table, cell); });
}

void LoadBorderColor(TTable& table) {
  ForEachCell(table, [&](TRow& row, TCell& cell) {
    ChangeBevel(cell, [&](TBevel& b) { b.BorderColor = BorderColour(table, row, cell); });
  });
}

void LoadBorderColorLight(TTable& table) {
  ForEachCell(table, [&](TRow& row, TCell& cell) {
    ChangeBevel(cell, [&](TBevel& b) { b.LightColor = LightColour(table, row, cell); });
  });
}

void LoadBorderColorDark(TTable& table) {
  ForEachCell(table, [&](TRow& row, TCell& cell) {
    const vorrel::TColor dark = DarkColour(table, row, cell);
    ChangeBevel(cell, [&](TBevel& b) { b.ShadowColor = dark; });
    Paint(cell.BackPanel, dark);
  });
}

void PaintSelectedCells(TTable& table) {
  ForEachCell(table, [](TRow&, TCell& cell) {
    if (cell.Selected) Paint(cell.ForePanel, SelectionGrey);
  });
}

void LoadAllColours(const TTable& table, const TRow& row, TCell& cell) {
  // The five routines in their order, done to one cell: each routine touches
  // only the cell at hand, so visiting each cell once gives the same colours
  // as five passes over the table. What they leave is worked out first and
  // each panel set once: the fore panel the cell's background (else the
  // row's, the table's, button face), grey when selected; the back panel
  // the dark border colour, which the last routine paints over the
  // backgrounds the first two gave it. A panel left as it was is not
  // repainted.
  const vorrel::TColor dark = DarkColour(table, row, cell);
  ChangeBevel(cell, [&](TBevel& b) {
    b.BorderColor = BorderColour(table, row, cell);
    b.LightColor = LightColour(table, row, cell);
    b.ShadowColor = dark;
  });
  Paint(cell.ForePanel, cell.Selected ? SelectionGrey
                                      : Cascade(&TBoxAttributes::GetBgColor, {&cell, &row, &table}, vorrel::clBtnFace));
  Paint(cell.BackPanel, dark);
}

void LoadAllColours(TTable& table) {
  LoadTablePanelColour(table);
  ForEachCell(table, [&](TRow& row, TCell& cell) { LoadAllColours(table, row, cell); });
}

}  // namespace tableform

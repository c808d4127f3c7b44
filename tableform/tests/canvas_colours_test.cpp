// Colours of the cell panels: background cascade (cell, row, table, button
// face), the table background on the back panels, the three border colours
// on the fore panel's bevel, one cell's colours restored, and the selection
// grey kept by the full pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QImage>

#include "tableform/canvas/cellcolours.h"
#include "common/ui/colourwidgets.h"
#include "tableform/model/bevellabel.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/tests/canvas_fixture.h"
#include "testsupport/ui/darkpalette.h"

namespace tableform {
namespace {

using testing::CanvasTest;
using vorrel::clBtnFace;
using vorrel::RGB;

// None of the routines writes this colour, so a panel that still shows it was left alone.
constexpr vorrel::TColor kSentinel = 0x123456u;

// These are shorthands over the fixture: Fore and Back read a cell's panel colours, Bevel reads
// its fore panel's bevel, and Row returns the table's row i.
class CanvasColoursTest : public CanvasTest {
 protected:
  TColor Fore(int i) const { return cells[size_t(i)]->ForePanel->Color(); }
  TColor Back(int i) const { return cells[size_t(i)]->BackPanel->Color(); }
  const TBevel& Bevel(int i) const { return cells[size_t(i)]->ForePanel->Bevel(); }
  TRow* Row(int i) const { return table->Rows.Objects(i); }
};

TEST_F(CanvasColoursTest, BackgroundComesFromCellThenRowThenTable) {
  // Row 0 holds two cells and row 1 holds one. Cell 1 has its own colour, cell 0 only its row's
  // colour, and cell 2 only the table's.
  Build(". . | .");
  table->SetBgColor("000080");
  Row(0)->SetBgColor("008000");
  cells[1]->SetBgColor("FF8000");
  // Cell 0 takes row 0's 008000, cell 1 keeps its own FF8000, and cell 2 falls back to the table's
  // 000080, which also paints the table panel.
  LoadAllColours(*table);
  EXPECT_EQ(table->Panel->Color(), RGB(0, 0, 0x80));
  EXPECT_EQ(Fore(0), RGB(0, 0x80, 0));
  EXPECT_EQ(Fore(1), RGB(0xFF, 0x80, 0));
  EXPECT_EQ(Fore(2), RGB(0, 0, 0x80));
  // After the full pass every back panel shows the dark border colour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Back(i), clBtnShadow) << i;
}

TEST_F(CanvasColoursTest, WithoutColoursTheSystemColoursShow) {
  Build(". .");
  // The sentinel shows that a table without a background colour leaves its panel's colour
  // untouched.
  table->Panel->SetColor(kSentinel);
  LoadAllColours(*table);
  EXPECT_EQ(table->Panel->Color(), kSentinel);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Fore(i), clBtnFace);
    EXPECT_EQ(Back(i), clBtnShadow);
    EXPECT_EQ(Bevel(i).BorderColor, clBtnFace);
    EXPECT_EQ(Bevel(i).LightColor, clBtnHighlight);
    EXPECT_EQ(Bevel(i).ShadowColor, clBtnShadow);
  }
}

TEST_F(CanvasColoursTest, BackPanelsTakeTheTableBackgroundOverTheirOwn) {
  Build(". .");
  cells[0]->SetBgColor("FF0000");
  // LoadColors alone paints a back panel with the cell's own background, and a cell with no colour
  // anywhere shows the button face.
  LoadColors(*table);
  EXPECT_EQ(Back(0), RGB(0xFF, 0, 0));
  EXPECT_EQ(Back(1), clBtnFace);
  LoadTableColors(*table);  // no table colour: nothing changes
  EXPECT_EQ(Back(0), RGB(0xFF, 0, 0));
  table->SetBgColor("00FF00");
  // Once the table has a colour, LoadTableColors repaints every back panel with it, while cell 0's
  // red stays on its fore panel.
  LoadTableColors(*table);
  EXPECT_EQ(Back(0), RGB(0, 0xFF, 0));
  EXPECT_EQ(Back(1), RGB(0, 0xFF, 0));
  EXPECT_EQ(Fore(0), RGB(0xFF, 0, 0));
}

// Each border routine: its attribute from the cell, else the row, else the
// table, else its default; the dark one also paints the back panel.
struct BorderRoutine {
  const char* name;
  // This is the routine under test, run over the whole table.
  void (*load)(TTable&);
  std::function<void(TCell&, const std::string&)> setCell;
  std::function<void(TRow&, const std::string&)> setRow;
  std::function<void(TTable&, const std::string&)> setTable;
  std::function<TColor(const TBevel&)> read;
  // The bevel shows this value when no cell, row or table sets the attribute.
  TColor fallback;
};

TEST_F(CanvasColoursTest, BorderColoursCascadeFromCellRowAndTable) {
  // The three routines differ only in their setters, the bevel field they read and their default,
  // so one loop checks all three cascades.
  const BorderRoutine routines[] = {
      {"border", LoadBorderColor, &TCell::SetBorderColor, &TRow::SetBorderColor,
       &TTable::SetBorderColor, [](const TBevel& b) { return b.BorderColor; }, clBtnFace},
      {"light", LoadBorderColorLight, &TCell::SetBorderColorLight, &TRow::SetBorderColorLight,
       &TTable::SetBorderColorLight, [](const TBevel& b) { return b.LightColor; }, clBtnHighlight},
      {"dark", LoadBorderColorDark, &TCell::SetBorderColorDark, &TRow::SetBorderColorDark,
       &TTable::SetBorderColorDark, [](const TBevel& b) { return b.ShadowColor; }, clBtnShadow},
  };
  for (const BorderRoutine& routine : routines) {
    // Each routine gets a fresh table and cell list, so colours set for the previous routine
    // cannot affect this one's expectations.
    table = std::make_unique<TTable>(&canvas);
    cells.clear();
    // Row 0: a cell of its own and a cell of the row; row 1: a cell of the table.
    Build(". . | .");
    routine.setCell(*cells[0], "FF0000");
    routine.setRow(*Row(0), "00FF00");
    routine.load(*table);
    EXPECT_EQ(routine.read(Bevel(0)), RGB(0xFF, 0, 0)) << routine.name;
    EXPECT_EQ(routine.read(Bevel(1)), RGB(0, 0xFF, 0)) << routine.name;
    // Cell 2 sits in row 1, which has no colour, so before the table colour is set it shows the
    // routine's default.
    EXPECT_EQ(routine.read(Bevel(2)), routine.fallback) << routine.name;
    routine.setTable(*table, "0000FF");
    routine.load(*table);
    EXPECT_EQ(routine.read(Bevel(2)), RGB(0, 0, 0xFF)) << routine.name;
  }
  // The dark border colour is also the back panel's.
  EXPECT_EQ(Back(0), RGB(0xFF, 0, 0));
  // These checks run after the loop and so see the last routine, the dark one: cell 0 shows its
  // own FF0000 and cell 2 the table's 0000FF.
  EXPECT_EQ(Back(2), RGB(0, 0, 0xFF));
}

TEST_F(CanvasColoursTest, BackPanelShowsTheDarkBorderColourAsTheCellsLine) {
  Build(". .");
  cells[0]->SetBorderColorDark("00FF00");
  LoadAllColours(*table);
  for (int i = 0; i < 2; ++i) {
    TCell& cell = *cells[size_t(i)];
    // The back panel is sized and the fore panel fitted into it, leaving the strip of back panel
    // that the sampled points read.
    cell.BackPanel->resize(40, 30);
    cell.FitForePanel();
    const QImage shot = cell.BackPanel->grab().toImage();
    // Cell 0 has its own dark border colour 00FF00, and cell 1 has none, so it shows the button
    // shadow.
    const QColor expected = ToQColor(i == 0 ? RGB(0, 0xFF, 0) : clBtnShadow);
    // The visible line: the back panel's left column and top row, outside the fore panel.
    for (const QPoint at : {QPoint(0, 0), QPoint(0, 15), QPoint(20, 0), QPoint(0, 29), QPoint(39, 0)})
      EXPECT_EQ(shot.pixelColor(at), expected) << i << " at " << at.x() << "," << at.y();
  }
}

// Each case gives the background texts for the cell, row and table, and the fore and back colours
// expected on cell 0 after LoadCellColour.
struct CellColourCase {
  const char* cell;
  const char* row;
  const char* table;
  TColor fore;
  TColor back;
};

class CanvasCellColourTest : public CanvasColoursTest,
                             public ::testing::WithParamInterface<CellColourCase> {};

TEST_P(CanvasCellColourTest, RestoresOneCellsColours) {
  const CellColourCase& c = GetParam();
  Build(". .");
  cells[0]->SetBgColor(c.cell);
  Row(0)->SetBgColor(c.row);
  table->SetBgColor(c.table);
  // Every panel starts from a known value, so the test sees exactly which panels LoadCellColour
  // repaints.
  for (TCell* cell : cells) {
    cell->ForePanel->SetColor(SelectionGrey);
    cell->BackPanel->SetColor(kSentinel);
  }
  LoadCellColour(*table, cells[0]->ForePanel);
  EXPECT_EQ(Fore(0), c.fore);
  EXPECT_EQ(Back(0), c.back);
  EXPECT_EQ(Fore(1), SelectionGrey);  // the other cell is left alone
}

// The cases step down the cascade. A cell colour paints both panels. A row colour alone gives the
// fore panel green and leaves the back panel on the sentinel. A table colour alone paints both
// panels blue. With no colour, the fore panel shows the button face and the back panel keeps the
// sentinel.
INSTANTIATE_TEST_SUITE_P(
    Cascade, CanvasCellColourTest,
    ::testing::Values(CellColourCase{"FF0000", "00FF00", "0000FF", RGB(255, 0, 0), RGB(255, 0, 0)},
                      CellColourCase{"", "00FF00", "0000FF", RGB(0, 255, 0), kSentinel},
                      CellColourCase{"", "", "0000FF", RGB(0, 0, 255), RGB(0, 0, 255)},
                      CellColourCase{"", "", "", clBtnFace, kSentinel}));

TEST_F(CanvasColoursTest, CellColourForAStrangerChangesOnlyTheTablePanel) {
  Build(".");
  table->SetBgColor("0000FF");
  cells[0]->ForePanel->SetColor(SelectionGrey);
  // This panel lies outside the table but bears cell 0's fore panel name; a matching name is not
  // enough to repaint cell 0, and only the table panel changes.
  TBevelPanel stranger;
  stranger.setObjectName(cells[0]->ForePanel->objectName());
  LoadCellColour(*table, &stranger);
  EXPECT_EQ(table->Panel->Color(), RGB(0, 0, 255));
  EXPECT_EQ(Fore(0), SelectionGrey);
}

TEST_F(CanvasColoursTest, FullPassKeepsTheGreyOfSelectedCells) {
  Build(". . .");
  table->SetBgColor("0000FF");
  cells[1]->Selected = true;
  // Selected cells carry SelectionGrey and the others the sentinel. After the full pass the
  // unselected cells must show the table blue and the selected cell stay grey.
  for (TCell* cell : cells) cell->ForePanel->SetColor(cell->Selected ? SelectionGrey : kSentinel);
  LoadAllColours(*table);
  EXPECT_EQ(Fore(0), RGB(0, 0, 255));
  EXPECT_EQ(Fore(1), SelectionGrey);
  EXPECT_EQ(Fore(2), RGB(0, 0, 255));
  // This check pins the selection grey itself at RGB(128, 128, 128).
  EXPECT_EQ(SelectionGrey, RGB(128, 128, 128));
}

TEST(CanvasColour, NamesShowAsTheirColourAndDigitsAsParseHexColorReadsThem) {
  // Names made only of letters that Qt knows give their colour in any case. Every other text goes
  // through ParseHexColor, so "#FF0000", an empty text, an unknown name and "red " with a trailing
  // blank all read as 0.
  const std::pair<const char*, TColor> cases[] = {
      {"FF8000", RGB(0xFF, 0x80, 0)},    {"ff8000", RGB(0xFF, 0x80, 0)},
      {"FF00801A", RGB(0xFF, 0, 0x1A)},  {"ABC", RGB(0xAB, 0x0C, 0xBC)},
      {"red", RGB(255, 0, 0)},           {"Navy", RGB(0, 0, 0x80)},
      {"ORANGE", RGB(255, 0xA5, 0)},     {"orange", RGB(255, 0xA5, 0)},
      {"#FF0000", 0},                    {"", 0},
      {"nosuchcolour", 0},               {"red ", 0},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(CanvasColour(text), colour) << text;
}

TEST_F(CanvasColoursTest, NamedColoursPaintTheirColour) {
  Build(". . | .");
  // Colour names are set at every level, and the expected values are those names' standard RGB
  // colours.
  table->SetBgColor("silver");
  Row(0)->SetBgColor("red");
  cells[1]->SetBgColor("Teal");
  cells[1]->SetBorderColorDark("navy");
  Row(1)->SetBorderColorLight("yellow");
  LoadAllColours(*table);
  EXPECT_EQ(table->Panel->Color(), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(Fore(0), RGB(255, 0, 0));
  EXPECT_EQ(Fore(1), RGB(0, 0x80, 0x80));
  EXPECT_EQ(Fore(2), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(Back(1), RGB(0, 0, 0x80));
  EXPECT_EQ(Bevel(1).ShadowColor, RGB(0, 0, 0x80));
  EXPECT_EQ(Bevel(2).LightColor, RGB(255, 255, 0));
  cells[0]->ForePanel->SetColor(SelectionGrey);
  // Restoring a greyed cell 0 shows that LoadCellColour also resolves a name set on the row.
  LoadCellColour(*table, cells[0]->ForePanel);
  EXPECT_EQ(Fore(0), RGB(255, 0, 0));
}

}  // namespace
}  // namespace tableform

namespace tableform {
namespace {

// True when some pixel of the picture is within a few steps of the colour.
bool Shows(const QImage& picture, const QColor& colour) {
  // The scan stops at the first pixel whose summed channel differences are under 24; (190, 5, 3)
  // against (200, 0, 0) sums to 18 and matches.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) < 24)
        return true;
    }
  return false;
}

TEST(DarkPalette, CellTextTakesThePalettesColourWhereThePageSetsNone) {
  testsupport::DarkPalette dark;
  struct Case {
    const char* what;
    vorrel::TColor text, cell;
    QColor shown;
  };
  // Only the case with no colours expects the palette's button text colour. A set cell colour
  // shows the text in black, and a set text colour shows as set.
  const Case cases[] = {
      {"no colours set", vorrel::clBtnText, vorrel::clBtnFace, dark.Colours().color(QPalette::ButtonText)},
      {"a cell colour set", vorrel::clBtnText, vorrel::RGB(255, 255, 0), QColor(0, 0, 0)},
      {"a text colour set", vorrel::RGB(200, 0, 0), vorrel::clBtnFace, QColor(200, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBevelPanel cell;
    cell.SetColor(c.cell);
    cell.resize(240, 60);
    auto* label = new TBevelLabel(&cell);
    QFont big = label->font();
    // Large, wide letters cover enough pixels for Shows to find the text colour.
    big.setPixelSize(30);
    label->setFont(big);
    label->SetCaption("MMMMMM");
    if (c.text != vorrel::clBtnText) label->SetFontColor(c.text);  // else left as a page that sets none leaves it
    const QImage picture = cell.grab().toImage();
    EXPECT_TRUE(Shows(picture, c.shown));
    EXPECT_TRUE(Shows(picture, vorrel::ToQColor(c.cell)));  // the cell as set or as the palette has it
  }
}

}  // namespace
}  // namespace tableform

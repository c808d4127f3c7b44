#pragma once
// The tables the table wizard builds: six ready-made layouts written as HTML
// from a settings record. Every function is pure: the same settings give the
// same text. Lines end with CR LF; generated cells are indented with a TAB.
#include <optional>
#include <string>

#include "common/colours.h"

namespace tableform {

enum class TWizardLayout { Classic, ToolBar, Calendar, Presentation, HeaderFooter, Margin };

// "Classic", "ToolBar", "Calendar", "Presentation", "Header/Footer", "Margin".
std::string LayoutName(TWizardLayout layout);

// Every choice the wizard's pages offer, with their defaults.
struct TWizardSettings {
  TWizardLayout Layout = TWizardLayout::Classic;
  // Dimensions: 0 leaves the attribute out.
  int Width = 0;
  bool WidthInPercent = false;
  int Height = 0;
  bool HeightInPercent = false;
  std::string Alignment = "None";  // "None", "Left", "Center", "Right"
  int BorderThickness = 1;
  int CellSpacing = 0;
  int CellPadding = 0;
  // Colours: none (nothing written) or an explicit colour.
  std::optional<vorrel::TColor> CellColor;
  std::optional<vorrel::TColor> BorderLightColor;
  std::optional<vorrel::TColor> BorderDarkColor;
  // The layouts' own counts.
  int ClassicRows = 2;
  int ClassicCols = 2;
  int ToolBarButtons = 5;
  int CalendarYear = 1997;
  int CalendarRows = 6;
  // Cell markers, for Classic, ToolBar and Calendar.
  bool CommentedText = false;
  bool PlainText = false;
};

// A cell's markers: "<!-- R:1 C:2 -->" and "R:1 C:2".
std::string Comment(int row, int column);
std::string PlainText(int row, int column);
// The cells of one generated row: TAB "<TD>" marker "</TD>" for columns 1 to
// `columns`; the first cell is written even when `columns` is below 1.
std::string GenerateRow(const TWizardSettings& settings, int row, int columns);

// The bodies of the six layouts (the rows between the TABLE tags).
std::string GenerateClassic(const TWizardSettings& settings);
std::string GenerateToolBar(const TWizardSettings& settings);
std::string GenerateCalendar(const TWizardSettings& settings);
std::string GeneratePresentation();
std::string GenerateHeaderFooter();
std::string GenerateMargin();

// The opening TABLE tag with the attributes that differ from their "none".
std::string WizardTableTag(const TWizardSettings& settings);
// The whole table: the tag, CR LF, the layout's body, "</TABLE>".
std::string GenerateWizardTable(const TWizardSettings& settings);

}  // namespace tableform

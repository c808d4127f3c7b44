/*
 * Builds the HTML text of a wizard table from a TWizardSettings record. GenerateWizardTable picks
 * the body generator by Layout, puts the opening tag from WizardTableTag in front of it and closes
 * with </TABLE>. The bodies share the Line, Cell and Row helpers, so every line ends with CR LF
 * and every cell line starts with a TAB. Classic, ToolBar and Calendar fill their cells through
 * GenerateRow, which adds the markers the settings ask for; the other three layouts are fixed
 * text.
 */
#include "tableform/model/wizardtables.h"

namespace tableform {

namespace {

// This pair ends every generated line, including the one after the TABLE tag.
const std::string kCRLF = "\r\n";

std::string Line(const std::string& text) { return text + kCRLF; }
// A cell line is a TAB, the TD text and CR LF; Row wraps such lines in a <TR> line and a </TR>
// line.
std::string Cell(const std::string& td) { return Line("\t" + td); }
std::string Row(const std::string& cells) { return Line("<TR>") + cells + Line("</TR>"); }

}  // namespace

std::string LayoutName(TWizardLayout layout) {
  switch (layout) {
    case TWizardLayout::Classic: return "Classic";
    case TWizardLayout::ToolBar: return "ToolBar";
    case TWizardLayout::Calendar: return "Calendar";
    case TWizardLayout::Presentation: return "Presentation";
    case TWizardLayout::HeaderFooter: return "Header/Footer";
    case TWizardLayout::Margin: return "Margin";
  }
  // Reached only for a value outside the six enumerators, which gives an empty name.
  return {};
}

std::string Comment(int row, int column) {
  return "<!-- R:" + std::to_string(row) + " C:" + std::to_string(column) + " -->";
}

std::string PlainText(int row, int column) { return "R:" + std::to_string(row) + " C:" + std::to_string(column); }

std::string GenerateRow(const TWizardSettings& settings, int row, int columns) {
  std::string out;
  int column = 1;
  // A do-while writes column 1 before testing, so a columns value of 0 still gives one cell;
  // columns = 3 gives C:1 to C:3.
  do {
    std::string marker;
    // With both markers on, the comment comes first, as in <TD><!-- R:2 C:1 -->R:2 C:1</TD>; with
    // neither on, the cell is <TD></TD>.
    if (settings.CommentedText) marker += Comment(row, column);
    if (settings.PlainText) marker += PlainText(row, column);
    out += Cell("<TD>" + marker + "</TD>");
    ++column;
  } while (column <= columns);
  return out;
}

std::string GenerateClassic(const TWizardSettings& settings) {
  std::string out;
  // A ClassicRows value of 0 or less gives an empty body, while a ClassicCols value below 1 still
  // yields one cell per row.
  for (int row = 1; row <= settings.ClassicRows; ++row) out += Row(GenerateRow(settings, row, settings.ClassicCols));
  return out;
}

std::string GenerateToolBar(const TWizardSettings& settings) {
  const int n = settings.ToolBarButtons;
  // The first generated row also carries the right-hand cell that spans all n rows, so the default
  // 5 buttons give ROWSPAN=5 over rows 1 to 5.
  std::string out = Row(Cell("<TD WIDTH=20%> </TD>") + Cell("<TD WIDTH=80% ALIGN=CENTER>Toolbar Table</TD>"));
  out += Row(GenerateRow(settings, 1, 1) + Cell("<TD ROWSPAN=" + std::to_string(n) + "> </TD>"));
  for (int row = 2; row <= n; ++row) out += Row(GenerateRow(settings, row, 1));
  return out;
}

std::string GenerateCalendar(const TWizardSettings& settings) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string out = Row(Cell("<TD COLSPAN=12 ALIGN=CENTER> " + std::to_string(settings.CalendarYear) + " </TD>"));
  std::string quarters;
  for (int q = 1; q <= 4; ++q) quarters += Cell("<TD COLSPAN=3 ALIGN=CENTER> Q" + std::to_string(q) + " </TD>");
  out += Row(quarters);
  std::string months;
  for (const char* month : kMonths) months += Cell(std::string("<TD ALIGN=CENTER> ") + month + " </TD>");
  out += Row(months);
  // Generated rows are numbered from 3 to CalendarRows + 2, so the default 6 rows carry markers
  // R:3 to R:8, each row with 12 cells.
  for (int row = 3; row <= settings.CalendarRows + 2; ++row) out += Row(GenerateRow(settings, row, 12));
  return out;
}

std::string GeneratePresentation() {
  // The image cell spans all five rows and the caption cell from row 2 spans the other four, so
  // rows 3 to 5 hold only the empty first cell.
  std::string out = Row(Cell("<TD WIDTH=0></TD>") + Cell("<TD ALIGN=CENTER WIDTH=30%> Title </TD>") +
                        Cell("<TD ALIGN=CENTER ROWSPAN=5 WIDTH=70%> Insert image here </TD>"));
  out += Row(Cell("<TD></TD>") + Cell("<TD ROWSPAN=4 ALIGN=LEFT VALIGN=TOP>Insert caption here...</TD>"));
  for (int i = 0; i < 3; ++i) out += Row(Cell("<TD></TD>"));
  return out;
}

std::string GenerateHeaderFooter() {
  // The layout has eight rows: the header, the text cell spanning rows 2 to 7, five rows holding
  // only the empty first cell, and the footer.
  std::string out = Row(Cell("<TD WIDTH=0></TD>") + Cell("<TD ALIGN=CENTER WIDTH=100%> Header </TD>"));
  out += Row(Cell("<TD></TD>") + Cell("<TD ROWSPAN=6 ALIGN=LEFT VALIGN=TOP>Enter your text here...</TD>"));
  for (int i = 0; i < 5; ++i) out += Row(Cell("<TD></TD>"));
  out += Row(Cell("<TD></TD>") + Cell("<TD ALIGN=CENTER> Footer </TD>"));
  return out;
}

std::string GenerateMargin() {
  return Row(Cell("<TD WIDTH=120 ALIGN=LEFT VALIGN=TOP>Margin</TD>") +
             Cell("<TD ALIGN=LEFT VALIGN=TOP WIDTH=520>Main Text</TD>") + Cell("<TD></TD>"));
}

std::string WizardTableTag(const TWizardSettings& s) {
  std::string tag = "<TABLE";
  // An attribute is written only when it differs from its none value. Width 80 with WidthInPercent
  // gives WIDTH=80%, and Width 0 leaves WIDTH out whatever the flag says.
  if (s.Width != 0) tag += " WIDTH=" + std::to_string(s.Width) + (s.WidthInPercent ? "%" : "");
  if (s.Height != 0) tag += " HEIGHT=" + std::to_string(s.Height) + (s.HeightInPercent ? "%" : "");
  // BorderThickness defaults to 1, so a default record writes BORDER=1; only an explicit 0 leaves
  // it out.
  if (s.BorderThickness != 0) tag += " BORDER=" + std::to_string(s.BorderThickness);
  // Alignment is written exactly as given, such as ALIGN=Center; only the exact text None is
  // skipped.
  if (s.Alignment != "None") tag += " ALIGN=" + s.Alignment;
  if (s.CellSpacing != 0) tag += " CELLSPACING=" + std::to_string(s.CellSpacing);
  if (s.CellPadding != 0) tag += " CELLPADDING=" + std::to_string(s.CellPadding);
  if (s.CellColor) tag += " BGCOLOR=#" + vorrel::ColorToHex(*s.CellColor);
  if (s.BorderLightColor) tag += " BORDERCOLORLIGHT=#" + vorrel::ColorToHex(*s.BorderLightColor);
  if (s.BorderDarkColor) tag += " BORDERCOLORDARK=#" + vorrel::ColorToHex(*s.BorderDarkColor);
  // A default record yields <TABLE BORDER=1 >, with a space before the closing bracket.
  return tag + " >";
}

std::string GenerateWizardTable(const TWizardSettings& s) {
  std::string body;
  switch (s.Layout) {
    case TWizardLayout::Classic: body = GenerateClassic(s); break;
    case TWizardLayout::ToolBar: body = GenerateToolBar(s); break;
    case TWizardLayout::Calendar: body = GenerateCalendar(s); break;
    case TWizardLayout::Presentation: body = GeneratePresentation(); break;
    case TWizardLayout::HeaderFooter: body = GenerateHeaderFooter(); break;
    case TWizardLayout::Margin: body = GenerateMargin(); break;
  }
  // The body already ends each line with CR LF; nothing follows </TABLE>.
  return WizardTableTag(s) + kCRLF + body + "</TABLE>";
}

}  // namespace tableform

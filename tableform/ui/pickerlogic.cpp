/*
 * Parses and checks the sizes typed into the new-table picker, builds the HTML of empty tables and
 * rows, and maps mouse positions on the picker to grid cells. ReadWholeNumber and the text form of
 * TableSizeError both go through SplitWholeNumber, so they accept the same shapes of text. The
 * table and row builders call CheckLimit first, which throws with the same message that
 * TableSizeError returns.
 */
#include "tableform/ui/pickerlogic.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/errors.h"

namespace tableform {
namespace {

const char* const kCRLF = "\r\n";

// The digits of a whole number and its sign, or nothing when the text is no
// whole number at all.
struct Digits {
  bool negative = false;
  std::string_view digits;
};

// Leading spaces are skipped and one sign is allowed, but the digits must run to the end: " -12"
// gives negative with "12", while "12 ", "+" and "" give nothing. The digits view points into
// text, so it is valid only while text lives.
std::optional<Digits> SplitWholeNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  Digits d;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == start || i != text.size()) return std::nullopt;
  d.digits = std::string_view(text).substr(start);
  return d;
}

bool AboveLimit(const std::string& text) {
  const auto d = SplitWholeNumber(text);
  // Unreadable or negative text is never above the limit. Text too long for long long, such as
  // twenty nines, counts as above.
  if (!d || d->negative) return false;
  long long value = 0;
  const auto [end, ec] = std::from_chars(d->digits.data(), d->digits.data() + d->digits.size(), value);
  return ec == std::errc::result_out_of_range || value > kMaxNewTableSize;
}

void CheckLimit(int rows, int cols) {
  const std::string error = TableSizeError(rows, cols);
  if (!error.empty()) throw vorrel::Exception(error);
}

}  // namespace

std::optional<int> ReadWholeNumber(const std::string& text) {
  const auto d = SplitWholeNumber(text);
  if (!d) return std::nullopt;
  long long value = 0;
  // An overflow of long long gives nothing. "-2147483648" still passes, because the digits are
  // read into long long before the sign is applied and only then checked against int.
  const auto [end, ec] = std::from_chars(d->digits.data(), d->digits.data() + d->digits.size(), value);
  if (ec != std::errc()) return std::nullopt;
  if (d->negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return int(value);
}

TableSize ReadNewTableSize(const std::string& rowsText, const std::string& colsText) {
  const auto rows = ReadWholeNumber(rowsText);
  const auto cols = ReadWholeNumber(colsText);
  // If either field is unreadable, the result is a default-constructed TableSize.
  if (!rows || !cols) return {};
  return {*rows, *cols};
}

std::string TableSizeError(int rows, int cols) {
  // Only the upper bound is checked, so zero or negative sizes give no error.
  if (rows <= kMaxNewTableSize && cols <= kMaxNewTableSize) return {};
  return "A new table can have at most " + std::to_string(kMaxNewTableSize) + " rows and " +
         std::to_string(kMaxNewTableSize) + " columns.";
}

std::string TableSizeError(const std::string& rowsText, const std::string& colsText) {
  // Passing kMaxNewTableSize + 1 reuses the numeric message. This also catches text too long to
  // read, for which ReadWholeNumber gives nothing.
  if (AboveLimit(rowsText) || AboveLimit(colsText)) return TableSizeError(kMaxNewTableSize + 1, 0);
  return {};
}

std::string NewTableHTML(int rows, int cols) {
  CheckLimit(rows, cols);
  std::string cells;
  // One row's cells are built once and repeated for each row; cols 2 gives "<TD></TD>" followed by
  // CRLF, twice.
  for (int c = 0; c < cols; ++c) cells += std::string("<TD>") + "</TD>" + kCRLF;
  // The table alone: Compile puts this text into the body of the host's
  // page, and Save writes the page's HEAD before its BODY itself.
  std::string html = std::string("<TABLE BORDER=2>") + kCRLF;
  for (int r = 0; r < rows; ++r) html += std::string("<TR>") + kCRLF + cells + "</TR>" + kCRLF;
  html += std::string("</TABLE>") + kCRLF;
  return html;
}

std::string MakeRow(int cols) {
  CheckLimit(0, cols);
  // Only the first cell is indented, and a blank line follows the cells.
  std::string row = std::string("  <TR>") + kCRLF + "    ";
  for (int c = 0; c < cols; ++c) row += std::string("<TD></TD>") + kCRLF;
  row += std::string(kCRLF) + "  </TR>" + kCRLF;
  return row;
}

std::string MakeTable(int rows, int cols) {
  CheckLimit(rows, cols);
  const std::string row = MakeRow(cols);
  std::string html = std::string("<TABLE>") + kCRLF;
  for (int r = 0; r < rows; ++r) html += row;
  // Unlike NewTableHTML, the table has no border and no line end after the closing tag.
  html += "</TABLE>";
  return html;
}

bool CanGrow(int screenStart, int screenLength, int windowStart, int windowLength) {
  // True when the screen reaches past the window's end by more than one picker cell plus one grid
  // line, that is, when one more cell still fits on screen.
  return screenStart + screenLength > windowStart + windowLength + kPickerCell + kPickerLine;
}

PickerHit HitTestPicker(QPoint pos, const QRect& grid, const QRect& panel, int cols, int rows) {
  if (pos.x() < 0 || pos.y() < 0) return {};
  // Points past the right or bottom edge are clamped onto it, so a drag beyond the picker still
  // selects the last column or row.
  const QPoint p(std::min(pos.x(), grid.right()), std::min(pos.y(), panel.bottom()));
  if (grid.contains(p) && cols > 0 && rows > 0) {
    // The offset is divided by kPickerStep and capped at the last index: a point two and a half
    // steps from the left gives column 2.
    return {PickerHit::Area::Grid, std::min((p.x() - grid.left()) / kPickerStep, cols - 1),
            std::min((p.y() - grid.top()) / kPickerStep, rows - 1)};
  }
  // With no columns or rows, a point on the grid falls through to this panel test.
  if (panel.contains(p)) return {PickerHit::Area::Panel, 0, 0};
  return {};
}

}  // namespace tableform

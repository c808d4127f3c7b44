#pragma once
// What the new-table dialog and the quick-table picker compute, apart from
// their windows: the empty table texts, reading and limiting the size, and
// where the picker's grid is under the pointer.
#include <QPoint>
#include <QRect>
#include <optional>
#include <string>

namespace tableform {

// Above this many rows or columns a new table is refused: loading it would
// keep the editor busy for minutes.
constexpr int kMaxNewTableSize = 500;

struct TableSize {
  int rows = 0;
  int cols = 0;
  bool operator==(const TableSize&) const = default;
};

// A whole number: blanks before it, an optional sign, decimal digits and
// nothing after. Nothing when the text is no whole number or lies outside
// the integer range.
std::optional<int> ReadWholeNumber(const std::string& text);

// The counts the New command takes from the dialog's two edits: both 0 when
// either text is not a whole number.
TableSize ReadNewTableSize(const std::string& rowsText, const std::string& colsText);

// The message that refuses a size above the limit; empty when the size is
// allowed. A count too large for an integer is above the limit too.
std::string TableSizeError(int rows, int cols);
std::string TableSizeError(const std::string& rowsText, const std::string& colsText);

// The New command's text, the table alone: "<TABLE BORDER=2>", the rows of
// empty cells and the closing tags, each on a line of its own. A negative count
// gives no rows or no cells; a count above the limit raises vorrel::Exception.
std::string NewTableHTML(int rows, int cols);

// The quick-table picker's text (`MakeTable` and `MakeRow`): only the first
// cell of a row is indented and "</TABLE>" ends without a line break. A count
// above the limit raises vorrel::Exception.
std::string MakeRow(int cols);
std::string MakeTable(int rows, int cols);

// Whether the picker may grow 22 pixels (a 20-pixel row or column and its
// 2-pixel line) along one axis of the screen and still end 20 + 2 pixels
// inside it.
bool CanGrow(int screenStart, int screenLength, int windowStart, int windowLength);

// The picker's grid: cells 20 pixels square with 2-pixel lines.
constexpr int kPickerCell = 20;
constexpr int kPickerLine = 2;
constexpr int kPickerStep = kPickerCell + kPickerLine;

struct PickerHit {
  enum class Area { Outside, Grid, Panel };
  Area area = Area::Outside;
  int col = 0;  // from 0, on the grid only
  int row = 0;
  bool operator==(const PickerHit&) const = default;
};

// What lies under pos (picker coordinates). The pointer is held to the left
// of the grid's right edge and above the status panel's bottom, as a confined
// pointer would be; left of or above the picker is outside.
PickerHit HitTestPicker(QPoint pos, const QRect& grid, const QRect& panel, int cols, int rows);

}  // namespace tableform

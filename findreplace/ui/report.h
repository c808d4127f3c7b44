#pragma once
// The report of a run as values: the records the run pushed, the rows a view
// shows, their order, the totals and the text copied to the clipboard. No
// widgets here; the window fills its list from these.
#include <map>
#include <string>
#include <vector>

#include "findreplace/sink.h"
#include "findreplace/terms.h"

namespace findreplace {

// The report's views, in the order of their radio buttons.
enum class TReportView { Low = 0, High = 1, MessageOnly = 2 };

// One row of the report list: its cells in column order (the file first).
struct TReportLine {
  std::vector<std::string> cells;
  const std::string& file() const { return cells.front(); }
  bool operator==(const TReportLine&) const = default;
};

// The buffer every run fills: records kept as values, so a tab or a code 2
// inside a file name or a term never shifts a field.
class TReportBuffer {
 public:
  void ClearReport() { records_.clear(); }
  void AddReportLine(const TReportRecord& record) { records_.push_back(record); }
  const std::vector<TReportRecord>& Records() const { return records_; }

 private:
  std::vector<TReportRecord> records_;
};

// The count as the report shows it: empty for -1 (a file a Find without terms lists).
std::string CountText(int count);
// A record's count cell: its count, or for a file not processed
// "not processed (" + the reason + ")".
std::string CountCell(const TReportRecord& record);

// Column captions of a view: Low "Filename" and the count caption; High
// "Filename", "Find", "Replace" and the count caption; none for any other.
std::vector<std::string> ReportColumns(TReportView view, const std::string& countCaption);

// The rows a view shows: in Low one row per file (found through a map from
// file name to row, names compared exactly) with the sum of its counts; in
// High one row per record; none in Message Only. Ordered by file name. A file
// not processed shows why in its count cell.
std::vector<TReportLine> ReportRows(const std::vector<TReportRecord>& records, TReportView view);

struct TReportTotals {
  int items = 0;  // records of files processed
  long long found = 0;  // sum of the counts (an empty count adds 0)
};
TReportTotals ReportTotals(const std::vector<TReportRecord>& records);
// "Items : " + items, "Found : " + found.
std::string ItemsLabel(const TReportTotals& totals);
std::string FoundLabel(const TReportTotals& totals);
// The Message Only text: "Items Found : " + items, CR LF, count caption, " : ", found.
std::string ReportMessage(const TReportTotals& totals, const std::string& countCaption);

// The order of a column: column 0 compares names ignoring ASCII case; any
// other column compares cells as integers, a cell that is no number equal to
// every other such cell and after every number. Negative, zero or positive.
int CompareReportCells(const std::string& a, const std::string& b, int column);
// A stable sort of rows by a column, reversed when descending.
void SortReportRows(std::vector<TReportLine>& rows, int column, bool ascending);

// The text "To Clipboard" copies, lines ended by CR LF: the moment, the
// terms, the targets and the rows as listed now.
std::string ClipboardText(const std::string& moment, const std::vector<TTerm>& terms,
                          const std::vector<TTarget>& targets, const std::vector<TReportLine>& rows);

// The files of the rows, in row order, each once (Build Scheme).
std::vector<std::string> RowFiles(const std::vector<TReportLine>& rows);

// The program a report row opens in: the first of gnome-text-editor, gedit,
// kate and mousepad found on the PATH, else xdg-open.
std::string TextEditorProgram();
// Starts it with the file as its one argument (never through a shell); a
// failed start shows "An error occurred while trying to run " + file.
bool OpenInTextEditor(const std::string& file);

}  // namespace findreplace

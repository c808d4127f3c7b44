/*
 * Turns the records a run pushed into what the report shows: rows for a view, totals, labels, the
 * clipboard text and the files a scheme is built from, and opens a row's file in an editor.
 * ReportRows builds the rows and then orders them through SortReportRows, the same sort a column
 * click uses. SortReportRows ranks rows with CompareReportCells, which reads cells either as names
 * (CompareNamesNoCase) or as integers (CellNumber). Apart from the editor launch, the functions
 * keep no state and touch no widgets.
 */
#include "findreplace/ui/report.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"

namespace findreplace {

namespace {

constexpr const char* kCrLf = "\r\n";

// A cell read as an integer (optional sign, digits, nothing else).
std::optional<long long> CellNumber(const std::string& cell) {
  long long value = 0;
  const char* first = cell.data();
  const char* last = cell.data() + cell.size();
  if (first != last && *first == '+') ++first;
  if (first == last) return std::nullopt;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

int CompareNamesNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Only ASCII A to Z are folded, and bytes compare as unsigned, so a non-ASCII byte sorts after
    // every ASCII one.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    const unsigned char x = static_cast<unsigned char>(fold(a[i]));
    const unsigned char y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part, the shorter name comes first: "ab" before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// Only -1 means "no count"; any other negative shows as its number.
std::string CountText(int count) { return count == -1 ? std::string() : std::to_string(count); }

std::string CountCell(const TReportRecord& record) {
  return record.notProcessed.empty() ? CountText(record.count) : "not processed (" + record.notProcessed + ")";
}

std::vector<std::string> ReportColumns(TReportView view, const std::string& countCaption) {
  switch (view) {
    case TReportView::Low: return {"Filename", countCaption};
    case TReportView::High: return {"Filename", "Find", "Replace", countCaption};
    default: return {};
  }
}

std::vector<TReportLine> ReportRows(const std::vector<TReportRecord>& records, TReportView view) {
  std::vector<TReportLine> rows;
  if (view == TReportView::High) {
    for (const TReportRecord& r : records) rows.push_back({{r.file, r.find, r.replacement, CountCell(r)}});
  } else if (view == TReportView::Low) {
    // In Low, the first record of a file makes its row and seeds the sum; later records of that
    // file only add to it. Example: a.htm with counts 2, -1 and 3 gives the row "a.htm","5".
    std::map<std::string, size_t> rowOf;  // file name -> row
    std::vector<long long> sums;
    std::vector<bool> counted;  // false while the row has only empty counts
    for (const TReportRecord& r : records) {
      const auto [it, added] = rowOf.emplace(r.file, rows.size());
      if (added) {
        rows.push_back({{r.file, CountCell(r)}});
        sums.push_back(r.count == -1 ? 0 : r.count);
        counted.push_back(r.count != -1);
        continue;
      }
      // An empty count changes neither the sum nor the flag, so a file with only -1 counts keeps
      // its first cell.
      if (r.count == -1) continue;
      sums[it->second] += r.count;
      counted[it->second] = true;
    }
    // Rows that never saw a real count keep the first record's cell, which is empty or the
    // not-processed text.
    for (size_t i = 0; i < rows.size(); ++i)
      if (counted[i]) rows[i].cells[1] = std::to_string(sums[i]);
  }
  // The sort is stable, so in High the records of one file keep the order the run pushed them.
  SortReportRows(rows, 0, true);
  return rows;
}

TReportTotals ReportTotals(const std::vector<TReportRecord>& records) {
  TReportTotals t;
  for (const TReportRecord& r : records) {
    // Items counts records, not distinct files, so a file with three terms adds 3.
    if (!r.notProcessed.empty()) continue;
    ++t.items;
    // Only positive counts add, so -1 adds nothing.
    if (r.count > 0) t.found += r.count;
  }
  return t;
}

std::string ItemsLabel(const TReportTotals& t) { return "Items : " + std::to_string(t.items); }
std::string FoundLabel(const TReportTotals& t) { return "Found : " + std::to_string(t.found); }

// For 3 items, 7 found and the caption "Found", the text is "Items Found : 3", CR LF, then "Found
// : 7".
std::string ReportMessage(const TReportTotals& t, const std::string& countCaption) {
  return "Items Found : " + std::to_string(t.items) + kCrLf + countCaption + " : " + std::to_string(t.found);
}

int CompareReportCells(const std::string& a, const std::string& b, int column) {
  if (column == 0) {
    const int c = CompareNamesNoCase(a, b);
    // Names equal apart from case fall back to a plain byte compare, so "A.htm" comes before
    // "a.htm" and the order does not depend on the input order.
    return c != 0 ? c : a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
  }
  const auto x = CellNumber(a);
  const auto y = CellNumber(b);
  // A number ranks before a non-number, and two non-numbers are equal. Ascending, the empty and
  // not-processed cells therefore end up last, keeping their relative order. Descending, they come
  // first.
  if (!x || !y) return x ? -1 : y ? 1 : 0;
  return *x < *y ? -1 : *x == *y ? 0 : 1;
}

void SortReportRows(std::vector<TReportLine>& rows, int column, bool ascending) {
  auto cell = [column](const TReportLine& r) -> const std::string& {
    static const std::string empty;
    // A column past a row's cells reads as empty, so a bad column leaves the rows in their order.
    return column >= 0 && size_t(column) < r.cells.size() ? r.cells[size_t(column)] : empty;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const TReportLine& a, const TReportLine& b) {
    const int c = CompareReportCells(cell(a), cell(b), column);
    return ascending ? c < 0 : c > 0;
  });
}

std::string ClipboardText(const std::string& moment, const std::vector<TTerm>& terms,
                          const std::vector<TTarget>& targets, const std::vector<TReportLine>& rows) {
  std::string text = "Report Generated at " + moment + kCrLf + kCrLf;
  text += std::string("Searching For :") + kCrLf;
  for (const TTerm& t : terms)
    text += "Find: " + t.find + ",Replace: " + t.replace + ",Replace: " + YesOrEmpty(t.matchCase) + kCrLf;
  text += kCrLf;
  text += std::string("Target Files :") + kCrLf;
  for (const TTarget& t : targets) text += t.target + "," + t.type + "," + YesOrEmpty(t.subdirs) + kCrLf;
  text += kCrLf;
  text += std::string("Results : ") + kCrLf;
  for (const TReportLine& r : rows) {
    // Cells are joined by commas as they stand, with no quoting.
    for (size_t i = 0; i < r.cells.size(); ++i) text += (i ? "," : "") + r.cells[i];
    text += kCrLf;
  }
  return text;
}

std::vector<std::string> RowFiles(const std::vector<TReportLine>& rows) {
  std::vector<std::string> files;
  std::set<std::string> seen;
  for (const TReportLine& r : rows)
    if (!r.cells.empty() && seen.insert(r.file()).second) files.push_back(r.file());
  return files;
}

std::string TextEditorProgram() {
  for (const char* name : {"gnome-text-editor", "gedit", "kate", "mousepad"}) {
    const std::string path = platform::FindOnPath(name);
    if (!path.empty()) return path;
  }
  // If xdg-open is not found either, the bare name is returned, so the start is still tried and
  // its failure is reported.
  const std::string opener = platform::FindOnPath("xdg-open");
  return opener.empty() ? std::string("xdg-open") : opener;
}

bool OpenInTextEditor(const std::string& file) {
  // A result of 31 or below counts as a failed start. The message names the file, not the program.
  if (platform::StartProgram(TextEditorProgram(), {file}) > 31) return true;
  platform::ShowMessage("An error occurred while trying to run " + file);
  return false;
}

}  // namespace findreplace

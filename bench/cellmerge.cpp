// cellmerge: times the table editor's Merge Cells on laid-out tables of
// 10 x 10, 30 x 30 and 100 x 100 cells: every cell selected and merged into
// the first column, the first row merged, the first column merged. Merging
// a whole 100 x 100 table may take at most 1.5 times a full re-layout of
// that table, the work the merge ends with.
//
//   cellmerge [--runs R]
//
// The tables are those of tablelayout (a text in every cell, a picture in
// every fifth), shown on a canvas as in the editor's window; each figure is
// the best of R rounds (default 3; 20 tables of 10 x 10 and 3 of 30 x 30 a
// round) and includes the re-layout that ends the command and showing the
// table again.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "generatedtable.h"
#include "platform/files.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/model/editorstate.h"

using namespace tableform;
using namespace tablebench;

namespace {

using Clock = std::chrono::steady_clock;

enum class Selection { Whole, FirstRow, FirstColumn };

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// One merge on a fresh, laid-out n x n table: its time in seconds. With
// `relayout`, first the time of a full re-layout of that table, the work
// the merge ends with, goes there.
double MergeOnce(int n, Selection selection, QWidget* canvas, double* relayout = nullptr) {
  TCellEventHandlers handlers;
  TEditorState state;
  state.CurrentTable = Generate(n, canvas);
  LayOutLoadedTable(*state.CurrentTable, handlers);
  QApplication::processEvents();
  if (relayout) {
    const Clock::time_point start = Clock::now();
    RelayoutTable(*state.CurrentTable);
    *relayout = std::min(*relayout, Seconds(start));
    QApplication::processEvents();
  }
  int r = 0;
  for (TRow* row : state.CurrentTable->Rows) {
    int c = 0;
    for (TCell* cell : row->Cells) {
      cell->Selected = selection == Selection::Whole || (selection == Selection::FirstRow ? r == 0 : c == 0);
      ++c;
    }
    ++r;
  }
  state.MergeDirection = selection == Selection::FirstColumn ? 0 : 1;
  const Clock::time_point start = Clock::now();
  MergeCells(state);
  const double seconds = Seconds(start);
  const size_t left = AllCells(*state.CurrentTable).size();
  const size_t expected = selection == Selection::Whole ? size_t(n) : size_t(n) * n - (n - 1);
  if (left != expected) {
    std::fprintf(stderr, "cellmerge: %dx%d left %zu cells, not %zu\n", n, n, left, expected);
    std::exit(3);
  }
  FreeAll(state);
  QApplication::processEvents();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: cellmerge [--runs R]\n");
      return 1;
    }
  }

  QWidget canvas;
  canvas.resize(800, 600);
  canvas.show();
  QApplication::processEvents();

  const std::vector<int> sizes = {10, 30, 100};
  const Selection kinds[] = {Selection::Whole, Selection::FirstRow, Selection::FirstColumn};
  std::vector<std::vector<double>> best(sizes.size(), std::vector<double>(3, 1e9));
  std::vector<double> relayout(sizes.size(), 1e9);
  // Rounds over all sizes, so that a busy moment of the machine does not
  // fall on one size only; small tables run more often a round.
  for (int round = 0; round < runs; ++round)
    for (size_t k = 0; k < sizes.size(); ++k)
      for (int i = sizes[k] == 10 ? 20 : sizes[k] == 30 ? 3 : 1; i > 0; --i)
        for (size_t s = 0; s < 3; ++s)
          best[k][s] = std::min(best[k][s], MergeOnce(sizes[k], kinds[s], &canvas, s == 0 ? &relayout[k] : nullptr));

  std::printf("%-9s %9s %11s %12s %13s %13s\n", "table", "whole ms", "us/merged", "relayout ms", "first row ms",
              "first col ms");
  for (size_t k = 0; k < sizes.size(); ++k) {
    const int n = sizes[k];
    const double merged = double(n) * n - n;
    std::printf("%3dx%-5d %9.1f %11.2f %12.1f %13.1f %13.1f\n", n, n, 1e3 * best[k][0], 1e6 * best[k][0] / merged,
                1e3 * relayout[k], 1e3 * best[k][1], 1e3 * best[k][2]);
  }
  // The merge's own work is linear in the cells merged; what it ends with,
  // re-laying out and showing the table, is not (see tablelayout). So the
  // whole merge is held against a re-layout of the same table.
  const double ratio = best.back()[0] / relayout.back();
  std::printf("whole-table merge of 100x100: %.0f ms, %.2f times a re-layout of the table (limit 1.50)\n",
              1e3 * best.back()[0], ratio);
  return ratio <= 1.5 ? 0 : 2;
}

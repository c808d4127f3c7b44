// cellmerge: times the table editor's cell commands (Add, Split, Merge,
// Delete) and the full re-layout on laid-out tables of 30 x 30, 100 x 100
// and 200 x 200 cells, and how each grows with the table. Every command at
// 100 x 100 may take at most 100 ms, and at 200 x 200 at most 4 times its
// time at 100 x 100.
//
//   cellmerge [--runs R] [--sizes A,B,C]
//
// The tables are those of tablelayout (a text in every cell, a picture in
// every fifth), shown on a canvas as in the editor's window, with the
// settings the editor's program sets (QT_NO_SUBTRACTOPAQUESIBLINGS). Each
// figure is the best of R rounds (default 3), a fresh table a round, and
// covers the command and the event processing that follows (what it
// changed painted again).
#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "generatedpage.h"
#include "generatedtable.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/model/editorstate.h"

using namespace tableform;
using namespace tablebench;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class NoHandlers : public TCellEventHandlers {
 public:
  NoHandlers() : TCellEventHandlers(/*acceptDrops=*/true) {}
};

// Lets the canvas take in what was shown, hidden or moved and paints what
// changed, as the editor's window does after a command.
void Settle() { QApplication::processEvents(); }

TCell* CellAt(TTable& table, int row, int index) { return table.Rows.Objects(row)->Cells.Objects(index); }

// Every back and fore panel's place, in row and cell order.
std::vector<QRect> Panels(const TTable& table) {
  std::vector<QRect> panels;
  for (const TCell* cell : AllCells(table)) {
    panels.push_back(cell->BackPanel->geometry());
    panels.push_back(cell->ForePanel->geometry());
  }
  return panels;
}

void SelectOnly(TTable& table, std::initializer_list<TCell*> cells) {
  for (TCell* cell : AllCells(table)) cell->Selected = false;
  for (TCell* cell : cells) cell->Selected = true;
}

struct Step {
  const char* name;
  bool checked;  // held against the goals
  // Selects what the command works on (not timed) and answers the command.
  std::function<std::function<void()>(TEditorState&, TCellEventHandlers&, int n)> prepare;
};

std::vector<Step> Steps() {
  auto table = [](TEditorState& s) -> TTable& { return *s.CurrentTable; };
  return {
      {"relayout", false,
       [table](TEditorState& s, TCellEventHandlers&, int) {
         return std::function<void()>([&s, table] { RelayoutTable(table(s)); });
       }},
      {"add right", true,
       [table](TEditorState& s, TCellEventHandlers& h, int n) {
         SelectOnly(table(s), {CellAt(table(s), n / 2, n / 2)});
         return std::function<void()>([&s, &h] { AddCellRight(s, h); });
       }},
      {"delete", true,  // the cell Add Right made, still selected
       [](TEditorState& s, TCellEventHandlers&, int) {
         return std::function<void()>([&s] { DeleteSelectedCells(s); });
       }},
      {"add below", true,
       [table](TEditorState& s, TCellEventHandlers& h, int n) {
         SelectOnly(table(s), {CellAt(table(s), n / 3, n / 3)});
         return std::function<void()>([&s, &h] { AddCellBelow(s, h); });
       }},
      {"split right", true,
       [table](TEditorState& s, TCellEventHandlers& h, int n) {
         SelectOnly(table(s), {CellAt(table(s), n / 4, n / 4)});
         return std::function<void()>([&s, &h] { SplitCellRight(s, h); });
       }},
      {"split below", true,
       [table](TEditorState& s, TCellEventHandlers& h, int n) {
         SelectOnly(table(s), {CellAt(table(s), 2 * n / 3, 2 * n / 3)});
         return std::function<void()>([&s, &h] { SplitCellBelow(s, h); });
       }},
      {"merge 2", true,
       [table](TEditorState& s, TCellEventHandlers&, int n) {
         const int r = n - 2, c = n - 3;  // away from the rows and columns the steps before changed
         SelectOnly(table(s), {CellAt(table(s), r, c), CellAt(table(s), r, c + 1)});
         s.MergeDirection = 1;
         return std::function<void()>([&s] { MergeCells(s); });
       }},
      {"merge row", false,  // a whole row: the cells touched grow with the table
       [table](TEditorState& s, TCellEventHandlers&, int) {
         TTable& t = table(s);
         for (TCell* cell : AllCells(t)) cell->Selected = false;
         for (TCell* cell : t.Rows.Objects(1)->Cells) cell->Selected = true;
         s.MergeDirection = 1;
         return std::function<void()>([&s] { MergeCells(s); });
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  tablebench::UseTheEditorsSettings();
  QApplication app(argc, argv);
  int runs = 3;
  std::vector<int> sizes = {30, 100, 200};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
      sizes = ParseSizes(argv[++i], 4);
    } else {
      std::fprintf(stderr, "usage: cellmerge [--runs R] [--sizes A,B,C]\n");
      return 1;
    }
  }

  QWidget canvas;
  canvas.resize(800, 600);
  canvas.show();
  QApplication::processEvents();

  const std::vector<Step> steps = Steps();
  std::vector<std::vector<double>> best(sizes.size(), std::vector<double>(steps.size(), 1e9));
  NoHandlers handlers;
  // Rounds over all sizes, so that a busy moment of the machine does not
  // fall on one size only.
  for (int round = 0; round < runs; ++round)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[k];
      TEditorState state;
      state.CurrentTable = Generate(n, &canvas);
      LayOutLoadedTable(*state.CurrentTable, handlers);
      // The load's own first paint is not a command's.
      Settle();
      canvas.repaint();
      Settle();
      const size_t cellsBefore = AllCells(*state.CurrentTable).size();
      for (size_t s = 0; s < steps.size(); ++s) {
        const std::function<void()> command = steps[s].prepare(state, handlers, n);
        const Clock::time_point start = Clock::now();
        command();
        Settle();
        best[k][s] = std::min(best[k][s], Seconds(start));
      }
      // add right and delete cancel out; add below, the splits add one cell
      // each, merge 2 takes one, merging the row takes n - 1.
      const size_t expected = cellsBefore + 3 - 1 - size_t(n - 1);
      const size_t left = AllCells(*state.CurrentTable).size();
      if (left != expected) {
        std::fprintf(stderr, "cellmerge: %dx%d left %zu cells, not %zu\n", n, n, left, expected);
        return 3;
      }
      // The commands lay out only what they changed: the table must stand as
      // a full re-layout, which reads every cell, leaves it.
      const std::vector<QRect> laidOut = Panels(*state.CurrentTable);
      RedrawAllCells(*state.CurrentTable);
      if (Panels(*state.CurrentTable) != laidOut) {
        std::fprintf(stderr, "cellmerge: %dx%d: the commands left panels where a full re-layout does not\n", n, n);
        return 3;
      }
      FreeAll(state);
      Settle();
    }

  std::printf("%-12s", "ms");
  for (int n : sizes) std::printf(" %9s", (std::to_string(n) + "x" + std::to_string(n)).c_str());
  for (size_t k = 1; k < sizes.size(); ++k)
    std::printf(" %9s", (std::to_string(sizes[k]) + "/" + std::to_string(sizes[k - 1])).c_str());
  std::printf("\n");
  // The goals: at the size closest to 100 x 100 (when 100 is run) each
  // command at most 100 ms; at the next size at most 4 times that.
  const auto at100 = std::find(sizes.begin(), sizes.end(), 100);
  const size_t k100 = size_t(at100 - sizes.begin());
  int status = 0;
  for (size_t s = 0; s < steps.size(); ++s) {
    std::printf("%-12s", steps[s].name);
    for (size_t k = 0; k < sizes.size(); ++k) std::printf(" %9.1f", 1e3 * best[k][s]);
    for (size_t k = 1; k < sizes.size(); ++k) std::printf(" %9.2f", best[k][s] / best[k - 1][s]);
    std::string over;
    if (steps[s].checked && at100 != sizes.end()) {
      if (best[k100][s] > 0.100) over += "  over 100 ms at 100x100";
      if (k100 + 1 < sizes.size() && best[k100 + 1][s] > 4 * best[k100][s])
        over += "  over 4 x 100x100 at " + std::to_string(sizes[k100 + 1]);
    }
    if (!over.empty()) status = 2;
    std::printf("%s\n", over.c_str());
  }
  std::printf("goals (commands but the whole-row merge): at most 100 ms at 100x100, at most 4 x that at 200x200: %s\n",
              status ? "over" : "met");
  return status;
}

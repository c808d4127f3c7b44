// tablelayout: times the table editor's canvas layout on generated tables of
// 10 x 10, 30 x 30 and 100 x 100 cells and checks that the time per cell of
// laying out a loaded table stays flat: at 100 x 100 at most twice that at
// 10 x 10.
//
//   tablelayout [--runs R] [--grab FILE.png]
//
// Each table holds a text in every cell, a picture in every fifth, a row
// background in every third row and a selected cell. Timed apart, each the
// best of R rounds (default 5): the layout steps of loading (grid, placement,
// hooks, colours, sizing, showing) -- the checked figure --, and for
// information the first paint, a full re-layout and freeing the table.
// --grab also lays out a small showcase table and saves a picture of it.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/relayout.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/table.h"
#include "platform/files.h"
#include "generatedtable.h"

using namespace tableform;
using namespace tablebench;

namespace {

// The canvas handlers do nothing here; only their hooking is timed.
class NoHandlers : public TCellEventHandlers {
 public:
  NoHandlers() : TCellEventHandlers(/*acceptDrops=*/true) {}
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Figures {
  double load = 1e9, paint = 1e9, relayout = 1e9, free = 1e9;
};

// Lets the canvas take in what was shown or hidden and paints it at once
// (a window repaints on a timer of its own, which would otherwise let the
// painting fall into whichever step comes next).
void Settle(QWidget* canvas) {
  QApplication::processEvents();
  canvas->repaint();
  QApplication::processEvents();
}

// One run on a fresh n x n table; keeps the best time of each step.
void Run(int n, QWidget* canvas, Figures& best) {
  NoHandlers handlers;
  TEditorState state;
  state.CurrentTable = Generate(n, canvas);
  Settle(canvas);
  Clock::time_point t = Clock::now();
  LayOutLoadedTable(*state.CurrentTable, handlers);
  best.load = std::min(best.load, Seconds(t));
  t = Clock::now();
  Settle(canvas);
  best.paint = std::min(best.paint, Seconds(t));
  t = Clock::now();
  RelayoutTable(*state.CurrentTable);
  best.relayout = std::min(best.relayout, Seconds(t));
  Settle(canvas);
  t = Clock::now();
  FreeAll(state);
  best.free = std::min(best.free, Seconds(t));
  Settle(canvas);
}

// A small table that shows what the layout does: spans across rows and
// columns, an empty row, wide text, pictures, form controls, colours and a
// selected cell.
bool Grab(const char* file) {
  QWidget canvas;
  canvas.resize(460, 260);
  canvas.setAutoFillBackground(true);
  canvas.setPalette(QPalette(Qt::white));
  NoHandlers handlers;
  TTable table(&canvas);
  table.Panel->move(10, 10);
  table.SetBgColor("FFFFE0");
  auto row = [&table](const std::string& colour = "") {
    table.Rows.Add("Row", std::make_unique<TRow>());
    TRow* r = table.Rows.Objects(table.Rows.Count() - 1);
    r->SetBgColor(colour);
    return r;
  };
  TRow* r0 = row();
  TCell* tall = AddCell(table, *r0, &canvas, 1, 3);
  AddText(tall, "Row span 3");
  AddPicture(tall, 40, 60, Qt::darkGreen);
  TCell* wide = AddCell(table, *r0, &canvas, 2);
  AddText(wide, "Column span 2 with a rather wide caption");
  wide->SetBgColor("C0E0FF");
  AddText(AddCell(table, *r0, &canvas), "Plain");
  TRow* r1 = row("F0E0FF");
  AddText(AddCell(table, *r1, &canvas), "Row colour");
  auto* box = new TCTextBox(AddCell(table, *r1, &canvas)->ForePanel);
  box->SetText("text box");
  box->resize(90, 22);
  TCell* selected = AddCell(table, *r1, &canvas, 1, 2);
  AddText(selected, "Selected");
  selected->Selected = true;
  row();  // a row without cells, as a vertical merge leaves it
  TRow* r3 = row();
  AddPicture(AddCell(table, *r3, &canvas), 30, 20, Qt::darkRed);
  AddText(AddCell(table, *r3, &canvas, 2), "Under the spans");
  LayOutLoadedTable(table, handlers);
  canvas.show();
  QApplication::processEvents();
  const bool saved = canvas.grab().save(QString::fromLocal8Bit(file), "PNG");
  if (!saved) std::fprintf(stderr, "tablelayout: cannot write %s\n", file);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  int runs = 5;
  const char* grab = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--grab") && i + 1 < argc) {
      grab = argv[++i];
    } else {
      std::fprintf(stderr, "usage: tablelayout [--runs R] [--grab FILE.png]\n");
      return 1;
    }
  }
  if (grab && !Grab(grab)) return 1;

  // The tables lie on a shown canvas, as in the editor's window.
  QWidget canvas;
  canvas.resize(800, 600);
  canvas.show();
  QApplication::processEvents();

  // Rounds over all sizes, so that a busy moment of the machine does not
  // fall on one size only; each figure is the best of all its runs. Small
  // tables run more often per round.
  const std::vector<int> sizes = {10, 30, 100};
  std::vector<Figures> best(sizes.size());
  for (int round = 0; round < runs; ++round)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[k];
      for (int i = n == 10 ? 20 : n == 30 ? 3 : 1; i > 0; --i) Run(n, &canvas, best[k]);
    }

  std::printf("%-9s %7s %14s %14s %14s %14s\n", "table", "cells", "load us/cell", "paint us/cell",
              "relayout us/c", "free us/cell");
  for (size_t k = 0; k < sizes.size(); ++k) {
    const int n = sizes[k];
    const double cells = double(n) * n;
    const Figures& f = best[k];
    std::printf("%3dx%-5d %7d %14.2f %14.2f %14.2f %14.2f\n", n, n, n * n, 1e6 * f.load / cells,
                1e6 * f.paint / cells, 1e6 * f.relayout / cells, 1e6 * f.free / cells);
  }
  auto growth = [&](double Figures::*step) {
    return (best.back().*step / (100.0 * 100)) / (best.front().*step / (10.0 * 10));
  };
  std::printf(
      "time per cell, 100x100 against 10x10: load %.2f (limit 2.00); "
      "relayout %.2f, free %.2f\n",
      growth(&Figures::load), growth(&Figures::relayout), growth(&Figures::free));
  return growth(&Figures::load) <= 2.0 ? 0 : 2;
}

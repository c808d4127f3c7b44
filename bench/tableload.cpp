// tableload: times the table editor's HTML table reader (with the canvas
// offscreen) on generated tables of 10x10, 30x30 and 100x100 cells, and the
// writer on what was read, and freeing what was read, and reports the time
// per cell. The reader's time per cell at 100x100 must be at most twice that
// at 10x10; freeing a table may cost no more than reading it, and reading a
// table over a loaded one (freeing the old one first) no more than twice the
// reading alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "generatedpage.h"

#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double readMs = 1e300, writeMs = 1e300, freeMs = 1e300, overMs = 1e300;
};

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The best of several runs: a fresh table each time, read, written and
// freed; then the same table read again over a loaded one, as the editor's
// load step does: the old table freed, the new one read.
Timing Time(const std::string& html, int runs, QWidget& canvas) {
  Timing best;
  for (int i = 0; i < runs; ++i) {
    auto table = std::make_unique<tableform::TTable>(&canvas);
    const auto start = Clock::now();
    tableform::ParseTable(html, &canvas, *table);
    const auto read = Clock::now();
    const std::string out = tableform::CompileToHTML(*table, "");
    const auto written = Clock::now();
    if (out.empty()) std::abort();
    table.reset();
    const auto freed = Clock::now();

    auto old = std::make_unique<tableform::TTable>(&canvas);
    tableform::ParseTable(html, &canvas, *old);
    const auto overStart = Clock::now();
    old.reset();
    auto fresh = std::make_unique<tableform::TTable>(&canvas);
    tableform::ParseTable(html, &canvas, *fresh);
    const auto over = Clock::now();
    fresh.reset();

    best.readMs = std::min(best.readMs, Ms(start, read));
    best.writeMs = std::min(best.writeMs, Ms(read, written));
    best.freeMs = std::min(best.freeMs, Ms(written, freed));
    best.overMs = std::min(best.overMs, Ms(overStart, over));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: tableload [--runs R]   (best of R runs a size, default 5)\n");
      return 2;
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget canvas;

  Time(tablebench::GeneratedPage(10), 3, canvas);  // warm up: fonts, styles, first allocations

  const int sizes[] = {10, 30, 100};
  std::vector<double> readPerCell;
  double worstFree = 0, worstOver = 0;
  std::printf("%-9s %7s %9s %9s %8s %9s %8s %9s %8s %10s\n", "table", "cells", "bytes", "read ms",
              "us/cell", "write ms", "us/cell", "free ms", "us/cell", "over ms");
  for (int n : sizes) {
    const std::string html = tablebench::GeneratedPage(n);
    const int cells = n * n;
    // Small tables run more often, so that each figure rests on enough work.
    const int sizeRuns = runs * std::max(1, 1000 / cells);
    const Timing t = Time(html, sizeRuns, canvas);
    readPerCell.push_back(t.readMs * 1000.0 / cells);
    worstFree = std::max(worstFree, t.freeMs / t.readMs);
    worstOver = std::max(worstOver, t.overMs / t.readMs);
    std::printf("%3dx%-5d %7d %9zu %9.2f %8.2f %9.2f %8.2f %9.2f %8.2f %10.2f\n", n, n, cells,
                html.size(), t.readMs, t.readMs * 1000.0 / cells, t.writeMs,
                t.writeMs * 1000.0 / cells, t.freeMs, t.freeMs * 1000.0 / cells, t.overMs);
  }
  const double ratio = readPerCell.back() / readPerCell.front();
  std::printf("read time per cell, 100x100 / 10x10: %.2f (limit 2.00)\n", ratio);
  std::printf("free time / read time, worst size: %.2f (limit 1.00)\n", worstFree);
  std::printf("read over a loaded table / read time, worst size: %.2f (limit 2.00)\n", worstOver);
  return ratio <= 2.0 && worstFree <= 1.0 && worstOver <= 2.0 ? 0 : 2;
}

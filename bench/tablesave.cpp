// tablesave: Save in the table editor's window on tables of 30 x 30,
// 100 x 100 and 200 x 200 cells: the time from the Save command to what it
// left painted, and the window's longest gap meanwhile.
//
//   tablesave [--runs R] [--sizes A,B,C] [--limit MS]
//
// Each size's page (text, bold text, links and text boxes in the cells, as
// tableload's) is opened in the editor's main window (TfrmMain, shown,
// offscreen unless QT_QPA_PLATFORM says otherwise), one cell is added (Add
// Right) and the table is saved through the window's Save command
// ("edited": the saved page is read back into the window), then saved again
// without a change ("again"), into a private folder under $TMPDIR, the file
// dialog answered at once. A timer on the window's thread ticks every 2 ms:
// the longest time between two ticks from the command on is the longest
// gap, how long the window could not paint or answer. Each figure is the
// best of R rounds (default 3). Exit status 2 when Save again at 100 x 100
// pauses the window longer than --limit ms (default 100), 3 when the table
// shown after a Save does not write the page that was saved.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/generatedpage.h"
#include "bench/windowbench.h"
#include "platform/dialogs.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/ui/filecommands.h"
#include "tableform/ui/mainwindow.h"

using namespace tableform;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to = Clock::now()) {
  return std::chrono::duration<double>(to - from).count();
}

// Answers the save dialog with the file given; every other dialog as
// nobody at the machine would.
class SaveAs : public platform::UnattendedDialogs {
 public:
  std::string file;
  std::optional<std::string> saveFile(const platform::DialogRequest&) override { return file; }
};

struct Figures {
  double seconds = 1e9;
  double gap = 1e9;
};

// Runs the window's Save command; the time to what it left painted and the
// window's longest gap meanwhile.
void TimeSave(TfrmMain& window, Figures& best) {
  bench::GapWatch gaps;
  QApplication::processEvents();
  const Clock::time_point start = Clock::now();
  gaps.Start();
  window.Save1->trigger();
  gaps.Stop();  // what Save left to paint, painted
  best.seconds = std::min(best.seconds, Seconds(start));
  best.gap = std::min(best.gap, gaps.Longest() / 1e3);
}

// Opens the page, adds a cell, saves (`edited`), then saves again without
// a change (`again`); true when the table then shown is the one the saved
// file reads as.
bool SaveOnce(TfrmMain& window, SaveAs& dialogs, const std::string& page, int n, const std::string& file,
              Figures& edited, Figures& again) {
  window.OpenFile(page);
  TTable* table = window.State.CurrentTable.get();
  if (!table) return false;
  for (TCell* cell : AllCells(*table)) cell->Selected = false;
  SelectCell(*table->Rows.Objects(n / 2)->Cells.Objects(n / 2));
  AddCellRight(window.State, window.CellEvents());
  QApplication::processEvents();
  const std::string expected = CompileToHTML(*window.State.CurrentTable, file);
  dialogs.file = file;
  TimeSave(window, edited);
  if (!window.State.CurrentTable || window.TableFile() != file ||
      CompileToHTML(*window.State.CurrentTable, file) != expected)
    return false;
  TimeSave(window, again);
  return window.State.CurrentTable && CompileToHTML(*window.State.CurrentTable, file) == expected;
}

}  // namespace

int main(int argc, char** argv) {
  tablebench::UseTheEditorsSettings();
  QApplication app(argc, argv);
  int runs = 3;
  double limitMs = 100;
  std::vector<int> sizes = {30, 100, 200};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) {
      limitMs = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
      sizes = tablebench::ParseSizes(argv[++i], 2);
    } else {
      std::fprintf(stderr, "usage: tablesave [--runs R] [--sizes A,B,C] [--limit MS]\n");
      return 1;
    }
  }

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/tablesave-XXXXXX";
  if (!mkdtemp(folder.data())) {
    std::perror("tablesave: mkdtemp");
    return 1;
  }
  SaveAs dialogs;
  platform::SetDialogProvider(&dialogs);
  std::vector<Figures> edited(sizes.size()), again(sizes.size());
  bool readsBack = true;
  {
    TfrmMain window;
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    for (int round = 0; round < runs; ++round)
      for (size_t k = 0; k < sizes.size(); ++k) {
        const std::string file = folder + "/saved" + std::to_string(sizes[k]) + ".htm";
        if (!SaveOnce(window, dialogs, tablebench::GeneratedPage(sizes[k]), sizes[k], file, edited[k], again[k])) {
          std::fprintf(stderr, "tablesave: %dx%d: the table shown after Save is not the one saved\n", sizes[k],
                       sizes[k]);
          readsBack = false;
        }
      }
    window.OpenFile("<TABLE><TR><TD></TD></TR></TABLE>");
  }
  platform::SetDialogProvider(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  std::printf("%-10s %14s %14s %14s %14s\n", "ms", "edited: save", "longest gap", "again: save", "longest gap");
  int status = 0;
  for (size_t k = 0; k < sizes.size(); ++k) {
    std::printf("%4dx%-5d %14.1f %14.1f %14.1f %14.1f", sizes[k], sizes[k], 1e3 * edited[k].seconds,
                1e3 * edited[k].gap, 1e3 * again[k].seconds, 1e3 * again[k].gap);
    if (sizes[k] == 100 && 1e3 * again[k].gap > limitMs) {
      std::printf("  over %.0f ms", limitMs);
      status = 2;
    }
    std::printf("\n");
  }
  if (!readsBack) return 3;
  return status;
}

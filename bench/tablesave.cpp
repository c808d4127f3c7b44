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
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/files.h"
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

// A page with one table of n by n cells, as tableload's.
std::string Page(int n) {
  std::string html = "<HTML><HEAD><TITLE>Generated</TITLE></HEAD><BODY>\r\n"
                     "<TABLE BORDER=1 CELLPADDING=2 WIDTH=\"100%\">\r\n";
  for (int r = 0; r < n; ++r) {
    html += "<TR>\r\n";
    for (int c = 0; c < n; ++c) {
      const std::string at = std::to_string(r) + "," + std::to_string(c);
      html += c == 0 ? "\t<TD WIDTH=\"40\" BGCOLOR=\"#EEEEEE\" NOWRAP>" : "\t<TD>";
      switch ((r * n + c) % 4) {
        case 0: html += "Cell " + at; break;
        case 1: html += "<B>Bold</B> cell " + at; break;
        case 2: html += "<A HREF=\"page" + std::to_string(r) + ".htm\">Link " + at + "</A>"; break;
        default:
          html += "<FONT COLOR=\"#336699\">Field " + at + "</FONT> <INPUT TYPE=\"text\" NAME=\"f" +
                  std::to_string(r) + "_" + std::to_string(c) + "\" SIZE=\"4\">";
      }
      html += "</TD>\r\n";
    }
    html += "</TR>\r\n";
  }
  html += "</TABLE>\r\n</BODY></HTML>\r\n";
  return html;
}

struct Figures {
  double seconds = 1e9;
  double gap = 1e9;
};

// Runs the window's Save command; the time to what it left painted and the
// window's longest gap meanwhile.
void TimeSave(TfrmMain& window, Figures& best) {
  std::vector<Clock::time_point> ticks;
  ticks.reserve(1 << 14);
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ticks.push_back(Clock::now()); });
  ticker.start(2);
  QApplication::processEvents();
  const Clock::time_point start = Clock::now();
  ticks.push_back(start);
  window.Save1->trigger();
  QApplication::processEvents();  // what Save left to paint
  const Clock::time_point end = Clock::now();
  ticker.stop();
  ticks.push_back(end);
  double gap = 0;
  for (size_t i = 1; i < ticks.size(); ++i)
    if (ticks[i] > start) gap = std::max(gap, Seconds(std::max(ticks[i - 1], start), ticks[i]));
  best.seconds = std::min(best.seconds, Seconds(start, end));
  best.gap = std::min(best.gap, gap);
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
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // As the editor's program sets it (tableform/app/main.cpp).
  if (!std::getenv("QT_NO_SUBTRACTOPAQUESIBLINGS")) setenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1", 1);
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
      sizes.clear();
      for (const char* p = argv[++i]; *p;) {
        sizes.push_back(std::max(2, std::atoi(p)));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
      }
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
        if (!SaveOnce(window, dialogs, Page(sizes[k]), sizes[k], file, edited[k], again[k])) {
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

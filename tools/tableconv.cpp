// tableconv FILE [--stats]: reads an HTML file into the table editor's model
// through its HTML table reader, with the canvas offscreen, and prints what
// the HTML table writer makes of it. With --stats it prints instead the
// counts of rows, cells and objects, the time the reader took and the time
// freeing the table took.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "platform/dialogs.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "platform/files.h"

namespace {

// Message boxes of the reader (a second FORM definition) go to stderr, and
// every question gets its first button, so nothing waits for a user.
class ConsoleDialogs : public platform::UnattendedDialogs {
 protected:
  void ShowText(const std::string& text) override { std::fprintf(stderr, "tableconv: %s\n", text.c_str()); }
};

int Usage() {
  std::fprintf(stderr,
               "usage: tableconv FILE [--stats]\n"
               "  prints the table editor's HTML for the table in FILE;\n"
               "  --stats prints the counts of rows, cells and objects and the load and free times instead\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  std::string file;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stats") == 0) stats = true;
    else if (argv[i][0] == '-' && argv[i][1] != '\0') return Usage();
    else if (file.empty()) file = argv[i];
    else return Usage();
  }
  if (file.empty()) return Usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ConsoleDialogs dialogs;
  platform::SetDialogProvider(&dialogs);

  std::string html;
  try {
    html = platform::ReadFileBytes(file);
  } catch (const platform::EFileError& e) {
    std::fprintf(stderr, "tableconv: cannot read \"%s\". %s\n", file.c_str(), e.reason.c_str());
    platform::SetDialogProvider(nullptr);
    return 1;
  }
  const std::string tableFile = QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString();

  int status = 0;
  {
    QWidget canvas;
    auto owned = std::make_unique<tableform::TTable>(&canvas);
    tableform::TTable& table = *owned;
    tableform::TReaderEnvironment environment;
    environment.TableFile = tableFile;
    try {
      const auto start = std::chrono::steady_clock::now();
      tableform::ParseTable(html, &canvas, table, environment);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      if (stats) {
        long cells = 0, objects = 0;
        const int rows = table.Rows.Count();
        for (tableform::TRow* row : table.Rows) {
          cells += row->Cells.Count();
          for (tableform::TCell* cell : row->Cells) objects += long(cell->Objects().size());
        }
        const auto freeStart = std::chrono::steady_clock::now();
        owned.reset();
        const std::chrono::duration<double, std::milli> freeing =
            std::chrono::steady_clock::now() - freeStart;
        std::printf("rows %d\ncells %ld\nobjects %ld\nload_ms %.3f\nfree_ms %.3f\n", rows, cells,
                    objects, took.count(), freeing.count());
      } else {
        const std::string out = tableform::CompileToHTML(table, tableFile);
        std::fwrite(out.data(), 1, out.size(), stdout);
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tableconv: the table in \"%s\" could not be read: %s\n", file.c_str(),
                   e.what());
      status = 1;
    }
  }
  platform::SetDialogProvider(nullptr);
  return status;
}

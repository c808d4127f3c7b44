// The table editor's Open and Save of a whole page: any text is a page file
// in a folder that holds pictures, opened as Open opens it (the page's lines
// read, the table read with its pictures resolved against the page file) and
// saved as Save saves it (the page written around the table, into the page
// file). The saved page is opened and saved again: both saves must write the
// same bytes, and what Save wrote must open again.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QImage>

#include "fuzz/tablecanvas.h"
#include "tableform/html/reader.h"
#include "tableform/model/table.h"
#include "tableform/ui/filecommands.h"

namespace {

QWidget* canvas = nullptr;
std::string folder, pageFile;

std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opens the page file as Open does and saves the table into it as Save does;
// answers the file's bytes as saved (each line ended with CR LF), or false
// when Open finds no table or the reader gives up on it (the load is
// abandoned in the editor as well).
bool OpenAndSave(std::string& saved) {
  const std::string html = tableform::ReadTableFile(pageFile);
  if (!tableform::HoldsTable(html)) return false;
  auto table = std::make_unique<tableform::TTable>(canvas);
  tableform::TReaderEnvironment environment;
  environment.TableFile = pageFile;
  try {
    tableform::ParseTable(html, canvas, *table, environment);
  } catch (const tableform::ETableReadError&) {
    return false;
  }
  // Save writes a table with rows only.
  if (!tableform::HasRows(table.get())) return false;
  tableform::WriteTablePage(*table, pageFile, pageFile);
  saved = FileBytes(pageFile);
  table.reset();
  tablefuzz::DropPolishRequests();
  return true;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  canvas = tablefuzz::StartCanvas(argc, argv);
  // The page's folder, with pictures beside it and in a folder below it, for
  // the seeds' references to find.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tablepage-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  folder = pattern;
  pageFile = folder + "/page.htm";
  std::filesystem::create_directories(folder + "/pictures");
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save(QString::fromStdString(folder + "/pic.png"));
  picture.save(QString::fromStdString(folder + "/pictures/b c.bmp"));
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  {
    std::ofstream out(pageFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::string once, twice;
  if (!OpenAndSave(once)) return 0;
  if (!OpenAndSave(twice)) {
    std::fprintf(stderr, "the saved page does not open again:\n%s\n", once.c_str());
    std::abort();
  }
  if (once != twice) {
    std::fprintf(stderr, "saved once:\n%s\nsaved again:\n%s\n", once.c_str(), twice.c_str());
    std::abort();
  }
  return 0;
}

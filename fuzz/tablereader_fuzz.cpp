// The table editor's HTML table reader: any text is read into a table, which
// is written, read again and written again. Both writes must be the same
// text: the writer's output is the reader's to take back whole, values that
// hold quotes or ">" included. The values the editor writes in the page's
// own spelling say to a browser what they say written through the escaping.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/tablecanvas.h"
#include "tableform/model/cellobject.h"
#include "tableform/model/htmlimage.h"
#include "testsupport/browserread.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"

namespace {

QWidget* canvas = nullptr;

// Every value of the table written through the shared escaping: the
// spellings read from the page forgotten.
void ForgetSpellings(tableform::TTable& table) {
  for (tableform::TKeptAttributes* kept : {&table.KeptAttributes, &table.CaptionAttributes, &table.Form.KeptAttributes})
    kept->Spellings.clear();
  for (tableform::TRow* row : table.Rows) {
    row->KeptAttributes.Spellings.clear();
    if (row->Group) row->Group->KeptAttributes.Spellings.clear();
    for (tableform::TCell* cell : row->Cells) {
      cell->KeptAttributes.Spellings.clear();
      for (QWidget* object : cell->Objects()) {
        if (tableform::TCellObject* o = tableform::AsCellObject(object)) o->KeptAttributes.Spellings.clear();
        if (auto* image = qobject_cast<tableform::THTMLImage*>(object)) image->LinkAttributes.Spellings.clear();
      }
    }
  }
}

// Reads html into a fresh table and writes it; false when the reader gives up
// (a cell outside every row), which abandons a load in the editor as well.
bool ReadAndWrite(const std::string& html, std::string& out) {
  auto table = std::make_unique<tableform::TTable>(canvas);
  try {
    tableform::ParseTable(html, canvas, *table);
  } catch (const tableform::ETableReadError&) {
    return false;
  }
  out = tableform::CompileToHTML(*table, "");
  ForgetSpellings(*table);
  const std::string escaped = tableform::CompileToHTML(*table, "");
  if (BrowserTags(out) != BrowserTags(escaped)) {
    std::fprintf(stderr, "a spelling as read changes a value:\n");
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fprintf(stderr, "\nescaped:\n");
    std::fwrite(escaped.data(), 1, escaped.size(), stderr);
    std::abort();
  }
  table.reset();
  tablefuzz::DropPolishRequests();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  canvas = tablefuzz::StartCanvas(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string html(reinterpret_cast<const char*>(data), size);
  std::string once, twice;
  if (!ReadAndWrite(html, once)) return 0;
  if (!ReadAndWrite(once, twice)) {
    std::fprintf(stderr, "the writer's output does not read back:\n%s\n", once.c_str());
    std::abort();
  }
  if (once != twice) {
    std::fprintf(stderr, "written once:\n%s\nwritten again:\n%s\n", once.c_str(), twice.c_str());
    std::abort();
  }
  return 0;
}

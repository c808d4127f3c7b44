// picturetable: the peak memory of opening, in the table editor, a table of
// large pictures: the reader reads the page (each picture decoded for its
// cell) and the canvas lays the table out, as the editor's load step does.
//
//   picturetable [--pictures N] [--side PIXELS] [--png] [--limit MB]
//
// It writes one photo-like picture of SIDE x SIDE pixels (default 6000; a
// JPEG, or with --png a PNG), N copies of it under their own names (default 30) and a page with a
// table of one picture a cell, 5 cells a row, into a private folder under
// $TMPDIR, which it removes at the end. The peak is the kernel's high-water
// mark of the process (VmHWM), reset once the pictures are written; the
// figure shown beside it is what the process held before the open. Exit
// status 2 when the peak is over the limit (default 300 MB).
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "frbench/tools.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/reader.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"

using namespace tableform;

namespace {

class NoHandlers : public TCellEventHandlers {
 public:
  NoHandlers() : TCellEventHandlers(/*acceptDrops=*/true) {}
};

// A picture with detail everywhere, as a photo has, so that its decoding
// costs what a photo's does.
std::string Photo(int side, bool png) {
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) line[x] = qRgb(x * 255 / side, y * 255 / side, (x ^ y) & 255);
  }
  if (!png) return platform::EncodeJpeg(image, 80);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

int Usage() {
  std::fprintf(stderr, "usage: picturetable [--pictures N] [--side PIXELS] [--png] [--limit MB]\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int pictures = 30, side = 6000;
  long limitMb = 300;
  bool png = false;
  for (int i = 1; i < argc; ++i) {
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* value = nullptr;
    if (!std::strcmp(argv[i], "--pictures") && (value = next())) pictures = std::atoi(value);
    else if (!std::strcmp(argv[i], "--side") && (value = next())) side = std::atoi(value);
    else if (!std::strcmp(argv[i], "--limit") && (value = next())) limitMb = std::atol(value);
    else if (!std::strcmp(argv[i], "--png")) png = true;
    else return Usage();
  }
  if (pictures < 1 || side < 1) return Usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/picturetable-XXXXXX";
  if (!mkdtemp(folder.data())) {
    std::perror("picturetable: mkdtemp");
    return 1;
  }
  std::string page = "<HTML><BODY>\r\n<TABLE BORDER=1>\r\n";
  {
    const std::string bytes = Photo(side, png);
    for (int i = 0; i < pictures; ++i) {
      const std::string name = "photo" + std::to_string(i) + (png ? ".png" : ".jpg");
      platform::ReplaceFile(folder + "/" + name, bytes);
      if (i % 5 == 0) page += "<TR>";
      page += "<TD><IMG SRC=\"" + name + "\"></TD>";
      if (i % 5 == 4 || i + 1 == pictures) page += "</TR>\r\n";
    }
    std::printf("pictures: %d of %d x %d pixels, %zu bytes each (%s)\n", pictures, side, side, bytes.size(),
                png ? "PNG" : "JPEG");
  }
  page += "</TABLE>\r\n</BODY></HTML>\r\n";
  platform::ReplaceFile(folder + "/page.htm", page);

  int status = 0;
  {
    QWidget canvas;
    NoHandlers handlers;
    TEditorState state;
    QApplication::processEvents();
    frbench::ResetPeak();
    const long before = frbench::PeakKb();
    const auto start = std::chrono::steady_clock::now();
    state.CurrentTable = std::make_unique<TTable>(&canvas);
    TReaderEnvironment environment;
    environment.TableFile = folder + "/page.htm";
    ParseTable(page, &canvas, *state.CurrentTable, environment);
    LayOutLoadedTable(*state.CurrentTable, handlers);
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peak = frbench::PeakKb();
    std::printf("before the open: %.1f MB\n", before / 1024.0);
    std::printf("peak while opening: %.1f MB (limit %ld MB), open took %.2f s\n", peak / 1024.0, limitMb,
                seconds);
    if (peak > limitMb * 1024) status = 2;
    FreeAll(state);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}

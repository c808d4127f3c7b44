// picturetable: opening, in the table editor, a table of large distinct
// photos: through the editor's window (the load step, the pictures decoded
// beside it and shown as they come) against reading and laying out the
// table with every picture decoded as it is read, the way the editor opened
// such a table before. It reports the time to the last picture shown, the
// window's longest gap between events and the peak memory.
//
//   picturetable [--pictures N] [--side PIXELS] [--png] [--runs R] [--limit MB]
//
// It writes N distinct photo-like pictures of SIDE x SIDE pixels (default 30
// of 6000; JPEG, or PNG with --png) and a page with a table of one picture a
// cell, 5 cells a row, into a private folder under $TMPDIR, removed at the
// end. Each figure is the best of R runs (default 3), the two ways taking
// turns. The gap is measured by a timer on the window's thread that ticks
// every 2 ms from the open on: the longest time between two ticks is how
// long the window could not paint or answer. The peak is the kernel's
// high-water mark of the process (VmHWM), reset before each open. Exit
// status 2 when the window takes more than half the time of the old way,
// its longest gap is over 250 ms, or a peak is over the limit (default 300 MB).
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frbench/tools.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/pictureloader.h"
#include "tableform/html/reader.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"
#include "tableform/ui/mainwindow.h"

using namespace tableform;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to = Clock::now()) {
  return std::chrono::duration<double>(to - from).count();
}

class NoHandlers : public TCellEventHandlers {
 public:
  NoHandlers() : TCellEventHandlers(/*acceptDrops=*/true) {}
};

// A picture with detail everywhere, as a photo has, so that its decoding
// costs what a photo's does; `seed` makes each one different.
std::string Photo(int side, bool png, int seed) {
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x)
      line[x] = qRgb((x * 255 / side + seed * 7) & 255, (y * 255 / side + seed * 13) & 255, (x ^ y ^ (seed * 31)) & 255);
  }
  if (!png) return platform::EncodeJpeg(image, 80);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

struct Figures {
  double seconds = 1e9;
  double gap = 1e9;  // the window's longest gap
  long peakKb = 0;
  double cpu = 1e9;  // processor time of all the process's threads, of the fastest run
};

// Processor time the process has used so far, all its threads, user and system.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Keeps the run's figures where it is the fastest so far.
void Take(Figures& best, double seconds, double gap, double cpu) {
  if (seconds < best.seconds) {
    best.seconds = seconds;
    best.cpu = cpu;
  }
  best.gap = std::min(best.gap, gap);
}

// The old way: the reader decodes each picture as it reads it, then the
// layout; nothing is let through meanwhile.
void OpenAsBefore(const std::string& page, const std::string& pageFile, int pictures, Figures& best) {
  QWidget canvas;
  NoHandlers handlers;
  TEditorState state;
  QApplication::processEvents();
  frbench::ResetPeak();
  const double cpuStart = CpuSeconds();
  const Clock::time_point start = Clock::now();
  state.CurrentTable = std::make_unique<TTable>(&canvas);
  TReaderEnvironment environment;
  environment.TableFile = pageFile;
  ParseTable(page, &canvas, *state.CurrentTable, environment);
  LayOutLoadedTable(*state.CurrentTable, handlers);
  QApplication::processEvents();
  const double seconds = Seconds(start);
  Take(best, seconds, seconds, CpuSeconds() - cpuStart);  // one gap: the whole open
  best.peakKb = std::max(best.peakKb, frbench::PeakKb());
  int shown = 0;
  for (TCell* cell : AllCells(*state.CurrentTable))
    for (QWidget* object : cell->Objects())
      if (auto* image = qobject_cast<THTMLImage*>(object); image && image->width() > TImageControl::BrokenWidth) ++shown;
  if (shown != pictures) std::fprintf(stderr, "picturetable: the old way showed %d of %d pictures\n", shown, pictures);
  FreeAll(state);
}

// Through the editor's window: its load step, then the event loop until the
// last picture is shown.
bool OpenInWindow(TfrmMain& window, const std::string& page, int pictures, Figures& best) {
  QApplication::processEvents();
  std::vector<Clock::time_point> ticks;
  ticks.reserve(1 << 16);
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ticks.push_back(Clock::now()); });
  ticker.start(2);
  frbench::ResetPeak();
  const double cpuStart = CpuSeconds();
  const Clock::time_point start = Clock::now();
  ticks.push_back(start);
  window.OpenFile(page);
  const Clock::time_point deadline = start + std::chrono::seconds(120);
  while (window.Pictures().Pending() > 0 && Clock::now() < deadline)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();  // the pictures painted, the table laid out again if it must be
  const Clock::time_point end = Clock::now();
  ticker.stop();
  ticks.push_back(end);
  double gap = 0;
  for (size_t i = 1; i < ticks.size(); ++i) gap = std::max(gap, Seconds(ticks[i - 1], ticks[i]));
  Take(best, Seconds(start, end), gap, CpuSeconds() - cpuStart);
  best.peakKb = std::max(best.peakKb, frbench::PeakKb());
  int shown = 0;
  if (window.State.CurrentTable)
    for (TCell* cell : AllCells(*window.State.CurrentTable))
      for (QWidget* object : cell->Objects())
        if (auto* image = qobject_cast<THTMLImage*>(object); image && !image->Awaiting() && !image->Picture().isNull() &&
                                                               image->width() > TImageControl::BrokenWidth)
          ++shown;
  if (shown != pictures) {
    std::fprintf(stderr, "picturetable: the window showed %d of %d pictures\n", shown, pictures);
    return false;
  }
  std::printf("  window: %.2f s, longest gap %.0f ms\n", Seconds(start, end), 1e3 * gap);
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: picturetable [--pictures N] [--side PIXELS] [--png] [--runs R] [--limit MB]\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int pictures = 30, side = 6000, runs = 3;
  long limitMb = 300;
  bool png = false;
  for (int i = 1; i < argc; ++i) {
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* value = nullptr;
    if (!std::strcmp(argv[i], "--pictures") && (value = next())) pictures = std::atoi(value);
    else if (!std::strcmp(argv[i], "--side") && (value = next())) side = std::atoi(value);
    else if (!std::strcmp(argv[i], "--runs") && (value = next())) runs = std::atoi(value);
    else if (!std::strcmp(argv[i], "--limit") && (value = next())) limitMb = std::atol(value);
    else if (!std::strcmp(argv[i], "--png")) png = true;
    else return Usage();
  }
  if (pictures < 1 || side < 1 || runs < 1) return Usage();

  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // As the editor's program sets it (tableform/app/main.cpp).
  if (!std::getenv("QT_NO_SUBTRACTOPAQUESIBLINGS")) setenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1", 1);
  QApplication app(argc, argv);

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/picturetable-XXXXXX";
  if (!mkdtemp(folder.data())) {
    std::perror("picturetable: mkdtemp");
    return 1;
  }
  // The pictures are made on a few threads: one photo takes about a second.
  std::vector<std::string> names(static_cast<size_t>(pictures));
  std::atomic<size_t> bytes{0};
  {
    std::atomic<int> next{0};
    std::vector<std::thread> makers;
    for (int t = 0; t < 4; ++t)
      makers.emplace_back([&] {
        for (int i = next++; i < pictures; i = next++) {
          names[size_t(i)] = "photo" + std::to_string(i) + (png ? ".png" : ".jpg");
          const std::string picture = Photo(side, png, i);
          bytes += picture.size();
          platform::ReplaceFile(folder + "/" + names[size_t(i)], picture);
        }
      });
    for (std::thread& maker : makers) maker.join();
  }
  std::string page = "<HTML><BODY>\r\n<TABLE BORDER=1>\r\n";
  for (int i = 0; i < pictures; ++i) {
    if (i % 5 == 0) page += "<TR>";
    // Named by their full paths: the window's caption names no table file.
    page += "<TD><IMG SRC=\"" + folder + "/" + names[size_t(i)] + "\"></TD>";
    if (i % 5 == 4 || i + 1 == pictures) page += "</TR>\r\n";
  }
  page += "</TABLE>\r\n</BODY></HTML>\r\n";
  const std::string pageFile = folder + "/page.htm";
  platform::ReplaceFile(pageFile, page);
  std::printf("pictures: %d distinct of %d x %d pixels, %.2f MB each on average (%s)\n", pictures, side, side,
              double(bytes) / pictures / (1024.0 * 1024.0), png ? "PNG" : "JPEG");

  Figures before, window;
  bool allShown = true;
  {
    TfrmMain editor;
    editor.resize(900, 700);
    editor.show();
    QApplication::processEvents();
    for (int run = 0; run < runs; ++run) {
      OpenAsBefore(page, pageFile, pictures, before);
      std::printf("  before: best so far %.2f s\n", before.seconds);
      allShown = OpenInWindow(editor, page, pictures, window) && allShown;
      editor.OpenFile("<TABLE><TR><TD></TD></TR></TABLE>");  // the pictures go
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  const double ratio = window.seconds / before.seconds;
  std::printf("%-22s %10s %16s %10s %12s\n", "open", "time", "longest gap", "peak", "processor");
  std::printf("%-22s %8.2f s %13.0f ms %7.1f MB %10.2f s\n", "decoded as read", before.seconds, 1e3 * before.gap,
              before.peakKb / 1024.0, before.cpu);
  std::printf("%-22s %8.2f s %13.0f ms %7.1f MB %10.2f s\n", "window, beside it", window.seconds, 1e3 * window.gap,
              window.peakKb / 1024.0, window.cpu);
  // The window does the same decoding on several threads: its time against
  // decoding as read follows how many processors it gets.
  std::printf("window's processor time / decoded as read's: %.2f; processors the window had on average: %.1f\n",
              window.cpu / before.cpu, window.cpu / window.seconds);
  std::printf("window / decoded as read: %.2f (limit 0.50); longest gap %.0f ms (limit 250); peak limit %ld MB\n",
              ratio, 1e3 * window.gap, limitMb);
  if (!allShown) return 3;
  const bool over = ratio > 0.5 || window.gap > 0.250 || before.peakKb > limitMb * 1024 || window.peakKb > limitMb * 1024;
  return over ? 2 : 0;
}

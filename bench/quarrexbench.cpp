// quarrexbench: a Find (and a Replace with backups) run in Quarrex's window
// against the same run of the engine alone, on the same generated folder of
// pages.
//
//   quarrexbench [--files N] [--size BYTES] [--runs R] [--keep] [--load]
//
// It writes N pages (default 3,000) of about BYTES each (default 11,000, a
// typical page) into a private folder, then times, best of R runs (default
// 3), taking turns:
// - the engine's Find command (file list included) with a sink that shows
//   nothing;
// - the window's Find button handler with the same term and folder: the run,
//   its status line and progress bar, and the report filled and painted;
// - the same two for a Replace with backups beside the files (the engine
//   replaces the term, the window puts it back, so both change the same
//   number of places each time).
// Before each timed run the backups of the run before are removed and the
// disk is synced, outside the timing.
// Both must find the same number of hits. For the window's runs it also
// reports the longest time its thread let no event through (a timer
// ticking every few milliseconds measures it), from the click until the
// files the Replace closes behind it are all closed. With --load a thread
// writes and flushes a file beside the pages all along, so the disk is busy.
// The window runs on whatever display Qt is given (QT_QPA_PLATFORM): use a
// real X display (or Xvfb) for figures a user sees. Exit status: 0 fine, 1
// the two disagree or failed, 2 the window's Find takes more than twice the
// engine's, or its events stopped for more than 250 ms.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/frbench/corpus.h"
#include "bench/windowbench.h"
#include "findreplace/run.h"
#include "findreplace/ui/mainwindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFindLimit = 2.0;  // the window's Find against the engine's
constexpr qint64 kGapLimit = 250;   // ms the window's events may stop at most

struct Options {
  int files = 3000;
  size_t size = 11000;
  int runs = 3;
  bool keep = false;
  bool load = false;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "quarrexbench: %s\nusage: quarrexbench [--files N] [--size BYTES] [--runs R] [--keep] [--load]\n", why);
  std::exit(1);
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> long long {
      if (i + 1 >= argc) Usage(("missing value after " + a).c_str());
      const long long v = std::atoll(argv[++i]);
      if (v <= 0) Usage(("not a positive number after " + a).c_str());
      return v;
    };
    if (a == "--files")
      o.files = static_cast<int>(value());
    else if (a == "--size")
      o.size = static_cast<size_t>(value());
    else if (a == "--runs")
      o.runs = static_cast<int>(value());
    else if (a == "--keep")
      o.keep = true;
    else if (a == "--load")
      o.load = true;
    else
      Usage(("unknown argument " + a).c_str());
  }
  return o;
}

// Adds up the hits a run reports.
class TCountingSink : public findreplace::TRunSink {
 public:
  void Record(const findreplace::TReportRecord& r) override { hits += r.count > 0 ? r.count : 0; }
  void Failure(const std::string&, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  long long hits = 0;
};

long long WindowHits(const findreplace::TfrmMultiFile& w) {
  long long hits = 0;
  for (const auto& r : w.Report().Records()) hits += r.count > 0 ? r.count : 0;
  return hits;
}

void SetTerm(findreplace::TfrmMultiFile& w, const std::string& find, const std::string& replace, bool matchCase) {
  w.lvTerms->clear();
  w.lvTerms->addTopLevelItem(new QTreeWidgetItem(
      {QString::fromStdString(find), QString::fromStdString(replace), matchCase ? "Yes" : ""}));
}

// A thread that keeps the disk busy: it writes a file in large pieces and
// flushes each, starting over at 256 MB, until it is stopped.
class DiskLoad {
 public:
  explicit DiskLoad(const std::string& path) : path_(path) {
    thread_ = std::thread([this] { Run(); });
  }
  ~DiskLoad() {
    stop_ = true;
    thread_.join();
    ::unlink(path_.c_str());
  }

 private:
  void Run() {
    const std::string piece(8 << 20, 'L');
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    size_t written = 0;
    while (!stop_) {
      if (::write(fd, piece.data(), piece.size()) < 0) break;
      ::fdatasync(fd);
      written += piece.size();
      if (written >= (256u << 20)) {
        ::ftruncate(fd, 0);
        ::lseek(fd, 0, SEEK_SET);
        written = 0;
      }
    }
    ::close(fd);
  }
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

double Seconds(const std::function<void()>& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseArgs(argc, argv);
  const bench::PrivateHome home(o.keep);
  const std::string top = home.Top();
  std::filesystem::create_directories(top + "/pages");
  QApplication app(argc, argv);

  const std::string folder = top + "/pages";
  frbench::CorpusSpec spec;
  spec.files = o.files;
  spec.size = o.size;
  std::printf("Writing %d pages of about %zu bytes into %s ...\n", o.files, o.size, folder.c_str());
  const frbench::Corpus corpus = frbench::GenerateCorpus(folder, spec);
  const std::string term = corpus.terms.at(0), other = "kestrel-feather";
  const std::vector<findreplace::TTarget> targets{{folder + "/*.*", "Dir", true}};

  findreplace::TfrmMultiFile window;
  window.show();
  QApplication::processEvents();
  window.AddToList(folder + "/*.*", "Dir");
  window.lvWhere->topLevelItem(0)->setText(2, "Yes");
  window.pgMFAR->setCurrentWidget(window.tbDoIt);
  QApplication::processEvents();
  if (window.Targets() != targets) {
    std::fprintf(stderr, "the window does not hold the folder target\n");
    return 1;
  }

  std::optional<DiskLoad> load;
  if (o.load) load.emplace(top + "/load");
  bool ok = true;
  // Before each timed run (outside the timing), the backups of the run
  // before are removed, so every Replace makes its backups anew, and what
  // the run before wrote is flushed to the disk, so no run pays for another's.
  auto removeBackups = [&] {
    std::vector<std::filesystem::path> backups;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
      if (e.path().extension() == ".bak") backups.push_back(e.path());
    for (const auto& b : backups) std::filesystem::remove(b);
    ::sync();
  };
  bench::GapWatch gaps;
  qint64 longestGap = 0;
  const int idle = bench::GapWatch::OpenDescriptors();  // no file of a run open
  auto best = [&](const char* what, const std::function<long long()>& engine,
                  const std::function<long long()>& inWindow) {
    double e = 1e9, w = 1e9;
    qint64 gap = 0, gapAfter = 0;
    for (int r = 0; r < o.runs; ++r) {
      long long eh = 0, wh = 0;
      removeBackups();
      e = std::min(e, Seconds([&] { eh = engine(); }));
      removeBackups();
      gaps.Start();
      w = std::min(w, Seconds([&] { wh = inWindow(); }));
      gaps.Settle(idle);
      gap = std::max(gap, gaps.Longest());
      gapAfter = std::max(gapAfter, gaps.LongestAfter());
      if (eh != wh || eh == 0) {
        std::fprintf(stderr, "%s: the engine found %lld, the window %lld\n", what, eh, wh);
        ok = false;
      }
    }
    std::printf("%-22s engine %8.3f s   window %8.3f s   ratio %6.2f   longest gap between events %5lld ms"
                " (after the command %5lld ms)\n",
                what, e, w, w / e, static_cast<long long>(gap), static_cast<long long>(gapAfter));
    longestGap = std::max({longestGap, gap, gapAfter});
    return w / e;
  };

  findreplace::TRunOptions options;  // the window's defaults: backups on
  options.backup = true;
  const double findRatio = best(
      "Find, 1 term",
      [&] {
        TCountingSink sink;
        findreplace::RunFind({{term, other, false}}, targets, options, sink);
        return sink.hits;
      },
      [&] {
        SetTerm(window, term, other, false);
        window.btnFindClick();
        QApplication::processEvents();  // the report painted
        return WindowHits(window);
      });
  // The engine replaces the term, the window puts it back: each changes the same places.
  best(
      "Replace, backups",
      [&] {
        TCountingSink sink;
        findreplace::RunReplace({{term, other, true}}, targets, options, sink);
        return sink.hits;
      },
      [&] {
        SetTerm(window, other, term, true);
        window.btnReplaceClick();
        QApplication::processEvents();
        return WindowHits(window);
      });
  if (o.keep) std::printf("The pages are kept in %s\n", folder.c_str());
  if (!ok) return 1;
  int status = 0;
  if (findRatio > kFindLimit) {
    std::printf("The window's Find is over %.1f times the engine's.\n", kFindLimit);
    status = 2;
  }
  if (longestGap > kGapLimit) {
    std::printf("The window let no event through for %lld ms (limit %lld ms).\n", static_cast<long long>(longestGap),
                static_cast<long long>(kGapLimit));
    status = 2;
  }
  return status;
}

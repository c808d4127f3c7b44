// skelletlist: skellet_wizard's page list on a generated site, in its window.
//
//   skelletlist [--pages N] [--pictures P] [--runs R] [--limit MS] [--keep]
//
// It writes a site of N pages (default 3,000) of about 9 KB each, naming P
// pictures (default 300) below images/ with BACKGROUND, SRC and LOWSRC, some
// spelt "./images/..." and some with "\" or escapes, and a few missing. Then,
// best of R runs (default 9), it times in the wizard's window:
// - "Select Files" answered with every page, from the click until the list
//   is filled and painted;
// - "Remove File" on the first page, whose pictures then move under the
//   pages that name them next, until the list is painted again;
// and the longest time the window's thread let no event through during each
// (a timer ticking every 2 ms measures it). The list must hold every page and
// every picture once, and after the removal what a fresh Select Files of the
// other pages gives. The window runs on whatever display Qt is given
// (QT_QPA_PLATFORM): use a real X display (or Xvfb) for what a user sees.
//
// Limits: the listing at most --limit ms (default 70: what the listing took
// on this machine before the shared tag reader, see bench/README.md), the
// removal at most half of that, and no gap over 250 ms. On a busy machine
// give more runs: the best run counts, for the gaps too.
// Exit status: 0 fine, 1 the list is wrong, 2 over a limit.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/windowbench.h"
#include "imageweight/ui/wizard.h"
#include "platform/dialogs.h"

namespace {

constexpr qint64 kGapLimit = 250;    // ms the window's events may stop at most
constexpr double kRemoveShare = 0.5;  // Remove File against the listing's limit

struct Options {
  int pages = 3000;
  int pictures = 300;
  int runs = 9;
  double limitMs = 70;
  bool keep = false;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "skelletlist: %s\nusage: skelletlist [--pages N] [--pictures P] [--runs R] [--limit MS] [--keep]\n",
               why);
  std::exit(1);
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> double {
      if (i + 1 >= argc) Usage(("missing value after " + a).c_str());
      const double v = std::atof(argv[++i]);
      if (v <= 0) Usage(("not a positive number after " + a).c_str());
      return v;
    };
    if (a == "--pages") o.pages = int(value());
    else if (a == "--pictures") o.pictures = int(value());
    else if (a == "--runs") o.runs = int(value());
    else if (a == "--limit") o.limitMs = value();
    else if (a == "--keep") o.keep = true;
    else Usage(("unknown argument " + a).c_str());
  }
  return o;
}

void Put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Site {
  std::vector<std::string> pages;  // full paths, in the order the dialog gives them
  std::set<std::string> pictures;  // every picture named, as listed
};

// A site whose pages look like real ones: a head with a style sheet and a
// script, a body with text, links and a dozen pictures drawn from the
// pictures, a few of them with LOWSRC, a comment or two.
Site WriteSite(const std::string& folder, const Options& o) {
  std::mt19937 rng(51);
  Site site;
  std::vector<std::string> names;
  const char* kinds[] = {".gif", ".jpg", ".png", ".jpeg"};
  for (int i = 0; i < o.pictures; ++i) {
    const std::string name = "images/" + std::string(i % 7 == 0 ? "photos/" : "") + "pic" + std::to_string(i) +
                             kinds[i % 4];
    names.push_back(name);
    Put(folder + "/" + name, std::string(500 + rng() % 40000, char('a' + i % 26)));
  }
  const std::string filler =
      "<p>The quick brown fox jumps over the lazy dog, <a href=\"other.htm\">again</a> and again; "
      "<b>bold</b> words and <i>slanted</i> ones, &amp; a reference or two &copy; 2026.</p>\n";
  std::uniform_int_distribution<int> pick(0, o.pictures - 1);
  for (int p = 0; p < o.pages; ++p) {
    std::string page = "<!DOCTYPE html>\n<html><head><title>Page " + std::to_string(p) + "</title>\n"
                       "<style>body { margin: 0 } .x { background: url(nothing.gif) }</style>\n"
                       "<script>var s = '<img src=\"not-a-tag.gif\">'; if (a < b) go();</script>\n</head>\n";
    if (p % 3 == 0) {
      const std::string& back = names[size_t(pick(rng))];
      page += "<body background=\"" + back + "\">\n";
      site.pictures.insert(back);
    } else {
      page += "<body>\n";
    }
    for (int k = 0; k < 12; ++k) {
      page += filler;
      const std::string& name = names[size_t(pick(rng))];
      std::string src = name;
      if (k % 5 == 1) src = "./" + name;  // the same picture, spelt otherwise
      if (k % 11 == 3) {
        src = name;
        std::replace(src.begin(), src.end(), '/', '\\');
      }
      page += "<IMG SRC=\"" + src + "\" ALT=\"picture " + std::to_string(k) + "\" WIDTH=120 HEIGHT=90";
      if (k % 4 == 0) {
        const std::string& low = names[size_t(pick(rng))];
        page += " LOWSRC=\"" + low + "\"";
        site.pictures.insert(low);
      }
      page += ">\n";
      if (k == 6) page += "<!-- <img src=\"in-a-comment.gif\"> -->\n";
      site.pictures.insert(name);
    }
    if (p % 97 == 5) {
      page += "<img src=\"missing/gone" + std::to_string(p) + ".gif\">\n";
      site.pictures.insert("missing/gone" + std::to_string(p) + ".gif");
    }
    page += "</body></html>\n";
    const std::string path = folder + "/page" + std::to_string(p) + ".htm";
    Put(path, page);
    site.pages.push_back(path);
  }
  std::shuffle(site.pages.begin(), site.pages.end(), rng);
  return site;
}

// Answers "Select Files" with the pages.
class Answers : public platform::UnattendedDialogs {
 public:
  std::vector<std::string> files;
  std::optional<std::vector<std::string>> openFiles(const platform::DialogRequest&) override { return files; }
};

// Lets events through until the condition holds (at most a minute).
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > 60000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

struct Figure {
  double ms = 1e9;
  qint64 gap = 0;  // of the best run
  void Take(double runMs, qint64 runGap) {
    if (runMs < ms) ms = runMs, gap = runGap;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseArgs(argc, argv);
  const bench::PrivateHome home(o.keep);
  const std::string top = home.Top();
  QApplication app(argc, argv);

  const std::string folder = top + "/site";
  std::printf("Writing %d pages naming %d pictures into %s ...\n", o.pages, o.pictures, folder.c_str());
  const Site site = WriteSite(folder, o);
  Answers answers;
  platform::SetDialogProvider(&answers);

  imageweight::TSkellet wizard;
  wizard.show();
  wizard.NextButtClick();  // to the page list
  auto* list = wizard.findChild<QListWidget*>("lstFilestoBust");
  auto* select = wizard.findChild<QPushButton*>("btnLoadFiles");
  auto* remove = wizard.findChild<QPushButton*>("btnDelete");
  auto* clear = wizard.findChild<QPushButton*>("btnClear");
  QApplication::processEvents();

  // The list a fresh Select Files of the pages gives, and its size.
  auto listing = [&](const std::vector<std::string>& pages) {
    answers.files = pages;
    if (clear->isEnabled()) clear->click();
    select->click();
    WaitFor([&] { return remove->isEnabled() && list->count() > 0; });
    return Rows(*list);
  };
  bench::GapWatch gaps;
  Figure listed, removed;
  bool ok = true;
  std::vector<std::string> afterSelect, afterRemove;
  for (int r = 0; r < o.runs; ++r) {
    answers.files = site.pages;
    clear->click();
    QApplication::processEvents();
    QElapsedTimer clock;
    gaps.Start();
    clock.start();
    select->click();
    ok = WaitFor([&] { return remove->isEnabled() && list->count() > 0; }) && ok;
    QApplication::processEvents();  // painted
    const double selectMs = double(clock.nsecsElapsed()) / 1e6;
    gaps.Stop();
    listed.Take(selectMs, gaps.Longest());
    afterSelect = Rows(*list);

    // The first page in the list's order: its pictures move on.
    list->setCurrentRow(0);
    const int before = list->count();
    gaps.Start();
    clock.start();
    remove->click();
    ok = WaitFor([&] { return list->count() != before && remove->isEnabled(); }) && ok;
    QApplication::processEvents();
    const double removeMs = double(clock.nsecsElapsed()) / 1e6;
    gaps.Stop();
    removed.Take(removeMs, gaps.Longest());
    afterRemove = Rows(*list);
  }

  // Every page once, every picture once, and after the removal what listing
  // the other pages gives.
  size_t pageRows = 0;
  std::set<std::string> pictures;
  for (const std::string& row : afterSelect) {
    if (row.rfind("  ", 0) != 0) ++pageRows;
    else if (!pictures.insert(row.substr(2)).second) {
      std::fprintf(stderr, "skelletlist: %s is listed twice\n", row.c_str());
      ok = false;
    }
  }
  if (pictures != site.pictures) {
    std::fprintf(stderr, "skelletlist: %zu pictures listed, the pages name %zu\n", pictures.size(), site.pictures.size());
    ok = false;
  }
  if (pageRows != site.pages.size()) {
    std::fprintf(stderr, "skelletlist: %zu pages listed of %zu\n", pageRows, site.pages.size());
    ok = false;
  }
  std::vector<std::string> rest = site.pages;
  std::sort(rest.begin(), rest.end());
  rest.erase(rest.begin());
  if (listing(rest) != afterRemove) {
    std::fprintf(stderr, "skelletlist: the list after Remove File is not the list of the other pages\n");
    ok = false;
  }
  std::printf("%zu pages, %zu pictures listed (%zu rows)\n", pageRows, pictures.size(), afterSelect.size());
  std::printf("Select Files  %8.1f ms   longest gap between events %5lld ms   (limit %.0f ms)\n", listed.ms,
              static_cast<long long>(listed.gap), o.limitMs);
  std::printf("Remove File   %8.1f ms   longest gap between events %5lld ms   (limit %.1f ms)\n", removed.ms,
              static_cast<long long>(removed.gap), o.limitMs * kRemoveShare);
  std::printf("(best of %d runs each; the gap is the best run's)\n", o.runs);
  if (o.keep) std::printf("The site is kept in %s\n", folder.c_str());
  platform::SetDialogProvider(nullptr);
  if (!ok) return 1;
  int status = 0;
  if (listed.ms > o.limitMs || removed.ms > o.limitMs * kRemoveShare) {
    std::printf("OVER THE LIMIT: the list takes longer than allowed.\n");
    status = 2;
  }
  if (std::max(listed.gap, removed.gap) > kGapLimit) {
    std::printf("OVER THE LIMIT: the window let no event through for %lld ms (limit %lld ms).\n",
                static_cast<long long>(std::max(listed.gap, removed.gap)), static_cast<long long>(kGapLimit));
    status = 2;
  }
  return status;
}

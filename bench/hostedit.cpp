// hostedit: times the stand-in host's window following a tool's edits. A
// generated page of 10 KB, 100 KB and 1 MB is open in brannic-host's window
// (offscreen); the timed step is one PutTextAtCursor in the middle of the
// page as the socket server runs it, followed by the event processing that
// shows it (layout and paint). The median at 1 MB must be at most 5 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "host/core/hostsession.h"
#include "host/ui/mainwindow.h"
#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Variant;

// HTML-like lines with CRLF ends up to about `bytes`.
std::string GeneratePage(size_t bytes) {
  std::string page = "<html>\r\n<head><title>Generated</title></head>\r\n<body>\r\n";
  for (int i = 0; page.size() < bytes; ++i)
    page += "<p class=\"row\">Line " + std::to_string(i) + " of the page, <b>bold</b> and <a href=\"p" +
            std::to_string(i % 97) + ".htm\">a link</a>.</p>\r\n";
  page += "</body>\r\n</html>\r\n";
  return page;
}

struct Figures {
  double medianMs = 0, bestMs = 0;
};

Figures TimeEdits(host::HostSession& session, size_t size, int calls) {
  session.call("replacealltext", {Variant(GeneratePage(size))});
  QCoreApplication::processEvents();
  std::vector<double> ms;
  for (int i = 0; i < calls; ++i) {
    // Each call at a new place near the middle, with a small selection replaced now and then.
    const long long at = (long long)session.doc.text().size() / 2 + (i * 7919) % 4096;
    session.call("setselection", {Variant(at), Variant(i % 3 == 0 ? 12LL : 0LL)});
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    session.call("PutTextAtCursor", {Variant("<img src=\"x.gif\">\r\n")});
    QCoreApplication::processEvents();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  int calls = 50;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc) {
      calls = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: hostedit [--calls N]\n");
      return 1;
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  setenv("VORREL_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("VORREL_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  QApplication app(argc, argv);
  host::HostSession session((home.path() + "/app").toStdString());
  session.doc.openNew();
  host::MainWindow window(session);
  window.show();
  QCoreApplication::processEvents();

  std::printf("%-10s %14s %14s\n", "page", "median ms", "best ms");
  Figures last;
  for (size_t size : {size_t(10) << 10, size_t(100) << 10, size_t(1) << 20}) {
    last = TimeEdits(session, size, calls);
    std::printf("%-10s %14.3f %14.3f\n", (std::to_string(size >> 10) + " KB").c_str(), last.medianMs, last.bestMs);
  }
  const double limit = 5.0;
  std::printf("median at 1 MB: %.3f ms (limit %.1f ms)\n", last.medianMs, limit);
  return last.medianMs <= limit ? 0 : 2;
}

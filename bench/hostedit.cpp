// hostedit: times the stand-in host's window following a tool's edits and
// the user's keys. A generated page of 10 KB, 100 KB, 1 MB and 10 MB is open
// in brannic-host's window (offscreen). Two timed steps: one PutTextAtCursor
// in the middle of the page as the socket server runs it, and one key typed
// into the editor there (a letter, now and then Backspace or Enter); each
// with the event processing that shows it (layout and paint). The median of
// a tool's edit at 1 MB must be at most 5 ms, and a key at 10 MB may cost at
// most 1.5 times a key at 100 KB (plus 0.1 ms, the noise of one key): a key
// costs the same in a large page as in a small one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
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

// Keys typed near the middle of the page: letters, with a Backspace about
// every seventh key and an Enter every eleventh. The document must follow each.
Figures TimeKeys(host::HostSession& session, host::MainWindow& window, size_t size, int keys) {
  session.call("replacealltext", {Variant(GeneratePage(size))});
  QCoreApplication::processEvents();
  const long long at = (long long)session.doc.text().size() / 2;
  session.call("setselection", {Variant(at), Variant(0LL)});
  QCoreApplication::processEvents();
  QPlainTextEdit* editor = window.editor();
  editor->setFocus();
  std::vector<double> ms;
  size_t expected = session.doc.text().size();
  bool afterReturn = false;  // Backspace takes away a letter, never a line end
  for (int i = 0; i < keys; ++i) {
    int key = Qt::Key_A + i % 26;
    QString text(QChar('a' + i % 26));
    if (i % 7 == 6 && !afterReturn) {
      key = Qt::Key_Backspace;
      text = QString();
    } else if (i % 11 == 10) {
      key = Qt::Key_Return;
      text = "\r";
    }
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &press);
    QCoreApplication::sendEvent(editor, &release);
    QCoreApplication::processEvents();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    expected += key == Qt::Key_Backspace ? size_t(-1) : key == Qt::Key_Return ? 2 : 1;  // the page has CRLF lines
    afterReturn = key == Qt::Key_Return;
  }
  if (session.doc.text().size() != expected) {
    std::fprintf(stderr, "the document did not follow the keys: %zu bytes, expected %zu\n", session.doc.text().size(),
                 expected);
    std::exit(3);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  int calls = 50;
  int keys = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc) {
      calls = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
      keys = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: hostedit [--calls N] [--keys N]\n");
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

  std::printf("%-10s %18s %14s %18s %14s\n", "page", "tool edit median", "best", "key median", "best");
  const size_t sizes[] = {size_t(10) << 10, size_t(100) << 10, size_t(1) << 20, size_t(10) << 20};
  Figures edit1M, key100, key10M;
  for (size_t size : sizes) {
    const Figures edit = TimeEdits(session, size, calls);
    const Figures key = TimeKeys(session, window, size, keys);
    const std::string name = size >= (size_t(1) << 20) ? std::to_string(size >> 20) + " MB" : std::to_string(size >> 10) + " KB";
    std::printf("%-10s %18.3f %14.3f %18.3f %14.3f\n", name.c_str(), edit.medianMs, edit.bestMs, key.medianMs,
                key.bestMs);
    if (size == (size_t(1) << 20)) edit1M = edit;
    if (size == (size_t(100) << 10)) key100 = key;
    key10M = key;
  }
  const double editLimit = 5.0;
  const double keyLimit = 1.5 * key100.medianMs + 0.1;
  std::printf("tool edit at 1 MB: %.3f ms (limit %.1f ms)\n", edit1M.medianMs, editLimit);
  std::printf("key at 10 MB: %.3f ms, at 100 KB: %.3f ms (limit %.3f ms)\n", key10M.medianMs, key100.medianMs, keyLimit);
  const bool ok = edit1M.medianMs <= editLimit && key10M.medianMs <= keyLimit;
  return ok ? 0 : 2;
}

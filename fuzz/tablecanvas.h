#pragma once
// What the table editor's fuzz targets share: a Qt application on the
// offscreen platform, a canvas widget that owns the panels a table reader
// makes, and message boxes answered at once without a word.
#include <QApplication>
#include <QWidget>

#include "platform/dialogs.h"

// The font configuration that Qt loads for the cells' fonts lives until the
// process ends: not a leak of the reader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace tablefuzz {

// A second FORM definition is reported in a message box: answered at once,
// and not printed for every input.
class QuietDialogs : public platform::UnattendedDialogs {
 protected:
  void ShowText(const std::string&) override {}
};

// Starts the application once; answers the canvas.
inline QWidget* StartCanvas(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(*argc, *argv);
  platform::SetDialogProvider(new QuietDialogs);
  return new QWidget;
}

// Each widget a table makes posts a polish request: dropped once the table
// is gone, or the queue grows with every input.
inline void DropPolishRequests() { QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest); }

}  // namespace tablefuzz

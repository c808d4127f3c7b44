// Quarrex: the multi-file find and replace tool. It runs lists of find and
// replace terms over chosen files and folders and reports the hits; it
// needs no host editor.
#include <QApplication>

#include "findreplace/ui/mainwindow.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // This tool listens for no close message.
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Quarrex", findreplace::kProgramTitle, vorrel::ProgramIcon("QUARREX"));

  findreplace::TfrmMultiFile window;
  window.show();
  return platform::EndStatus(app.exec());
}

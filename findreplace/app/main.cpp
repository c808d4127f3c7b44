// Quarrex: the multi-file find and replace tool. It runs lists of find and
// replace terms over chosen files and folders and reports the hits; it
// needs no host editor.
#include <QApplication>

#include "findreplace/ui/mainwindow.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quarrex");
  QApplication::setApplicationDisplayName(findreplace::kProgramTitle);
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  // This tool listens for no close message.
  platform::PrepareProgram();

  findreplace::TfrmMultiFile window;
  window.show();
  return app.exec();
}

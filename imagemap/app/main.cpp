// Zonara: the image map editor. It draws hot spots over a picture, inserts
// the client-side map into the host editor's document (brannic-host, reached
// as "Brannic4.Plugin" for each insertion) and keeps maps in ".im" files.
#include <QApplication>

#include "imagemap/ui/mainwindow.h"
#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zonara");
  QApplication::setApplicationDisplayName(imagemap::kProgramTitle);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Zonara");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();

  imagemap::TfrmImageMap window;
  window.show();
  return app.exec();
}

// Zonara: the image map editor. It draws hot spots over a picture, inserts
// the client-side map into the host editor's document (brannic-host, reached
// as "Brannic4.Plugin" for each insertion) and keeps maps in ".im" files.
#include <QApplication>

#include "imagemap/ui/mainwindow.h"
#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Zonara");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Zonara", imagemap::kProgramTitle, vorrel::ProgramIcon("ZONARA"));

  imagemap::TfrmImageMap window;
  window.show();
  return platform::EndStatus(app.exec());
}

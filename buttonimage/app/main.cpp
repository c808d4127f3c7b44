// Bevlo: the button image editor. It opens a picture, crops, resizes, fades
// its border and labels it, previews its JPEG compression and saves it as
// JPEG or GIF.
#include <QApplication>

#include "buttonimage/ui/mainwindow.h"
#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Bevlo");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Bevlo", buttonimage::kProgramTitle, vorrel::ProgramIcon("BEVLO"));
  buttonimage::TForm1 window;
  window.show();
  return platform::EndStatus(app.exec());
}

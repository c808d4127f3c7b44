// Bevlo: the button image editor. It opens a picture, crops, resizes, fades
// its border and labels it, previews its JPEG compression and saves it as
// JPEG or GIF.
#include <QApplication>

#include "buttonimage/ui/mainwindow.h"
#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Bevlo");
  QApplication::setApplicationDisplayName(buttonimage::kProgramTitle);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Bevlo");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();
  buttonimage::TForm1 window;
  window.show();
  return app.exec();
}

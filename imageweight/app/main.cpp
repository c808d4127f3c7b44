// skellet_wizard: the image-weight wizard. It weighs the pictures of chosen
// pages and writes lighter pictures and rewritten pages into an output folder.
#include <QApplication>

#include "imageweight/ui/wizard.h"
#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("skellet_wizard");
  QApplication::setApplicationDisplayName("Skellet");
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("skellet_wizard");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();
  imageweight::TSkellet window;
  window.show();
  return app.exec();
}

// skellet_wizard: the image-weight wizard. It weighs the pictures of chosen
// pages and writes lighter pictures and rewritten pages into an output folder.
#include <QApplication>

#include "imageweight/ui/wizard.h"
#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("skellet_wizard");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("skellet_wizard", "Skellet", vorrel::ProgramIcon("SKELLET"));
  imageweight::TSkellet window;
  window.show();
  return platform::EndStatus(app.exec());
}

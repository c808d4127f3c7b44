// push: the channel wizard. It writes channel files and inserts "Add Channel"
// buttons and the Netcaster script into the document open in the host
// editor (brannic-host, reached as "Brannic4.Plugin"); without a running host
// it ends quietly.
#include <QApplication>

#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "pushwizard/ui/fpush.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("push");
  QApplication::setApplicationDisplayName(push::kApplicationTitle);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("push");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();

  push::TfrmPush window;
  if (!window.HostCreated()) return 0;
  window.show();
  return app.exec();
}

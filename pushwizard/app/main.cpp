// push: the channel wizard. It writes channel files and inserts "Add Channel"
// buttons and the Netcaster script into the document open in the host
// editor (brannic-host, reached as "Brannic4.Plugin"); without a running host
// it says so and ends with status 1.
#include <QApplication>

#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"
#include "pushwizard/ui/fpush.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("push");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("push", push::kApplicationTitle, vorrel::ProgramIcon("PUSH"));

  push::TfrmPush window;
  if (!window.HostCreated()) return platform::EndStatus(1);
  window.show();
  return platform::EndStatus(app.exec());
}

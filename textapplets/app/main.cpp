// Glyphery: the text-effects builder. It writes the applet tag of one of ten
// text effects into the document open in the host editor (brannic-host,
// reached as "Brannic4.Plugin") and previews it in a browser of its own list.
#include <QApplication>

#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"
#include "textapplets/ui/appletsize.h"
#include "textapplets/ui/mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Glyphery");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Glyphery", textapplets::kProgramTitle, vorrel::ProgramIcon("GLYPHERY"));

  // The applet size window is made right after the main window and kept
  // for the whole run; the main window's reset already sets its fields.
  textapplets::TfrmAppletSize appletSize;
  textapplets::TfrmQuesk window(&appletSize);
  window.show();
  return platform::EndStatus(app.exec());
}

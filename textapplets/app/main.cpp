// Glyphery: the text-effects builder. It writes the applet tag of one of ten
// text effects into the document open in the host editor (brannic-host,
// reached as "Brannic4.Plugin") and previews it in a browser of its own list.
#include <QApplication>

#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "textapplets/ui/appletsize.h"
#include "textapplets/ui/mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Glyphery");
  QApplication::setApplicationDisplayName(textapplets::kProgramTitle);
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Glyphery");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();

  // The applet size window is made right after the main window and kept
  // for the whole run; the main window's reset already sets its fields.
  textapplets::TfrmAppletSize appletSize;
  textapplets::TfrmQuesk window(&appletSize);
  window.show();
  return app.exec();
}

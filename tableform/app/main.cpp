// Tabrune: the table and form editor. It edits the table selected in the host
// editor (brannic-host, reached as "Brannic4.Plugin") and compiles it back;
// without a running host it ends quietly.
#include <fontconfig/fontconfig.h>

#include <thread>

#include <QApplication>

#include "common/ui/startupprobe.h"
#include "platform/closemessage.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "tableform/ui/filecommands.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/tabresources.h"

int main(int argc, char** argv) {
  // Reading the font configuration is the largest single cost of starting
  // (some 30 million instructions, most of it parsing its XML files): it
  // runs beside the application's set-up and its connection to the display,
  // and is done before the window's first font is loaded.
  std::thread fontConfiguration([] { FcInit(); });
  // Qt otherwise measures each newly shown cell panel against all its siblings: seconds for a 100 x 100 table.
  if (!qEnvironmentVariableIsSet("QT_NO_SUBTRACTOPAQUESIBLINGS")) qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
  QApplication app(argc, argv);
  tableform::SetUpApplication();
  // The toolbar and palette glyphs, and with the first of them Qt's image
  // plugins (some 5 million instructions), are read on a thread of their own
  // while the window loads its fonts.
  tableform::PreloadGlyphs({"PREVIEWBUTTON", "NEWBUTTON", "OPENBUTTON", "EXITBUTTON", "SAVEBUTTON",
                            "COMPILEBUTTON", "WIZARDBUTTON", "IMGHTMLIMAGE", "IMGUNKNOWN", "IMGTEXT",
                            "IMGURL", "IMGTEXTBOX", "IMGLISTBOX", "IMGRADIO", "IMGCHECK", "IMGRESETBUTTON",
                            "IMGSUBMITBUTTON", "IMGTEXTAREA", "IMGPASSWORD", "IMGIMAGE", "IMGHIDDEN",
                            "IMGTABLE"});
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Tabrune");
  platform::UseQtDialogs();
  // SIGXFSZ ignored; SIGTERM, SIGINT and SIGHUP end the event loop normally.
  platform::PrepareProgram();
  fontConfiguration.join();

  tableform::TfrmMain window;
  if (!window.HostCreated()) return 0;
  vorrel::ReportFirstPaint(&window);
  window.show();
  return app.exec();
}

// Tabrune: the table and form editor. It edits the table selected in the host
// editor (brannic-host, reached as "Brannic4.Plugin") and compiles it back;
// without a running host it ends quietly.
#include <fontconfig/fontconfig.h>

#include <latch>
#include <thread>

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>

#include "common/ui/startupprobe.h"
#include "platform/closemessage.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"
#include "tableform/ui/filecommands.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/tabresources.h"

int main(int argc, char** argv) {
  // Reading the font configuration is the largest single cost of starting
  // (some 30 million instructions, most of it parsing its XML files): it
  // runs beside the application's set-up and its connection to the display.
  // Once the application is made, the same thread has Qt list the installed
  // fonts (some 9 million more) while the window's controls are built; the
  // first text measured waits for the list under the font database's lock.
  std::latch applicationMade(1);
  std::thread fonts([&applicationMade] {
    FcInit();
    applicationMade.wait();
    QFontDatabase::families();
  });
  // The first label (or the palette's tabs) wakes the accessibility bridge,
  // which asks for the session bus and waits while Qt's bus thread connects
  // (or, without a bus, starts a helper that fails): the connection is asked
  // for the moment the application is made, from a thread made ahead so that
  // no thread start delays it, and is made beside the building.
  std::thread sessionBus([&applicationMade] {
    applicationMade.wait();
    QDBusConnection::sessionBus();
  });
  // Qt otherwise measures each newly shown cell panel against all its siblings: seconds for a 100 x 100 table.
  if (!qEnvironmentVariableIsSet("QT_NO_SUBTRACTOPAQUESIBLINGS")) qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
  // The menu bar is drawn in the window, never handed to the desktop: without
  // this, making it asks the session bus whether a desktop menu service runs.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  applicationMade.count_down();
  // Both threads use the application: they end before the application does.
  struct JoinBeforeApplicationEnds {
    std::thread& fonts;
    std::thread& bus;
    ~JoinBeforeApplicationEnds() {
      fonts.join();
      bus.join();
    }
  } joinThreads{fonts, sessionBus};
  tableform::SetUpApplication();
  // The toolbar and palette glyphs are read on a thread of their own while
  // the window loads its fonts.
  tableform::PreloadGlyphs({"PREVIEWBUTTON", "NEWBUTTON", "OPENBUTTON", "EXITBUTTON", "SAVEBUTTON",
                            "COMPILEBUTTON", "WIZARDBUTTON", "IMGHTMLIMAGE", "IMGUNKNOWN", "IMGTEXT",
                            "IMGURL", "IMGTEXTBOX", "IMGLISTBOX", "IMGRADIO", "IMGCHECK", "IMGRESETBUTTON",
                            "IMGSUBMITBUTTON", "IMGTEXTAREA", "IMGPASSWORD", "IMGIMAGE", "IMGHIDDEN",
                            "IMGTABLE"});
  // Message 1148 posted from outside ends the program at once.
  platform::InstallCloseMessageHook("Tabrune");
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Tabrune", tableform::kProgramTitle, vorrel::ProgramIcon("TABRUNE"));

  tableform::TfrmMain window;
  if (!window.HostCreated()) return platform::EndStatus(0);
  vorrel::ReportFirstPaint(&window);
  window.show();
  return platform::EndStatus(app.exec());
}

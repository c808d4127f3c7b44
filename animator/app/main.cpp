// Zoetra: the animation builder. It makes the applet tag of an animation of
// picture frames, writes it into the document open in the host editor
// (brannic-host, reached as "Brannic4.Plugin"), copies the applet's files
// beside the page, keeps animations in ".jas" files and previews them in a
// browser of the host's list.
#include <QApplication>

#include "animator/ui/mainwindow.h"
#include "common/paths.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("Zoetra", animator::kProgramTitle, vorrel::ProgramIcon("ZOETRA"));

  animator::TfrmAnimator window;
  window.show();
  return platform::EndStatus(app.exec());
}

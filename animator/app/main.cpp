// Zoetra: the animation builder. It makes the applet tag of an animation of
// picture frames, writes it into the document open in the host editor
// (brannic-host, reached as "Brannic4.Plugin"), copies the applet's files
// beside the page, keeps animations in ".jas" files and previews them in a
// browser of the host's list.
#include <QApplication>

#include "animator/ui/mainwindow.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/qtdialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zoetra");
  QApplication::setApplicationDisplayName(animator::kProgramTitle);
  platform::UseQtDialogs();
  platform::PrepareProgram();

  animator::TfrmAnimator window;
  window.show();
  return app.exec();
}

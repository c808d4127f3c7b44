// barewindow [--text]: the least a Qt Widgets program does to show a window:
// a QApplication and one plain top-level widget of the editor's size. With
// --text the window shows one line of text, so that it pays for the font
// system as every window with text does. The start benchmark times both
// beside the table editor.
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/ui/startupprobe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(633, 478);
  window.setWindowTitle("barewindow");
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
    (new QVBoxLayout(&window))->addWidget(new QLabel("A window with one line of text", &window));
  vorrel::ReportFirstPaint(&window);
  window.show();
  return app.exec();
}

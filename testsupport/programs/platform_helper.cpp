// A second process for the platform tests:
//   platform_helper write-registry PREFIX COUNT   writes COUNT values PREFIX-i = i
//   platform_helper close-probe TOOL FOLDER       a tool with the close-message hook;
//     it writes FOLDER/ready when listening, FOLDER/closed from a close handler,
//     FOLDER/destroyed from its window's destructor and FOLDER/exited at the end.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/closemessage.h"
#include "platform/registry.h"

namespace {

void mark(const QString& folder, const char* name) {
  QFile f(folder + "/" + name);
  f.open(QIODevice::WriteOnly);
}

class ProbeWindow : public QWidget {
 public:
  explicit ProbeWindow(QString folder) : folder_(std::move(folder)) {}
  ~ProbeWindow() override { mark(folder_, "destroyed"); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    mark(folder_, "closed");
    QWidget::closeEvent(e);
  }

 private:
  QString folder_;
};

int writeRegistry(const std::string& prefix, int count) {
  platform::TRegIniFile reg("Software\\Vorrel\\Test");
  for (int i = 0; i < count; ++i) reg.WriteString("Race", prefix + "-" + std::to_string(i), std::to_string(i));
  return 0;
}

int closeProbe(int argc, char** argv) {
  QApplication app(argc, argv);
  QString folder = QString::fromLocal8Bit(argv[3]);
  if (!platform::InstallCloseMessageHook(argv[2])) return 2;
  int rc;
  {
    ProbeWindow window(folder);
    window.show();
    QTimer::singleShot(0, [&] { mark(folder, "ready"); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    rc = app.exec();
  }
  mark(folder, "exited");
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "write-registry") == 0) return writeRegistry(argv[2], std::atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "close-probe") == 0) return closeProbe(argc, argv);
  std::fprintf(stderr, "usage: platform_helper write-registry PREFIX COUNT | close-probe TOOL FOLDER\n");
  return 1;
}

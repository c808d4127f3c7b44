// A second process for the platform tests:
//   platform_helper write-registry PREFIX COUNT   writes COUNT values PREFIX-i = i
//   platform_helper write-registry-limited LIMIT SIZE
//                                                 under a file-size limit of LIMIT bytes,
//     writes one value of SIZE bytes; prints the error and answers 3 when refused
//   platform_helper close-probe TOOL FOLDER       a tool with the close-message hook;
//     it writes FOLDER/ready when listening, FOLDER/closed from a close handler,
//     (close-probe-modal-first: ready while a modal loop runs before the main one)
//     FOLDER/destroyed from its window's destructor and FOLDER/exited at the end.
//   platform_helper signal-probe FOLDER [MODE]    a program prepared as every program is:
//     it makes its private temporary folder, writes its path to FOLDER/tempdir
//     once it waits in its event loop; FOLDER/exited once the loop has ended.
//     It returns through EndStatus.
//     MODE box-first: it waits in a message box shown before the main loop
//     (and shows another when that one closes); refusing: its window refuses
//     to close and a box asks a question in the main loop; busy: the main
//     thread never returns to an event loop; saving: in its main loop it
//     replaces FOLDER/target with 64 MiB, a piece at a time as a slow disk
//     takes them, FOLDER/tempdir written once the first MiB is (a failed
//     write's reason goes to FOLDER/stopped); stuck-saving: the same, but
//     after the first MiB the main thread waits and never writes again;
//     slow-exit: its exit runs a handler that takes 800 ms and then writes
//     FOLDER/exit-done; slow-destructor: the same from the destructor of an
//     object of main's, after it returned through EndStatus; hung-destructor:
//     that destructor writes FOLDER/hung and then waits for ever.
//   platform_helper decode-limited FILE MB        decodes the picture FILE with at most
//     MB megabytes of address space more than it uses at start; prints
//     "WIDTHxHEIGHT" and answers 0, or prints the error and answers 3; 77
//     where a limit cannot be tried (AddressSanitizer holds the address space)
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "common/paths.h"
#include "platform/closemessage.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "platform/programstart.h"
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

// No IgnoreFileSizeSignal here: the store's save itself must not end the process.
int writeRegistryLimited(long limit, long size) {
  struct rlimit rl {};
  rl.rlim_cur = rl.rlim_max = rlim_t(limit);
  if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return 2;
  try {
    platform::TRegIniFile reg("Software\\Vorrel\\Test");
    reg.WriteString("Big", "value", std::string(size_t(size), 'x'));
  } catch (const platform::ERegistryError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
  return 0;
}

class RefusingWindow : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

// Shows a box with the buttons a question has; answers what it returned.
int askQuestion(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, "Confirm", text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  parent);
  return box.exec();
}

QString g_exitFolder;

void SlowExitHandler() {
  QThread::msleep(800);
  mark(g_exitFolder, "exit-done");
}

// A main window or application that takes long to go, or never goes.
struct SlowToGo {
  bool hangs = false;
  ~SlowToGo() {
    if (!hangs) {
      SlowExitHandler();
      return;
    }
    mark(g_exitFolder, "hung");
    for (;;) QThread::sleep(60);
  }
};

int signalProbe(int argc, char** argv, const std::string& mode) {
  QApplication app(argc, argv);
  platform::PrepareProgram();
  const QString folder = QString::fromLocal8Bit(argv[2]);
  g_exitFolder = folder;
  if (mode == "slow-exit") std::atexit(SlowExitHandler);
  std::optional<SlowToGo> slow;
  if (mode == "slow-destructor" || mode == "hung-destructor") slow.emplace().hangs = mode == "hung-destructor";
  const std::string temp = vorrel::GetTempDir();
  {
    QFile scratch(QString::fromStdString(temp) + "scratch.tmp");
    scratch.open(QIODevice::WriteOnly);
    scratch.write("scratch");
  }
  // The folder's path is written once the program waits where the mode says.
  const auto ready = [folder, temp] {
    {
      QFile f(folder + "/tempdir.part");
      f.open(QIODevice::WriteOnly);
      f.write(QByteArray::fromStdString(temp));
    }
    QFile::rename(folder + "/tempdir.part", folder + "/tempdir");
  };
  if (mode == "busy") {
    ready();
    for (int i = 0; i < 2000; ++i) QThread::msleep(10);
    return 3;
  }
  if (mode == "saving" || mode == "stuck-saving") {
    QTimer::singleShot(0, [folder, ready, stuck = mode == "stuck-saving"] {
      const std::string piece(64 << 10, 's');
      try {
        platform::FileReplacement file((folder + "/target").toStdString());
        for (std::size_t written = 0; written < (std::size_t(64) << 20); written += piece.size()) {
          file.Write(piece);
          if (written + piece.size() == platform::kStopPiece) {
            ready();
            if (stuck) QThread::sleep(20);
          }
          if (written + piece.size() > platform::kStopPiece) QThread::msleep(5);
        }
        file.Commit();
      } catch (const platform::EFileError& e) {
        QFile f(folder + "/stopped");
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(e.reason));
      }
    });
  }
  if (mode == "box-first") {
    QTimer::singleShot(0, ready);
    askQuestion(nullptr, "Before the main loop");
    // A program that goes on after its box: another box, then its window.
    askQuestion(nullptr, "Still before the main loop");
  }
  RefusingWindow window;
  if (mode == "refusing") {
    window.show();
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, ready);
      if (askQuestion(&window, "Save changes?") != QMessageBox::Yes) window.close();
    });
  } else if (mode != "box-first" && mode != "saving" && mode != "stuck-saving") {
    QTimer::singleShot(0, ready);
  }
  QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
  const int rc = app.exec();
  mark(folder, "exited");
  return platform::EndStatus(rc);
}

int closeProbe(int argc, char** argv, bool modalFirst) {
  QApplication app(argc, argv);
  platform::PrepareProgram();
  QString folder = QString::fromLocal8Bit(argv[3]);
  if (!platform::InstallCloseMessageHook(argv[2])) return 2;
  if (modalFirst) {
    // A modal loop before the main one, as a message box shown while the
    // main window is being made.
    QEventLoop modal;
    QTimer::singleShot(0, [&] { mark(folder, "ready"); });
    QTimer::singleShot(20000, [&] { modal.exit(3); });
    modal.exec();
  }
  int rc;
  {
    ProbeWindow window(folder);
    window.show();
    if (!modalFirst) QTimer::singleShot(0, [&] { mark(folder, "ready"); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    rc = app.exec();
  }
  mark(folder, "exited");
  return platform::EndStatus(rc);
}

// The address space the process uses now, in bytes.
long AddressSpace() {
  long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

int decodeLimited(const char* file, long megabytes) {
#if defined(__SANITIZE_ADDRESS__)
  return 77;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return 77;
#endif
#endif
  const std::string bytes = platform::ReadFileBytes(file);
  struct rlimit rl {};
  rl.rlim_cur = rl.rlim_max = rlim_t(AddressSpace() + (megabytes << 20));
  if (::setrlimit(RLIMIT_AS, &rl) != 0) return 2;
  try {
    const QImage image = platform::DecodePicture(bytes);
    std::printf("%dx%d\n", image.width(), image.height());
    return 0;
  } catch (const platform::EPictureError& e) {
    std::printf("%s\n", e.what());
    return 3;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "write-registry") == 0) return writeRegistry(argv[2], std::atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "write-registry-limited") == 0)
    return writeRegistryLimited(std::atol(argv[2]), std::atol(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "decode-limited") == 0) return decodeLimited(argv[2], std::atol(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "close-probe") == 0) return closeProbe(argc, argv, false);
  if (argc == 4 && std::strcmp(argv[1], "close-probe-modal-first") == 0) return closeProbe(argc, argv, true);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "signal-probe") == 0)
    return signalProbe(argc, argv, argc == 4 ? argv[3] : "");
  std::fprintf(stderr,
               "usage: platform_helper write-registry PREFIX COUNT | write-registry-limited LIMIT SIZE |"
               " decode-limited FILE MB | close-probe[-modal-first] TOOL FOLDER | signal-probe FOLDER [box-first|refusing|busy|saving|stuck-saving|slow-exit|slow-destructor|hung-destructor]\n");
  return 1;
}

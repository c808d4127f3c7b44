// Every program as the desktop sees it, started as its own process: the
// titles and icons of the windows it shows, and the end it makes when the
// desktop sends SIGTERM, SIGINT or SIGHUP while it waits at a box or in its
// window; a box a person opens with keys is opened on a private X display,
// and a path typed into a file dialog opened there opens that file.
// The programs report the windows they show (VORREL_WINDOW_LOG).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/paths.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/childprocess.h"
#include "testsupport/testfolders.h"

namespace {

enum class Start {
  Fresh,         // nothing stored yet
  PipedStore,    // the settings store is a named pipe: the program says it cannot read it
  DamagedStore,  // the settings store cannot be parsed: the program says so as it sets it aside
  HostServing,   // a brannic-host serves the same user first
  UnsavedEdit,   // a tool has edited the host's document, which is not saved
};

struct Program {
  const char* name;
  const char* exe;
  const char* icon;  // its own icon's resource name; nullptr for a driver with none
  Start start;
  bool box;  // waits at a box (shown before or in the main loop) rather than in its window
};

const Program kPrograms[] = {
    {"brannic-host", BRANNIC_HOST_EXE, "BRANNIC-HOST", Start::PipedStore, true},
    {"brannic-host-second", BRANNIC_HOST_EXE, "BRANNIC-HOST", Start::HostServing, true},
    {"brannic-host-unsaved", BRANNIC_HOST_EXE, "BRANNIC-HOST", Start::UnsavedEdit, false},
    {"Tabrune", TABRUNE_EXE, "TABRUNE", Start::HostServing, false},
    {"Zoetra", ZOETRA_EXE, "ZOETRA", Start::Fresh, true},
    {"Glyphery", GLYPHERY_EXE, "GLYPHERY", Start::Fresh, true},
    {"Zonara", ZONARA_EXE, "ZONARA", Start::Fresh, false},
    {"Quarrex", QUARREX_EXE, "QUARREX", Start::PipedStore, true},
    {"push", PUSH_EXE, "PUSH", Start::HostServing, false},
    {"push-without-host", PUSH_EXE, "PUSH", Start::Fresh, true},
    {"Zonara-damaged-store", ZONARA_EXE, "ZONARA", Start::DamagedStore, true},
    {"Bevlo", BEVLO_EXE, "BEVLO", Start::Fresh, false},
    {"skellet_wizard", SKELLET_EXE, "SKELLET", Start::Fresh, false},
    {"colourdemo", COLOURDEMO_EXE, nullptr, Start::Fresh, false},
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

struct Shown {
  QString title, systemTitle, owner, modality, icon;
};

std::vector<Shown> ReadLog(const QString& path) {
  std::vector<Shown> shown;
  const QString text = QString::fromStdString(ReadTestFile(path.toStdString()));
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('\t');
    if (f.size() == 5) shown.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return shown;
}

// One program's run in private folders of its own.
class ProgramRun {
 public:
  explicit ProgramRun(const Program& p) : program_(p) {
    for (const char* sub : {"config", "hostconfig", "data", "run", "tmp"}) QDir().mkpath(path(sub));
    ::chmod(path("run").toLocal8Bit().constData(), 0700);
    if (p.start == Start::PipedStore)
      ::mkfifo((path("config") + "/current-user.reg").toLocal8Bit().constData(), 0600);
    if (p.start == Start::DamagedStore)
      WriteTestFile((path("config") + "/current-user.reg").toStdString(), "this line is not a store line\n");
  }
  ~ProgramRun() {
    for (QProcess* p : {&program, &host}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }
  QString path(const QString& sub) const { return dir_.path() + "/" + sub; }
  // Shows the program's windows on this X display instead of offscreen.
  void UseDisplay(const QString& display) { display_ = display; }
  // True once the program has shown a window of this modality.
  bool WaitFor(const QString& modality) { return waitForLog(program, "windows.log", modality); }
  // What the program (or its host) did instead of showing the window waited for.
  std::string Why() const { return why_.toStdString(); }

  // Starts the program (and the host it needs first); true once it waits
  // where the case says.
  bool StartAndWait() {
    if (program_.start == Start::HostServing) {
      startProcess(host, BRANNIC_HOST_EXE, "hostconfig", "host.log");
      if (!waitForLog(host, "host.log", "modeless")) return false;
    }
    startProcess(program, program_.exe, "config", "windows.log");
    if (!waitForLog(program, "windows.log", program_.box ? "modal" : "modeless")) return false;
    if (program_.start == Start::UnsavedEdit) {
      QProcess edit;
      startProcess(edit, HOSTCALL_EXE, "config", "hostcall.log", {"PutTextAtCursor", "edited"});
      if (!edit.waitForFinished(10000) || edit.exitCode() != 0) return false;
    }
    return true;
  }
  std::vector<Shown> Windows() const { return ReadLog(path("windows.log")); }
  // How many modal boxes it has shown.
  size_t Boxes() const {
    size_t n = 0;
    for (const Shown& s : Windows()) n += s.modality == "modal";
    return n;
  }
  QStringList TempLeft() const { return QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

  QProcess program, host;

 private:
  void startProcess(QProcess& p, const QString& exe, const QString& config, const QString& log,
                    const QStringList& args = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", display_.isEmpty() || &p == &host ? "offscreen" : "xcb");
    if (!display_.isEmpty()) env.insert("DISPLAY", display_);
    env.insert("VORREL_CONFIG_HOME", path(config));
    env.insert("VORREL_DATA_HOME", path("data"));
    env.insert("XDG_RUNTIME_DIR", path("run"));
    env.insert("TMPDIR", path("tmp"));
    env.insert("VORREL_WINDOW_LOG", path(log));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    testsupport::EndsWithTheTest(p);
    p.start(exe, args);
  }
  // True once the process has shown a window of this modality (within 30
  // seconds); false at once when it ends first. Why() then says what it did.
  bool waitForLog(QProcess& p, const QString& log, const QString& modality) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      // A window's line is written once a loop runs after its show.
      const std::vector<Shown> shown = ReadLog(path(log));
      for (const Shown& s : shown)
        if (s.modality == modality) return true;
      const QString name = QFileInfo(p.program()).fileName();
      if (p.state() == QProcess::NotRunning) {
        why_ = QString("%1 ended with status %2 after %3 ms").arg(name).arg(p.exitCode()).arg(clock.elapsed());
        return false;
      }
      if (clock.elapsed() > 30000) {
        why_ = QString("%1 showed %2 windows, none %3, in %4 ms").arg(name).arg(shown.size()).arg(modality).arg(clock.elapsed());
        return false;
      }
      p.waitForFinished(10);
    }
  }

  const Program& program_;
  QTemporaryDir dir_;
  QString display_;
  QString why_;
};

class EveryProgram : public ::testing::TestWithParam<Program> {};

// Sends `signo` to the program waiting in `run`: its loops end by
// themselves within a second, asking nothing more, and it returns with
// status 128 + the signal's number (a program ended outright ends by the
// signal itself instead); so does its host. No temporary folder is left.
void ExpectEndsAtOnce(ProgramRun& run, int signo) {
  const size_t asked = run.Boxes();
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(run.program.processId()), signo);
  ASSERT_TRUE(run.program.waitForFinished(10000)) << "still running";
  EXPECT_EQ(run.Boxes(), asked) << "it asked something on its way out";
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(run.program.exitStatus(), QProcess::NormalExit) << "ended outright";
  EXPECT_EQ(run.program.exitCode(), 128 + signo);
  if (run.host.state() != QProcess::NotRunning) {
    ::kill(pid_t(run.host.processId()), signo);
    ASSERT_TRUE(run.host.waitForFinished(10000));
    EXPECT_EQ(run.host.exitStatus(), QProcess::NormalExit) << "the host was ended outright";
    EXPECT_EQ(run.host.exitCode(), 128 + signo);
  }
  EXPECT_EQ(run.TempLeft(), QStringList()) << "temporary folders left behind";
}

TEST_P(EveryProgram, EndsAtOnceOnEachTerminationSignalAndLeavesNoTemporaryFolder) {
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signo));
    ProgramRun run(GetParam());
    ASSERT_TRUE(run.StartAndWait()) << "it did not show what it waits at: " << run.Why();
    ExpectEndsAtOnce(run, signo);
  }
}

TEST_P(EveryProgram, WindowsShowTheirCaptionAsTitleAndTheProgramsOwnIcon) {
  const Program& p = GetParam();
  ProgramRun run(p);
  ASSERT_TRUE(run.StartAndWait()) << run.Why();
  const std::vector<Shown> shown = run.Windows();
  ASSERT_FALSE(shown.empty());
  const QString own = p.icon ? platform::IconFingerprint(vorrel::ProgramIcon(p.icon)) : QString("none");
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.title.toStdString());
    EXPECT_EQ(s.systemTitle.toStdString(), s.title.toStdString());
    EXPECT_EQ(s.icon.toStdString(), own.toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

TEST(ProgramIcons, EachProgramHasAPictureOfItsOwn) {
  std::set<std::string> names;
  std::set<QString> pictures;
  for (const Program& p : kPrograms) {
    if (!p.icon) continue;
    const QString print = platform::IconFingerprint(vorrel::ProgramIcon(p.icon));
    EXPECT_NE(print, "none") << p.name;
    names.insert(p.icon);
    pictures.insert(print);
  }
  EXPECT_EQ(pictures.size(), names.size()) << "two programs share a picture";
}

// A private X display (Xvfb) on which a program's windows take keys sent
// through the window system (xdotool), as a person's.
class XDisplay {
 public:
  XDisplay() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) return;
    // Xvfb picks a free display itself and names it on its output, so tests
    // that run side by side never share one.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    testsupport::EndsWithTheTest(server_);
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    server_.waitForStarted(5000);
    QByteArray number;
    for (int i = 0; i < 200 && server_.state() == QProcess::Running && !number.endsWith('\n'); ++i)
      if (server_.waitForReadyRead(50)) number += server_.readAllStandardOutput();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok || server_.state() != QProcess::Running || !QFile::exists(Socket(n))) return;
    name_ = QString(":%1").arg(n);
  }
  // Ended as a desktop ends it, so that it removes its lock and socket.
  ~XDisplay() {
    server_.terminate();
    if (server_.waitForFinished(5000)) return;
    server_.kill();
    server_.waitForFinished(5000);
  }
  // Empty when no display could be started.
  const QString& Name() const { return name_; }
  // Gives the keyboard to the program's visible window and presses the keys
  // one after another at a person's pace; false when xdotool fails. (A
  // button pressed with the keyboard shows its pressed look for a moment
  // before it clicks; keys typed meanwhile go to the page as it stands.)
  bool SendKeys(qint64 pid, const std::vector<const char*>& keys) const {
    const std::optional<QString> found = Xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid)});
    if (!found || found->isEmpty()) return false;
    const QString window = found->split('\n').first();
    if (!Xdotool({"windowfocus", "--sync", window})) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) QThread::msleep(300);
      if (!Xdotool({"key", keys[i]})) return false;
    }
    return true;
  }
  // Types the text into the window that has the keyboard, then presses keys:
  // the program takes them in the order they come, the text first.
  bool TypeThen(const QString& text, const std::vector<const char*>& keys) const {
    if (!Xdotool({"type", "--delay", "20", text})) return false;
    for (const char* key : keys)
      if (!Xdotool({"key", key})) return false;
    return true;
  }
  // True once the window with the keyboard is titled `title` (within ten
  // seconds): a window the program shows takes the keyboard once the
  // window system has shown it.
  bool WaitForKeyboard(const QString& title) const {
    QElapsedTimer clock;
    clock.start();
    do {
      const std::optional<QString> name = Xdotool({"getwindowfocus", "getwindowname"});
      if (name && *name == title) return true;
      QThread::msleep(20);
    } while (clock.elapsed() < 10000);
    return false;
  }
  // True once a visible window of the program has a title holding `part`
  // (within ten seconds).
  bool WaitForTitle(qint64 pid, const QString& part) const {
    for (int i = 0; i < 100; ++i) {
      const std::optional<QString> found =
          Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", QRegularExpression::escape(part)});
      if (found && !found->isEmpty()) return true;
      QThread::msleep(100);
    }
    return false;
  }

 private:
  static QString Socket(int n) { return QString("/tmp/.X11-unix/X%1").arg(n); }
  // xdotool's output; nothing when it fails.
  std::optional<QString> Xdotool(const QStringList& args) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", name_);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("xdotool", args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  }

  QProcess server_;
  QString name_;
};

// The programs that wait in their window until a person asks for a box: the
// keys that open one (a file dialog, the help box).
struct KeyedBox {
  Program program;
  std::vector<const char*> keys;
};

const KeyedBox kKeyedBoxes[] = {
    {{"Tabrune", TABRUNE_EXE, "TABRUNE", Start::HostServing, false}, {"alt+f", "o"}},
    {{"Zonara", ZONARA_EXE, "ZONARA", Start::Fresh, false}, {"ctrl+o"}},
    {{"Bevlo", BEVLO_EXE, "BEVLO", Start::Fresh, false}, {"ctrl+o"}},
    {{"skellet_wizard", SKELLET_EXE, "SKELLET", Start::Fresh, false}, {"alt+h"}},
    // The wizard starts on Next: Next twice reaches the first chosen client's
    // page, which starts on its first field; Tab comes to that field's browse
    // button, which opens a file dialog.
    {{"push", PUSH_EXE, "PUSH", Start::HostServing, false}, {"alt+n", "alt+n", "Tab", "Return"}},
};

void PrintTo(const KeyedBox& k, std::ostream* os) { *os << k.program.name; }

class BoxOpenedByKeys : public ::testing::TestWithParam<KeyedBox> {};

TEST_P(BoxOpenedByKeys, EndsAtOnceOnEachTerminationSignal) {
  XDisplay display;
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signo));
    ProgramRun run(GetParam().program);
    run.UseDisplay(display.Name());
    ASSERT_TRUE(run.StartAndWait()) << "its window did not show: " << run.Why();
    ASSERT_TRUE(display.SendKeys(run.program.processId(), GetParam().keys)) << "the keys could not be sent";
    ASSERT_TRUE(run.WaitFor("modal")) << "the keys opened no box: " << run.Why();
    ExpectEndsAtOnce(run, signo);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, BoxOpenedByKeys, ::testing::ValuesIn(kKeyedBoxes),
                         [](const auto& info) { return std::string(info.param.program.name); });

// The programs' file dialogs are Qt's own, with Qt's own keyboard: a full
// path typed as the dialog opens goes into its name box, and Enter opens
// that file (the program's title then names it).
struct TypedPath {
  KeyedBox box;  // the keys that open the Open dialog
  const char* file;
  const char* content;
};

const TypedPath kTypedPaths[] = {
    {{{"Bevlo", BEVLO_EXE, "BEVLO", Start::Fresh, false}, {"ctrl+o"}}, "typed picture.bmp", nullptr},
    {{{"Tabrune", TABRUNE_EXE, "TABRUNE", Start::HostServing, false}, {"alt+f", "o"}}, "typed table.htm",
     "<html><body><table><tr><td>typed</td></tr></table></body></html>"},
    {{{"Zoetra", ZOETRA_EXE, "ZOETRA", Start::HostServing, false}, {"ctrl+o"}}, "typed animation.jas",
     "<applet code=\"brananim\" width=10 height=10></applet>"},
};

void PrintTo(const TypedPath& t, std::ostream* os) { *os << t.box.program.name; }

class PathTypedIntoAFileDialog : public ::testing::TestWithParam<TypedPath> {};

TEST_P(PathTypedIntoAFileDialog, OpensTheFile) {
  XDisplay display;
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const TypedPath& c = GetParam();
  ProgramRun run(c.box.program);
  run.UseDisplay(display.Name());
  const QString path = run.path("data") + "/" + c.file;
  if (c.content) {
    WriteTestFile(path.toStdString(), c.content);
  } else {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path, "BMP"));
  }
  ASSERT_TRUE(run.StartAndWait()) << "its window did not show: " << run.Why();
  ASSERT_TRUE(display.SendKeys(run.program.processId(), c.box.keys)) << "the keys could not be sent";
  ASSERT_TRUE(run.WaitFor("modal")) << "the keys opened no dialog: " << run.Why();
  QString dialog;
  for (const Shown& shown : run.Windows())
    if (shown.modality == "modal") dialog = shown.systemTitle;
  ASSERT_TRUE(display.WaitForKeyboard(dialog)) << "the dialog did not take the keyboard";
  ASSERT_TRUE(display.TypeThen(path, {"Return"}));
  EXPECT_TRUE(display.WaitForTitle(run.program.processId(), c.file)) << "the typed path was not opened";
}

INSTANTIATE_TEST_SUITE_P(Programs, PathTypedIntoAFileDialog, ::testing::ValuesIn(kTypedPaths),
                         [](const auto& info) { return std::string(info.param.box.program.name); });

}  // namespace

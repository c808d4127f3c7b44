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
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/paths.h"
#include "imagemap/model/project.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/childprocess.h"
#include "testsupport/testfolders.h"

// Points in failure messages as x,y.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace {

enum class Start {
  Fresh,         // nothing stored yet
  PipedStore,    // the settings store is a named pipe: the program says it cannot read it
  DamagedStore,  // the settings store cannot be parsed: the program says so as it sets it aside
  HostServing,   // a brannic-host serves the same user first
  UnsavedEdit,   // a tool has edited the host's document, which is not saved
  HostTable,     // a brannic-host serves first, a table of two rows of two cells selected in it
};

const std::string kHostTable = "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>";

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

// A top-level window as its program reports it (VORREL_PLACE_LOG).
struct Placed {
  quint32 id = 0;
  QString title, kind;
  QPoint believed;                    // where the program believes its top-left corner stands
  std::map<QString, QRect> controls;  // named controls, in the window's coordinates
};

std::vector<Placed> ReadPlaces(const QString& path) {
  std::vector<Placed> placed;
  const QString text = QString::fromStdString(ReadTestFile(path.toStdString()));
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('\t');
    if (f.size() < 5) continue;
    Placed p{f[0].toUInt(), f[1], f[2], QPoint(f[3].toInt(), f[4].toInt()), {}};
    for (qsizetype i = 5; i < f.size(); ++i) {
      const QString name = f[i].section('=', 0, 0);
      const QStringList r = f[i].section('=', 1).split(',');
      if (r.size() == 4) p.controls[name] = QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    }
    placed.push_back(p);
  }
  return placed;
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
  // The program reports where its windows stand, with these controls.
  void ReportPlaces(const QStringList& controls = {}) {
    placeLog_ = true;
    controls_ = controls;
  }
  std::vector<Placed> Places() const { return ReadPlaces(path("places.log")); }
  // True once the program has shown a window of this modality.
  bool WaitFor(const QString& modality) { return waitForLog(program, "windows.log", modality); }
  // What the program (or its host) did instead of showing the window waited for.
  std::string Why() const { return why_.toStdString(); }

  // Starts the program (and the host it needs first); true once it waits
  // where the case says.
  bool StartAndWait() {
    if (program_.start == Start::HostServing || program_.start == Start::HostTable) {
      startProcess(host, BRANNIC_HOST_EXE, "hostconfig", "host.log");
      if (!waitForLog(host, "host.log", "modeless")) return false;
    }
    if (program_.start == Start::HostTable) {
      for (const QStringList& call : {QStringList{"replacealltext", QString::fromStdString(kHostTable)},
                                      QStringList{"setselection", "0", QString::number(kHostTable.size())}}) {
        QProcess edit;
        startProcess(edit, HOSTCALL_EXE, "config", "hostcall.log", call);
        if (!edit.waitForFinished(10000) || edit.exitCode() != 0) return false;
      }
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
  // The window-system title of the last modal box it has shown ("" for none).
  QString LastBoxTitle() const {
    QString title;
    for (const Shown& s : Windows())
      if (s.modality == "modal") title = s.systemTitle;
    return title;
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
    if (placeLog_ && &p == &program) {
      env.insert("VORREL_PLACE_LOG", path("places.log"));
      env.insert("VORREL_PLACE_CONTROLS", controls_.join(','));
    }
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
  bool placeLog_ = false;
  QStringList controls_;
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

// A connection of the test's own to an X display: what the server says
// about a window, independent of the program that shows it.
class XServer {
 public:
  explicit XServer(const QString& display) : display_(display.toLocal8Bit()), c_(xcb_connect(display_.constData(), nullptr)) {}
  ~XServer() { xcb_disconnect(c_); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The screen point of a window's top-left corner; nothing while it is not
  // viewable or when it is gone.
  std::optional<QPoint> Place(quint32 window) const {
    Reconnect();
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), &error), &std::free);
    std::free(error);
    error = nullptr;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), &error), &std::free);
    std::free(error);
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    error = nullptr;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, geometry->root, 0, 0), &error),
        &std::free);
    std::free(error);
    if (!at) return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
  }
  // Tells the window's client that the window stands at `at`, as a window
  // manager tells a move (a synthetic ConfigureNotify), whether it does or
  // not: what a window manager that reports a passing position says.
  bool ClaimPlace(quint32 window, QPoint at) const {
    Reconnect();
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr), &std::free);
    if (!geometry) return false;
    char buffer[32] = {};  // the server copies 32 bytes
    auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(buffer);
    e->response_type = XCB_CONFIGURE_NOTIFY;
    e->event = e->window = window;
    e->x = qint16(at.x());
    e->y = qint16(at.y());
    e->width = geometry->width;
    e->height = geometry->height;
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
    return xcb_flush(c_) > 0;
  }
  // True once a window manager manages the first screen.
  bool WindowManagerRuns() const {
    Reconnect();
    if (xcb_connection_has_error(c_)) return false;
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 5, "WM_S0"), nullptr), &std::free);
    if (!atom) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
  }

 private:
  // A connection the server refused (a loaded server at the test's start)
  // is made again.
  void Reconnect() const {
    if (!xcb_connection_has_error(c_)) return;
    xcb_disconnect(c_);
    c_ = xcb_connect(display_.constData(), nullptr);
  }

  QByteArray display_;
  mutable xcb_connection_t* c_;
};

// A private X display (Xvfb) on which a program's windows take keys sent
// through the window system (xdotool), as a person's; with a window manager
// (openbox) when asked, as on a desktop.
class XDisplay {
 public:
  explicit XDisplay(bool windowManager = false) {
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
    if (windowManager && !StartWindowManager(QString(":%1").arg(n))) return;
    name_ = QString(":%1").arg(n);
  }
  // Ended as a desktop ends it, so that it removes its lock and socket.
  ~XDisplay() {
    manager_.kill();
    manager_.waitForFinished(5000);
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
  // Moves a top-level window as a request to the window manager does.
  bool MoveWindow(quint32 window, QPoint to) const {
    return Xdotool({"windowmove", QString::number(window), QString::number(to.x()), QString::number(to.y())}).has_value();
  }
  bool MovePointer(QPoint to) const {
    return Xdotool({"mousemove", "--sync", QString::number(to.x()), QString::number(to.y())}).has_value();
  }
  // A click (button 1) at a point of the screen.
  bool ClickAt(QPoint at) const {
    if (!Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())})) return false;
    QThread::msleep(100);  // the pointer is seen where it went before the button goes down
    return Xdotool({"click", "1"}).has_value();
  }
  // A drag with button 1 from a point of the screen through the others,
  // released at the last.
  bool DragThrough(QPoint from, const std::vector<QPoint>& through) const {
    const auto moveTo = [&](QPoint p) {
      return Xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())}).has_value();
    };
    if (!moveTo(from) || !Xdotool({"mousedown", "1"})) return false;
    for (const QPoint& p : through) {
      QThread::msleep(50);
      if (!moveTo(p)) return false;
    }
    QThread::msleep(50);
    return Xdotool({"mouseup", "1"}).has_value();
  }
  // Presses the keys in the window that has the keyboard.
  bool Keys(const std::vector<const char*>& keys) const {
    for (const char* key : keys) {
      QThread::msleep(200);
      if (!Xdotool({"key", key})) return false;
    }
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
  // Starts openbox and waits until it manages the screen (owns WM_S0).
  bool StartWindowManager(const QString& display) {
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    manager_.setProcessEnvironment(env);
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    testsupport::EndsWithTheTest(manager_);
    manager_.start(openbox, {"--sm-disable"});
    XServer server(display);
    for (int i = 0; i < 200 && manager_.state() != QProcess::NotRunning; ++i) {
      if (server.WindowManagerRuns()) return true;
      QThread::msleep(50);
    }
    return false;
  }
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

  QProcess server_, manager_;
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
  ASSERT_TRUE(display.WaitForKeyboard(run.LastBoxTitle())) << "the dialog did not take the keyboard";
  ASSERT_TRUE(display.TypeThen(path, {"Return"}));
  EXPECT_TRUE(display.WaitForTitle(run.program.processId(), c.file)) << "the typed path was not opened";
}

INSTANTIATE_TEST_SUITE_P(Programs, PathTypedIntoAFileDialog, ::testing::ValuesIn(kTypedPaths),
                         [](const auto& info) { return std::string(info.param.box.program.name); });

// Where windows stand: each program on a desktop with a window manager, as
// a person starts it and uses it where it first appears, and after it has
// been moved. The program's idea of where a window stands (mapToGlobal) is
// compared with the X server's, asked by the test itself.

// True once `done` is, within `tenths` tenths of a second (thirty seconds
// by default: a loaded machine's window manager may be slow to map a window).
bool WaitUntil(const std::function<bool()>& done, int tenths = 300) {
  for (int i = 0; i < tenths; ++i) {
    if (done()) return true;
    QThread::msleep(100);
  }
  return done();
}

std::string Describe(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

// Waits until every window the program reports stands, for the X server,
// where the program believes it stands: "" then, else what differed last.
std::string Agreement(const ProgramRun& run, const XServer& server) {
  std::string differs = "no window reported";
  const bool agree = WaitUntil([&] {
    const std::vector<Placed> places = run.Places();
    if (places.empty()) return false;
    for (const Placed& p : places) {
      const std::optional<QPoint> at = server.Place(p.id);
      if (at == p.believed) continue;
      differs = p.title.toStdString() + " (" + p.kind.toStdString() + ") believes it stands at " +
                Describe(p.believed) + ", the X server says " + (at ? Describe(*at) : std::string("nowhere"));
      return false;
    }
    return true;
  });
  return agree ? "" : differs;
}

// The reported window that shows the control (any window but a menu for
// none); nothing within thirty seconds.
std::optional<Placed> WindowWith(const ProgramRun& run, const QString& control = {}) {
  std::optional<Placed> found;
  WaitUntil([&] {
    for (const Placed& p : run.Places())
      if (control.isEmpty() ? p.kind != "QMenu" : p.controls.count(control) > 0) {
        found = p;
        return true;
      }
    return false;
  });
  return found;
}

// The menu the program shows, where the X server has it; nothing within
// thirty seconds.
std::optional<QPoint> MenuShown(const ProgramRun& run, const XServer& server) {
  std::optional<QPoint> at;
  WaitUntil([&] {
    for (const Placed& p : run.Places())
      if (p.kind == "QMenu" && (at = server.Place(p.id))) return true;
    return false;
  });
  return at;
}

bool NoMenuShown(const ProgramRun& run) {
  return WaitUntil([&] {
    const std::vector<Placed> places = run.Places();
    return std::none_of(places.begin(), places.end(), [](const Placed& p) { return p.kind == "QMenu"; });
  });
}

// Moves the window by the window manager, as a person drags it; its new
// place, or nothing when it did not move.
std::optional<QPoint> MoveBy(const XDisplay& display, const XServer& server, quint32 window, QPoint by) {
  const std::optional<QPoint> before = server.Place(window);
  if (!before || !display.MoveWindow(window, *before + by)) return std::nullopt;
  std::optional<QPoint> after;
  if (!WaitUntil([&] { return (after = server.Place(window)) && *after != *before; })) return std::nullopt;
  return after;
}

QPoint Centre(QPoint window, const QRect& control) { return window + control.center(); }

// Where the X server has the window once it is viewable; nothing within
// thirty seconds.
std::optional<QPoint> ViewableAt(const XServer& server, quint32 window) {
  std::optional<QPoint> at;
  WaitUntil([&] { return (at = server.Place(window)).has_value(); });
  return at;
}

// The programs waiting in their first window: the main window, or for a
// first start that asks something, its box.
const Program kPlacedPrograms[] = {
    {"brannic_host", BRANNIC_HOST_EXE, "BRANNIC-HOST", Start::Fresh, false},
    {"Tabrune", TABRUNE_EXE, "TABRUNE", Start::HostServing, false},
    {"Zoetra", ZOETRA_EXE, "ZOETRA", Start::HostServing, false},
    {"Glyphery", GLYPHERY_EXE, "GLYPHERY", Start::Fresh, true},
    {"Zonara", ZONARA_EXE, "ZONARA", Start::Fresh, false},
    {"Quarrex", QUARREX_EXE, "QUARREX", Start::Fresh, false},
    {"push", PUSH_EXE, "PUSH", Start::HostServing, false},
    {"Bevlo", BEVLO_EXE, "BEVLO", Start::Fresh, false},
    {"skellet_wizard", SKELLET_EXE, "SKELLET", Start::Fresh, false},
    {"colourdemo", COLOURDEMO_EXE, nullptr, Start::Fresh, false},
};

class WindowPlace : public ::testing::TestWithParam<Program> {};

// On several fresh starts, and after the window has been moved.
TEST_P(WindowPlace, EveryWindowKnowsWhereItStandsFromItsFirstShow) {
  XDisplay display(true);
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
  XServer server(display.Name());
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ProgramRun run(GetParam());
    run.UseDisplay(display.Name());
    run.ReportPlaces();
    ASSERT_TRUE(run.StartAndWait()) << "its window did not show";
    EXPECT_EQ(Agreement(run, server), "") << "never moved";
    const std::optional<Placed> window = WindowWith(run);
    ASSERT_TRUE(window);
    ASSERT_TRUE(MoveBy(display, server, window->id, QPoint(-57, 41))) << "the window could not be moved";
    EXPECT_EQ(Agreement(run, server), "") << "moved";
  }
  // Told a passing position, the program takes the true one again once the
  // pointer comes over its window.
  ProgramRun run(GetParam());
  run.UseDisplay(display.Name());
  run.ReportPlaces();
  ASSERT_TRUE(run.StartAndWait());
  ASSERT_EQ(Agreement(run, server), "");
  const std::optional<Placed> window = WindowWith(run);
  ASSERT_TRUE(window);
  const std::optional<QPoint> at = server.Place(window->id);
  ASSERT_TRUE(at);
  ASSERT_TRUE(display.MovePointer(QPoint(0, 0)));
  ASSERT_TRUE(server.ClaimPlace(window->id, QPoint(0, 0)));
  // Once the program has taken the claim, the pointer comes over the window.
  // (A window given the focus or exposed meanwhile has set it right already;
  // the claim is not seen then, and the check below holds all the same.)
  WaitUntil([&] { return WindowWith(run)->believed == QPoint(0, 0); }, 50);
  ASSERT_TRUE(display.MovePointer(*at + QPoint(20, 20)));
  EXPECT_EQ(Agreement(run, server), "") << "told a passing position";
}

// With no window manager at all, every window stands where the program
// believes, from its first show.
TEST_P(WindowPlace, EveryWindowKnowsWhereItStandsWithNoWindowManager) {
  XDisplay display;
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  XServer server(display.Name());
  ProgramRun run(GetParam());
  run.UseDisplay(display.Name());
  run.ReportPlaces();
  ASSERT_TRUE(run.StartAndWait()) << "its window did not show";
  EXPECT_EQ(Agreement(run, server), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowPlace, ::testing::ValuesIn(kPlacedPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// Glyphery's Preview menu opens under its button, and its menu bar's Help
// menu under its item.
TEST(MenusOnADesktop, GlypherysMenusOpenUnderTheirButtonAndItem) {
  XDisplay display(true);
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
  XServer server(display.Name());
  const Program glyphery{"Glyphery", GLYPHERY_EXE, "GLYPHERY", Start::HostServing, true};
  ProgramRun run(glyphery);
  run.UseDisplay(display.Name());
  run.ReportPlaces({"btnPreview", "MainMenu"});
  ASSERT_TRUE(run.StartAndWait());
  // The first start says where it wrote the class files: OK.
  ASSERT_TRUE(display.SendKeys(run.program.processId(), {"Return"}));
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "never moved");
    std::optional<Placed> window = WindowWith(run, "btnPreview");
    ASSERT_TRUE(window) << "the main window did not show";
    if (moved) {
      ASSERT_TRUE(MoveBy(display, server, window->id, QPoint(-120, -80)));
    }
    const std::optional<QPoint> at = ViewableAt(server, window->id);
    EXPECT_EQ(Agreement(run, server), "");
    ASSERT_TRUE(at);
    const QRect button = window->controls.at("btnPreview");
    ASSERT_TRUE(display.ClickAt(Centre(*at, button)));
    EXPECT_EQ(MenuShown(run, server), *at + QPoint(button.left(), button.bottom() + 1 + 10));
    ASSERT_TRUE(display.Keys({"Escape"}));
    ASSERT_TRUE(NoMenuShown(run));

    const QRect bar = window->controls.at("MainMenu");
    ASSERT_TRUE(display.Keys({"alt+h"}));
    const std::optional<QPoint> menu = MenuShown(run, server);
    ASSERT_TRUE(menu) << "Alt+H opened no menu";
    EXPECT_GE(menu->x(), at->x() + bar.left());
    EXPECT_LT(menu->x(), at->x() + bar.right());
    EXPECT_NEAR(menu->y(), at->y() + bar.bottom() + 1, 2);
    ASSERT_TRUE(display.Keys({"Escape", "Escape"}));
    ASSERT_TRUE(NoMenuShown(run));
  }
}

// Quarrex's Schemes panel on the Where page widens the window where it
// stands, and the roll-up button brings it back there.
TEST(WindowsOnADesktop, QuarrexStaysWhereItStoodThroughItsSchemesPanelAndRollUp) {
  XDisplay display(true);
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
  XServer server(display.Name());
  const Program quarrex{"Quarrex", QUARREX_EXE, "QUARREX", Start::Fresh, false};
  ProgramRun run(quarrex);
  run.UseDisplay(display.Name());
  run.ReportPlaces({"btnSchemeWhere", "pnlSchemeWhere", "BarButton1"});
  ASSERT_TRUE(run.StartAndWait());
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "never moved");
    std::optional<Placed> window = WindowWith(run);
    ASSERT_TRUE(window);
    if (moved) {
      ASSERT_TRUE(MoveBy(display, server, window->id, QPoint(-90, 60)));
    }
    const std::optional<QPoint> place = ViewableAt(server, window->id);
    EXPECT_EQ(Agreement(run, server), "");
    ASSERT_TRUE(place);
    // The Where page, then its Schemes button.
    if (!window->controls.count("btnSchemeWhere")) {
      ASSERT_TRUE(display.SendKeys(run.program.processId(), {"ctrl+Tab"}));
      window = WindowWith(run, "btnSchemeWhere");
      ASSERT_TRUE(window) << "Ctrl+Tab did not show the Where page";
    }
    ASSERT_TRUE(display.ClickAt(Centre(*place, window->controls.at("btnSchemeWhere"))));
    ASSERT_TRUE(WindowWith(run, "pnlSchemeWhere")) << "the Schemes panel did not open";
    EXPECT_EQ(server.Place(window->id), place);
    EXPECT_EQ(Agreement(run, server), "");
    // Rolled up it fills the screen; rolled down it is back where it stood.
    ASSERT_TRUE(display.ClickAt(Centre(*place, WindowWith(run, "BarButton1")->controls.at("BarButton1"))));
    ASSERT_TRUE(WaitUntil([&] { return server.Place(window->id) == QPoint(0, 0); })) << "it did not roll up";
    // Agreed, the report is one made after the roll-up: its button stands right.
    ASSERT_EQ(Agreement(run, server), "");
    ASSERT_TRUE(display.ClickAt(Centre(QPoint(0, 0), WindowWith(run, "BarButton1")->controls.at("BarButton1"))));
    EXPECT_TRUE(WaitUntil([&] { return server.Place(window->id) == place; }))
        << "rolled down at " << Describe(server.Place(window->id).value_or(QPoint(-1, -1)));
    EXPECT_EQ(Agreement(run, server), "");
  }
}

}  // namespace

// Zonara keeps a rectangle and a circle where they were dragged over the
// picture, in a window never moved and in one moved.
TEST(DragsOnADesktop, ZonaraSavesTheShapesWhereTheyWereDragged) {
  XDisplay display(true);
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
  XServer server(display.Name());
  const Program zonara{"Zonara", ZONARA_EXE, "ZONARA", Start::Fresh, false};
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "never moved");
    ProgramRun run(zonara);
    run.UseDisplay(display.Name());
    run.ReportPlaces({"btnRect", "btnCircle", "Image1"});
    // A map of a picture, with no regions yet.
    const QString picture = run.path("data") + "/picture.png", start = run.path("data") + "/start.im",
                  saved = run.path("data") + "/saved.im";
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    imagemap::TMapProject empty;
    empty.picture = picture.toStdString();
    WriteTestFile(start.toStdString(), imagemap::WriteMapProject(empty));

    ASSERT_TRUE(run.StartAndWait());
    ASSERT_TRUE(display.SendKeys(run.program.processId(), {"ctrl+o"}));
    ASSERT_TRUE(run.WaitFor("modal")) << "Ctrl+O opened no dialog";
    ASSERT_TRUE(display.WaitForKeyboard(run.LastBoxTitle())) << "the dialog did not take the keyboard";
    ASSERT_TRUE(display.TypeThen(start, {"Return"}));
    std::optional<Placed> window = WindowWith(run, "Image1");
    ASSERT_TRUE(window) << "the map was not opened";
    if (moved) {
      ASSERT_TRUE(MoveBy(display, server, window->id, QPoint(-150, 70)));
    }
    const std::optional<QPoint> at = ViewableAt(server, window->id);
    ASSERT_TRUE(at);
    const QPoint origin = *at + window->controls.at("Image1").topLeft();  // the picture's pixel 0,0

    // Each shape: its button, a drag over the picture, and the link asked for.
    const auto draw = [&](const char* button, QPoint from, QPoint to) {
      const size_t boxes = run.Boxes();
      ASSERT_TRUE(display.ClickAt(Centre(*at, window->controls.at(button))));
      std::vector<QPoint> steps;
      for (int i = 1; i <= 5; ++i) steps.push_back(origin + from + (to - from) * i / 5);
      ASSERT_TRUE(display.DragThrough(origin + from, steps));
      ASSERT_TRUE(WaitUntil([&] { return run.Boxes() > boxes; })) << button << ": no link was asked for";
      ASSERT_TRUE(display.WaitForKeyboard(run.LastBoxTitle())) << button << ": the box did not take the keyboard";
      ASSERT_TRUE(display.TypeThen("page.htm", {"Return"}));
    };
    draw("btnRect", {50, 40}, {100, 70});
    draw("btnCircle", {200, 100}, {212, 105});

    const size_t boxes = run.Boxes();
    ASSERT_TRUE(display.SendKeys(run.program.processId(), {"ctrl+s"}));
    ASSERT_TRUE(WaitUntil([&] { return run.Boxes() > boxes; })) << "Ctrl+S opened no dialog";
    ASSERT_TRUE(display.WaitForKeyboard(run.LastBoxTitle())) << "the dialog did not take the keyboard";
    ASSERT_TRUE(display.TypeThen(saved, {"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(saved); })) << "nothing was saved";
    const imagemap::TProjectRead read = imagemap::ReadMapProject(ReadTestFile(saved.toStdString()), "saved.im");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.project.rects.size(), 1u);
    const imagemap::TRegionRecord& r = read.project.rects[0];
    // The drawn corner lies one past the pointer's last pixel.
    EXPECT_EQ(QRect(r.left, r.top, r.width, r.height), QRect(QPoint(50, 40), QPoint(101, 71)));
    ASSERT_EQ(read.project.circles.size(), 1u);
    const imagemap::TRegionRecord& c = read.project.circles[0];
    EXPECT_EQ(QPoint(c.left + c.cx, c.top + c.cy), QPoint(200, 100));  // its centre is kept in its own box
    EXPECT_EQ(c.radius, 13);
  }
}

// A palette object dragged into a Tabrune cell is dropped in that cell, in a
// window never moved and in one moved.
TEST(DragsOnADesktop, TabruneDropsAPaletteObjectInTheCellItWasDraggedTo) {
  XDisplay display(true);
  if (display.Name().isEmpty()) GTEST_SKIP() << "needs Xvfb, openbox and xdotool";
  XServer server(display.Name());
  const Program tabrune{"Tabrune", TABRUNE_EXE, "TABRUNE", Start::HostTable, false};
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "never moved");
    ProgramRun run(tabrune);
    run.UseDisplay(display.Name());
    // The reader names the cells' panels createdforecell0 to 3, row by row.
    run.ReportPlaces({"imgText", "createdforecell3", "memText", "butOK", "Text0"});
    ASSERT_TRUE(run.StartAndWait());
    std::optional<Placed> window = WindowWith(run, "createdforecell3");
    ASSERT_TRUE(window) << "the table was not loaded";
    if (moved) {
      ASSERT_TRUE(MoveBy(display, server, window->id, QPoint(110, -90)));
    }
    const std::optional<QPoint> at = ViewableAt(server, window->id);
    ASSERT_TRUE(at);
    const QRect cell = window->controls.at("createdforecell3");
    const QPoint from = Centre(*at, window->controls.at("imgText")), to = Centre(*at, cell);
    std::vector<QPoint> steps;
    for (int i = 1; i <= 8; ++i) steps.push_back(from + (to - from) * i / 8);
    ASSERT_TRUE(display.DragThrough(from, steps));
    // The text's dialog: a word, OK.
    const std::optional<Placed> dialog = WindowWith(run, "memText");
    ASSERT_TRUE(dialog) << "the drop opened no dialog";
    const std::optional<QPoint> dialogAt = ViewableAt(server, dialog->id);
    ASSERT_TRUE(dialogAt);
    ASSERT_TRUE(display.ClickAt(Centre(*dialogAt, dialog->controls.at("memText"))));
    ASSERT_TRUE(display.TypeThen("dropped", {}));
    ASSERT_TRUE(display.ClickAt(Centre(*dialogAt, dialog->controls.at("butOK"))));
    const std::optional<Placed> after = WindowWith(run, "Text0");
    ASSERT_TRUE(after) << "no text was made";
    // The cell grows to hold its text: both as they stand now.
    ASSERT_TRUE(after->controls.count("createdforecell3"));
    EXPECT_TRUE(after->controls.at("createdforecell3").contains(after->controls.at("Text0").center()))
        << "the text is not in the cell it was dropped on";
  }
}

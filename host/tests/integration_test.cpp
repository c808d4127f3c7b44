// Starts a real brannic-host (offscreen, with private settings and runtime
// folders), calls every host method over its socket and checks the document.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <fstream>
#include <sstream>
#include <signal.h>
#include <QThread>
#include <cstring>

#include "host/core/hostsettings.h"
#include "platform/automation.h"
#include "platform/runtimedir.h"
#include "testsupport/childprocess.h"
#include "testsupport/testfolders.h"

using platform::AutomationPtr;
using platform::EOleError;
using platform::Variant;

namespace {

// The wire form of a text: CR and LF as \r and \n.
std::string ReplaceLineEnds(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

std::string errorOf(const AutomationPtr& host, const std::string& method, std::vector<Variant> args = {}) {
  try {
    host->call(method, args);
  } catch (const EOleError& e) {
    return e.what();
  }
  return "(no error)";
}

class RunningHost {
 public:
  // maxDescriptors: the host's limit of open files (0: as this process's).
  explicit RunningHost(const QStringList& args, rlim_t maxDescriptors = 0) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process_.setProcessEnvironment(env);
    testsupport::EndsWithTheTest(process_, [maxDescriptors] {
      if (!maxDescriptors) return;
      const rlimit limit{maxDescriptors, maxDescriptors};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    process_.start(BRANNIC_HOST_EXE, args);
  }
  ~RunningHost() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  // Waits until the host answers and gives its automation object.
  AutomationPtr connect() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
      try {
        return platform::CreateOleObject("Brannic4.Plugin");
      } catch (const EOleError&) {
        if (process_.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
      }
    }
    ADD_FAILURE() << "brannic-host did not answer: " << process_.readAllStandardError().toStdString();
    return nullptr;
  }

  QProcess& process() { return process_; }

 private:
  QProcess process_;
};

// The signal numbers a process ignores, from the system's account of it.
unsigned long long IgnoredSignals(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

// The processor time a process has used, in milliseconds.
double ProcessorMs(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return double(user + system) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// Sends raw lines and reads raw answer lines.
class RawLine {
 public:
  RawLine() {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, platform::AutomationSocketPath(platform::kHostProgId).c_str());
    ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // A host that stops answering fails the test instead of hanging it.
    timeval limit{60, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~RawLine() { ::close(fd_); }
  std::string ask(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return "(send failed)";
      done += size_t(n);
    }
    std::string line;
    char c;
    while (::recv(fd_, &c, 1, 0) == 1 && c != '\n') line += c;
    return line;
  }
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool ok_;
};

}  // namespace

TEST(HostProcess, ServesEveryMethodOverItsSocket) {
  PrivateFolders folders;
  const std::string site = folders.root() + "/site";
  QDir().mkpath(QString::fromStdString(site));
  const std::string page = site + "/index.htm";
  const std::string original = "<html>\r\n<head><title>t</title></head>\r\n<body>Hello there</body>\r\n</html>\r\n";
  WriteTestFile(page, original);

  // A browser that records the arguments it was started with.
  const std::string record = folders.root() + "/browser-args";
  const std::string browser = folders.root() + "/fake browser";
  WriteTestFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" + record + ".tmp' '" + record + "'\n");
  ::chmod(browser.c_str(), 0700);
  host::SaveBrowsers({{"Recorder", browser}, {"Other", "/bin/true"}});

  RunningHost process({QString::fromStdString(page)});
  AutomationPtr h = process.connect();
  ASSERT_TRUE(h);

  // The socket lives in a folder only this user can enter.
  struct stat st {};
  ASSERT_EQ(::stat(platform::RuntimeDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The opened page.
  EXPECT_EQ(h->call("IsOpenDoc", {}), Variant(true));
  EXPECT_EQ(h->call("isopendoc", {}).toString(), "true");
  EXPECT_EQ(h->call("CurrentDocName", {}), Variant(page));
  EXPECT_EQ(h->call("getworkdir", {}), Variant(site + "/"));
  EXPECT_EQ(h->call("getalltext", {}), Variant(original));
  const std::string appPath = h->call("GetAppPath", {}).toString();
  EXPECT_EQ(appPath, std::string(std::getenv("VORREL_DATA_HOME")) + "/brannic-host");
  EXPECT_TRUE(QDir(QString::fromStdString(appPath + "/htmlfiles")).exists());

  // Selection and caret.
  const long long hello = (long long)original.find("Hello");
  h->call("setselection", {Variant(hello), Variant(5)});
  EXPECT_EQ(h->call("GetSelText", {}), Variant("Hello"));
  EXPECT_EQ(h->call("getselstart", {}), Variant(hello));
  h->call("PutTextAtCursor", {Variant("Goodbye")});
  h->call("puttextHead", {Variant("<script>x()</script>")});
  const std::string edited =
      "<html>\r\n<head><title>t</title><script>x()</script></head>\r\n<body>Goodbye there</body>\r\n</html>\r\n";
  EXPECT_EQ(h->call("getalltext", {}), Variant(edited));
  EXPECT_EQ(h->call("getselstart", {}), Variant(hello + 20 + 7));  // after the insertion, shifted by the script

  // Bad requests change nothing, and the connection goes on.
  RawLine raw;
  ASSERT_TRUE(raw.ok());
  EXPECT_EQ(raw.ask("NoSuchMethod\n"), "error \"Unknown method \\\"NoSuchMethod\\\".\"");
  EXPECT_EQ(raw.ask("setselection 1\n"), "error \"setselection takes 2 arguments, not 1.\"");
  EXPECT_EQ(raw.ask("PutTextAtCursor 12 13\n"), "error \"PutTextAtCursor takes 1 argument, not 2.\"");
  EXPECT_EQ(raw.ask("<p>not a request</p>\n").rfind("error \"Not a request:", 0), 0u);
  EXPECT_EQ(raw.ask("PutTextAtCursor \"" + std::string(17 * 1024 * 1024, 'x') + "\"\n"),
            "error \"The request is longer than 16777216 bytes.\"");
  EXPECT_EQ(raw.ask("getalltext\n"), "ok \"" + ReplaceLineEnds(edited) + "\"");
  EXPECT_EQ(h->call("getalltext", {}), Variant(edited));

  // Browsers and preview: the program gets the page as one argument.
  EXPECT_EQ(h->call("BrowserList", {}), Variant("Recorder=" + browser + "\x1eOther=/bin/true"));
  const std::string preview = appPath + "/htmlfiles/a page; $(rm -rf x).htm";
  h->call("PreviewWith", {Variant(preview), Variant(browser)});
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(QString::fromStdString(record)) && t.elapsed() < 10000) QThread::msleep(20);
  EXPECT_EQ(ReadTestFile(record), "1\n" + preview + "\n");
  EXPECT_NE(errorOf(h, "PreviewWith", {Variant(preview), Variant("/bin/sh")}).find("not one of the browsers"),
            std::string::npos);

  // A new document needs the changes saved first.
  EXPECT_NE(errorOf(h, "OpenNewFile").find("unsaved changes"), std::string::npos);
  h->call("ForceSave", {});  // a named page is saved without asking
  t.restart();
  while (ReadTestFile(page) != edited && t.elapsed() < 10000) QThread::msleep(20);
  EXPECT_EQ(ReadTestFile(page), edited);

  h->call("OpenNewFile", {});
  EXPECT_EQ(h->call("getalltext", {}), Variant(""));
  EXPECT_EQ(h->call("CurrentDocName", {}), Variant(""));
  h->call("replacealltext", {Variant("<p>whole</p>")});
  EXPECT_EQ(h->call("getalltext", {}), Variant("<p>whole</p>"));
  EXPECT_EQ(h->call("getselstart", {}), Variant(0LL));
  // An unsaved document's folder is the document folder setting.
  EXPECT_EQ(h->call("getworkdir", {}), Variant(host::LoadDocumentDir() + "/"));
  EXPECT_NE(errorOf(h, "BN_CREATENEWDOC").find("unsaved changes"), std::string::npos);
}

TEST(HostProcess, ASecondHostRefusesToStart) {
  PrivateFolders folders;
  RunningHost first({});
  ASSERT_TRUE(first.connect());
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  testsupport::EndsWithTheTest(second);
  second.start(BRANNIC_HOST_EXE, {});
  // Its message box waits for an answer offscreen; what it wrote says why.
  QElapsedTimer t;
  t.start();
  QByteArray err;
  while (!err.contains("already serves") && t.elapsed() < 10000) {
    second.waitForReadyRead(200);
    err += second.readAllStandardError();
  }
  EXPECT_TRUE(err.contains("Another brannic-host already serves")) << err.toStdString();
  second.kill();
  second.waitForFinished(5000);
}

TEST(HostProcess, IgnoresTheFileSizeSignalAndEndsNormallyOnSIGTERM) {
  PrivateFolders folders;
  RunningHost host({});
  ASSERT_TRUE(host.connect());
  const qint64 pid = host.process().processId();
  EXPECT_TRUE(IgnoredSignals(pid) & (1ull << (SIGXFSZ - 1)));
  ::kill(pid_t(pid), SIGTERM);
  ASSERT_TRUE(host.process().waitForFinished(20000));
  // Its loop ended and it returned with 128 + the signal's number.
  EXPECT_EQ(host.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.process().exitCode(), 128 + SIGTERM);
  // Its server closed as the program ended: the socket is gone.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(platform::AutomationSocketPath(platform::kHostProgId))));
}

// Many more clients than the host has descriptors for: it answers those it
// can take and refuses the others at once, without spinning, goes on
// listening and answers again once clients have gone.
TEST(HostProcess, AtItsDescriptorLimitTheHostRefusesTheRestAndServesAgain) {
  PrivateFolders folders;
  RunningHost process({}, 64);
  ASSERT_TRUE(process.connect());
  const qint64 pid = process.process().processId();
  std::vector<std::unique_ptr<RawLine>> clients;
  int answered = 0, refused = 0;
  for (int i = 0; i < 100; ++i) {
    clients.push_back(std::make_unique<RawLine>());
    ASSERT_TRUE(clients.back()->ok()) << i;
    const std::string answer = clients.back()->ask("IsOpenDoc\n");
    if (answer == "ok true") ++answered;
    else if (answer.empty() || answer == "(send failed)") ++refused;  // the connection ended
    else ADD_FAILURE() << answer;
  }
  EXPECT_GT(answered, 20);
  EXPECT_GT(refused, 20);
  const double before = ProcessorMs(pid);
  QThread::msleep(500);
  EXPECT_LT(ProcessorMs(pid) - before, 100.0) << "the host spins";
  EXPECT_TRUE(QFile::exists(QString::fromStdString(platform::AutomationSocketPath(platform::kHostProgId))));

  // Once the clients have gone (the host sees their ends as it gets to
  // them), a new one is answered.
  clients.clear();
  std::string answer;
  QElapsedTimer waited;
  waited.start();
  do {
    RawLine again;
    answer = again.ok() ? again.ask("IsOpenDoc\n") : "(not connected)";
    if (answer != "ok true") QThread::msleep(20);
  } while (answer != "ok true" && waited.elapsed() < 10000);
  EXPECT_EQ(answer, "ok true");
}

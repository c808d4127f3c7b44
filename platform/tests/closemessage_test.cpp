/*
 * Tests close messages to tools. A tool listens on a socket in the runtime folder named after the
 * tool and its process id. postmessage, or PostToolMessage, connects to it and writes a message
 * number on a line, and the tool answers each line with "ok" or an error. Message 1148 ends the
 * tool as main unwinds, without running its close handlers. Probe starts the helper program and
 * waits for the file it writes once listening; the mark files it leaves show which code ran. Other
 * tests drive MessageLineReader directly, use up descriptors to check that the listener waits, and
 * check how RuntimeDir creates, repairs and refuses the runtime folder.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstring>

#include "platform/closemessage.h"
#include "platform/runtimedir.h"
#include "testsupport/descriptors.h"
#include "testsupport/childprocess.h"
#include "testsupport/testfolders.h"

using namespace platform;

namespace {

// Polls every 20 ms, because the helper signals readiness only by creating a file; answers false
// after ms milliseconds, ten seconds by default.
bool waitForFile(const QString& path, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(path)) {
    if (t.elapsed() > ms) return false;
    QThread::msleep(20);
  }
  return true;
}

struct PostResult {
  int exitCode;
  std::string out, err;
};

// Passes the test's own environment, so the program looks in the same runtime folder as the test.
// It waits up to 20 seconds, and if the program is still running, the exit code and output are
// whatever is there by then.
PostResult runPostmessage(const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  p.start(POSTMESSAGE_EXE, args);
  p.waitForFinished(20000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// The helper program listening for messages as a tool does, in a private
// runtime folder; it leaves marks of what ran in `marks`.
struct Probe {
  // Declared before marks, because members are initialised in declaration order and marks is built
  // from this object's root.
  PrivateFolders folders;
  QString marks = QString::fromStdString(folders.root());
  QProcess tool;
  // True once it listens.
  bool start(const QString& mode, const QString& name) {
    tool.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    testsupport::EndsWithTheTest(tool);
    tool.start(PLATFORM_HELPER, {mode, name, marks});
    // The helper writes "ready" into the marks folder once it listens, so true means its socket
    // can be reached.
    return waitForFile(marks + "/ready");
  }
};

}  // namespace

TEST(CloseMessage, Message1148EndsTheToolWithoutItsCloseHandlers) {
  Probe probe;
  QProcess& tool = probe.tool;
  const QString& marks = probe.marks;
  // Any number other than 1148 is answered but leaves the tool running, so the 300 ms wait must
  // time out. 1148 then ends the tool with exit code 0.
  ASSERT_TRUE(probe.start("close-probe", "probe_tool")) << tool.readAllStandardError().toStdString();

  // Another message number is received and ignored.
  PostResult other = runPostmessage({"probe_tool", "1147"});
  EXPECT_EQ(other.exitCode, 0) << other.err;
  EXPECT_FALSE(tool.waitForFinished(300));

  PostResult close = runPostmessage({"probe_tool", "1148"});
  EXPECT_EQ(close.exitCode, 0) << close.err;
  // The output reports how many running tools of that name were reached, here one.
  EXPECT_EQ(close.out, "Posted message 1148 to 1 running probe_tool.\n");
  ASSERT_TRUE(tool.waitForFinished(10000));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(marks + "/closed"));   // no close handler ran
  EXPECT_TRUE(QFile::exists(marks + "/destroyed"));  // the destructor did, as main unwound
  EXPECT_TRUE(QFile::exists(marks + "/exited"));
  // The socket went with the tool.
  EXPECT_TRUE(QDir(QString::fromStdString(RuntimeDir())).entryList({"probe_tool.*"}).isEmpty());
}

TEST(CloseMessage, Message1148DuringAModalLoopBeforeTheMainLoopStillEndsTheTool) {
  Probe probe;
  QProcess& tool = probe.tool;
  const QString& marks = probe.marks;
  // This helper mode opens a modal loop before its main loop, and 1148 must end the tool from
  // inside that loop.
  ASSERT_TRUE(probe.start("close-probe-modal-first", "probe_early")) << tool.readAllStandardError().toStdString();
  PostResult close = runPostmessage({"probe_early", "1148"});
  EXPECT_EQ(close.exitCode, 0) << close.err;
  ASSERT_TRUE(tool.waitForFinished(10000));
  EXPECT_EQ(tool.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(marks + "/closed"));
  EXPECT_TRUE(QFile::exists(marks + "/exited"));
}

// A line read in pieces gets the answer it gets when it comes whole: an
// over-long line is refused at its end and the connection reads on.
TEST(CloseMessage, AnOverLongLineSentInPiecesIsRefusedAndTheNextMessageStillCounts) {
  Probe probe;
  QProcess& tool = probe.tool;
  ASSERT_TRUE(probe.start("close-probe", "probe_split")) << tool.readAllStandardError().toStdString();
  // The socket name is the tool name, the tool's process id and ".messages", inside the runtime
  // folder.
  const std::string path = RuntimeDir() + "/probe_split." + std::to_string(tool.processId()) + ".messages";

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
  // The first piece is 100 digits with no newline. The second piece ends that line, then sends "
  // 1148 ", whose surrounding spaces are accepted. The answers must be a refusal for the long
  // line, then ok.
  const std::string first(100, '7');
  ASSERT_EQ(::send(fd, first.data(), first.size(), MSG_NOSIGNAL), ssize_t(first.size()));
  QThread::msleep(300);  // the tool reads the first piece on its own
  const std::string rest = "\n 1148 \n";
  ASSERT_EQ(::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL), ssize_t(rest.size()));
  std::string answers;
  char buf[256];
  // A five-second receive timeout, so a tool that never answers fails the test instead of hanging
  // it.
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  while (answers.find("ok\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    answers.append(buf, size_t(n));
  }
  ::close(fd);
  EXPECT_EQ(answers, "error \"not a message number\"\nok\n");
  // The 1148 line ended the tool.
  EXPECT_TRUE(tool.waitForFinished(10000));
}

// Out of descriptors, a tool's listener sleeps while the message waits
// (it does not spin on it), and answers it once a descriptor is free.
TEST(CloseMessage, OutOfDescriptorsTheListenerWaitsAndThenAnswers) {
  PrivateFolders folders;
  // Here the test process itself listens, so its listener runs only while this thread processes
  // events.
  ASSERT_TRUE(InstallCloseMessageHook("descriptor_probe"));
  const std::string path = RuntimeDir() + "/descriptor_probe." + std::to_string(::getpid()) + ".messages";
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  char buf[64];
  // Processes events 20 ms at a time and polls the socket without blocking, giving up after five
  // seconds with whatever has arrived.
  const auto answerTo = [&](int fd) {
    std::string answer;
    QElapsedTimer t;
    t.start();
    while (answer.find('\n') == std::string::npos && t.elapsed() < 5000) {
      ProcessorMsWhileProcessingEvents(20);
      const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) answer.append(buf, size_t(n));
    }
    return answer;
  };
  // A message answered before, its connection closed.
  const int before = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(::connect(before, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
  ASSERT_EQ(::send(before, "1147\n", 5, MSG_NOSIGNAL), 5);
  ASSERT_EQ(answerTo(before), "ok\n");
  ::close(before);
  // Lets the listener finish with the closed connection before descriptors are used up.
  ProcessorMsWhileProcessingEvents(50);

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    // With no descriptor free, connect and send still succeed, because the connection waits in the
    // listen backlog.
    DescriptorsUsedUp out;
    ASSERT_FALSE(DescriptorsUsedUp::AnyFree());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
    ASSERT_EQ(::send(fd, "1147\n", 5, MSG_NOSIGNAL), 5);
    // The figure returned for a 300 ms wait must stay under 60, which is the check that the
    // listener does not spin while the message waits.
    EXPECT_LT(ProcessorMsWhileProcessingEvents(300), 60.0);
    EXPECT_LT(::recv(fd, buf, sizeof buf, MSG_DONTWAIT), 0) << "no answer while no descriptor is free";
  }
  // Once the scope above ends and descriptors are free again, the waiting message is answered.
  EXPECT_EQ(answerTo(fd), "ok\n");
  ::close(fd);
}

// The reader itself, over the same bytes cut at every place.
TEST(CloseMessage, LinesReadTheSameHoweverTheyAreCut) {
  // Answers follow the lines in order. "1147" and "  1148\r" are accepted. The line of 70 spaces
  // before 1148, the 65 ones and "x" are refused. closeRequested is set because a 1148 line was
  // accepted.
  const std::string stream = "1147\n" + std::string(70, ' ') + "1148\n" + std::string(65, '1') + "\n  1148\r\nx\n";
  MessageLineReader whole;
  const std::string expected = whole.take(stream.data(), stream.size());
  EXPECT_EQ(expected, "ok\nerror \"not a message number\"\nerror \"not a message number\"\nok\n"
                      "error \"not a message number\"\n");
  EXPECT_TRUE(whole.closeRequested());
  // Every cut from 0 to the full length, including cuts inside the CR LF pair and inside the long
  // lines, must give the same answers as one whole take.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    MessageLineReader split;
    std::string answers = split.take(stream.data(), cut);
    answers += split.take(stream.data() + cut, stream.size() - cut);
    EXPECT_EQ(answers, expected) << "cut at " << cut;
    EXPECT_TRUE(split.closeRequested()) << cut;
    // Checks that an unfinished line never grows the buffer beyond kMaxLine plus the bytes of the
    // second take.
    EXPECT_LE(split.buffered(), MessageLineReader::kMaxLine + stream.size() - cut);
  }
}

TEST(CloseMessage, PostingWithNoToolOrABadNumber) {
  PrivateFolders folders;
  // Exit code 1 means no tool listens, and 2 means a bad or missing number. A name with a path
  // part is refused by PostToolMessage, which then returns 0 and sets the error text.
  PostResult none = runPostmessage({"Tabrune", "1148"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "postmessage: No running Tabrune listens for messages.\n");
  EXPECT_EQ(runPostmessage({"Tabrune", "11x"}).exitCode, 2);
  EXPECT_EQ(runPostmessage({"Tabrune"}).exitCode, 2);
  std::string error;
  EXPECT_EQ(PostToolMessage("../etc", 1148, &error), 0);
  EXPECT_EQ(error, "\"../etc\" is not a tool name.");
}

TEST(CloseMessage, SocketLeftByAToolThatDiedIsCleanedUp) {
  PrivateFolders folders;
  // A process that has ended leaves its pid free.
  QProcess gone;
  gone.start("/bin/true", {});
  ASSERT_TRUE(gone.waitForFinished(5000));
  // Falls back to 999999 when processId reports 0 for the finished process.
  const std::string path = RuntimeDir() + "/stale_tool." + std::to_string(gone.processId() ? gone.processId() : 999999) + ".messages";
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);  // bound but nobody listens: connecting is refused

  std::string error;
  // A bound socket with no listener refuses connections. PostToolMessage must then report that no
  // tool listens and remove the file.
  EXPECT_EQ(PostToolMessage("stale_tool", 1148, &error), 0);
  EXPECT_EQ(error, "No running stale_tool listens for messages.");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(RuntimeDir, IsPrivateToTheUser) {
  PrivateFolders folders;
  // The folder lies at run/vorrel under the private root with mode 0700. Calling RuntimeDir on a
  // folder loosened to 0755 restores 0700 and returns the same path.
  const std::string dir = RuntimeDir();
  EXPECT_EQ(dir, folders.root() + "/run/vorrel");
  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  // A folder that others could enter is closed again.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  EXPECT_EQ(RuntimeDir(), dir);
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(RuntimeDir, RefusesAFolderThatIsNotTheUsersOwn) {
  PrivateFolders folders;
  const std::string dir = folders.root() + "/run/vorrel";
  const std::string elsewhere = folders.root() + "/elsewhere";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folders.root() + "/run")));
  // A link to another folder, and a file in the folder's place.
  ASSERT_EQ(::symlink(elsewhere.c_str(), dir.c_str()), 0);
  EXPECT_THROW(RuntimeDir(), ERuntimeDirError);
  ASSERT_EQ(::unlink(dir.c_str()), 0);
  // Opening for writing creates the regular file in the folder's place.
  QFile(QString::fromStdString(dir)).open(QIODevice::WriteOnly);
  EXPECT_THROW(RuntimeDir(), ERuntimeDirError);
  ASSERT_EQ(::unlink(dir.c_str()), 0);
  // A folder of another user (only root can make one here).
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  if (::chown(dir.c_str(), ::getuid() + 1, ::getgid()) != 0) GTEST_SKIP() << "cannot give a folder away";
  EXPECT_THROW(RuntimeDir(), ERuntimeDirError);
}

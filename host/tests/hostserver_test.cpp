/*
 * Runs HostServer over a real Unix socket. A ServedSession joins a HostSession, kept in a
 * temporary app folder, to a server whose handler is session.call. RawClient speaks the line
 * protocol from a thread of its own while serveWhile processes this thread's Qt events, and the
 * server is served only while those events run. The tests check the order of answers, error
 * answers, taking over a socket path, several clients at once, holding back a client that does not
 * read, a flood of requests, and running out of descriptors.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "host/core/hostserver.h"
#include "host/core/hostsession.h"
#include "platform/automationwire.h"
#include "testsupport/descriptors.h"
#include "testsupport/testfolders.h"

using namespace host;
using platform::Variant;

namespace {

// A raw client in its own thread, so the server keeps running in this
// thread's event loop.
class RawClient {
 public:
  // The result of connect is kept rather than asserted, so the test body checks it through
  // connected().
  explicit RawClient(const std::string& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // A server that stops answering fails the test instead of hanging it.
    timeval limit{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~RawClient() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool connected() const { return connected_; }
  // Loops because send may take only part of the data. It gives up quietly on an error, and
  // MSG_NOSIGNAL makes writing to a closed connection an error instead of a SIGPIPE.
  void send(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += size_t(n);
    }
  }
  // Returns one line without its '\n' and keeps any further bytes for the next call. It gives
  // "(closed)" on end of stream, on an error or when the 30 s receive limit passes, so the test's
  // comparison fails.
  std::string line() {
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string l = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return l;
      }
      char chunk[4096];
      ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return "(closed)";
      buffer_.append(chunk, size_t(n));
    }
  }

 private:
  // -1 once closed, so close may run again, as the destructor does after an explicit close.
  int fd_;
  bool connected_ = false;
  std::string buffer_;
};

// Runs body in a thread while this thread serves, until body ends.
void serveWhile(const std::function<void()>& body) {
  // Atomic because the worker thread sets it while this thread reads it.
  std::atomic<bool> done{false};
  std::thread t([&] {
    body();
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  t.join();
}

// Members start in declaration order. app must come before session, which takes its path, and
// session before server, whose handler calls it through this.
struct ServedSession {
  PrivateFolders folders;
  QTemporaryDir app;
  HostSession session{app.path().toStdString()};
  HostServer server;
  std::string path = folders.root() + "/host.sock";
  explicit ServedSession(qsizetype maxLine = HostServer::kDefaultMaxLine)
      : server([this](const std::string& m, const std::vector<Variant>& a) { return session.call(m, a); }, maxLine) {
    // Gives IsOpenDoc and the text methods an open document.
    session.doc.openNew();
  }
};

}  // namespace

TEST(HostServer, AnswersInOrderHoweverTheLinesArrive) {
  ServedSession s;
  ASSERT_TRUE(s.server.listen(s.path)) << s.server.errorText();
  std::vector<std::string> answers;
  serveWhile([&] {
    RawClient c(s.path);
    ASSERT_TRUE(c.connected());
    // Two requests in one write, then one request in three pieces.
    c.send("PutTextAtCursor \"hello\"\ngetalltext\n");
    answers.push_back(c.line());
    answers.push_back(c.line());
    c.send("setsel");
    c.send("ection 1 ");
    // A "\r\n" line end is taken. Selection 1, 3 of "hello" is "ell".
    c.send("3\r\nGetSelText\n");
    answers.push_back(c.line());
    answers.push_back(c.line());
  });
  EXPECT_EQ(answers, (std::vector<std::string>{"ok null", "ok \"hello\"", "ok null", "ok \"ell\""}));
}

TEST(HostServer, BadLinesGetErrorsAndChangeNothing) {
  ServedSession s(1024);
  // An unnamed document holding "keep me", with "keep" selected.
  s.session.doc.load("", "keep me");
  s.session.doc.select(0, 4);
  ASSERT_TRUE(s.server.listen(s.path));
  std::vector<std::string> answers;
  serveWhile([&] {
    RawClient c(s.path);
    for (const char* bad : {"NoSuchMethod\n", "PutTextAtCursor\n", "setselection \"a\" 1\n", "this is not a request\n",
                            "PutTextAtCursor \"unterminated\n", "\n"})
      c.send(bad), answers.push_back(c.line());
    // A line past the limit, sent in pieces; the connection goes on afterwards.
    c.send("PutTextAtCursor \"" + std::string(800, 'x'));
    // The line of about 1600 bytes gets one error, and the request after it is still served.
    c.send(std::string(800, 'x') + "\"\nGetSelText\n");
    answers.push_back(c.line());
    answers.push_back(c.line());
  });
  ASSERT_EQ(answers.size(), 8u);
  const char* expected[] = {
      "error \"Unknown method \\\"NoSuchMethod\\\".\"",
      "error \"PutTextAtCursor takes 1 argument, not 0.\"",
      "error \"setselection: argument 1 is not an integer.\"",
      "error \"Not a request: \\\"is\\\" is not a value (null, true, false, an integer or a quoted text).\"",
      "error \"Not a request: a text has no closing quote.\"",
      "error \"Not a request: the request is empty.\"",
      "error \"The request is longer than 1024 bytes.\"",
      "ok \"keep\"",
  };
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(answers[i], expected[i]) << i;
  // None of the bad lines reached the document or marked it modified.
  EXPECT_EQ(s.session.doc.text(), "keep me");
  EXPECT_FALSE(s.session.doc.modified());
}

TEST(HostServer, ASecondHostDoesNotTakeOverButAStaleSocketIsReplaced) {
  ServedSession s;
  ASSERT_TRUE(s.server.listen(s.path));
  HostServer second([](const std::string&, const std::vector<Variant>&) { return Variant(); });
  // A live listener on the path makes the second listen fail and leaves the first one serving.
  EXPECT_FALSE(second.listen(s.path));
  EXPECT_EQ(second.errorText(), "Another brannic-host already serves " + s.path + ".");

  // A socket file that nobody listens on any more.
  const std::string stale = s.folders.root() + "/stale.sock";
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, stale.c_str());
  // After bind and close the socket file stays behind with nobody listening on it.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  HostServer third([](const std::string&, const std::vector<Variant>&) { return Variant(true); });
  EXPECT_TRUE(third.listen(stale)) << third.errorText();
}

TEST(HostServer, ClientsAreServedSideBySideAndAHalfSentRequestIsNeverRun) {
  ServedSession s;
  s.session.doc.load("", "abc");
  ASSERT_TRUE(s.server.listen(s.path));
  std::vector<std::string> answers;
  serveWhile([&] {
    RawClient silent(s.path), quitter(s.path), deaf(s.path), busy(s.path);
    // One client never ends its line, another goes away in the middle of one,
    // a third goes away without reading its answers.
    silent.send("getalltext");
    // The half-sent text never reaches the document: "lost" is missing from the final text.
    quitter.send("PutTextAtCursor \"lost");
    quitter.close();
    std::string many;
    for (int i = 0; i < 200; ++i) many += "getalltext\n";
    deaf.send(many);
    deaf.close();
    for (int i = 0; i < 3; ++i) {
      // Each insert goes at the cursor and leaves it after the text: "0" at 0, "1" at 1, "2" at 2,
      // giving "012abc".
      busy.send("PutTextAtCursor \"" + std::to_string(i) + "\"\n");
      answers.push_back(busy.line());
    }
    busy.send("getalltext\n");
    answers.push_back(busy.line());
    // The silent client is still served once it ends its line.
    silent.send("\n");
    // The silent client's request runs only now and sees the whole result.
    answers.push_back(silent.line());
  });
  EXPECT_EQ(answers, (std::vector<std::string>{"ok null", "ok null", "ok null", "ok \"012abc\"", "ok \"012abc\""}));
  EXPECT_EQ(s.session.doc.text(), "012abc");
}

TEST(HostServer, AClientThatDoesNotReadIsHeldBackWithoutLosingAnswers) {
  ServedSession s;
  // Each answer carries the 100 KiB page, far past 16 KiB of pending output, so the server stops
  // reading from the lazy client soon after it starts.
  s.server.setMaxPending(16 * 1024);
  const std::string page(100 * 1024, 'p');
  s.session.doc.load("", page);
  ASSERT_TRUE(s.server.listen(s.path));
  std::atomic<int> served{0};
  QObject::connect(&s.server, &HostServer::served, [&] { ++served; });
  constexpr int kRequests = 40;
  int servedBeforeReading = -1;
  std::vector<std::string> answers;
  std::string other;
  serveWhile([&] {
    RawClient lazy(s.path), prompt(s.path);
    std::string requests;
    for (int i = 0; i < kRequests; ++i) requests += "getalltext\n";
    lazy.send(requests);
    // Once serving began, give the server time to run ahead if it would.
    for (int waited = 0; served == 0 && waited < 10000; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Others are served meanwhile.
    prompt.send("getselstart\n");
    other = prompt.line();
    // The prompt client's one request is subtracted from the count.
    servedBeforeReading = served - 1;
    for (int i = 0; i < kRequests; ++i) answers.push_back(lazy.line());
  });
  EXPECT_EQ(other, "ok 0");
  EXPECT_GT(servedBeforeReading, 0);
  // Fewer than half of the requests were served before the client read anything: the server held
  // the client back and did not run ahead.
  EXPECT_LT(servedBeforeReading, kRequests / 2);
  ASSERT_EQ(answers.size(), size_t(kRequests));
  for (const auto& a : answers) EXPECT_EQ(a, "ok \"" + page + "\"");
}

TEST(HostServer, AFloodOfPipelinedRequestsIsAnsweredInFull) {
  ServedSession s;
  ASSERT_TRUE(s.server.listen(s.path));
  constexpr int kRequests = 100000;
  int right = 0;
  serveWhile([&] {
    RawClient c(s.path);
    // Requests are written from a second thread while this one reads. A single thread that wrote
    // about 1 MB before reading could stall once the buffers in both directions were full.
    std::thread writer([&] {
      std::string flood;
      for (int i = 0; i < kRequests; ++i) flood += "IsOpenDoc\n";
      c.send(flood);
    });
    for (int i = 0; i < kRequests; ++i) right += c.line() == "ok true" ? 1 : 0;
    writer.join();
  });
  EXPECT_EQ(right, kRequests);
}

// At its descriptor limit the host goes on listening: it refuses the
// connection it cannot take, at once and without spinning, and serves
// again as soon as descriptors are free.
TEST(HostServer, OutOfDescriptorsItRefusesWhatItCannotTakeAndServesAgain) {
  ServedSession s;
  ASSERT_TRUE(s.server.listen(s.path));
  const auto ask = [&] {
    std::string answer;
    serveWhile([&] {
      RawClient c(s.path);
      c.send("IsOpenDoc\n");
      answer = c.line();
    });
    return answer;
  };
  ASSERT_EQ(ask(), "ok true");  // a round served before
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, s.path.c_str());
  // socket() needs a descriptor of its own, so the client socket is made before they are used up.
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);  // made while there are descriptors
  {
    DescriptorsUsedUp out;
    ASSERT_FALSE(DescriptorsUsedUp::AnyFree());
    // connect succeeds even though the server cannot accept yet: the kernel queues the connection
    // on the listening socket.
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::send(client, "IsOpenDoc\n", 10, MSG_NOSIGNAL), 10);
    // Under 60 ms of processor time in 300 ms of serving shows the server is not spinning on the
    // connection it cannot take.
    EXPECT_LT(ProcessorMsWhileProcessingEvents(300), 60.0);
    EXPECT_EQ(s.server.refused(), 1u);
    char c;
    // MSG_DONTWAIT keeps the check from blocking; either end of stream or a reset means no answer
    // came.
    const ssize_t n = ::recv(client, &c, 1, MSG_DONTWAIT);
    EXPECT_TRUE(n == 0 || (n < 0 && errno == ECONNRESET)) << "the connection ends without an answer";
    struct stat st {};
    EXPECT_TRUE(::stat(s.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) << "the socket is still there";
  }
  ::close(client);
  // Once the scope has freed the descriptors, a new client is served again.
  EXPECT_EQ(ask(), "ok true");
}

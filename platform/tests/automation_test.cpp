/*
 * Tests the automation layer in three parts: how Variant converts between text, integers and
 * Booleans; the one-line wire encoding of requests and answers; and the client that
 * CreateOleObject returns. That client sends each call as one request line over a Unix socket and
 * reads one answer line back. ScriptedServer listens at the host's socket path, records every line
 * it receives and replies with whatever its callback returns. This lets tests script normal
 * answers, errors, silence, unreadable replies and dropped connections. SetAutomationFactory can
 * replace the socket client entirely until it is cleared with an empty function.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>

#include "platform/automation.h"
#include "platform/automationwire.h"
#include "testsupport/testfolders.h"

using namespace platform;

// Each case pins the text, integer and Boolean a Variant yields. The empty Variant reads as "", 0
// and false, and a true Boolean reads as the integer -1. Numeric text is trimmed of surrounding
// spaces and may carry one leading sign, so " +7 " gives 7.
TEST(Variant, ConvertsAsAutomationDoes) {
  struct Case {
    Variant v;
    std::string text;
    long long integer;
    bool boolean;
  };
  const Case cases[] = {
      {Variant(), "", 0, false},
      {Variant(true), "true", -1, true},  // a Boolean reads as "true" or "false"
      {Variant(false), "false", 0, false},
      {Variant(-42), "-42", -42, true},
      {Variant(" +7 "), " +7 ", 7, true},
      {Variant("-3"), "-3", -3, true},
      {Variant("0"), "0", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.toString(), c.text) << c.text;
    EXPECT_EQ(c.v.toInt(), c.integer) << c.text;
    EXPECT_EQ(c.v.toBool(), c.boolean) << c.text;
  }
  // Boolean text is matched without regard to case; text that converts as an integer is true when
  // it is not zero.
  EXPECT_TRUE(Variant("TRUE").toBool());
  EXPECT_FALSE(Variant("False").toBool());
  // Blank text, trailing letters, two signs, a fraction or a value beyond the 64-bit range must
  // raise EOleError from both conversions rather than yield a partial number.
  for (const char* text : {"", " ", "abc", "12abc", "+", "+-5", "1.5", "99999999999999999999"}) {
    EXPECT_THROW(Variant(text).toInt(), EOleError) << text;
    EXPECT_THROW(Variant(text).toBool(), EOleError) << text;
  }
}

TEST(AutomationWire, EveryValueAndByteRoundTrips) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += char(c);
  // Both 64-bit extremes, all 256 byte values, and texts with quotes, backslashes and line breaks
  // must survive unchanged. The texts "null" and "12" check that quoting keeps them apart from the
  // empty and integer values.
  const std::vector<Variant> values = {Variant(), Variant(true), Variant(false), Variant(0LL),
                                       Variant(-9223372036854775807LL - 1), Variant(9223372036854775807LL),
                                       Variant(""), Variant("say \"hi\"\\n\r\n\ttab"), Variant(allBytes),
                                       Variant("null"), Variant("12")};
  std::string line = wire::EncodeRequest("PutTextAtCursor", values);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line whatever the texts hold
  // The decoder is given the line without its newline, as a reader that splits the stream on
  // newlines would pass it.
  wire::Request r = wire::DecodeRequest(line.substr(0, line.size() - 1));
  EXPECT_EQ(r.method, "PutTextAtCursor");
  EXPECT_EQ(r.args, values);

  // Each value must also round-trip as the value of an ok answer.
  for (const auto& v : values) {
    std::string a = wire::EncodeAnswer({true, v, {}});
    EXPECT_EQ(wire::DecodeAnswer(a.substr(0, a.size() - 1)).value, v);
  }
  // An error answer carries its message as one quoted text whose inner quotes are escaped.
  wire::Answer err = wire::DecodeAnswer("error \"No \\\"such\\\" method.\"");
  EXPECT_FALSE(err.ok);
  EXPECT_EQ(err.error, "No \"such\" method.");
}

TEST(AutomationWire, HandWrittenRequestsAreRead) {
  // Typed by hand: extra spaces and a tab between tokens, a trailing carriage return, a lowercase
  // name and a negative number are all accepted.
  wire::Request r = wire::DecodeRequest("  setselection   4\t-12  \r");
  EXPECT_EQ(r.method, "setselection");
  EXPECT_EQ(r.args, (std::vector<Variant>{Variant(4LL), Variant(-12LL)}));
  // A \x escape takes exactly two hex digits, so "\x41" becomes 'A' in the decoded text.
  EXPECT_EQ(wire::DecodeRequest("PutTextAtCursor \"a\\x41\\x7f\"").args[0], Variant("aA\x7f"));
  EXPECT_TRUE(wire::DecodeRequest("IsOpenDoc").args.empty());
  // A bare "ok" answer carries the empty Variant.
  EXPECT_TRUE(wire::DecodeAnswer("ok").value.isEmpty());
}

TEST(AutomationWire, MalformedLinesAreRefused) {
  // The wire grammar is stricter than Variant conversion: "+5" is refused here although Variant("
  // +7 ").toInt() accepts the plus, and value words are matched with case.
  const char* requests[] = {
      "",                              // empty
      "   ",                           // blank
      "Put-Text",                      // not a method name
      "\"quoted\"",                    // a text is no method
      "m \"unterminated",              // no closing quote
      "m \"bad \\q escape\"",          // unknown escape
      "m \"\\x4\"",                    // short hex escape
      "m \"a\"b",                      // text glued to more
      "m 12abc",                       // not a number
      "m +5",                          // sign only as "-"
      "m 99999999999999999999",        // too large
      "m True",                        // case matters for values
  };
  for (const char* line : requests) EXPECT_THROW(wire::DecodeRequest(line), wire::EWireError) << line;
  // An answer must begin with ok or error, and may carry at most one value or one error text.
  for (const char* line : {"", "yes \"x\"", "ok 1 2", "error \"a\" \"b\""})
    EXPECT_THROW(wire::DecodeAnswer(line), wire::EWireError) << line;
  EXPECT_EQ(wire::DecodeAnswer("error").error, "");  // an error without a text
}

namespace {

// A server at the host's socket that answers each request line with what
// `reply` gives: kNoAnswer leaves it unanswered, an empty reply closes the
// connection. It serves one connection after another until it goes.
class ScriptedServer {
 public:
  // A reply that makes the server read on without writing anything, which simulates a host that
  // stops answering.
  static inline const std::string kNoAnswer = "<no answer>";

  // Binds at the path the client uses for kHostProgId. Any file left there is removed first,
  // because bind fails on an existing path. The serving thread starts only after listen succeeds,
  // so a client created right after construction finds the socket.
  explicit ScriptedServer(std::function<std::string(const std::string&)> reply) : reply_(std::move(reply)) {
    path_ = AutomationSocketPath(kHostProgId);
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path_.c_str());
    ::unlink(path_.c_str());
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0)
      throw std::runtime_error("cannot listen");
    thread_ = std::thread([this] { serve(); });
  }
  // stopping_ is set before the shutdowns so that, once a blocked accept or recv returns, serve
  // sees it and leaves its loop. Shutting down the current connection keeps join from waiting on a
  // client that holds its connection open.
  ~ScriptedServer() {
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    // connFd_ is set and cleared by the serving thread, so it is read here through the atomic.
    if (int fd = connFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
    thread_.join();
    ::close(listenFd_);
    ::unlink(path_.c_str());
  }
  // Each request line is appended without its newline, before its reply is computed.
  std::vector<std::string> received;  // read once the calls are over
  // Lets tests tell whether the client reused its connection or opened a new one.
  std::atomic<int> connections{0};

 private:
  // Serves one connection at a time until the client or a reply ends it; a second client waits in
  // the listen backlog meanwhile.
  void serve() {
    while (!stopping_) {
      int fd = ::accept(listenFd_, nullptr, nullptr);
      // accept fails once the destructor has shut down the listener, which ends the thread.
      if (fd < 0) return;
      ++connections;
      connFd_ = fd;
      // Covers a connection accepted after the destructor already read connFd_. stopping_ is set
      // by then, so the connection is shut down here and the recv in serveConnection returns at
      // once.
      if (stopping_) ::shutdown(fd, SHUT_RDWR);
      serveConnection(fd);
      connFd_ = -1;
      ::close(fd);
    }
  }
  // Bytes are gathered until a newline, so a request split across recv calls, or several requests
  // in one recv, are each handled as one line. For example, receiving "A\nB" handles A and keeps
  // "B" until its newline arrives.
  void serveConnection(int fd) {
    std::string buf;
    char chunk[4096];
    for (;;) {
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      // Zero means the client closed; a negative result follows an error or the destructor's
      // shutdown.
      if (n <= 0) return;
      buf.append(chunk, size_t(n));
      size_t nl;
      while ((nl = buf.find('\n')) != std::string::npos) {
        std::string line = buf.substr(0, nl);
        buf.erase(0, nl + 1);
        received.push_back(line);
        std::string answer = reply_(line);
        // Returning makes serve close the socket, which is how a host that goes away mid-call
        // looks to the client.
        if (answer.empty()) return;
        // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE in the test
        // process.
        if (answer != kNoAnswer) ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
    }
  }
  std::function<std::string(const std::string&)> reply_;
  std::string path_;
  int listenFd_;
  std::atomic<int> connFd_{-1};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

// With no server at the socket, creating the host object fails with a message saying no host
// answers; a ProgID other than the host's fails as well.
TEST(AutomationClient, CreatingFailsWhenNoHostAnswers) {
  PrivateFolders folders;
  try {
    CreateOleObject("Brannic4.Plugin");
    FAIL() << "created without a host";
  } catch (const EOleError& e) {
    EXPECT_NE(std::string(e.what()).find("no host editor answers"), std::string::npos) << e.what();
  }
  EXPECT_THROW(CreateOleObject("Other.Thing"), EOleError);
}

// An ok answer becomes the returned Variant and an error answer becomes EOleError carrying the
// error text.
TEST(AutomationClient, CallsTravelAsLinesAndErrorsRaise) {
  PrivateFolders folders;
  ScriptedServer server([](const std::string& line) -> std::string {
    if (line.rfind("IsOpenDoc", 0) == 0) return "ok true\n";
    if (line.rfind("GetSelText", 0) == 0) return "ok \"two\\nlines\"\n";
    if (line.rfind("getselstart", 0) == 0) return "ok 7\n";
    if (line.rfind("Garbled", 0) == 0) return "what?\n";
    return "error \"Unknown method.\"\n";
  });
  AutomationPtr host = CreateOleObject("brannic4.plugin");  // the ProgID ignores case
  EXPECT_EQ(host->call("IsOpenDoc", {}).toString(), "true");
  EXPECT_EQ(host->call("GetSelText", {}), Variant("two\nlines"));
  EXPECT_EQ(host->call("getselstart", {}).toInt(), 7);
  try {
    host->call("Nope", {Variant("a\"b"), Variant(3), Variant(false), Variant()});
    FAIL() << "an error answer did not raise";
  } catch (const EOleError& e) {
    EXPECT_STREQ(e.what(), "Unknown method.");
  }
  // Traces the argument encoding: the text is quoted with its quote escaped, 3 stays 3, false
  // stays false, and the empty Variant is written as null.
  EXPECT_EQ(server.received.back(), "Nope \"a\\\"b\" 3 false null");
  // The connection still works after an error answer.
  EXPECT_TRUE(host->call("IsOpenDoc", {}).toBool());
  // A name that would put a second request on the wire is refused unsent,
  // and the answers stay in step with the calls.
  const size_t sent = server.received.size();
  // A name holding a newline or a space, or an empty name, must raise before anything is sent. The
  // check on received afterwards shows only the following getselstart reached the server.
  for (const char* name : {"IsOpenDoc\nreplacealltext \"x\"", "Get SelText", ""})
    EXPECT_THROW(host->call(name, {}), EOleError) << name;
  EXPECT_EQ(host->call("getselstart", {}).toInt(), 7);
  EXPECT_EQ(server.received.size(), sent + 1);
  // An answer that cannot be read raises, and the connection is given up:
  // the next call makes a new one.
  EXPECT_THROW(host->call("Garbled", {}), EOleError);
  EXPECT_TRUE(host->call("IsOpenDoc", {}).toBool());
  // Two connections: the unreadable answer dropped the first, and the next call opened a second.
  EXPECT_EQ(server.connections, 2);
}

TEST(AutomationClient, HostThatGoesAwayRaisesOnTheNextCall) {
  PrivateFolders folders;
  // The server closes as soon as it reads the request, so the call meets the end of the stream
  // instead of an answer.
  ScriptedServer server([](const std::string&) { return std::string(); });
  AutomationPtr host = CreateOleObject(kHostProgId);
  try {
    host->call("IsOpenDoc", {});
    FAIL() << "a closed connection did not raise";
  } catch (const EOleError& e) {
    EXPECT_NE(std::string(e.what()).find("closed the connection"), std::string::npos) << e.what();
  }
}

// While a factory is set, CreateOleObject asks it for every ProgID, even ones the socket client
// would refuse, and a null result becomes EOleError.
TEST(AutomationFactory, ReplacesTheSocketClientUntilCleared) {
  PrivateFolders folders;
  struct Echo : AutomationObject {
    Variant call(const std::string& m, const std::vector<Variant>&) override { return Variant(m); }
  };
  std::vector<std::string> asked;
  SetAutomationFactory([&](const std::string& progId) -> AutomationPtr {
    asked.push_back(progId);
    return progId == "Null.Server" ? nullptr : std::make_shared<Echo>();
  });
  EXPECT_EQ(CreateOleObject("Any.Thing")->call("x", {}), Variant("x"));
  EXPECT_THROW(CreateOleObject("Null.Server"), EOleError);
  EXPECT_EQ(asked, (std::vector<std::string>{"Any.Thing", "Null.Server"}));
  SetAutomationFactory({});
  EXPECT_THROW(CreateOleObject(kHostProgId), EOleError);  // back to the socket: nobody listens
}

TEST(AutomationClient, HostThatStopsAnsweringTimesOutWhileTheWindowsKeepPainting) {
  PrivateFolders folders;
  // The server reads the request and never answers. The call waits with the event loop running, so
  // the timer fires and the window repaints during the wait.
  ScriptedServer server([](const std::string&) { return ScriptedServer::kNoAnswer; });
  AutomationPtr host = CreateOleObject(kHostProgId);

  struct Painted : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } window;
  window.resize(100, 60);
  window.show();
  QCoreApplication::processEvents();
  const int paintsBefore = window.paints;
  bool timerRan = false;
  // The timer runs inside the waiting call. The nested call on the same object must raise at once
  // and never reach the server, as the final check on received shows.
  QTimer::singleShot(100, &window, [&] {
    timerRan = true;
    window.update();
    // A call made from code that runs during the wait fails at once instead
    // of breaking into the waiting exchange.
    EXPECT_THROW(host->call("GetSelText", {}), EOleError);
  });

  const auto start = std::chrono::steady_clock::now();
  try {
    host->call("IsOpenDoc", {});
    FAIL() << "a host that does not answer did not raise";
  } catch (const EOleError& e) {
    EXPECT_NE(std::string(e.what()).find("did not answer in time"), std::string::npos) << e.what();
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  // The timeout must lie between one and six seconds.
  EXPECT_LE(waited, std::chrono::milliseconds(6000));
  EXPECT_GE(waited, std::chrono::seconds(1));  // a few seconds: a busy host is not given up at once
  EXPECT_TRUE(timerRan);
  EXPECT_GT(window.paints, paintsBefore);
  EXPECT_EQ(server.received, (std::vector<std::string>{"IsOpenDoc"}));
}

TEST(AutomationClient, CallAfterTheHostRestartedReachesTheNewHost) {
  PrivateFolders folders;
  AutomationPtr host;
  {
    // While no host runs, each call fails. A second server at the same path is then reached
    // without creating a new object, and the two calls that follow share one connection.
    ScriptedServer first([](const std::string&) { return std::string("ok \"first\"\n"); });
    host = CreateOleObject(kHostProgId);
    EXPECT_EQ(host->call("GetSelText", {}), Variant("first"));
  }
  // The host is gone and none runs: the call fails, however often it is made.
  EXPECT_THROW(host->call("GetSelText", {}), EOleError);
  EXPECT_THROW(host->call("GetSelText", {}), EOleError);

  ScriptedServer second([](const std::string&) { return std::string("ok \"second\"\n"); });
  EXPECT_EQ(host->call("GetSelText", {}), Variant("second"));
  EXPECT_EQ(host->call("getselstart", {}), Variant("second"));
  EXPECT_EQ(second.connections, 1);
  EXPECT_EQ(second.received, (std::vector<std::string>{"GetSelText", "getselstart"}));
}

TEST(AutomationClient, HostRestartedBetweenCallsIsReachedWithoutAFailedCall) {
  PrivateFolders folders;
  AutomationPtr host;
  // Unlike the test above, the restart falls between two calls with no call in the gap, and the
  // call after it must succeed rather than fail once.
  auto first = std::make_unique<ScriptedServer>([](const std::string&) { return std::string("ok 1\n"); });
  host = CreateOleObject(kHostProgId);
  EXPECT_EQ(host->call("getselstart", {}).toInt(), 1);
  first.reset();
  ScriptedServer second([](const std::string&) { return std::string("ok 2\n"); });
  // The old connection is broken; the request goes over one new connection.
  EXPECT_EQ(host->call("getselstart", {}).toInt(), 2);
  EXPECT_EQ(second.received, (std::vector<std::string>{"getselstart"}));
}

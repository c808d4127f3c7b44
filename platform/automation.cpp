// The socket client behind CreateOleObject: each object keeps one connection
// to its server and sends one request line per call (automationwire.h).
//
// A call waits at most kCallTimeoutMs for its answer. On the program's main
// thread it waits in a local event loop that leaves out user input, so the
// windows keep painting and timers keep running while the host is slow. A
// connection that broke (the host ended or was restarted) is replaced by one
// new connection before the call gives up.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/asciicase.h"
#include "platform/automation.h"
#include "platform/automationwire.h"
#include "platform/runtimedir.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCallTimeoutMs = 5000;

bool OnMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Waits until fd is ready for events (POLLIN or POLLOUT) or the deadline
// passes; false when the deadline passed first. Hang-ups and errors count as
// ready: the read or write that follows reports them.
bool WaitReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, 0);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    if (OnMainThread()) {
      QEventLoop loop;
      QSocketNotifier notifier(qintptr(fd), events == POLLIN ? QSocketNotifier::Read : QSocketNotifier::Write);
      QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
      QTimer timer;
      timer.setSingleShot(true);
      QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
      timer.start(int(left) + 1);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
      ::poll(&p, 1, int(left) + 1);
    }
  }
}

// Connects to the server's socket without waiting: a server that stopped
// taking connections fails the attempt at once. Raises EOleError.
int ConnectTo(const std::string& progId) {
  const std::string path = AutomationSocketPath(progId);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) throw EOleError(progId + ": the socket path " + path + " is too long.");
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw EOleError(progId + ": " + std::strerror(errno));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    int e = errno;
    ::close(fd);
    if (e == EAGAIN) throw EOleError(progId + ": the host editor takes no more connections; it does not answer.");
    throw EOleError(progId + ": no host editor answers (" + std::strerror(e) + "). Start brannic-host first.");
  }
  return fd;
}

class SocketObject : public AutomationObject, public std::enable_shared_from_this<SocketObject> {
 public:
  SocketObject(int fd, std::string progId) : fd_(fd), progId_(std::move(progId)) {}
  ~SocketObject() override { closeConnection(); }

  Variant call(const std::string& method, const std::vector<Variant>& args) override {
    // While a call waits, the local event loop may run code that calls again
    // on this object; that call fails rather than break into the exchange.
    if (caller_.load() == std::this_thread::get_id())
      throw EOleError(progId_ + ": another call to the host editor is still waiting for its answer.");
    std::lock_guard<std::mutex> guard(mutex_);
    // Whatever runs during the wait may drop the caller's reference.
    const std::shared_ptr<SocketObject> self = shared_from_this();
    caller_.store(std::this_thread::get_id());
    struct Release {
      std::atomic<std::thread::id>& caller;
      ~Release() { caller.store(std::thread::id()); }
    } release{caller_};

    // A name with a blank or a line feed would put more than one request on
    // the wire; no server method is named so.
    if (!wire::IsMethodName(method)) throw EOleError("Unknown name \"" + method + "\".");
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kCallTimeoutMs);
    const std::string request = wire::EncodeRequest(method, args);
    bool reconnected = false;
    for (;;) {
      if (fd_ < 0) {
        if (reconnected) fail("the connection to the host editor is closed");
        fd_ = ConnectTo(progId_);
        reconnected = true;
      }
      // A request that could not be sent never reached the host, so sending
      // it again on a new connection cannot run it twice.
      if (sendAll(request, deadline)) break;
      closeConnection();
      if (reconnected) fail("the connection to the host editor is closed");
    }
    std::string line = readLine(deadline);
    wire::Answer answer;
    try {
      answer = wire::DecodeAnswer(line);
    } catch (const wire::EWireError& e) {
      fail(std::string("the host editor gave an answer that cannot be read (") + e.what() + ")");
    }
    if (!answer.ok) throw EOleError(answer.error);
    return answer.value;
  }

 private:
  // False when the connection turned out to be broken before the whole
  // request went out; raises when the host does not take it in time.
  bool sendAll(const std::string& data, Clock::time_point deadline) {
    size_t done = 0;
    while (done < data.size()) {
      if (!WaitReady(fd_, POLLOUT, deadline)) fail("the host editor did not take the request in time");
      ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n < 0 && (errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN)) return false;
      if (n <= 0) fail("the request could not be sent");
      done += size_t(n);
    }
    return true;
  }

  std::string readLine(Clock::time_point deadline) {
    for (;;) {
      if (std::optional<wire::LineSplitter::Line> line = lines_.next()) return std::move(line->text);
      if (!WaitReady(fd_, POLLIN, deadline)) fail("the host editor did not answer in time");
      char buf[65536];
      ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) fail("the host editor closed the connection");
      lines_.append(buf, size_t(n));
    }
  }

  void closeConnection() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    lines_.clear();
  }

  [[noreturn]] void fail(const std::string& why) {
    // A connection that lost its place in the exchange cannot be reused; the
    // next call makes a new one.
    closeConnection();
    throw EOleError(progId_ + ": " + why + ".");
  }

  int fd_;
  std::string progId_;
  wire::LineSplitter lines_;  // answers of no length limit
  std::mutex mutex_;
  std::atomic<std::thread::id> caller_{};
};

AutomationPtr connectTo(const std::string& progId) {
  return std::make_shared<SocketObject>(ConnectTo(progId), progId);
}

std::mutex gFactoryMutex;
AutomationFactory gFactory;

}  // namespace

std::string AutomationSocketPath(const std::string& progId) {
  if (!ascii::Same(progId, kHostProgId)) throw EOleError("Invalid class string: " + progId);
  try {
    return RuntimeDir() + "/brannic-host.sock";
  } catch (const ERuntimeDirError& e) {
    throw EOleError(progId + ": " + e.what());
  }
}

AutomationPtr CreateOleObject(const std::string& progId) {
  AutomationFactory factory;
  {
    std::lock_guard<std::mutex> guard(gFactoryMutex);
    factory = gFactory;
  }
  if (!factory) return connectTo(progId);
  AutomationPtr obj = factory(progId);
  if (!obj) throw EOleError(progId + ": no server answers.");
  return obj;
}

void SetAutomationFactory(AutomationFactory factory) {
  std::lock_guard<std::mutex> guard(gFactoryMutex);
  gFactory = std::move(factory);
}

}  // namespace platform

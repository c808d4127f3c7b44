// The socket client behind CreateOleObject: each object keeps one connection
// to its server and sends one request line per call (automationwire.h).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/asciicase.h"
#include "platform/automation.h"
#include "platform/automationwire.h"
#include "platform/runtimedir.h"

namespace platform {
namespace {

constexpr int kCallTimeoutMs = 60000;

class SocketObject : public AutomationObject {
 public:
  SocketObject(int fd, std::string progId) : fd_(fd), progId_(std::move(progId)) {}
  ~SocketObject() override { ::close(fd_); }

  Variant call(const std::string& method, const std::vector<Variant>& args) override {
    std::lock_guard<std::mutex> guard(mutex_);
    // A name with a blank or a line feed would put more than one request on
    // the wire; no server method is named so.
    if (!wire::IsMethodName(method)) throw EOleError("Unknown name \"" + method + "\".");
    if (fd_ < 0) throw EOleError(progId_ + ": the connection to the host editor is closed.");
    sendAll(wire::EncodeRequest(method, args));
    std::string line = readLine();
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
  // A host that stopped reading must not hold the caller for ever.
  void sendAll(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      waitFor(POLLOUT, "the host editor did not take the request in time", "the request could not be sent");
      ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) fail("the request could not be sent");
      done += size_t(n);
    }
  }

  void waitFor(short event, const char* timeout, const char* failure) {
    for (;;) {
      pollfd p{fd_, event, 0};
      int r = ::poll(&p, 1, kCallTimeoutMs);
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) fail(timeout);
      if (r < 0) fail(failure);
      return;
    }
  }

  std::string readLine() {
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      waitFor(POLLIN, "the host editor did not answer in time", "the answer could not be read");
      char buf[65536];
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail("the host editor closed the connection");
      buffer_.append(buf, size_t(n));
    }
  }

  [[noreturn]] void fail(const std::string& why) {
    // A connection that lost its place in the exchange cannot be reused.
    ::close(fd_);
    fd_ = -1;
    throw EOleError(progId_ + ": " + why + ".");
  }

  int fd_;
  std::string progId_;
  std::string buffer_;
  std::mutex mutex_;
};

AutomationPtr connectTo(const std::string& progId) {
  const std::string path = AutomationSocketPath(progId);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) throw EOleError(progId + ": the socket path " + path + " is too long.");
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw EOleError(progId + ": " + std::strerror(errno));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    int e = errno;
    ::close(fd);
    throw EOleError(progId + ": no host editor answers (" + std::strerror(e) + "). Start brannic-host first.");
  }
  return std::make_shared<SocketObject>(fd, progId);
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

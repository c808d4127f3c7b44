/*
 * Lets another process tell a running tool to close, by message number, over one Unix socket per
 * tool process in the runtime folder, named "<tool>.<pid>.messages". InstallCloseMessageHook puts
 * a MessageListener under the application object. The listener accepts clients through
 * LocalListener, reads each client when its notifier fires, passes the bytes to that client's
 * MessageLineReader, and sends back the answers it returns. A close message ends the event loops.
 * PostToolMessage lists the folder for the named tool's sockets, posts the message to each, counts
 * the confirmations, and removes sockets whose process no longer exists.
 */
#include "platform/closemessage.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

#include "platform/locallistener.h"
#include "platform/programstart.h"
#include "platform/runtimedir.h"

namespace platform {
namespace {

constexpr const char* kSuffix = ".messages";

// Without "/" or "." a name cannot leave the folder, and in a socket name everything after
// "<tool>." up to the suffix is the pid.
bool validToolName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

bool parseMessage(const std::string& text, unsigned& out) {
  // For an unsigned target a leading "-" is not accepted. Empty text and trailing characters such
  // as "1148x" are refused.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Listens on a socket of the user's own for message lines ("1148\n") and
// answers each with "ok" or an error. Plain sockets with notifiers: the
// program needs no network library for this. Out of descriptors, a poster
// waits in the socket's queue until one is free.
class MessageListener : public QObject {
 public:
  explicit MessageListener(QObject* parent)
      : QObject(parent), listener_(LocalListener::WhenOutOfDescriptors::Wait, [this](int fd) { accept(fd); }) {}
  ~MessageListener() override {
    for (auto& [fd, client] : clients_) {
      delete client.notifier;
      ::close(fd);
    }
  }

  bool listen(const std::string& path) { return listener_.listen(path); }

 private:
  struct Client {
    QSocketNotifier* notifier = nullptr;
    MessageLineReader reader;
  };

  void accept(int fd) {
    // The notifier is a child of the listener, and the destructor deletes any that remain together
    // with their descriptors.
    auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    clients_[fd].notifier = notifier;
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] { read(fd); });
  }

  void drop(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    // The notifier is disabled at once because the descriptor is closed below, while deleteLater
    // frees the notifier only when the event loop runs again.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    clients_.erase(found);
    ::close(fd);
  }

  // The send does not block, so when the client's socket buffer is full the answer is dropped
  // rather than stalling the event loop.
  static void answer(int fd, const char* text) { (void)!::send(fd, text, std::strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT); }

  void read(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    MessageLineReader& reader = found->second.reader;
    bool closed = false;
    char buffer[256];
    // A client that keeps sending gets another turn once the other events ran.
    for (size_t taken = 0; taken < 65536;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        taken += size_t(n);
        const std::string answers = reader.take(buffer, size_t(n));
        if (!answers.empty()) answer(fd, answers.c_str());
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // A return of 0 means the client has ended. EAGAIN means the input is drained for now, and
      // the connection stays open.
      closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
    // This is read before drop, because drop erases the client entry that holds the reader.
    const bool end = reader.closeRequested();
    if (closed) drop(fd);
    if (end) EndEventLoops();
  }

  LocalListener listener_;
  std::map<int, Client> clients_;
};

}  // namespace

std::string MessageLineReader::take(const char* data, size_t size) {
  std::string answers;
  lines_.append(data, size);
  while (std::optional<wire::LineSplitter::Line> line = lines_.next()) {
    std::string& text = line->text;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    unsigned message = 0;
    // A line past the splitter's limit, or anything that is not a plain number, gets an error
    // answer, and the lines after it are still answered.
    if (line->tooLong || !parseMessage(text.substr(first), message)) {
      answers += "error \"not a message number\"\n";
      continue;
    }
    answers += "ok\n";
    // Closing is only noted here; the caller acts on it after all answers are sent.
    if (message == kCloseMessage) close_ = true;
  }
  return answers;
}

namespace {

std::string errnoText() { return std::strerror(errno); }

// Sends the message over one socket; true when the tool confirmed it.
bool postTo(const std::string& path, unsigned message, int& err) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    err = ENAMETOOLONG;
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    std::string line = std::to_string(message) + "\n";
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size())) {
      std::string answer;
      char buf[64];
      pollfd p{fd, POLLIN, 0};
      // Each wait for the answer line lasts at most 5 seconds. A timeout, a closed connection or
      // an error ends the wait with whatever text has arrived.
      while (answer.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        answer.append(buf, size_t(n));
      }
      // Only an answer that begins with "ok" confirms the message; an error line or no answer
      // gives EPROTO.
      ok = answer.rfind("ok", 0) == 0;
      if (!ok) err = EPROTO;
    } else {
      err = errno;
    }
  } else {
    err = errno;
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool InstallCloseMessageHook(const std::string& toolName) {
  if (!validToolName(toolName) || !QCoreApplication::instance()) return false;
  std::string folder;
  try {
    folder = RuntimeDir();
  } catch (const ERuntimeDirError&) {
    return false;
  }
  // For example, the tool "pad" running as process 4321 listens at "<runtime
  // folder>/pad.4321.messages".
  const std::string path = folder + "/" + toolName + "." + std::to_string(::getpid()) + kSuffix;
  // The application object owns the listener, so it keeps listening for as long as the application
  // exists. If listening fails, the listener is deleted.
  auto* listener = new MessageListener(QCoreApplication::instance());
  if (!listener->listen(path)) {
    delete listener;
    return false;
  }
  return true;
}

int PostToolMessage(const std::string& toolName, unsigned message, std::string* error) {
  auto setError = [&](const std::string& e) {
    if (error) *error = e;
  };
  if (!validToolName(toolName)) {
    setError("\"" + toolName + "\" is not a tool name.");
    return 0;
  }
  std::string folder;
  try {
    folder = RuntimeDir();
  } catch (const ERuntimeDirError& e) {
    setError(e.what());
    return 0;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    setError("The folder " + folder + " cannot be read: " + errnoText());
    return 0;
  }
  std::vector<std::pair<std::string, pid_t>> sockets;
  const std::string prefix = toolName + ".";
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    // The name must be longer than the prefix and suffix together, so the pid part is never empty:
    // "pad.4321.messages" gives "4321".
    if (name.size() <= prefix.size() + std::strlen(kSuffix) || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) != 0)
      continue;
    std::string pidText = name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kSuffix));
    unsigned pid = 0;
    if (!parseMessage(pidText, pid)) continue;
    sockets.emplace_back(folder + "/" + name, pid_t(pid));
  }
  ::closedir(dir);

  int delivered = 0;
  int lastErr = 0;
  for (const auto& [path, pid] : sockets) {
    int err = 0;
    if (postTo(path, message, err)) {
      ++delivered;
      continue;
    }
    lastErr = err;
    // A socket left behind by a tool that no longer runs.
    struct stat st {};
    // A socket is removed only when its pid names no process, the path is a socket, and it belongs
    // to this user.
    if (::kill(pid, 0) != 0 && errno == ESRCH && ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) &&
        st.st_uid == ::getuid())
      ::unlink(path.c_str());
  }
  if (delivered == 0) {
    // A refused connection, a missing socket, or no socket at all (lastErr still 0) means no tool
    // is running; any other error is reported as it is.
    if (lastErr != 0 && lastErr != ECONNREFUSED && lastErr != ENOENT)
      setError("The message could not be posted to " + toolName + ": " + std::strerror(lastErr) + ".");
    else
      setError("No running " + toolName + " listens for messages.");
  }
  // This is the number of tool processes that confirmed the message; 0 comes with a reason in
  // error.
  return delivered;
}

}  // namespace platform

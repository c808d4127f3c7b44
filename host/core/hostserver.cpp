#include "host/core/hostserver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/automationwire.h"

namespace host {
namespace {

// How much Qt buffers of a connection's input before it leaves the rest to
// the system, which then holds the client's writes.
constexpr qint64 kReadBufferSize = 1024 * 1024;

}  // namespace

// The unread part of one connection's input.
class Connection : public QObject {
 public:
  Connection(QLocalSocket* socket, qsizetype maxLine) : QObject(socket), lines(size_t(maxLine)) {}
  platform::wire::LineSplitter lines;
  bool reading = false;     // read() runs for this connection
  bool again = false;       // read() was asked for while it ran
};

HostServer::HostServer(Handler handler, qsizetype maxLine, QObject* parent)
    : QObject(parent),
      handler_(std::move(handler)),
      maxLine_(maxLine),
      listener_(platform::LocalListener::WhenOutOfDescriptors::Refuse, [this](int fd) { accept(fd); }) {}

HostServer::~HostServer() {
  listener_.close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool HostServer::listen(const std::string& path) {
  path_ = path;
  // The system drops the lock when its holder ends, however it ends, so two
  // hosts started at once cannot both take the socket.
  const std::string lockPath = path + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = "brannic-host cannot open " + lockPath + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    error_ = "Another brannic-host already serves " + path + ".";
    return false;
  }
  std::string why;
  if (!listener_.listen(path, &why)) {  // replaces a socket left by a host that ended
    ::close(fd);
    error_ = "brannic-host cannot listen at " + path + ": " + why;
    return false;
  }
  lockFd_ = fd;
  return true;
}

std::string HostServer::answer(const std::string& line) {
  platform::wire::Answer a;
  std::string method;
  try {
    platform::wire::Request r = platform::wire::DecodeRequest(line);
    method = r.method;
    a.value = handler_(r.method, r.args);
  } catch (const platform::wire::EWireError& e) {
    a.ok = false;
    a.error = std::string("Not a request: ") + e.what() + ".";
  } catch (const std::exception& e) {
    a.ok = false;
    a.error = e.what();
  }
  emit served(QString::fromStdString(method), a.ok);
  return platform::wire::EncodeAnswer(a);
}

void HostServer::accept(int fd) {
  auto* s = new QLocalSocket(this);
  if (!s->setSocketDescriptor(fd)) {
    ::close(fd);
    delete s;
    return;
  }
  auto* c = new Connection(s, maxLine_);
  s->setReadBufferSize(kReadBufferSize);
  connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
  connect(s, &QLocalSocket::readyRead, c, [this, s, c] { read(s, c); });
  // A connection that waited for its client to read goes on.
  connect(s, &QLocalSocket::bytesWritten, c, [this, s, c] { read(s, c); });
  if (s->bytesAvailable() > 0) read(s, c);
}

bool HostServer::writesPending(QLocalSocket* s) {
  if (s->bytesToWrite() <= maxPending_) return false;
  s->flush();
  return s->bytesToWrite() > maxPending_;
}

void HostServer::read(QLocalSocket* s, Connection* c) {
  // flush() may report written bytes at once, which calls back here. Such a
  // call is noted and served by another round: if the client drained every
  // answer meanwhile, no later signal would come to serve the rest.
  if (c->reading) {
    c->again = true;
    return;
  }
  c->reading = true;
  do {
    c->again = false;
    serveBuffered(s, c);
  } while (c->again);
  c->reading = false;
}

void HostServer::serveBuffered(QLocalSocket* s, Connection* c) {
  while (!writesPending(s)) {
    const std::optional<platform::wire::LineSplitter::Line> line = c->lines.next();
    if (!line) {
      if (s->bytesAvailable() == 0) break;
      const QByteArray more = s->readAll();
      c->lines.append(more.constData(), size_t(more.size()));
      continue;
    }
    std::string reply;
    if (line->tooLong) {
      platform::wire::Answer a;
      a.ok = false;
      a.error = "The request is longer than " + std::to_string(maxLine_) + " bytes.";
      reply = platform::wire::EncodeAnswer(a);
    } else {
      reply = answer(line->text);
    }
    s->write(reply.data(), qint64(reply.size()));
  }
  s->flush();
}

}  // namespace host

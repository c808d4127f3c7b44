#include "host/core/hostserver.h"

#include <QLocalSocket>

#include "platform/automationwire.h"

namespace host {
// The unread part of one connection's input.
class Connection : public QObject {
 public:
  explicit Connection(QLocalSocket* socket) : QObject(socket) {}
  QByteArray buffer;
  bool discarding = false;  // inside a line that went past the limit
};

HostServer::HostServer(Handler handler, qsizetype maxLine, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), maxLine_(maxLine), server_(this) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &HostServer::accept);
}

bool HostServer::listen(const std::string& path) {
  path_ = path;
  const QString qpath = QString::fromStdString(path);
  // Qt would replace a socket file that another host still serves; ask first.
  QLocalSocket probe;
  probe.connectToServer(qpath);
  if (probe.waitForConnected(1000)) {
    error_ = "Another brannic-host already serves " + path + ".";
    return false;
  }
  QLocalServer::removeServer(qpath);  // left by a host that ended
  if (server_.listen(qpath)) return true;
  error_ = "brannic-host cannot listen at " + path + ": " + server_.errorString().toStdString();
  return false;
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

void HostServer::accept() {
  while (QLocalSocket* s = server_.nextPendingConnection()) {
    auto* c = new Connection(s);
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, c, [this, s, c] { read(s, c); });
    if (s->bytesAvailable() > 0) read(s, c);
  }
}

void HostServer::read(QLocalSocket* s, Connection* c) {
  c->buffer += s->readAll();
  for (;;) {
    qsizetype nl = c->buffer.indexOf('\n');
    if (nl < 0) {
      if (c->buffer.size() > maxLine_) {
        // Keep nothing of a line past the limit; its end gets the error answer.
        c->discarding = true;
        c->buffer.clear();
      }
      break;
    }
    if (c->discarding || nl > maxLine_) {
      c->discarding = false;
      platform::wire::Answer a;
      a.ok = false;
      a.error = "The request is longer than " + std::to_string(maxLine_) + " bytes.";
      s->write(QByteArray::fromStdString(platform::wire::EncodeAnswer(a)));
    } else {
      s->write(QByteArray::fromStdString(answer(c->buffer.left(nl).toStdString())));
    }
    c->buffer.remove(0, nl + 1);
  }
  s->flush();
}

}  // namespace host

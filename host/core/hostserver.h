#pragma once
// Serves automation calls over a local socket, one request line and one
// answer line at a time (platform/automationwire.h). A line that is not a
// request, an unknown method, wrong arguments or a line longer than the
// limit get an error answer; the connection stays usable.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/locallistener.h"

class QLocalSocket;

namespace host {

class Connection;

class HostServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<platform::Variant(const std::string&, const std::vector<platform::Variant>&)>;
  static constexpr qsizetype kDefaultMaxLine = 16 * 1024 * 1024;
  // Answers a client has not read yet; past this much its further requests
  // wait until it reads, so a client that never reads cannot fill memory.
  static constexpr qint64 kDefaultMaxPending = 64 * 1024 * 1024;

  explicit HostServer(Handler handler, qsizetype maxLine = kDefaultMaxLine, QObject* parent = nullptr);
  ~HostServer() override;

  // Listens at path (made private to the user). The lock file path + ".lock"
  // marks the serving host: while another host holds it this fails; without
  // it a socket left at path by a host that ended is replaced. Out of
  // descriptors, the host refuses the connections it cannot take and goes
  // on listening (platform/locallistener.h).
  bool listen(const std::string& path);
  // Connections refused for want of descriptors.
  unsigned long long refused() const { return listener_.refused(); }
  std::string errorText() const { return error_; }
  std::string path() const { return path_; }
  void setMaxPending(qint64 bytes) { maxPending_ = bytes; }

  // One request line (without its line feed) to its answer line.
  std::string answer(const std::string& line);

 signals:
  // After each request: the method named (empty for a line that was no
  // request) and whether it answered ok.
  void served(const QString& method, bool ok);

 private:
  void accept(int fd);
  void read(QLocalSocket* socket, Connection* connection);
  void serveBuffered(QLocalSocket* socket, Connection* connection);
  bool writesPending(QLocalSocket* socket);

  Handler handler_;
  qsizetype maxLine_;
  qint64 maxPending_ = kDefaultMaxPending;
  platform::LocalListener listener_;
  std::string error_;
  std::string path_;
  int lockFd_ = -1;
};

}  // namespace host

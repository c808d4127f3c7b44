#pragma once
// A listening local socket of the user's own (mode 0600), served from the
// event loop: each connection it accepts is handed over as a descriptor.
//
// A process out of descriptors cannot accept. The listener then never
// closes and never spins on the connection waiting in the system's queue:
// it either refuses the connection (accepting it on a descriptor it keeps in
// reserve, which it closes at once, so the client sees the connection end)
// or leaves it waiting and looks again after a moment. Either way it
// accepts again as soon as descriptors are free.
#include <QObject>
#include <functional>
#include <string>

class QSocketNotifier;

namespace platform {

class LocalListener : public QObject {
 public:
  enum class WhenOutOfDescriptors { Refuse, Wait };
  // How long a listener that waits for descriptors sleeps before it looks again.
  static constexpr int kRetryMs = 100;

  // `accepted` takes each connection's descriptor (non-blocking, closed on
  // exec) and owns it.
  LocalListener(WhenOutOfDescriptors whenOut, std::function<void(int)> accepted, QObject* parent = nullptr);
  ~LocalListener() override;  // stops listening and removes the socket file

  // Listens at path, replacing a socket file left there (the caller knows
  // that no one serves it). False, with *error saying why, when it cannot.
  bool listen(const std::string& path, std::string* error = nullptr);
  void close();

  // Connections refused for want of descriptors.
  unsigned long long refused() const { return refused_; }

 private:
  void acceptPending();
  // No descriptor for a connection: refuse it and answer true (look for the
  // next), or answer false (none waits, or the listener waits a moment).
  bool outOfDescriptors();

  WhenOutOfDescriptors whenOut_;
  std::function<void(int)> accepted_;
  int fd_ = -1;
  int reserve_ = -1;  // a spare descriptor (a copy of fd_), given up to refuse a connection
  std::string path_;
  QSocketNotifier* notifier_ = nullptr;
  unsigned long long refused_ = 0;
};

}  // namespace platform

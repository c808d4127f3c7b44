#pragma once
// DDE client conversations. No browser on this system answers DDE, so a
// conversation with a service that nobody registered fails at once and the
// caller falls back to what it does without an answer. Tests (and any later
// in-process peer) register a server for a service name.
#include <string>

namespace platform {

// Answers the requests of conversations with one service.
class DdeServer {
 public:
  virtual ~DdeServer() = default;
  // False refuses a conversation on this topic.
  virtual bool acceptTopic(const std::string& topic) { return true; }
  // The answer to a synchronous request; empty means no data.
  virtual std::string request(const std::string& topic, const std::string& item) = 0;
};

// Registers a server (not owned) for a service name (matched ignoring ASCII
// case); nullptr removes it.
void RegisterDdeServer(const std::string& service, DdeServer* server);

// One client conversation, opened with SetLink and closed with CloseLink (or
// when the object goes).
class TDdeClientConv {
 public:
  TDdeClientConv() = default;
  ~TDdeClientConv() { CloseLink(); }
  TDdeClientConv(const TDdeClientConv&) = delete;
  TDdeClientConv& operator=(const TDdeClientConv&) = delete;

  // Opens a conversation; false when no server for the service takes the topic.
  bool SetLink(const std::string& service, const std::string& topic);
  bool Connected() const { return server_ != nullptr; }
  // A synchronous request; empty without a conversation or an answer.
  std::string RequestData(const std::string& item);
  void CloseLink();

 private:
  DdeServer* server_ = nullptr;
  std::string service_, topic_;
};

}  // namespace platform

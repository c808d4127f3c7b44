/*
 * Keeps one process-wide table of DDE servers, keyed by the service name folded to lower ASCII
 * case, and conversations look a service up there. SetLink first drops any current link, then
 * binds only when a registered server accepts the topic. RequestData forwards to that server until
 * CloseLink clears it.
 */
#include "platform/dde.h"

#include <map>

#include "platform/asciicase.h"

namespace platform {
namespace {

std::string folded(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = ascii::Lower(c);
  return out;
}

std::map<std::string, DdeServer*>& servers() {
  static std::map<std::string, DdeServer*> s;
  return s;
}

}  // namespace

void RegisterDdeServer(const std::string& service, DdeServer* server) {
  const std::string key = folded(service);
  // Registering again under a name that folds the same replaces the earlier server, so "Shell" and
  // "shell" share one entry.
  if (server) servers()[key] = server;
  else servers().erase(key);
}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
  CloseLink();
  if (service.empty()) return false;
  auto it = servers().find(folded(service));
  if (it == servers().end() || !it->second->acceptTopic(topic)) return false;
  server_ = it->second;
  service_ = service;
  topic_ = topic;
  return true;
}

std::string TDdeClientConv::RequestData(const std::string& item) {
  if (!server_) return {};
  return server_->request(topic_, item);
}

void TDdeClientConv::CloseLink() {
  server_ = nullptr;
  service_.clear();
  topic_.clear();
}

}  // namespace platform

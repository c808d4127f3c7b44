#pragma once
// An in-process host editor for tests. It answers every host method with the
// stand-in host's own semantics (hostdocument.h) over a document held in
// memory, records each call with its arguments, and lets a test replace any
// method's answer or make it fail.
//
//   platform::FakeHostScope scope;             // CreateOleObject("Brannic4.Plugin") gives scope.host
//   scope.host->setText("<p>abc</p>", 3, 3);   // an open document with "abc" selected
//   ... run the tool's code ...
//   EXPECT_EQ(scope.host->doc.text(), ...);
//   EXPECT_EQ(scope.host->callNames(), (std::vector<std::string>{"isopendoc", "getseltext"}));
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "host/core/hostdocument.h"

namespace platform {

struct HostCall {
  std::string method;  // as the caller spelled it
  std::vector<Variant> args;
};

class FakeHost : public AutomationObject, public HostServices {
 public:
  // An empty, unnamed document is open; GetAppPath answers a private folder
  // (removed with the fake) that holds an "htmlfiles" folder.
  FakeHost();
  ~FakeHost() override;

  HostDocument doc;
  std::vector<HostBrowser> browserList;  // BrowserList; PreviewWith accepts their programs
  std::string appFolder;                 // GetAppPath
  std::string documentFolder;            // the "DocumentDir" setting, for getworkdir
  std::string forceSaveName;  // when set, ForceSave names the document so, as if the user saved it
  std::vector<std::pair<std::string, std::string>> startedBrowsers;  // program, file
  std::vector<HostCall> calls;

  // Opens a document holding text with the given selection (byte offsets).
  void setText(const std::string& text, size_t selStart = 0, size_t selLength = 0);
  void closeDocument() { doc.close(); }

  std::vector<std::string> callNames() const;
  int callCount(const std::string& method) const;  // method matched ignoring ASCII case
  const HostCall* lastCall(const std::string& method) const;

  // Replaces a method's answer (matched ignoring ASCII case); the replacement
  // sees the arguments. Calls are still recorded.
  void answer(const std::string& method, std::function<Variant(const std::vector<Variant>&)> reply);
  void answer(const std::string& method, Variant fixed);
  // Makes a method raise EOleError with the message.
  void fail(const std::string& method, const std::string& message);
  void restore(const std::string& method);  // the normal answer again

  Variant call(const std::string& method, const std::vector<Variant>& args) override;

  std::string appPath() override { return appFolder; }
  std::string documentDir() override { return documentFolder; }
  std::vector<HostBrowser> browsers() override { return browserList; }
  void startBrowser(const std::string& program, const std::string& file) override;
  void forceSave() override;

 private:
  std::vector<std::pair<std::string, std::function<Variant(const std::vector<Variant>&)>>> overrides_;
  std::string ownFolder_;
};

// While alive, CreateOleObject("Brannic4.Plugin") gives `host`; any other
// ProgID is an invalid class string. With answering false, creating the
// host object fails as when no host editor runs.
class FakeHostScope {
 public:
  FakeHostScope();
  ~FakeHostScope();  // the socket client serves CreateOleObject again
  FakeHostScope(const FakeHostScope&) = delete;
  FakeHostScope& operator=(const FakeHostScope&) = delete;

  std::shared_ptr<FakeHost> host;
  bool answering = true;
  int created = 0;  // how many objects CreateOleObject handed out
};

}  // namespace platform

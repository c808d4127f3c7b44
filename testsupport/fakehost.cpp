/*
 * Each call is recorded first and then answered by a test's replacement for that method, matched
 * ignoring ASCII case, or else by CallHostMethod over the held document. The constructor makes a
 * private folder under the temporary directory, with an "htmlfiles" folder inside it, and points
 * appFolder at it. The destructor removes that folder. answer drops any earlier replacement of the
 * same name, so at most one stands per name. FakeHostScope installs an automation factory that
 * hands out the shared host while the scope lives, and clears the factory when it ends.
 */
#include "testsupport/fakehost.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/asciicase.h"

namespace platform {
namespace {

std::string makePrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR is used when it is set and not empty, else /tmp; mkdtemp fills in the six X's in place,
  // which is why the string's own buffer is passed.
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/fakehost-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw EOleError("The fake host cannot make its folder.");
  std::filesystem::create_directories(tmpl + "/htmlfiles");
  return tmpl;
}

}  // namespace

FakeHost::FakeHost() : ownFolder_(makePrivateFolder()) {
  appFolder = ownFolder_;
  doc.openNew();
}

FakeHost::~FakeHost() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when the folder is already gone or
  // cannot be removed.
  std::filesystem::remove_all(ownFolder_, ec);
}

void FakeHost::setText(const std::string& text, size_t selStart, size_t selLength) {
  doc.load("", text);
  doc.select((long long)selStart, (long long)selLength);
}

std::vector<std::string> FakeHost::callNames() const {
  std::vector<std::string> names;
  for (const auto& c : calls) names.push_back(c.method);
  return names;
}

int FakeHost::callCount(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls) n += ascii::Same(c.method, method) ? 1 : 0;
  return n;
}

const HostCall* FakeHost::lastCall(const std::string& method) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (ascii::Same(it->method, method)) return &*it;
  return nullptr;
}

void FakeHost::answer(const std::string& method, std::function<Variant(const std::vector<Variant>&)> reply) {
  // call uses the first matching replacement, so without this a second answer for a method would
  // be shadowed by the first.
  restore(method);
  overrides_.emplace_back(method, std::move(reply));
}

void FakeHost::answer(const std::string& method, Variant fixed) {
  answer(method, [fixed](const std::vector<Variant>&) { return fixed; });
}

void FakeHost::fail(const std::string& method, const std::string& message) {
  answer(method, [message](const std::vector<Variant>&) -> Variant { throw EOleError(message); });
}

void FakeHost::restore(const std::string& method) {
  std::erase_if(overrides_, [&](const auto& o) { return ascii::Same(o.first, method); });
}

Variant FakeHost::call(const std::string& method, const std::vector<Variant>& args) {
  // The call is recorded before any replacement runs, so a method made to fail still shows up in
  // calls and callCount.
  calls.push_back({method, args});
  for (const auto& o : overrides_)
    if (ascii::Same(o.first, method)) return o.second(args);
  return CallHostMethod(doc, *this, method, args);
}

void FakeHost::startBrowser(const std::string& program, const std::string& file) {
  startedBrowsers.emplace_back(program, file);
}

void FakeHost::forceSave() {
  // With no name set, the document keeps its name and stays modified.
  if (!forceSaveName.empty()) {
    doc.setFileName(forceSaveName);
    doc.setModified(false);
  }
}

FakeHostScope::FakeHostScope() : host(std::make_shared<FakeHost>()) {
  // The ProgID is compared ignoring ASCII case, and answering is read at each creation, so a test
  // may change it after the scope is made; created counts only the objects handed out.
  SetAutomationFactory([this](const std::string& progId) -> AutomationPtr {
    if (!ascii::Same(progId, kHostProgId)) throw EOleError("Invalid class string: " + progId);
    if (!answering) throw EOleError(progId + ": no host editor answers.");
    ++created;
    return host;
  });
}

FakeHostScope::~FakeHostScope() { SetAutomationFactory({}); }

}  // namespace platform

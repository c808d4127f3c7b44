// The text-effects builder's browser list, read from the settings store: for
// any store text that the store reads, every browser the list names can be
// chosen from the Preview menu and has its values read back (with no browser
// to choose by name, the desktop's default one is offered); and the list
// written again as the list editor writes it, into a store of its own, reads
// back as the same list with the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/privatefolder.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "platform/registrystore.h"
#include "textapplets/model/browserlist.h"

using namespace textapplets;

namespace {

struct Entry {
  std::string name, exe, dde, created;
  bool operator==(const Entry&) const = default;
};

struct List {
  std::vector<Entry> browsers;
  std::string defaultDde;
  bool operator==(const List&) const = default;
};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The list as the builder reads it, with the menu's checks.
List Read() {
  TVorrBrowser browsers;
  browsers.FindBrowsersOnCreate = false;
  browsers.SetRegPath(kBrowsersRegPath);
  browsers.Loaded();
  List list;
  platform::TRegIniFile* reg = browsers.Registry();
  if (!reg) Fail("no list key", "");
  list.defaultDde = reg->ReadString("", kDefaultDdeName, "");
  const std::vector<std::string> names = browsers.GetBrowserList();
  for (const std::string& name : names) {
    Entry e{name, reg->ReadString(name, kExeName, ""), reg->ReadString(name, kDdeName, ""),
            reg->ReadString(name, kCreated, "")};
    // Choosing the browser finds its own entry.
    browsers.SetService(name);
    if (browsers.DdeService() != e.dde) Fail("the chosen browser's DDE name", name);
    list.browsers.push_back(e);
  }
  // One item a browser in the list's order, each one that can be chosen (an
  // item "-" is a line), then the line and the editor.
  const std::vector<std::string> items = browsers.BrowserMenuItems();
  if (items.size() < 2 || items[items.size() - 2] != "-" || items.back() != kEditBrowsersItem)
    Fail("menu ends", std::to_string(items.size()));
  size_t next = 0;
  for (const std::string& name : names) {
    if (name == "-") continue;
    if (next + 2 >= items.size() || items[next] != name) Fail("a browser without its menu item", name);
    ++next;
  }
  // While no browser can be chosen by name, the desktop's default browser
  // (when installed) is offered in their place, and choosing it starts it.
  const std::string opener = platform::DefaultBrowserProgram();
  if (next == 0 && !opener.empty()) {
    if (items[0] != platform::kDefaultBrowserName) Fail("no default browser offered", items[0]);
    browsers.SetService(items[0]);
    if (browsers.GetBrowserExe() != opener) Fail("the default browser's program", browsers.GetBrowserExe());
    ++next;
  }
  if (next + 2 != items.size()) Fail("a menu item of no browser", items[next]);
  return list;
}

void Store(const std::string& text) {
  platform::ReplaceOptions quick;
  quick.flush = false;
  platform::ReplaceFile(platform::registry::storeFile(platform::RootKey::CurrentUser), text, quick);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A store of the target's own, never the user's.
  ::setenv("VORREL_CONFIG_HOME", fuzzsupport::PrivateFolder("browserlist").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    platform::regstore::ParseStore(text);
  } catch (const platform::regstore::ParseError&) {
    return 0;  // not a store: the store sets such a file aside, and no list is read from it
  }
  Store(text);
  const List first = Read();

  // The same list written as the list editor and the browser search write it.
  Store("");
  {
    platform::TRegIniFile reg(kBrowsersRegPath);
    for (const Entry& e : first.browsers) {
      reg.WriteString(e.name, kCreated, e.created);
      reg.WriteString(e.name, kExeName, e.exe);
      reg.WriteString(e.name, kDdeName, e.dde);
    }
    reg.WriteString("", kDefaultDdeName, first.defaultDde);
  }
  const List second = Read();
  if (!(second == first)) Fail("the list written again reads back otherwise", std::to_string(first.browsers.size()));
  return 0;
}

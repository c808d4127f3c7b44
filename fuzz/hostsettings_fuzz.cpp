// The host's settings as the store holds them: a browser list (its count
// and its numbered names and programs) and the document folder in either
// host key, all from the input. Reading keeps exactly the entries that can
// be listed, in their order; saving what was read and reading again gives
// the same list; the folder reads as the first key's value, else the
// second's, and reads back as saved.
//
// Input: fields separated by zero bytes: the count, the two folders, then
// names and programs in turn.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/privatefolder.h"
#include "host/core/hostsettings.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/registrystore.h"

using platform::HostBrowser;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The store is written whole, once an input, as a user's editor would leave it.
struct Store {
  platform::regstore::Key root;
  void put(const char* key, const char* section, const std::string& name, const std::string& value) {
    platform::regstore::EnsureKey(root, std::string(key) + "\\" + section)->values.emplace_back(name, value);
  }
  void write() {
    platform::ReplaceOptions options;
    options.flush = false;
    platform::ReplaceFile(platform::registry::storeFile(platform::RootKey::CurrentUser),
                          platform::regstore::FormatStore(root, "HKEY_CURRENT_USER"), options);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A store of its own.
  ::setenv("VORREL_CONFIG_HOME", fuzzsupport::PrivateFolder("hostsettings-fuzz").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) fields.emplace_back();
    else fields.back() += char(data[i]);
  }
  fields.resize(std::max<size_t>(fields.size(), 3));
  if (fields.size() > 3 + 2 * 6) return 0;  // a list of at most 6 stored entries

  Store store;
  store.put(host::kHostKey, host::kBrowsersSection, "Count", fields[0]);
  if (!fields[1].empty()) store.put(host::kHostKey, host::kDirectoriesSection, host::kDocumentDirValue, fields[1]);
  if (!fields[2].empty()) store.put(host::kHost5Key, host::kDirectoriesSection, host::kDocumentDirValue, fields[2]);
  std::vector<HostBrowser> stored;
  for (size_t i = 3; i < fields.size(); i += 2) {
    const std::string n = std::to_string(stored.size() + 1);
    stored.push_back({fields[i], i + 1 < fields.size() ? fields[i + 1] : std::string()});
    store.put(host::kHostKey, host::kBrowsersSection, "Name" + n, stored.back().name);
    if (i + 1 < fields.size()) store.put(host::kHostKey, host::kBrowsersSection, "Program" + n, stored.back().program);
  }
  store.write();

  // The entries up to the count, those that can be listed, in order.
  const int count = platform::TRegIniFile(host::kHostKey).ReadInteger(host::kBrowsersSection, "Count", 0);
  std::vector<HostBrowser> expected;
  for (size_t i = 0; i < stored.size() && int(i) < count; ++i)
    if (platform::CheckBrowser(stored[i]).empty()) expected.push_back(stored[i]);
  const std::vector<HostBrowser> read = host::LoadBrowsers();
  Check(read == expected);
  host::SaveBrowsers(read);
  Check(host::LoadBrowsers() == read);

  const std::string folder = host::LoadDocumentDir();
  Check(folder == (!fields[1].empty() ? fields[1] : fields[2]));
  host::SaveDocumentDir(folder + "x");
  Check(host::LoadDocumentDir() == folder + "x");
  return 0;
}

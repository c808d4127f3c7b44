#pragma once
// Our registry store in place of the system registry. HKEY_CURRENT_USER is a
// text file under $XDG_CONFIG_HOME/vorrel/ (VORREL_CONFIG_HOME overrides it);
// HKEY_LOCAL_MACHINE is read-only from a file beside it. Keys are paths
// separated by "\" (a leading "\" is ignored); key and value names match
// ignoring ASCII case and keep the case they were written with. Every change
// is read-modify-written under a file lock and saved atomically.
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

struct ERegistryError : vorrel::Exception { using vorrel::Exception::Exception; };

// Low-level access to the store; every call sees the latest saved state.
namespace registry {
std::optional<std::string> readValue(RootKey root, const std::string& key, const std::string& name);
void writeValue(RootKey root, const std::string& key, const std::string& name, const std::string& value);
bool keyExists(RootKey root, const std::string& key);
void createKey(RootKey root, const std::string& key);
std::vector<std::string> subkeyNames(RootKey root, const std::string& key);
std::vector<std::string> valueNames(RootKey root, const std::string& key);
bool deleteValue(RootKey root, const std::string& key, const std::string& name);
bool deleteKey(RootKey root, const std::string& key);  // with everything below it
std::string storeFile(RootKey root);                  // path of the file behind a root
}  // namespace registry

// A settings object rooted at a key: a section is a subkey, an ident a value
// name. An empty section means the root key itself.
class TRegIniFile {
 public:
  explicit TRegIniFile(const std::string& key, RootKey root = RootKey::CurrentUser);
  const std::string& fileName() const { return key_; }

  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  void WriteBool(const std::string& section, const std::string& ident, bool value);
  bool ValueExists(const std::string& section, const std::string& ident) const;
  bool SectionExists(const std::string& section) const;
  std::vector<std::string> ReadSections() const;                            // subkeys
  std::vector<std::string> ReadSection(const std::string& section) const;  // value names
  void DeleteKey(const std::string& section, const std::string& ident);    // a value
  void EraseSection(const std::string& section);                           // a subkey and all below

 private:
  std::string sectionKey(const std::string& section) const;
  std::string key_;
  RootKey root_;
};

}  // namespace platform

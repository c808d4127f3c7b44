/*
 * Stores settings for two roots as text files in a per-user config folder, and TRegIniFile maps
 * sections onto keys and idents onto values. Reads go through withStoreForReading, which takes a
 * shared flock on a sidecar ".lock" file, reads the whole file and parses it again only when its
 * text differs from the cached text. Writes go through withStoreForWriting, which takes the
 * exclusive lock, parses the file fresh, lets the caller change the tree and saves the tree only
 * if it changed. One process-wide mutex guards both per-root caches, so store calls within the
 * process run one at a time. HKEY_LOCAL_MACHINE is only ever read.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

#include "platform/asciicase.h"
#include "platform/files.h"
#include "platform/registrystore.h"

namespace platform {
namespace {

using regstore::Key;

// Order of choice: VORREL_CONFIG_HOME as it stands, else XDG_CONFIG_HOME plus "/vorrel", else HOME
// plus "/.config/vorrel", with "/tmp" used when HOME is unset; an empty variable counts as unset.
// With XDG_CONFIG_HOME=/x and no VORREL_CONFIG_HOME, the result is "/x/vorrel".
std::string configFolder() {
  if (const char* v = std::getenv("VORREL_CONFIG_HOME"); v && *v) return v;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/vorrel";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/vorrel";
}

// Reads errno when called, so it is used inside the throw right after the failing system call.
std::string errnoText() { return std::strerror(errno); }

// Creates each prefix that ends before a "/", then the whole path, as "mkdir -p" does. For "/a/b",
// i=2 gives "/a" and i=4 gives "/a/b". Starting at 1 skips the empty prefix of an absolute path.
// Folders that already exist (EEXIST) are passed over, and new ones are asked for with mode 0700.
void makeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i != folder.size() && folder[i] != '/') continue;
    std::string part = folder.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      throw ERegistryError("The settings folder " + part + " cannot be created: " + errnoText());
  }
}

// The name that FormatStore writes into the store's header comment.
const char* rootName(RootKey root) {
  return root == RootKey::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Holds flock() on the store's lock file while alive. The lock file stays
// put while the store file itself is replaced by rename on every save.
class FileLock {
 public:
  FileLock(const std::string& path, bool exclusive, bool create) {
    // Never through a link, and never waiting on a pipe put in its place.
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (create ? O_CREAT : 0), 0600);
    // A reader (create false) with no lock file keeps fd_ at -1, and lock() then does nothing, so
    // a store that was never written is read without a lock.
    if (fd_ < 0) {
      if (!create && errno == ENOENT) return;  // nothing written yet: nothing to guard
      throw ERegistryError("The settings lock " + path + " cannot be opened: " + errnoText());
    }
    struct stat st {};
    // fstat checks the descriptor that was actually opened, so a fifo or device found at the path
    // is closed and refused rather than locked.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(std::exchange(fd_, -1));
      throw ERegistryError("The settings lock " + path + " cannot be opened: " + kNotRegularFile);
    }
    lock(exclusive);
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Calling flock on a descriptor that already holds a lock converts that lock.
  // withStoreForReading uses this to turn shared into exclusive. The conversion may drop the lock
  // for a moment, which is why the caller reads the file again afterwards.
  void lock(bool exclusive) {
    if (fd_ < 0) return;
    // flock blocks until the lock is granted; a wait cut short by a signal (EINTR) is retried, and
    // any other failure throws.
    while (flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) throw ERegistryError("The settings store cannot be locked: " + errnoText());
    }
  }
  // Not copyable, so exactly one object closes the descriptor, and closing it releases the lock.
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// A settings store this large is no store: reading stops there.
constexpr std::size_t kStoreLimit = 64u << 20;

// A missing store file reads as empty text, which parses to an empty tree. Any other read failure
// becomes ERegistryError naming the file.
std::string readWhole(const std::string& file) {
  try {
    // A link that a write would refuse (another user's, in a folder others
    // can write) is refused before anything is read through it.
    return ReadFileBytes(ReplaceTarget(file), kStoreLimit);
  } catch (const EFileError& e) {
    if (e.step == EFileError::Step::Open && e.code == ENOENT) return {};
    throw ERegistryError("The settings file " + file + " cannot be read: " + e.reason);
  }
}

void writeAtomically(const std::string& file, const std::string& text) {
  ReplaceOptions options;
  // New files get mode 0600.
  options.newFileMode = 0600;  // it may hold scrambled passwords
  try {
    ReplaceFile(file, text, options);
  } catch (const EFileError& e) {
    throw ERegistryError("The settings file " + file + " cannot be written: " + e.reason);
  }
}

// Local time as YYYYMMDD-HHMMSS, 15 characters, which fits buf. localtime_r is the reentrant form
// of localtime.
std::string timeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a store that cannot be parsed out of the way, keeping its bytes.
[[noreturn]] void setAside(const std::string& file, const regstore::ParseError& err) {
  std::string aside = file + ".broken-" + timeStamp();
  // If that name is taken, -2, -3 and so on are appended until a free name is found, taking a
  // fresh timestamp on each try.
  for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) aside = file + ".broken-" + timeStamp() + "-" + std::to_string(n);
  if (::rename(file.c_str(), aside.c_str()) != 0)
    throw ERegistryError("The settings file " + file + " is damaged (line " + std::to_string(err.line) + ": " +
                         err.what() + ") and could not be moved aside: " + errnoText());
  // Throws even when the rename succeeded, so the current call fails and reports the damage. The
  // next call finds no file and starts from an empty tree.
  throw ERegistryError("The settings file " + file + " is damaged (line " + std::to_string(err.line) + ": " +
                       err.what() + "). It was kept as " + aside + " and a new settings file is started.");
}

// The last tree read, with the exact text it came from: a read compares the
// file's text (cheap) and parses only when it changed.
struct Cache {
  // The path the tree came from; storeFile depends on environment variables, so a changed path
  // forces a new parse.
  std::string file;
  std::string text;
  std::unique_ptr<Key> tree;
};

std::mutex gMutex;
// Slot 0 is HKEY_CURRENT_USER, slot 1 HKEY_LOCAL_MACHINE; both are guarded by gMutex.
Cache gCache[2];

Cache& cacheFor(RootKey root) { return gCache[root == RootKey::CurrentUser ? 0 : 1]; }

std::string damageText(const std::string& file, const regstore::ParseError& err) {
  return "The settings file " + file + " is damaged (line " + std::to_string(err.line) + ": " + err.what() + ")";
}

// Parses the text of a store file. A damaged HKEY_CURRENT_USER file is set
// aside (the caller holds the exclusive lock) and reported; a damaged
// read-only file is reported each time.
std::unique_ptr<Key> parseText(RootKey root, const std::string& file, const std::string& text) {
  try {
    return regstore::ParseStore(text);
  } catch (const regstore::ParseError& err) {
    // setAside always throws, so the throw below is reached only for the read-only root.
    if (root == RootKey::CurrentUser) setAside(file, err);
    throw ERegistryError(damageText(file, err) + ".");
  }
}

template <class F>
auto withStoreForReading(RootKey root, F&& f) {
  std::lock_guard<std::mutex> guard(gMutex);
  const std::string file = registry::storeFile(root);
  Cache& cache = cacheFor(root);
  // Shared lock, and the lock file is never created by a reader.
  FileLock lock(file + ".lock", false, false);
  std::string text = readWhole(file);
  // The file is parsed when nothing is cached, when the path changed or when the bytes differ from
  // the cached text.
  if (!cache.tree || cache.file != file || cache.text != text) {
    // Cleared first, so if parsing throws no old tree is left beside text it did not come from.
    cache.tree.reset();
    std::unique_ptr<Key> tree;
    try {
      tree = regstore::ParseStore(text);
    } catch (const regstore::ParseError&) {
      // For the read-only root, parseText throws the damage report here; only HKEY_CURRENT_USER
      // goes on to be set aside.
      if (root != RootKey::CurrentUser) parseText(root, file, text);
      // Setting the file aside needs the exclusive lock; another process
      // may have replaced the file in the meantime.
      lock.lock(true);
      // Read again under the exclusive lock: if another process has meanwhile saved a good file,
      // that file parses; otherwise parseText sets the damaged one aside and throws.
      text = readWhole(file);
      tree = parseText(root, file, text);
    }
    cache.tree = std::move(tree);
    cache.text = std::move(text);
    cache.file = file;
  }
  // f runs under gMutex on the cached tree. A reference it is given must not be kept after the
  // call, because the next call may replace the tree.
  return f(static_cast<const Key&>(*cache.tree));
}

// Read-modify-write under the exclusive lock; f returns {result, changed},
// and a changed tree is saved atomically.
template <class F>
auto withStoreForWriting(RootKey root, F&& f) {
  // Refused before any lock is taken or any folder is made.
  if (root != RootKey::CurrentUser) throw ERegistryError("HKEY_LOCAL_MACHINE is read-only.");
  std::lock_guard<std::mutex> guard(gMutex);
  const std::string file = registry::storeFile(root);
  // The folder is everything before the last "/"; it must exist before the lock file can be
  // created in it.
  makeFolders(file.substr(0, file.rfind('/')));
  Cache& cache = cacheFor(root);
  FileLock lock(file + ".lock", true, true);
  // Damage is reported before any change, so a broken file never turns
  // into an empty one.
  std::unique_ptr<Key> tree = parseText(root, file, readWhole(file));
  // f returns {result, changed}; second tells whether the tree must be saved.
  auto result = f(*tree);
  // An unchanged tree is not saved, so the file is left untouched.
  if (result.second) {
    // The cached tree is dropped before writing, so if the write throws, the next read parses the
    // file again instead of trusting the cache.
    cache.tree.reset();
    std::string text = regstore::FormatStore(*tree, rootName(root));
    writeAtomically(file, text);
    // The cache keeps the exact text just saved, so the next read that finds these bytes skips
    // parsing.
    cache.text = std::move(text);
    cache.file = file;
    cache.tree = std::move(tree);
  }
  return result.first;
}

// The class library's integer rule: optional sign and decimal digits, or "$"
// (also "0x") and hexadecimal digits.
bool parseInt(const std::string& s, int& out) {
  size_t i = 0;
  bool neg = false;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Fails when nothing follows the sign or prefix, including for an empty string.
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    int d;
    char c = s[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    // Stops once the value exceeds 32 bits, so v never overflows a long long.
    if (v > 0xFFFFFFFFLL) return false;
  }
  // Decimal values are held to the int range: "2147483648" fails, while "-2147483648" passes.
  if (base == 10 && v > (neg ? 2147483648LL : 2147483647LL)) return false;
  out = neg ? int(-v) : int(static_cast<unsigned>(v));
  return true;
}

}  // namespace

namespace registry {

// Computed again on every call from the environment, through configFolder.
std::string storeFile(RootKey root) {
  return configFolder() + (root == RootKey::CurrentUser ? "/current-user.reg" : "/local-machine.reg");
}

// Gives nullopt when either the key or the value is missing. Value names match ignoring ASCII
// case, through Key::value.
std::optional<std::string> readValue(RootKey root, const std::string& key, const std::string& name) {
  return withStoreForReading(root, [&](const Key& tree) -> std::optional<std::string> {
    const Key* k = regstore::FindKey(tree, key);
    if (!k) return std::nullopt;
    if (const auto* v = k->value(name)) return v->second;
    return std::nullopt;
  });
}

void writeValue(RootKey root, const std::string& key, const std::string& name, const std::string& value) {
  withStoreForWriting(root, [&](Key& tree) {
    // Creates any missing keys along the path.
    Key* k = regstore::EnsureKey(tree, key);
    if (auto* v = k->value(name)) {
      // Writing the same value again counts as no change, so nothing is saved.
      if (v->second == value) return std::pair{0, false};
      v->second = value;
    } else {
      // A new value goes after the existing ones, keeping the order in which values were written.
      k->values.emplace_back(name, value);
    }
    return std::pair{0, true};
  });
}

bool keyExists(RootKey root, const std::string& key) {
  return withStoreForReading(root, [&](const Key& tree) { return regstore::FindKey(tree, key) != nullptr; });
}

void createKey(RootKey root, const std::string& key) {
  withStoreForWriting(root, [&](Key& tree) {
    bool existed = regstore::FindKey(tree, key) != nullptr;
    if (!existed) regstore::EnsureKey(tree, key);
    return std::pair{0, !existed};
  });
}

std::vector<std::string> subkeyNames(RootKey root, const std::string& key) {
  return withStoreForReading(root, [&](const Key& tree) {
    std::vector<std::string> names;
    if (const Key* k = regstore::FindKey(tree, key))
      for (const auto& c : k->children) names.push_back(c->name);
    // Sorted with ascii::Less; the stable sort keeps the creation order of names that compare
    // equal.
    std::stable_sort(names.begin(), names.end(), ascii::Less);
    return names;
  });
}

std::vector<std::string> valueNames(RootKey root, const std::string& key) {
  return withStoreForReading(root, [&](const Key& tree) {
    std::vector<std::string> names;
    if (const Key* k = regstore::FindKey(tree, key))
      for (const auto& v : k->values) names.push_back(v.first);
    return names;
  });
}

bool deleteValue(RootKey root, const std::string& key, const std::string& name) {
  return withStoreForWriting(root, [&](Key& tree) {
    Key* k = regstore::FindKey(tree, key);
    if (!k) return std::pair{false, false};
    auto* v = k->value(name);
    if (!v) return std::pair{false, false};
    // The pointer's distance from data() is the index of the value in the vector.
    k->values.erase(k->values.begin() + (v - k->values.data()));
    return std::pair{true, true};
  });
}

bool deleteKey(RootKey root, const std::string& key) {
  auto parts = regstore::SplitKeyPath(key);
  // SplitKeyPath drops empty parts, so "" or "\" yields no parts, and the root itself cannot be
  // deleted.
  if (parts.empty()) return false;  // the root itself stays
  return withStoreForWriting(root, [&](Key& tree) {
    Key* parent = &tree;
    // Walks down to the parent of the last part and stops as soon as any step is missing.
    for (size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = parent->child(parts[i]);
    if (!parent) return std::pair{false, false};
    Key* victim = parent->child(parts.back());
    if (!victim) return std::pair{false, false};
    auto& kids = parent->children;
    // victim was found among these children, so find_if finds it. Erasing its unique_ptr frees the
    // whole subtree.
    kids.erase(std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == victim; }));
    return std::pair{true, true};
  });
}

}  // namespace registry

TRegIniFile::TRegIniFile(const std::string& key, RootKey root) : key_(key), root_(root) {}

// Key "Software\App" with section "Win" gives "Software\App\Win". Extra "\" separators are dropped
// later by SplitKeyPath.
std::string TRegIniFile::sectionKey(const std::string& section) const {
  if (section.empty()) return key_;
  return key_ + "\\" + section;
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) const {
  return registry::readValue(root_, sectionKey(section), ident).value_or(defaultValue);
}

// The default is returned when the value is missing or not a valid integer; "12 " falls back to
// the default because of its trailing space.
int TRegIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const {
  auto v = registry::readValue(root_, sectionKey(section), ident);
  int out = 0;
  if (v && parseInt(*v, out)) return out;
  return defaultValue;
}

bool TRegIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const {
  // Any nonzero integer reads as true; text that is not an integer gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  registry::writeValue(root_, sectionKey(section), ident, value);
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  // Written in decimal, which parseInt reads back.
  WriteString(section, ident, std::to_string(value));
}

void TRegIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

bool TRegIniFile::ValueExists(const std::string& section, const std::string& ident) const {
  return registry::readValue(root_, sectionKey(section), ident).has_value();
}

bool TRegIniFile::SectionExists(const std::string& section) const {
  return registry::keyExists(root_, sectionKey(section));
}

// The subkeys of the root key itself, sorted.
std::vector<std::string> TRegIniFile::ReadSections() const { return registry::subkeyNames(root_, key_); }

std::vector<std::string> TRegIniFile::ReadSection(const std::string& section) const {
  return registry::valueNames(root_, sectionKey(section));
}

void TRegIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  // Removes one value, not a key.
  registry::deleteValue(root_, sectionKey(section), ident);
}

// With an empty section this deletes the root key itself, together with everything below it.
void TRegIniFile::EraseSection(const std::string& section) { registry::deleteKey(root_, sectionKey(section)); }

}  // namespace platform

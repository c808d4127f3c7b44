/*
 * Converts between a tree of Key nodes and the line-based store text. ParseStore walks the text
 * line by line: each "[path]" line creates or reopens a key, and each value line that follows adds
 * to or overwrites a value of that key. FormatStore writes the tree back depth-first, parents
 * before children, escaping bytes through encode so that decode restores them. Lookups in child
 * and value compare names with ascii::Same, so a name that differs only in ASCII case finds the
 * existing entry instead of adding a second one.
 */
#include "platform/registrystore.h"

#include "platform/asciicase.h"

namespace platform::regstore {
namespace {

// "%" and "\"" would break the line syntax, and control bytes include "\n" and "\r", which split
// lines. Bytes of 0x80 and above pass through unchanged.
bool mustEscape(unsigned char c) { return c == '%' || c == '"' || c < 0x20 || c == 0x7f; }

// keyName: a "\" separates the parts of a key line, so one inside a key's
// own name (read from "%5C") is written escaped too.
std::string encode(const std::string& s, bool keyName = false) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (mustEscape(c) || (keyName && c == '\\')) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(const std::string& s, int line) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must lie inside the string, so a trailing "%4" throws.
    int hi = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
    int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) throw ParseError("a \"%\" is not followed by two hexadecimal digits", line);
    // "%5C" yields "\", placed into a part after SplitKeyPath has already run.
    out += char(hi * 16 + lo);
    i += 2;
  }
  return out;
}

void formatKey(const Key& key, const std::string& path, std::string& out) {
  // The root gets no header unless it holds values, in which case it is written as "[]", which
  // parses back to the root. Every other key gets a header even when empty, so empty keys survive
  // a save.
  if (!path.empty() || !key.values.empty()) {
    out += "\n[" + path + "]\n";
    for (const auto& [name, value] : key.values) out += "\"" + encode(name) + "\"=\"" + encode(value) + "\"\n";
  }
  for (const auto& child : key.children)
    formatKey(*child, path.empty() ? encode(child->name, true) : path + "\\" + encode(child->name, true), out);
}

}  // namespace

// Returns the first child whose name matches ignoring ASCII case, as a non-const pointer.
Key* Key::child(const std::string& n) const {
  for (const auto& c : children)
    if (ascii::Same(c->name, n)) return c.get();
  return nullptr;
}

Key* Key::ensureChild(const std::string& n) {
  // The first spelling used to create a child is kept; later spellings that differ only in case
  // reuse that child.
  if (Key* c = child(n)) return c;
  children.push_back(std::make_unique<Key>());
  children.back()->name = n;
  return children.back().get();
}

std::pair<std::string, std::string>* Key::value(const std::string& n) {
  for (auto& v : values)
    if (ascii::Same(v.first, n)) return &v;
  return nullptr;
}

const std::pair<std::string, std::string>* Key::value(const std::string& n) const {
  // Reuses the non-const lookup, which writes nothing.
  return const_cast<Key*>(this)->value(n);
}

// Empty parts are skipped, so "\A\\B\" gives A and B.
std::vector<std::string> SplitKeyPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// An empty path gives the root itself; any missing step gives nullptr.
Key* FindKey(const Key& root, const std::string& path) {
  const Key* k = &root;
  for (const auto& part : SplitKeyPath(path)) {
    k = k->child(part);
    if (!k) return nullptr;
  }
  return const_cast<Key*>(k);
}

Key* EnsureKey(Key& root, const std::string& path) {
  Key* k = &root;
  for (const auto& part : SplitKeyPath(path)) k = k->ensureChild(part);
  return k;
}

std::unique_ptr<Key> ParseStore(const std::string& text) {
  auto root = std::make_unique<Key>();
  Key* current = nullptr;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without "\n" is still read; pos then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // CRLF line endings are accepted.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment is recognised only when ";" is the first character of the line.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // A lone "[" fails here, since its last character is not "]".
      if (line.back() != ']') throw ParseError("a key line does not end with \"]\"", lineNo);
      Key* k = root.get();
      // The path is split before decoding, so an escaped "%5C" stays inside one part. A key line
      // seen again reopens the same key.
      for (const auto& part : SplitKeyPath(line.substr(1, line.size() - 2))) k = k->ensureChild(decode(part, lineNo));
      current = k;
      continue;
    }
    if (line[0] == '"') {
      if (!current) throw ParseError("a value comes before any key", lineNo);
      // Quotes inside a name are always escaped, so the first quote after the opening one ends the
      // name. The text after it must be exactly "\"=\"", with no spaces.
      size_t close = line.find('"', 1);
      if (close == std::string::npos || line.compare(close, 3, "\"=\"") != 0)
        throw ParseError("a value line is not \"name\"=\"value\"", lineNo);
      size_t valueStart = close + 3;
      // For "\"a\"=\"b\"", close=2 and valueStart=5; the value must end with the line's last
      // character and contain no other quote, giving "b".
      if (line.size() < valueStart + 1 || line.back() != '"' || line.find('"', valueStart) != line.size() - 1)
        throw ParseError("a value line is not \"name\"=\"value\"", lineNo);
      std::string name = decode(line.substr(1, close - 1), lineNo);
      std::string value = decode(line.substr(valueStart, line.size() - 1 - valueStart), lineNo);
      // For a repeated value name, the later line wins and the value keeps the position of the
      // first one.
      if (auto* v = current->value(name))
        v->second = value;
      else
        current->values.emplace_back(name, value);
      continue;
    }
    throw ParseError("the line is neither a key, a value nor a comment", lineNo);
  }
  return root;
}

std::string FormatStore(const Key& root, const std::string& rootName) {
  // The header lines start with ";", so ParseStore skips them.
  std::string out = "; Vorrel settings store: " + rootName +
                    ".\n; [Key\\Path] starts a key; \"name\"=\"value\" lines follow it. %XX stands for one byte.\n";
  formatKey(root, "", out);
  return out;
}

}  // namespace platform::regstore

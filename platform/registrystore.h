#pragma once
// The in-memory form of one registry file and its text format. The store
// functions of registry.h read and write whole files through these; tests
// use them directly.
//
// Format: lines of text. ";" starts a comment line, blank lines are ignored.
// "[A\B\C]" starts a key (its full path); each following line
// "\"name\"=\"value\"" is a value of that key. In key names, value names and
// values the bytes "%", "\"" and control characters are written as "%XX"
// (two hexadecimal digits), and so is a "\" within a key's own name; every
// other byte stands for itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform::regstore {

struct Key {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;  // in the order written
  std::vector<std::unique_ptr<Key>> children;                // in the order created

  Key* child(const std::string& name) const;  // ignoring ASCII case
  Key* ensureChild(const std::string& name);
  std::pair<std::string, std::string>* value(const std::string& name);
  const std::pair<std::string, std::string>* value(const std::string& name) const;
};

// Splits "\A\B\\C" into its non-empty parts A, B, C.
std::vector<std::string> SplitKeyPath(const std::string& path);

Key* FindKey(const Key& root, const std::string& path);
Key* EnsureKey(Key& root, const std::string& path);

struct ParseError : ERegistryError {
  ParseError(const std::string& what, int line) : ERegistryError(what), line(line) {}
  int line;
};

// Raises ParseError (with its 1-based line) for text that is not a store.
std::unique_ptr<Key> ParseStore(const std::string& text);
std::string FormatStore(const Key& root, const std::string& rootName);

}  // namespace platform::regstore

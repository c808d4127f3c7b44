#pragma once
// Late-bound automation: a variant type and objects reached by ProgID whose
// methods are called by name (matched ignoring case).
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/errors.h"

namespace platform {

struct EOleError : vorrel::Exception { using vorrel::Exception::Exception; };

// Empty, Boolean, integer or text. A Boolean reads as the text "true" or "false".
struct Variant {
  std::variant<std::monostate, bool, long long, std::string> value;
  Variant() = default;
  Variant(bool b) : value(b) {}
  Variant(int i) : value((long long)i) {}
  Variant(long long i) : value(i) {}
  Variant(const char* s) : value(std::string(s)) {}
  Variant(std::string s) : value(std::move(s)) {}

  bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
  std::string toString() const;   // text form; empty for an empty variant
  long long toInt() const;        // raises EOleError when not convertible
  bool toBool() const;
  bool operator==(const Variant& o) const { return value == o.value; }
};

// An automation object; a failed call raises EOleError.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  virtual Variant call(const std::string& method, const std::vector<Variant>& args) = 0;
};

using AutomationPtr = std::shared_ptr<AutomationObject>;

// Creates the object registered for a ProgID; raises EOleError when no
// server answers. Tests may register an in-process factory for a ProgID.
AutomationPtr CreateOleObject(const std::string& progId);
using AutomationFactory = std::function<AutomationPtr(const std::string& progId)>;
void SetAutomationFactory(AutomationFactory factory);  // an empty one restores the socket client

// The host editor's ProgID and the local socket that serves it.
inline constexpr const char* kHostProgId = "Brannic4.Plugin";
// Raises EOleError for a ProgID that no server is known for.
std::string AutomationSocketPath(const std::string& progId);

}  // namespace platform

#pragma once
// Exception classes of the suite.
#include <stdexcept>
#include <string>

namespace vorrel {

struct Exception : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A text that is no number or colour.
struct EConvertError : Exception { using Exception::Exception; };
// A file that cannot be read or written; code follows the system's I/O error numbers.
struct EInOutError : Exception {
  EInOutError(const std::string& msg, int code) : Exception(msg), errorCode(code) {}
  int errorCode;
};
struct EFOpenError : Exception { using Exception::Exception; };
// A program resource that does not exist or cannot be read.
struct EResNotFound : Exception { using Exception::Exception; };

}  // namespace vorrel

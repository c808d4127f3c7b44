#pragma once
// The line protocol that carries automation calls over a local socket: one
// request line, one answer line.
//
//   request:  METHOD [ARG ...]            e.g.  setselection 4 12
//   answer:   ok VALUE  |  error "TEXT"   e.g.  ok "selected text"
//
// A value is null (empty), true, false, a decimal integer (64-bit), or a text
// in double quotes where \" \\ \n \r \t and \xHH (any byte) are escapes and
// every other byte but a line feed stands for itself. Items are separated by
// one or more blanks; a carriage return before the line feed is ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace platform::wire {

struct EWireError : vorrel::Exception { using vorrel::Exception::Exception; };

struct Request {
  std::string method;
  std::vector<Variant> args;
};

struct Answer {
  bool ok = true;
  Variant value;      // when ok
  std::string error;  // when not ok
};

// Letters, digits and "_", at most 64 of them.
bool IsMethodName(const std::string& name);

std::string EncodeValue(const Variant& v);
std::string EncodeRequest(const std::string& method, const std::vector<Variant>& args);  // with "\n"
std::string EncodeAnswer(const Answer& a);                                               // with "\n"

// Both take one line without its line feed; they raise EWireError with a
// plain reason when the line is not well formed.
Request DecodeRequest(const std::string& line);
Answer DecodeAnswer(const std::string& line);

// Splits a byte stream into lines at line feeds, however the stream was cut
// into reads: the lines come out the same as from the whole stream. A line
// longer than maxLine bytes is not kept: its bytes are dropped as they come
// and its end gives one line marked tooLong. Taking every line after each
// append keeps at most maxLine bytes plus the last append buffered.
class LineSplitter {
 public:
  struct Line {
    std::string text;  // without its line feed; empty when tooLong
    bool tooLong = false;
  };
  explicit LineSplitter(size_t maxLine = SIZE_MAX) : maxLine_(maxLine) {}
  void append(const char* data, size_t size);
  // The next whole line; nothing until its line feed has come.
  std::optional<Line> next();
  size_t buffered() const { return buffer_.size() - start_; }
  void clear();

 private:
  std::string buffer_;
  size_t start_ = 0;     // the first byte not taken yet
  size_t searched_ = 0;  // the bytes before it hold no line feed after start_
  bool discarding_ = false;
  size_t maxLine_;
};

}  // namespace platform::wire

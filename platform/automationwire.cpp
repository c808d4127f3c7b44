/*
 * Turns values, requests and answers into protocol lines and back, and cuts a byte stream into
 * such lines. The Reader keeps one line and an index into it and moves left to right: words end at
 * a blank or a tab, and a quoted text is read up to its closing quote with its escapes undone.
 * LineSplitter keeps the bytes received in one buffer, hands out whole lines as their line feeds
 * arrive, and drops the bytes of lines longer than maxLine.
 */
#include "platform/automationwire.h"

#include <algorithm>
#include <charconv>

namespace platform::wire {
namespace {

const char* kHex = "0123456789abcdef";

class Reader {
 public:
  explicit Reader(const std::string& line) : s_(line) {
    // Only one carriage return is removed, and only at the very end, so "ok 1\r" decodes the same
    // as "ok 1".
    if (!s_.empty() && s_.back() == '\r') s_.pop_back();
  }
  void skipBlanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool atEnd() {
    skipBlanks();
    return i_ >= s_.size();
  }
  // At the end of the line this returns an empty word, which DecodeRequest reports as an empty
  // request.
  std::string word() {
    skipBlanks();
    size_t start = i_;
    while (i_ < s_.size() && s_[i_] != ' ' && s_[i_] != '\t') ++i_;
    return s_.substr(start, i_ - start);
  }
  Variant value() {
    skipBlanks();
    if (i_ < s_.size() && s_[i_] == '"') return text();
    std::string w = word();
    if (w == "null") return Variant();
    if (w == "true") return Variant(true);
    if (w == "false") return Variant(false);
    long long n = 0;
    const char* first = w.data();
    const char* last = w.data() + w.size();
    // The whole word must be read: "12ab" leaves ptr short of last, and a number beyond 64 bits
    // sets ec, so both are refused.
    auto [ptr, ec] = std::from_chars(first, last, n);
    if (w.empty() || ec != std::errc() || ptr != last || w[0] == '+')
      throw EWireError("\"" + w.substr(0, 40) + "\" is not a value (null, true, false, an integer or a quoted text)");
    return Variant(n);
  }

 private:
  Variant text() {
    ++i_;  // opening quote
    std::string out;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') {
        // A closing quote must be followed by a blank or the end, so "\"a\"b" is refused rather
        // than read as two items.
        if (i_ < s_.size() && s_[i_] != ' ' && s_[i_] != '\t') throw EWireError("a text is followed directly by more characters");
        return Variant(std::move(out));
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and ends in the "no closing quote" error.
      if (i_ >= s_.size()) break;
      char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          auto hex = [](char h) {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
          };
          int hi = i_ < s_.size() ? hex(s_[i_]) : -1;
          int lo = i_ + 1 < s_.size() ? hex(s_[i_ + 1]) : -1;
          if (hi < 0 || lo < 0) throw EWireError("\\x is not followed by two hexadecimal digits");
          // Two digits make one byte: "\x7f" gives hi 7 and lo 15, so 7*16+15 = 127.
          out += char(hi * 16 + lo);
          i_ += 2;
          break;
        }
        default: throw EWireError(std::string("unknown escape \\") + e);
      }
    }
    throw EWireError("a text has no closing quote");
  }

  std::string s_;
  size_t i_ = 0;
};

}  // namespace

bool IsMethodName(const std::string& w) {
  // Letters, digits and "_" only, so a checked name can hold no blank or line feed that would
  // split a request.
  if (w.empty() || w.size() > 64) return false;
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string EncodeValue(const Variant& v) {
  if (v.isEmpty()) return "null";
  if (auto* b = std::get_if<bool>(&v.value)) return *b ? "true" : "false";
  if (auto* i = std::get_if<long long>(&v.value)) return std::to_string(*i);
  const std::string& s = std::get<std::string>(v.value);
  std::string out = "\"";
  out.reserve(s.size() + 2);
  // The bytes are read as unsigned, so bytes from 0x80 up pass through unchanged. Other control
  // bytes and 0x7f become lowercase \xHH, so byte 1 is written as "\x01".
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string EncodeRequest(const std::string& method, const std::vector<Variant>& args) {
  std::string out = method;
  for (const auto& a : args) out += " " + EncodeValue(a);
  out += '\n';
  return out;
}

std::string EncodeAnswer(const Answer& a) {
  if (a.ok) return "ok " + EncodeValue(a.value) + "\n";
  return "error " + EncodeValue(Variant(a.error)) + "\n";
}

Request DecodeRequest(const std::string& line) {
  Reader r(line);
  Request req;
  req.method = r.word();
  if (req.method.empty()) throw EWireError("the request is empty");
  if (!IsMethodName(req.method))
    throw EWireError("\"" + req.method.substr(0, 40) + "\" is not a method name (letters, digits and \"_\")");
  while (!r.atEnd()) req.args.push_back(r.value());
  return req;
}

Answer DecodeAnswer(const std::string& line) {
  Reader r(line);
  std::string head = r.word();
  Answer a;
  if (head == "ok") {
    a.ok = true;
    // A bare "ok" gives an empty value.
    a.value = r.atEnd() ? Variant() : r.value();
  } else if (head == "error") {
    a.ok = false;
    // The error value goes through toString, so an error carrying a number or a Boolean is also
    // accepted.
    a.error = r.atEnd() ? std::string() : r.value().toString();
  } else {
    throw EWireError("the answer begins with neither ok nor error");
  }
  if (!r.atEnd()) throw EWireError("the answer holds more than one value");
  return a;
}

void LineSplitter::append(const char* data, size_t size) {
  // The buffer is compacted only here, so next() only moves start_. searched_ moves back by the
  // same amount and cannot go below zero.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    searched_ -= std::min(searched_, start_);
    start_ = 0;
  }
  buffer_.append(data, size);
}

std::optional<LineSplitter::Line> LineSplitter::next() {
  // The search starts after the bytes already known to hold no line feed, so a long line that
  // comes in many appends is not scanned again each time.
  const size_t nl = buffer_.find('\n', std::max(start_, searched_));
  if (nl == std::string::npos) {
    searched_ = buffer_.size();
    // Once the unfinished line is over the limit, everything buffered is dropped. discarding_
    // makes its line feed, when it comes, give a single tooLong line.
    if (discarding_ || buffer_.size() - start_ > maxLine_) {
      // Keep nothing of a line past the limit; its end gets marked.
      discarding_ = true;
      buffer_.clear();
      start_ = searched_ = 0;
    }
    return std::nullopt;
  }
  Line line;
  line.tooLong = discarding_ || nl - start_ > maxLine_;
  if (!line.tooLong) line.text.assign(buffer_, start_, nl - start_);
  discarding_ = false;
  start_ = nl + 1;
  // When every byte has been taken, the buffer is reset so it does not grow across lines.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = searched_ = 0;
  }
  return line;
}

void LineSplitter::clear() {
  buffer_.clear();
  start_ = searched_ = 0;
  discarding_ = false;
}

}  // namespace platform::wire

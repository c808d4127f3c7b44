// The host's request and answer lines: a line that decodes must encode to a
// line that decodes to the same request or answer, and encoding that again
// gives the same bytes. Values made from the input must come back from their
// encoding unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/automationwire.h"

using namespace platform;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void RequestRoundTrip(const std::string& line) {
  wire::Request first;
  try {
    first = wire::DecodeRequest(line);
  } catch (const wire::EWireError&) {
    return;
  }
  const std::string encoded = wire::EncodeRequest(first.method, first.args);
  Check(!encoded.empty() && encoded.back() == '\n' && encoded.find('\n') == encoded.size() - 1);
  const wire::Request second = wire::DecodeRequest(encoded.substr(0, encoded.size() - 1));
  Check(second.method == first.method && second.args == first.args);
  Check(wire::EncodeRequest(second.method, second.args) == encoded);
}

void AnswerRoundTrip(const std::string& line) {
  wire::Answer first;
  try {
    first = wire::DecodeAnswer(line);
  } catch (const wire::EWireError&) {
    return;
  }
  const std::string encoded = wire::EncodeAnswer(first);
  Check(encoded.find('\n') == encoded.size() - 1);
  const wire::Answer second = wire::DecodeAnswer(encoded.substr(0, encoded.size() - 1));
  Check(second.ok == first.ok && second.value == first.value && second.error == first.error);
  Check(wire::EncodeAnswer(second) == encoded);
}

// Every kind of value, made from the input's bytes.
void ValuesRoundTrip(const std::string& bytes) {
  long long number = 0;
  std::memcpy(&number, bytes.data(), std::min(bytes.size(), sizeof number));
  const std::vector<Variant> values = {Variant(bytes), Variant(number), Variant(!bytes.empty() && (bytes[0] & 1)),
                                       Variant()};
  const std::string request = wire::EncodeRequest("PutTextAtCursor", values);
  Check(request.find('\n') == request.size() - 1);
  const wire::Request r = wire::DecodeRequest(request.substr(0, request.size() - 1));
  Check(r.method == "PutTextAtCursor" && r.args == values);
  for (const Variant& v : values) {
    const std::string ok = wire::EncodeAnswer({true, v, {}});
    Check(wire::DecodeAnswer(ok.substr(0, ok.size() - 1)).value == v);
  }
  const std::string error = wire::EncodeAnswer({false, {}, bytes});
  const wire::Answer e = wire::DecodeAnswer(error.substr(0, error.size() - 1));
  Check(!e.ok && e.error == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The server splits its input at line feeds, so a line never holds one.
  const std::string line = input.substr(0, input.find('\n'));
  RequestRoundTrip(line);
  AnswerRoundTrip(line);
  ValuesRoundTrip(input);
  return 0;
}

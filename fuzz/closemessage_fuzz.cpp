// The close-message listener's reading of a connection: the stream cut into
// reads at random places gets the same answers as a plain reading of the
// whole stream by the rules (a line of at most 64 bytes holding, between
// blanks, a decimal number that fits 32 bits is "ok"; anything else gets an
// error), and message 1148 among them ends the tool.
//
// Input: eight bytes seeding the cuts, then the stream.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/closemessage.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Expected {
  std::string answers;
  bool close = false;
};

Expected Reference(const std::string& stream) {
  Expected out;
  size_t start = 0;
  for (size_t nl; (nl = stream.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = stream.substr(start, nl - start);
    bool ok = line.size() <= 64;
    size_t a = 0, b = line.size();
    while (a < b && std::isspace((unsigned char)line[a])) ++a;
    while (b > a && std::isspace((unsigned char)line[b - 1])) --b;
    ok = ok && b > a;
    unsigned long long number = 0;
    for (size_t i = a; ok && i < b; ++i) {
      ok = line[i] >= '0' && line[i] <= '9';
      number = number * 10 + unsigned(line[i] - '0');
      ok = ok && number <= 0xFFFFFFFFULL;
    }
    out.answers += ok ? "ok\n" : "error \"not a message number\"\n";
    if (ok && number == 1148) out.close = true;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint64_t seed = 0;
  std::memcpy(&seed, data, 8);
  const std::string stream(reinterpret_cast<const char*>(data) + 8, size - 8);
  const Expected expected = Reference(stream);

  platform::MessageLineReader reader;
  std::string answers;
  size_t at = 0;
  while (at < stream.size()) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const size_t piece = std::min<size_t>(stream.size() - at, (seed >> 33) % 100);
    answers += reader.take(stream.data() + at, piece);
    at += piece;
    Check(reader.buffered() <= platform::MessageLineReader::kMaxLine);
  }
  Check(answers == expected.answers);
  Check(reader.closeRequested() == expected.close);
  return 0;
}

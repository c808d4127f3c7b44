// The line framing of the host's requests and of the tools' answers: a byte
// stream cut into reads at random places gives the same lines as the whole
// stream split at its line feeds, with lines past the limit marked and not
// kept, so the same requests and answers are read from it.
//
// Input: one byte choosing the line limit (a small one, or the host's 16 MiB),
// eight bytes seeding the cuts, then the stream.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/core/hostserver.h"
#include "platform/automationwire.h"

using platform::wire::LineSplitter;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Item {
  std::string text;
  bool tooLong;
  bool operator==(const Item& o) const { return text == o.text && tooLong == o.tooLong; }
};

// The stream split whole: every line that a line feed ends.
std::vector<Item> Reference(const std::string& stream, size_t limit) {
  std::vector<Item> out;
  size_t start = 0;
  for (size_t nl; (nl = stream.find('\n', start)) != std::string::npos; start = nl + 1) {
    const bool tooLong = nl - start > limit;
    out.push_back({tooLong ? std::string() : stream.substr(start, nl - start), tooLong});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const size_t limit = data[0] >= 250 ? size_t(host::HostServer::kDefaultMaxLine) : size_t(data[0] % 40);
  uint64_t seed = 0;
  std::memcpy(&seed, data + 1, 8);
  const std::string stream(reinterpret_cast<const char*>(data) + 9, size - 9);
  const std::vector<Item> expected = Reference(stream, limit);

  // Cuts at random places, empty reads included; every line is taken after
  // each read, as the host and the tools do.
  LineSplitter split(limit);
  std::vector<Item> got;
  size_t at = 0;
  while (at < stream.size()) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const size_t piece = std::min<size_t>(stream.size() - at, (seed >> 33) % (limit + 8));
    split.append(stream.data() + at, piece);
    at += piece;
    while (std::optional<LineSplitter::Line> line = split.next()) got.push_back({line->text, line->tooLong});
    // Never more than the limit held, however long a line.
    Check(split.buffered() <= limit);
  }
  Check(got == expected);
  const size_t tail = stream.size() - (stream.rfind('\n') == std::string::npos ? 0 : stream.rfind('\n') + 1);
  Check(split.buffered() == (tail > limit ? 0 : tail));

  // The whole stream in one read gives the same lines, and they decode alike.
  LineSplitter whole(limit);
  whole.append(stream.data(), stream.size());
  for (const Item& item : expected) {
    const std::optional<LineSplitter::Line> line = whole.next();
    Check(line && line->text == item.text && line->tooLong == item.tooLong);
  }
  Check(!whole.next());
  return 0;
}

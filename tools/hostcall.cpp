// hostcall METHOD [ARG...]: calls one method of the running host editor
// (brannic-host) and prints its answer. An argument made of decimal digits
// (with an optional "-") is passed as an integer, any other as text.
//   hostcall setselection 120 240     selects 240 bytes from offset 120
//   hostcall GetSelText               prints the selected text
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/files.h"

namespace {

platform::Variant Argument(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (!text.empty() && ec == std::errc() && end == last) return platform::Variant(value);
  return platform::Variant(text);
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  if (argc < 2) {
    std::fprintf(stderr, "usage: hostcall METHOD [ARG...]\n");
    return 2;
  }
  std::vector<platform::Variant> args;
  for (int i = 2; i < argc; ++i) args.push_back(Argument(argv[i]));
  try {
    const platform::AutomationPtr host = platform::CreateOleObject(platform::kHostProgId);
    const std::string answer = host->call(argv[1], args).toString();
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    if (!answer.empty() && answer.back() != '\n') std::fputc('\n', stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hostcall: %s\n", e.what());
    return 1;
  }
  return 0;
}

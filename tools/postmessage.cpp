// postmessage TOOL NUMBER: posts a window message to every running instance
// of a tool, as another program would post it to the tool's window.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/closemessage.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  if (argc != 3) {
    std::fprintf(stderr, "usage: postmessage TOOL NUMBER   (1148 ends the tool)\n");
    return 2;
  }
  const std::string number = argv[2];
  unsigned message = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), message);
  if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) {
    std::fprintf(stderr, "postmessage: \"%s\" is not a message number.\n", argv[2]);
    return 2;
  }
  std::string error;
  int delivered = platform::PostToolMessage(argv[1], message, &error);
  if (delivered == 0) {
    std::fprintf(stderr, "postmessage: %s\n", error.c_str());
    return 1;
  }
  std::printf("Posted message %u to %d running %s.\n", message, delivered, argv[1]);
  return 0;
}

#pragma once
// The close message: window message 1148 (WM_USER + 124) posted to a tool
// from outside ends it at once. Each tool listens on a per-user local socket,
// RuntimeDir()/<tool>.<pid>.messages; a poster writes the message number as
// one decimal line and gets "ok" back.
#include <string>

#include "platform/automationwire.h"

namespace platform {

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned kCloseMessage = WM_USER + 124;  // 1148

// The listener's reading of one connection: message lines of at most 64
// bytes (blanks around the number ignored), each answered "ok" or with an
// error line, the same however the stream is cut into reads.
class MessageLineReader {
 public:
  static constexpr size_t kMaxLine = 64;
  // Takes the bytes of one read; answers the lines they end, in order.
  std::string take(const char* data, size_t size);
  bool closeRequested() const { return close_; }  // a line held message 1148
  size_t buffered() const { return lines_.buffered(); }

 private:
  wire::LineSplitter lines_{kMaxLine};
  bool close_ = false;
};

// The application message hook of a tool: from now on message 1148 ends the
// event loop at once, so no window gets a close event; the objects that main
// destroys as it unwinds still run their destructors. Other messages are
// ignored. Call once the QApplication exists. Answers false, and the tool
// runs on without the hook, when the socket cannot be set up.
bool InstallCloseMessageHook(const std::string& toolName);

// Posts a message to every running instance of the tool and answers how
// many received it; when none did, error (if given) says why.
int PostToolMessage(const std::string& toolName, unsigned message, std::string* error = nullptr);

}  // namespace platform

#pragma once
// A program launcher for tests: records every start and answers a scripted
// code instead of starting anything. It installs itself while it lives.
#include <string>
#include <vector>

#include "platform/launcher.h"

namespace platform {

class RecordingLauncher : public ProgramLauncher {
 public:
  struct Start {
    std::string program;
    std::vector<std::string> args;
  };
  RecordingLauncher();
  ~RecordingLauncher() override;  // restores the launcher installed before
  int result = kStartOK;
  std::vector<Start> starts;
  int start(const std::string& program, const std::vector<std::string>& args) override;

 private:
  ProgramLauncher* previous_;
};

}  // namespace platform

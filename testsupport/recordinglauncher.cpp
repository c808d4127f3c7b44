/*
 * Installs itself as the program launcher while it lives, appending each start's program and
 * arguments to starts and answering result.
 */
#include "testsupport/recordinglauncher.h"

namespace platform {

RecordingLauncher::RecordingLauncher() : previous_(InstalledProgramLauncher()) { SetProgramLauncher(this); }
RecordingLauncher::~RecordingLauncher() { SetProgramLauncher(previous_); }

int RecordingLauncher::start(const std::string& program, const std::vector<std::string>& args) {
  starts.push_back({program, args});
  return result;
}

}  // namespace platform

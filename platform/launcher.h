#pragma once
// Starting another program (a browser, the text editor) with an argument
// list, never through a shell. The result follows the codes of the old
// system call the tools were written against: above 31 the program started;
// 0 no resources, 2 file not found, 3 path not found, 11 not executable.
// Tests install a launcher that records the starts instead
// (testsupport/recordinglauncher.h).
#include <string>
#include <vector>

namespace platform {

constexpr int kStartNoResources = 0;
constexpr int kStartFileNotFound = 2;
constexpr int kStartPathNotFound = 3;
constexpr int kStartBadFormat = 11;
constexpr int kStartOK = 33;

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  virtual int start(const std::string& program, const std::vector<std::string>& args) = 0;
};

// Starts the program detached from this one, through the installed launcher.
int StartProgram(const std::string& program, const std::vector<std::string>& args);
// Installs a launcher (not owned); nullptr restores the one that starts programs.
void SetProgramLauncher(ProgramLauncher* launcher);
// The launcher installed by SetProgramLauncher, or nullptr.
ProgramLauncher* InstalledProgramLauncher();

// The full path of an executable file named by a bare name (no "/") on the
// PATH; empty when there is none.
std::string FindOnPath(const std::string& name);

// The desktop's default browser, offered for previews while no browser is
// listed: the name menus show for it, and its program (xdg-open on the
// PATH), empty when it is not installed.
inline constexpr const char* kDefaultBrowserName = "Default browser";
std::string DefaultBrowserProgram();

}  // namespace platform

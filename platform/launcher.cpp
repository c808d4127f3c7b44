/*
 * Starts programs detached and finds programs on PATH. StartProgram uses the launcher installed
 * with SetProgramLauncher, or else a built-in one. The built-in one looks a bare name up on PATH,
 * checks that the file is a regular executable, starts it through QProcess and turns each failure
 * into a start code.
 */
#include "platform/launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cstdlib>

namespace platform {
namespace {

// Copies the bytes as UTF-8 with their explicit length, so zero bytes inside are kept.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

class SystemLauncher : public ProgramLauncher {
 public:
  int start(const std::string& program, const std::vector<std::string>& args) override {
    std::string path = program;
    if (path.find('/') == std::string::npos) {
      path = FindOnPath(program);
      if (path.empty()) return kStartFileNotFound;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
      // Everything up to and including the last '/', e.g. "/opt/x/run" gives "/opt/x/". A missing
      // or non-folder part there reports path-not-found instead of file-not-found.
      const std::string folder = path.substr(0, path.rfind('/') + 1);
      struct stat fst;
      if (!folder.empty() && (::stat(folder.c_str(), &fst) != 0 || !S_ISDIR(fst.st_mode))) return kStartPathNotFound;
      return kStartFileNotFound;
    }
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return kStartBadFormat;
    QStringList list;
    for (const auto& a : args) list << q(a);
    QProcess process;
    process.setProgram(q(path));
    process.setArguments(list);
    // The file was checked above, so a start that still fails is most often
    // a file the system cannot run (no known format).
    if (!process.startDetached()) return kStartBadFormat;
    return kStartOK;
  }
};

SystemLauncher& systemLauncher() {
  static SystemLauncher l;
  return l;
}
ProgramLauncher* g_launcher = nullptr;

}  // namespace

int StartProgram(const std::string& program, const std::vector<std::string>& args) {
  // An installed launcher comes first; with none, the static built-in launcher is used, made on
  // first use.
  return (g_launcher ? *g_launcher : static_cast<ProgramLauncher&>(systemLauncher())).start(program, args);
}

// Only the pointer is stored; nullptr goes back to the built-in launcher.
void SetProgramLauncher(ProgramLauncher* launcher) { g_launcher = launcher; }
ProgramLauncher* InstalledProgramLauncher() { return g_launcher; }

std::string FindOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* env = std::getenv("PATH");
  const std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t from = 0;
  // The "<=" also visits an empty last entry, so "/bin:" gives "/bin" and then "", which is
  // skipped.
  while (from <= path.size()) {
    size_t end = path.find(':', from);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(from, end - from);
    // An empty entry or "." would search the current folder: not a place to take programs from.
    if (!folder.empty() && folder[0] == '/') {
      // Adds no second '/' when the entry already ends in one, e.g. "/usr/bin/" gives
      // "/usr/bin/ls".
      const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
      if (isExecutableFile(candidate)) return candidate;
    }
    from = end + 1;
  }
  return {};
}

std::string DefaultBrowserProgram() { return FindOnPath("xdg-open"); }

}  // namespace platform

// startbench: times the table editor's start, up to its first painted window,
// beside a bare Qt window's (and a bare window with one line of text, which
// pays for the font system as every window with text does), with the
// stand-in host serving. The programs are started in turn, round after
// round; each reports its first paint on a pipe (common/ui/startupprobe.h) and
// is then ended. The figures are the medians, and the ratio of the editor's
// to the bare window's, with its limit of 1.5.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Here() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  buffer[n] = '\0';
  return fs::path(buffer).parent_path().string();
}

// Starts a program with its arguments (no shell); the probe's pipe, when
// given, is handed on as VORREL_FIRST_PAINT_FD. Its output goes to /dev/null.
pid_t Start(const std::vector<std::string>& args, int probeFd) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (probeFd >= 0) ::setenv("VORREL_FIRST_PAINT_FD", std::to_string(probeFd).c_str(), 1);
  else ::unsetenv("VORREL_FIRST_PAINT_FD");
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// Milliseconds from starting the program to its first painted window; a
// negative value when it ended or timed out first.
double TimeToFirstPaint(const std::vector<std::string>& command) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const auto start = Clock::now();
  const pid_t pid = Start(command, fds[1]);
  ::close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  double ms = -1;
  if (::poll(&p, 1, 20000) == 1) {
    char byte = 0;
    if (::read(fds[0], &byte, 1) == 1 && byte == 'p')
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  ::close(fds[0]);
  Stop(pid);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// True once the host answers on its socket.
bool HostServes(const std::string& hostcall) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(hostcall.c_str(), hostcall.c_str(), "IsOpenDoc", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 41;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: startbench [--rounds N]   (default 41)\n");
      return 1;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const fs::path bench = Here();
  const fs::path build = bench.parent_path();
  const std::string bare = (bench / "barewindow").string();
  const std::string tabrune = (build / "tableform" / "Tabrune").string();
  const std::string host = (build / "host" / "brannic-host").string();
  const std::string hostcall = (build / "tools" / "hostcall").string();
  for (const std::string& exe : {bare, tabrune, host, hostcall})
    if (::access(exe.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "startbench: %s is not built.\n", exe.c_str());
      return 1;
    }

  // A private runtime, settings and data folder, so that a host of the user's
  // own is neither used nor disturbed.
  char folder[] = "/tmp/startbench-XXXXXX";
  if (!::mkdtemp(folder)) {
    std::perror("startbench: mkdtemp");
    return 1;
  }
  const std::string root = folder;
  for (const char* sub : {"/runtime", "/config", "/data"}) ::mkdir((root + sub).c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  ::setenv("VORREL_CONFIG_HOME", (root + "/config").c_str(), 1);
  ::setenv("VORREL_DATA_HOME", (root + "/data").c_str(), 1);

  const pid_t hostPid = Start({host}, -1);
  bool serving = false;
  for (int i = 0; i < 200 && !serving; ++i) {
    serving = HostServes(hostcall);
    if (!serving) ::usleep(50000);
  }
  int status = 1;
  if (!serving) {
    std::fprintf(stderr, "startbench: brannic-host did not start serving.\n");
  } else {
    struct Program {
      const char* name;
      std::vector<std::string> command;
      std::vector<double> ms;
    };
    std::vector<Program> programs = {{"barewindow", {bare}, {}},
                                      {"bare + text", {bare, "--text"}, {}},
                                      {"Tabrune", {tabrune}, {}}};
    for (const Program& p : programs) TimeToFirstPaint(p.command);  // warm up: file cache, fonts
    bool failed = false;
    for (int r = 0; r < rounds && !failed; ++r)
      for (Program& p : programs) {
        p.ms.push_back(TimeToFirstPaint(p.command));
        failed = failed || p.ms.back() < 0;
      }
    if (failed) {
      std::fprintf(stderr, "startbench: a program ended or hung before its first paint.\n");
    } else {
      const char* platform = std::getenv("QT_QPA_PLATFORM");
      std::printf("platform: %s, %d rounds\n", platform ? platform : "xcb", rounds);
      std::printf("%-12s %10s %10s %10s\n", "program", "median ms", "min ms", "max ms");
      for (const Program& p : programs)
        std::printf("%-12s %10.1f %10.1f %10.1f\n", p.name, Median(p.ms),
                    *std::min_element(p.ms.begin(), p.ms.end()),
                    *std::max_element(p.ms.begin(), p.ms.end()));
      const double ratio = Median(programs[2].ms) / Median(programs[0].ms);
      std::printf("Tabrune / barewindow: %.2f (limit 1.50)\n", ratio);
      std::printf("Tabrune / bare + text: %.2f\n", Median(programs[2].ms) / Median(programs[1].ms));
      status = ratio <= 1.5 ? 0 : 2;
    }
  }
  Stop(hostPid);
  fs::remove_all(root);
  return status;
}

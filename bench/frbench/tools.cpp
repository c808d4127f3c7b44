/*
 * Starts other programs through posix_spawnp with an edited copy of this environment, optionally
 * collecting their standard output through a pipe, and reports each one's wall time, exit code and
 * peak resident size from wait4. Long file lists are split into several runs whose results are
 * merged. The same file reads this process's own peak and byte counters from /proc, copies folder
 * trees and reads whole files. ResetPeak must come just before a spawn, since the child's peak
 * starts from this process's.
 */
#include "bench/frbench/tools.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace frbench {

namespace fs = std::filesystem;

ToolResult RunTool(const std::vector<std::string>& argv, bool captureOutput, const std::vector<std::string>& extraEnv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& extra : extraEnv) {
    // The prefix keeps the '=', so "LANG=C" removes only entries that begin with "LANG=". An entry
    // without '=' gives an empty prefix, which matches and removes every inherited entry.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envStore, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    envStore.push_back(extra);
  }
  std::vector<char*> env;
  for (auto& e : envStore) env.push_back(e.data());
  env.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (captureOutput) {
    // Both ends are close-on-exec so the child keeps neither; the dup2 below gives its standard
    // output its own copy.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    // Only standard output is discarded; standard error stays with this process's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }

  ToolResult result;
  // The child starts in this process's memory until it runs the program, and
  // the kernel counts that memory's peak into the child's: it is lowered to
  // what this process holds now.
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, hence strerror(rc) below.
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or read would never see end of file.
  if (captureOutput) ::close(pipeFds[1]);
  if (rc != 0) {
    if (captureOutput) ::close(pipeFds[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
  if (captureOutput) {
    char buf[65536];
    for (;;) {
      // The pipe is drained before waiting: a child that fills the pipe would otherwise block and
      // never exit.
      const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  int status = 0;
  struct rusage usage {};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // ru_maxrss is the child's peak, which Linux reports in KB.
  result.peakKb = usage.ru_maxrss;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child ended by a signal reports 128 plus the signal number, as shells do: signal 9 gives
  // 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ToolResult RunToolOnFiles(const std::vector<std::string>& argv, const std::vector<std::string>& files,
                          bool captureOutput, const std::vector<std::string>& extraEnv) {
  // Well below the system's limit on arguments and environment together.
  constexpr size_t kPartBytes = 512 * 1024;
  ToolResult total;
  // Starts at 0, not the default -1, so the maximum over parts works.
  total.exitCode = 0;
  size_t i = 0;
  do {
    std::vector<std::string> part = argv;
    size_t bytes = 0;
    // Each file costs its bytes, a terminating NUL and a pointer slot: 99-byte names on a 64-bit
    // build cost 108, so 4854 fit a part. The bytes == 0 test takes at least one file even when it
    // alone exceeds the limit, so i always advances. An empty list still runs argv once.
    while (i < files.size() && (bytes == 0 || bytes + files[i].size() + 1 + sizeof(char*) <= kPartBytes)) {
      bytes += files[i].size() + 1 + sizeof(char*);
      part.push_back(files[i++]);
    }
    const ToolResult r = RunTool(part, captureOutput, extraEnv);
    total.seconds += r.seconds;
    total.exitCode = std::max(total.exitCode, r.exitCode);
    total.output += r.output;
    total.peakKb = std::max(total.peakKb, r.peakKb);
  } while (i < files.size());
  return total;
}

long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

namespace {

// The counters as they stood before this read of them; answers the bytes
// the read took.
long long FetchIo(IoCounts& counts) {
  const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open /proc/self/io");
  char text[1024];
  // One byte is kept for the terminator written below.
  const ssize_t n = ::read(fd, text, sizeof text - 1);  // the kernel gives the whole text at once
  ::close(fd);
  if (n <= 0) throw std::runtime_error("cannot read /proc/self/io");
  text[n] = '\0';
  auto value = [&](const char* name) {
    const char* at = std::strstr(text, name);
    if (at == nullptr) throw std::runtime_error(std::string("no ") + name + " in /proc/self/io");
    return std::atoll(at + std::strlen(name));
  };
  counts.readBytes = value("rchar:");
  counts.writtenBytes = value("wchar:");
  return n;
}

}  // namespace

IoCounts ProcessIo() {
  IoCounts counts;
  const long long own = FetchIo(counts);
  // Adds the bytes of this very read, so the count includes the read of the counters.
  counts.readBytes += own;
  return counts;
}

IoCounts ProcessIoSince(const IoCounts& start) {
  IoCounts now;
  FetchIo(now);
  // start already holds its own read, and now is taken before its read is counted, so the
  // difference leaves out both reads of the counters.
  return IoCounts{now.readBytes - start.readBytes, now.writtenBytes - start.writtenBytes};
}

void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  // Writing "5" resets the kernel's high-water mark to the current resident size.
  clear << "5";
}

void CopyTree(const std::string& from, const std::string& to, bool makeWritable) {
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), from);
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st)) {
      // A link to a folder is not descended into.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (fs::is_directory(st)) {
      fs::create_directories(fs::path(to) / rel);
    } else if (fs::is_regular_file(st)) {
      const fs::path target = fs::path(to) / rel;
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
      // Adds write permission for the owner and keeps the other bits.
      if (makeWritable) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

std::string ReadFile(const std::string& path) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const platform::EFileError& e) {
    throw std::runtime_error("cannot read " + path + ": " + e.reason);
  }
}

}  // namespace frbench

#include "bench/frbench/tools.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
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
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }

  ToolResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (captureOutput) ::close(pipeFds[1]);
  if (rc != 0) {
    if (captureOutput) ::close(pipeFds[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
  if (captureOutput) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

void CopyTree(const std::string& from, const std::string& to, bool makeWritable) {
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), from);
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (fs::is_directory(st)) {
      fs::create_directories(fs::path(to) / rel);
    } else if (fs::is_regular_file(st)) {
      const fs::path target = fs::path(to) / rel;
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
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

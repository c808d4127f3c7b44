#pragma once
// Running the other tools, and copying and comparing folder trees.
#include <string>
#include <vector>

namespace frbench {

struct ToolResult {
  double seconds = 0;
  int exitCode = -1;
  std::string output;  // standard output when captured
};

// Runs a program found on PATH with the arguments (no shell) and times it
// from start to exit. extraEnv entries ("NAME=value") are added to the
// environment. Raises std::runtime_error when it cannot be started.
ToolResult RunTool(const std::vector<std::string>& argv, bool captureOutput,
                   const std::vector<std::string>& extraEnv = {});

// Copies the regular files and folders below from into to (made as needed),
// overwriting files; symbolic links and special files are left out. Copies
// can be made writable by their owner.
void CopyTree(const std::string& from, const std::string& to, bool makeWritable = false);

std::string ReadFile(const std::string& path);

}  // namespace frbench

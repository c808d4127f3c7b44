#pragma once
// Running the other tools, and copying and comparing folder trees.
#include <string>
#include <vector>

namespace frbench {

struct ToolResult {
  double seconds = 0;
  int exitCode = -1;
  std::string output;  // standard output when captured
  long peakKb = 0;     // the largest resident size the program reached
};

// Runs a program found on PATH with the arguments (no shell) and times it
// from start to exit. extraEnv entries ("NAME=value") are added to the
// environment. Raises std::runtime_error when it cannot be started.
ToolResult RunTool(const std::vector<std::string>& argv, bool captureOutput,
                   const std::vector<std::string>& extraEnv = {});

// Runs the program once per part of the file list, each part small enough
// for one command line (the way xargs does), with argv before the files of
// each part. Times and outputs are added up; the peak is the largest; the
// exit code is the highest.
ToolResult RunToolOnFiles(const std::vector<std::string>& argv, const std::vector<std::string>& files,
                          bool captureOutput, const std::vector<std::string>& extraEnv = {});

// The peak resident size of this process since the last reset, in KB, and
// the reset (the kernel's own high-water mark, through /proc).
long PeakKb();
void ResetPeak();

// What this process has read and written through system calls (the
// kernel's counters, through /proc), in bytes: ProcessIo up to now (its own
// read of the counters included), ProcessIoSince what came after start was
// taken (the reads of the counters left out), so that a figure does not
// depend on the length of the counters' text.
struct IoCounts {
  long long readBytes = 0, writtenBytes = 0;
};
IoCounts ProcessIo();
IoCounts ProcessIoSince(const IoCounts& start);

// Copies the regular files and folders below from into to (made as needed),
// overwriting files; symbolic links and special files are left out. Copies
// can be made writable by their owner.
void CopyTree(const std::string& from, const std::string& to, bool makeWritable = false);

std::string ReadFile(const std::string& path);

}  // namespace frbench

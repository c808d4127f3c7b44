#pragma once
// A fuzz target's own folder (its settings store, the files its runs work
// on), made at the first call: in memory where the system has a folder for
// that, else in TMPDIR. It goes, with everything in it, when the program
// ends (the replay's end, or the fuzzer's at its time limit); an input that
// fails leaves it for a look at what the run wrote.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace fuzzsupport {

inline const std::string& PrivateFolder(const char* name) {
  static const struct Folder {
    std::string path;
    explicit Folder(const char* name) {
      const char* tmp = std::getenv("TMPDIR");
      for (const std::string top : {std::string("/dev/shm"), std::string(tmp && *tmp ? tmp : "/tmp")}) {
        if (::access(top.c_str(), W_OK) != 0) continue;
        path = platform::MakePrivateFolder(top, std::string(name) + "-");
        if (!path.empty()) return;
      }
      std::abort();
    }
    ~Folder() { platform::RemoveFolderTree(path); }
  } folder(name);
  return folder.path;
}

}  // namespace fuzzsupport

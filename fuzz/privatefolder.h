#pragma once
// A fuzz target's own folder (its settings store, the files its runs work
// on), made at the first call: in memory where the system has a folder for
// that, else in TMPDIR. It goes, with everything in it, when the program
// ends (the replay's end, or the fuzzer's at its time limit); an input that
// fails leaves it for a look at what the run wrote.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzsupport {

inline const std::string& PrivateFolder(const char* name) {
  static const struct Folder {
    std::string path;
    explicit Folder(const char* name) {
      const char* tmp = std::getenv("TMPDIR");
      for (const std::string top : {std::string("/dev/shm"), std::string(tmp && *tmp ? tmp : "/tmp")}) {
        path = top + "/" + name + "-XXXXXX";
        if (::access(top.c_str(), W_OK) == 0 && ::mkdtemp(path.data())) return;
      }
      std::abort();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder(name);
  return folder.path;
}

}  // namespace fuzzsupport

#pragma once
// What the sources of the file layer share (reading, replacing, the output
// folder); not for its callers.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace platform::filelayer {

// Links followed in a row before giving up, as the kernel does.
inline constexpr int kMaxLinks = 40;
// Tries at a free temporary name before giving up.
inline constexpr int kTempTries = 100;

// Six characters from letters and digits, the random part of every
// temporary name the layer makes.
std::string RandomSuffix();

inline EFileError Fail(EFileError::Step step, const std::string& path, int code) {
  return EFileError(step, path, code, std::strerror(code));
}

inline FileVersion VersionOf(const struct stat& st) {
  auto nanoseconds = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileVersion{FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)},
                     std::uint64_t(st.st_size > 0 ? st.st_size : 0), nanoseconds(st.st_mtim),
                     nanoseconds(st.st_ctim)};
}

}  // namespace platform::filelayer

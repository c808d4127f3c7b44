/*
 * Turns file-layer failures into this tool's EInOutError texts, sets how a run replaces files, and
 * reads whole files while converting their failures.
 */
#include "findreplace/fileio.h"

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"

namespace findreplace {

namespace {

vorrel::EInOutError IoError(const std::string& what, int err) {
  return vorrel::EInOutError(what + ": " + std::strerror(err), err);
}

}  // namespace

vorrel::EInOutError ReadError(const std::string& fileName, const platform::EFileError& e) {
  // An open failure is reported with the system's text for its error code.
  if (e.step == platform::EFileError::Step::Open) return IoError("Cannot open " + fileName, e.code);
  // A folder, pipe or device gets its own text and EINVAL in place of the layer's code.
  if (e.reason == platform::kNotRegularFile)
    return vorrel::EInOutError("Cannot read " + fileName + ": not a regular file", EINVAL);
  return IoError("Cannot read " + fileName, e.code);
}

vorrel::EInOutError WriteError(const std::string& fileName, const platform::EFileError& e) {
  // The write text takes the layer's reason string as it stands, not strerror of the code.
  return vorrel::EInOutError("Cannot write " + fileName + ": " + e.reason, e.code);
}

platform::ReplaceOptions RunReplaceOptions(int mode) {
  platform::ReplaceOptions options;
  options.mode = mode;
  // A run replaces many files: each is renamed into place whole, without
  // waiting for the disk per file.
  options.flush = false;
  return options;
}

void ReadWholeFile(const std::string& fileName, std::string& buffer) {
  try {
    platform::ReadFileBytes(fileName, buffer);
  } catch (const platform::EFileError& e) {
    throw ReadError(fileName, e);
  }
}

// Builds on the buffer form, so it raises the same errors.
std::string ReadWholeFile(const std::string& fileName) {
  std::string text;
  ReadWholeFile(fileName, text);
  return text;
}

}  // namespace findreplace

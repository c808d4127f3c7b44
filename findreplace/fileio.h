#pragma once
// Whole-file reading and safe writing for the find and replace run, with
// the run's error texts.
#include <string>

#include "platform/errors.h"
#include "platform/files.h"

namespace findreplace {

// The errors of the file layer as this tool reports them: "Cannot open X:
// reason", "Cannot read X: reason", "Cannot write X: reason".
vorrel::EInOutError ReadError(const std::string& fileName, const platform::EFileError& e);
vorrel::EInOutError WriteError(const std::string& fileName, const platform::EFileError& e);

// How the run replaces a file: renamed into place whole, without waiting
// for the disk per file.
platform::ReplaceOptions RunReplaceOptions(int mode = -1);

// Reads the whole regular file into buffer (its old contents are
// overwritten). Raises vorrel::EInOutError with the system's reason when it
// cannot, and for folders, pipes and devices.
void ReadWholeFile(const std::string& fileName, std::string& buffer);
std::string ReadWholeFile(const std::string& fileName);

}  // namespace findreplace

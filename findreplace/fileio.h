#pragma once
// Whole-file reading and safe writing for the find and replace run, with
// the run's error texts.
#include <string>
#include <sys/types.h>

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

// Replaces (or creates) the file with exactly the text: written to a temporary
// file in the same folder and renamed over it, so a failed write leaves the
// old file whole. A replaced file keeps its permissions and, where allowed,
// its owner; a symbolic link is followed by the file layer's rule
// (platform/files.h) and the file it names is replaced.
// With mode >= 0 the file gets that mode instead (a backup or published copy
// takes its source's mode). Raises vorrel::EInOutError on failure, leaving no
// temporary file behind.
void WriteFileReplacing(const std::string& fileName, const std::string& text, int mode = -1);

// Writes data into a new temporary file in the private temporary folder
// (platform::TempFileName), with its extension set to ext when ext is not
// empty; returns the name ("" when no name could be made). Raises
// vorrel::EInOutError when the data cannot be written.
std::string WriteTempFile(const std::string& data, const std::string& ext, const std::string& prefix);

}  // namespace findreplace

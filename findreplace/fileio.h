#pragma once
// Whole-file reading and safe writing for the find and replace run, and the
// path checks that keep published copies inside their folder.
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

// The permission bits of a file, or -1 when it cannot be examined.
int FileMode(const std::string& fileName);

bool DirectoryExists(const std::string& path);

// True when the file's permission bits say it cannot be written by its
// owner, or when the running user (its effective ids) may not write it.
bool IsReadOnlyFile(const std::string& fileName);

// True when path is folder itself or lies below it, comparing whole path
// components after platform::AbsolutePath ("/site2" is not inside "/site").
bool IsWithinFolder(const std::string& path, const std::string& folder);

// A new empty file in the private temporary folder whose name starts with
// the first three characters of prefix ("tmp" when empty); "" on failure.
std::string TempFileName(const std::string& prefix);
// Writes data into a new temporary file named by TempFileName, with its
// extension set to ext when ext is not empty; returns the name ("" when no
// name could be made). Raises vorrel::EInOutError when the data cannot be written.
std::string WriteTempFile(const std::string& data, const std::string& ext, const std::string& prefix);

}  // namespace findreplace

#pragma once
// The one file layer: every read and every replacement of a user's or the
// settings store's file goes through here.
//
// Reading opens without blocking and without becoming the controlling
// terminal, takes regular files only, reads by the size the file has (with
// one small probe for growth) and never past the caller's limit.
//
// Replacing writes a temporary file in the target's folder (created
// exclusively; its mode, and where allowed its owner, set before the rename),
// optionally flushes it to the disk and renames it over the target. On any
// failure the temporary file goes and the target stays whole. A size limit or
// a full disk is an error, never a signal.
//
// A symbolic link at the target is followed when the user owns it, or when
// nobody but its folder's owner can write the folder it sits in; otherwise
// the write is refused. A dangling link that may be followed creates its
// target; the link itself stays.
//
// Errors are EFileError; each caller turns them into its own error type and
// message texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace platform {

struct EFileError : vorrel::Exception {
  enum class Step {
    Open,    // the file could not be opened for reading
    Read,    // it is no regular file, is over the limit, or reading failed
    Create,  // the target cannot be replaced: a folder, no regular file, a
             // refused link, read-only, or no temporary file can be made
    Write,   // writing, flushing or closing the temporary file failed
    Rename,  // the temporary file could not take the target's place
  };
  EFileError(Step step, std::string path, int code, std::string reason);
  Step step;
  std::string path;    // the file as the caller named it
  int code;            // the system's error number (EINVAL for "Not a regular file")
  std::string reason;  // the system's text for code, or the layer's own
};

// The reason given for a file that is no regular file (a pipe, a device, a socket).
inline constexpr const char* kNotRegularFile = "Not a regular file";
// The reason given for a link that the symlink rule does not follow.
inline constexpr const char* kLinkNotFollowed =
    "It is a symbolic link made by another user in a folder that others can write";

inline constexpr std::size_t kNoLimit = SIZE_MAX;

// Reads the whole regular file into buffer, replacing what it held (its
// storage is reused). Raises EFileError; a file larger than limit bytes is
// refused with EFBIG.
void ReadFileBytes(const std::string& path, std::string& buffer, std::size_t limit = kNoLimit);
std::string ReadFileBytes(const std::string& path, std::size_t limit = kNoLimit);

struct ReplaceOptions {
  int mode = -1;         // the permission bits to give; -1 keeps the replaced file's
  int newFileMode = -1;  // for a new file with mode -1; -1: 0666 less the umask
  bool flush = true;     // the data reaches the disk before the rename
  bool refuseReadOnly = false;  // a file without write permission bits, or that the
                                // user may not write, is refused (EACCES)
};

// Replaces (or creates) the file with exactly data. Raises EFileError.
void ReplaceFile(const std::string& path, std::string_view data, const ReplaceOptions& options = {});

// The file a replacement of path lands in: path itself, or where the links at
// path lead by the rule above. Raises EFileError (Create) for a refused link.
std::string ReplaceTarget(const std::string& path);

// SIGXFSZ ignored, so that a write past the file-size limit fails with
// EFBIG instead of ending the process. Every program calls it at start;
// ReplaceFile makes sure of it as well.
void IgnoreFileSizeSignal();

}  // namespace platform

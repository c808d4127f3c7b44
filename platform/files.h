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
// A replacement that has written kStopPiece bytes or more stops before its
// next piece (and before its flush to the disk) once a termination signal
// has come: it fails with ECANCELED, and the target stays as it was. Smaller
// files are written whole. The temporary files of the replacements open are
// kept in a list, so that a program ended outright removes them first.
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
// What a replacement writes at least, and at most at a time, before it asks
// whether a termination signal has come.
inline constexpr std::size_t kStopPiece = 1 << 20;

// An open regular file, read whole or piece by piece.
class FileReader {
 public:
  // Opens the file the way ReadFileBytes does. Raises EFileError (Open, or
  // Read for a folder, a pipe or a device).
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The size, permission bits and owner the file had when opened.
  std::size_t size() const { return size_; }
  unsigned mode() const { return mode_; }
  unsigned owner() const { return owner_; }
  // Whether the running user (its effective ids) may write the open file:
  // 1 yes, 0 no (refused, or a read-only file system), -1 when the system
  // cannot tell from the open file.
  int MayWrite() const;

  // Reads up to n bytes from where the last read ended; 0 at the end of the
  // file. Raises EFileError (Read).
  std::size_t Read(char* data, std::size_t n);
  // Reads up to n bytes from the start of the file (fewer only at its end)
  // without moving where the next Read starts. Raises EFileError (Read).
  std::size_t ReadStart(char* data, std::size_t n);
  // Reads the whole file from its start into buffer, as ReadFileBytes does.
  void ReadWhole(std::string& buffer, std::size_t limit = kNoLimit);
  // Hands the open descriptor to the caller, who closes it; the reader is
  // then spent.
  int Release();

 private:
  std::string path_;
  int fd_ = -1;
  std::size_t size_ = 0;
  unsigned mode_ = 0, owner_ = 0;
  bool moved_ = false;  // read from: a whole read starts over
};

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

// A replacement written piece by piece: the temporary file is made at once,
// takes every Write, and takes the target's place on Commit. Destroyed
// without a Commit (or after a failed one) it is removed and the target
// stays as it was. Raises EFileError as ReplaceFile does, at each step.
class FileReplacement {
 public:
  FileReplacement(const std::string& path, const ReplaceOptions& options = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view data);
  void Commit();

 private:
  void Flush();
  void WriteOut(const char* p, std::size_t n);
  // Fails with ECANCELED when this replacement is large enough to stop and
  // a termination signal has come.
  void StopIfEnding();
  std::string path_, target_, temp_;
  std::size_t written_ = 0;  // bytes handed to the temporary file
  ReplaceOptions options_;
  int fd_ = -1;
  bool exists_ = false;
  unsigned oldMode_ = 0, oldUid_ = 0, oldGid_ = 0;
  std::string pending_;  // small writes gathered before they go to the file
};

// The file a replacement of path lands in: path itself, or where the links at
// path lead by the rule above. Raises EFileError (Create) for a refused link.
std::string ReplaceTarget(const std::string& path);

// Paths by name: "." and ".." resolved and repeated "/" folded. ".." never
// climbs above "/" of an absolute path; a relative path keeps its leading
// "..". A path that ends with "/" (or names a folder by "." or "..") keeps a
// trailing "/"; an empty path stays empty.
std::string NormalisePath(const std::string& path);
// The path made absolute against the working folder, then normalised.
std::string AbsolutePath(const std::string& path);
// The path without its trailing "/" ("/" itself stays).
std::string WithoutTrailingSlash(std::string path);
// Whether path lies below folder by whole components, both made absolute
// ("/site2" is not below "/site", and a folder is not below itself).
bool LiesBelow(const std::string& path, const std::string& folder);

// Where a replacement of path would land, measured against a folder that
// writes must stay in.
enum class Confinement {
  Inside,        // below the folder, by name and with every link followed
  Outside,       // path itself does not lie below the folder by name
  LinkOutside,   // a link on the way (a parent folder's, or one at path,
                 // live or dangling) leads out of the folder
  Unresolvable,  // a parent folder is a dangling link or a loop, or cannot be looked at
};
// The single check that keeps a write inside a folder: path must lie below
// the folder by name, and the place the write lands - its existing parent
// folders resolved through their links, then the links at path followed one
// by one as ReplaceFile follows them, dangling or not - must lie below the
// folder's real place. Folders not made yet count by name below the nearest
// one that exists. Call it before making the folders of path.
Confinement ConfineWrite(const std::string& folder, const std::string& path);

// Removes the temporary file of every replacement open now, and makes sure
// no replacement makes one afterwards (one that tries waits for the process
// to end): what ending a program outright does first, from another thread
// than the one writing.
void RemoveOpenTemporaryFiles();

// SIGXFSZ ignored, so that a write past the file-size limit fails with
// EFBIG instead of ending the process. Every program calls it at start;
// ReplaceFile makes sure of it as well.
void IgnoreFileSizeSignal();

}  // namespace platform

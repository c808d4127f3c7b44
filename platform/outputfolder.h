#pragma once
// The output folder: writes confined to a folder the user chose for output.
// The folder is opened once, and every file and folder below it is reached
// from its descriptor, so that a folder inside it swapped for a link
// meanwhile cannot carry a write outside. A write lands through the file
// layer's replacement (platform/files.h): a temporary file beside its target,
// renamed over it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// The reasons given for a write that would leave its output folder (EXDEV).
inline constexpr const char* kOutsideFolder = "It lies outside the output folder";
inline constexpr const char* kLinkLeadsOutside = "A symbolic link on the way leads outside the output folder";

// A folder that writes must stay in, opened once. A path given to it must lie
// below it by name ("." and ".." taken by name). From there each folder on
// the way is opened from the one before it, one name at a time, without
// following a link; a missing one is made. A link met on the way is followed
// only while it stays inside: a relative one from where it sits, an absolute
// one by the folder's real place when it was opened; the link at the file
// itself, by the file layer's link rule as well. A write that would leave
// the folder fails with EXDEV (kOutsideFolder, kLinkLeadsOutside). A folder
// swapped for a link meanwhile is met as that link; one moved elsewhere
// takes only what is written into it.
class OutputFolder {
 public:
  // Opens the folder, following the links of its own path (the user chose
  // it); with make, the missing folders of that path are made first. Raises
  // EFileError (Open).
  explicit OutputFolder(const std::string& folder, bool make = false);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  const std::string& path() const { return path_; }

  // Removes the file (or the link) that path names below the folder, when
  // there is one that mayRemove (when given) agrees to; no link at its name
  // is followed. True when it was removed.
  bool Remove(const std::string& path, const std::function<bool(FileIdentity)>& mayRemove = {}) const;

  // The way a folder on the path is opened: Kernel asks the system to open
  // the folders of a path in one step, confined below the folder and through
  // no link (where it can, and with a walk for what it refuses); Walk always
  // opens one name at a time. Tests choose Walk to try what a system without
  // that call does.
  enum class Opening { Kernel, Walk };
  static void SetOpening(Opening opening);
  // Whether this system confines an opening in one step.
  static bool KernelConfines();

 private:
  friend class FileReplacement;
  struct Landing;
  // Where a write of path lands. With followLink the link at the file is
  // followed by the rule; folders are made only with makeFolders.
  Landing Land(const std::string& path, bool makeFolders, bool followLink) const;
  std::string path_, real_;
  int fd_ = -1;
};

// ReplaceFile confined to the output folder.
void ReplaceFile(const OutputFolder& folder, const std::string& path, std::string_view data,
                 const ReplaceOptions& options = {});

}  // namespace platform

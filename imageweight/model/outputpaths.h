#pragma once
// Where the wizard writes: copies of pictures below their references in the
// output folder, smaller JPEG versions beside them, rewritten pages; and the
// guard that keeps every write inside the output folder and off the
// originals.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace imageweight {

// "." and ".." resolved by name and repeated "/" folded; ".." never climbs
// above "/".
std::string ResolvePath(const std::string& path);

// The output folder joined with the reference as text, resolved; nothing
// when that lies outside the output folder.
std::optional<std::string> CopyPath(const std::string& outputFolder, const std::string& reference);

// The copy's path without the extension of its file name, followed by
// "_sm.jpg" (LOWSRC mode) or ".jpg".
std::string BustedName(const std::string& copyPath, bool lowSrc);

class OutputGuard {
 public:
  // originals: the chosen pages and the pictures they name, never written.
  OutputGuard(const std::string& outputFolder, const std::vector<std::string>& originals);
  // Makes the folders of path and says whether path may be written: it lies
  // inside the output folder with its folder's links resolved, and is none
  // of the originals.
  bool PrepareWrite(const std::string& path) const;
  // Whether path lies inside the output folder by name.
  bool Inside(const std::string& path) const;

 private:
  std::string folder_;      // resolved by name
  std::string realFolder_;  // with links resolved
  std::set<std::pair<unsigned long long, unsigned long long>> originals_;  // device, inode
};

}  // namespace imageweight

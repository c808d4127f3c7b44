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

// The output folder joined with the reference as text, resolved by name;
// nothing when that lies outside the output folder.
std::optional<std::string> CopyPath(const std::string& outputFolder, const std::string& reference);

// Whether the file name ends in a JPEG extension (".jpg", ".jpeg", ".jpe", any case).
bool HasJpegName(const std::string& path);

// Where the smaller version of a copy goes. In LOWSRC mode the copy's path
// without the extension of its file name, followed by "_sm.jpg". Otherwise
// the pages keep naming the copy, so a copy with a JPEG name is busted in its
// own place and any other (a GIF, a PNG) has no place: nothing.
std::optional<std::string> BustedName(const std::string& copyPath, bool lowSrc);

class OutputGuard {
 public:
  // originals: the chosen pages and the pictures they name, never written.
  OutputGuard(const std::string& outputFolder, const std::vector<std::string>& originals);
  // Says whether path may be written, and makes its folders when it may: the
  // write lands inside the output folder with every link on the way followed
  // (platform::ConfineWrite), and on none of the originals.
  bool PrepareWrite(const std::string& path) const;

 private:
  std::string folder_;
  std::set<std::pair<unsigned long long, unsigned long long>> originals_;  // device, inode
};

}  // namespace imageweight

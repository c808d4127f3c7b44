#pragma once
// Where the wizard writes: copies of pictures below their references in the
// output folder, smaller JPEG versions beside them, rewritten pages; and the
// guard that keeps every write inside the output folder and off the
// originals.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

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
  ~OutputGuard();

  enum class Outcome { Written, Outside, Unwritable };
  // Writes the file inside the output folder, making its folders: from the
  // folder's descriptor and through no link out of it
  // (platform::OutputFolder), and over none of the originals (Outside).
  Outcome Write(const std::string& path, std::string_view bytes, const platform::ReplaceOptions& options) const;
  // Removes the file (or link) at path inside the output folder, unless it
  // is one of the originals.
  void Remove(const std::string& path) const;

 private:
  // The output folder, opened at the first write; null when it cannot be.
  const platform::OutputFolder* Opened() const;
  std::string folder_;
  mutable std::unique_ptr<platform::OutputFolder> opened_;
  std::set<platform::FileIdentity> originals_;
};

}  // namespace imageweight

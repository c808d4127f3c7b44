/*
 * Maps picture references to paths below the output folder and guards every write made there.
 * CopyPath joins a reference to the folder, resolves it by name and refuses any result outside the
 * folder; BustedName then picks where a smaller JPEG of that copy goes. OutputGuard records each
 * original's device and inode when it is built. It opens the output folder on the first Write or
 * Remove, and it refuses to replace or remove any file whose identity matches an original.
 */
#include "imageweight/model/outputpaths.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/outputfolder.h"

namespace imageweight {

std::optional<std::string> CopyPath(const std::string& outputFolder, const std::string& reference) {
  std::string ref = reference;
  // Backslashes count as slashes, so "img\\a.gif" and "img/a.gif" give the same copy path.
  for (char& c : ref)
    if (c == '\\') c = '/';
  const std::string path = platform::WithoutTrailingSlash(platform::AbsolutePath(outputFolder + "/" + ref));
  if (!platform::LiesBelow(path, outputFolder)) return std::nullopt;
  return path;
}

bool HasJpegName(const std::string& path) {
  const std::string ext = vorrel::ExtractFileExt(path);
  for (const char* jpeg : {".jpg", ".jpeg", ".jpe"})
    if (vorrel::SameTextAscii(ext, jpeg)) return true;
  return false;
}

std::optional<std::string> BustedName(const std::string& copyPath, bool lowSrc) {
  if (!lowSrc) return HasJpegName(copyPath) ? std::optional<std::string>(copyPath) : std::nullopt;
  // Only the file name's last extension is cut before "_sm.jpg" is added: "/out/x.jpeg.gif"
  // becomes "/out/x.jpeg_sm.jpg".
  return copyPath.substr(0, copyPath.size() - vorrel::ExtractFileExt(copyPath).size()) + "_sm.jpg";
}

OutputGuard::OutputGuard(const std::string& outputFolder, const std::vector<std::string>& originals)
    : folder_(outputFolder) {
  for (const std::string& o : originals) {
    // Originals are known by device and inode, so reaching one by another spelling or through a
    // link is still caught; an original that cannot be stat'ed is not recorded.
    struct stat st;
    if (::stat(o.c_str(), &st) == 0) originals_.insert({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)});
  }
}

OutputGuard::~OutputGuard() = default;

const platform::OutputFolder* OutputGuard::Opened() const {
  // Only a success is cached, so after a failed open a later call tries again.
  if (!opened_) {
    try {
      opened_ = std::make_unique<platform::OutputFolder>(folder_, true);
    } catch (const platform::EFileError&) {
      return nullptr;
    }
  }
  return opened_.get();
}

OutputGuard::Outcome OutputGuard::Write(const std::string& path, std::string_view bytes,
                                        const platform::ReplaceOptions& options) const {
  if (!platform::LiesBelow(path, folder_)) return Outcome::Outside;
  const platform::OutputFolder* folder = Opened();
  if (!folder) return Outcome::Unwritable;
  try {
    platform::FileReplacement file(*folder, path, options);
    // The file would replace an original, so it is refused before any byte is written.
    if (file.Replaces() && originals_.count(file.Replaced())) return Outcome::Outside;
    file.Write(bytes);
    file.Commit();
  } catch (const platform::EFileError& e) {
    // A cross-device error counts as Outside; every other file error counts as Unwritable.
    return e.code == EXDEV ? Outcome::Outside : Outcome::Unwritable;
  }
  return Outcome::Written;
}

void OutputGuard::Remove(const std::string& path) const {
  if (const platform::OutputFolder* folder = Opened())
    folder->Remove(path, [this](platform::FileIdentity file) { return !originals_.count(file); });
}

}  // namespace imageweight

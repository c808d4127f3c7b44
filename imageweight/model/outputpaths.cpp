#include "imageweight/model/outputpaths.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"

namespace imageweight {

std::optional<std::string> CopyPath(const std::string& outputFolder, const std::string& reference) {
  std::string ref = reference;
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
  return copyPath.substr(0, copyPath.size() - vorrel::ExtractFileExt(copyPath).size()) + "_sm.jpg";
}

OutputGuard::OutputGuard(const std::string& outputFolder, const std::vector<std::string>& originals)
    : folder_(outputFolder) {
  for (const std::string& o : originals) {
    struct stat st;
    if (::stat(o.c_str(), &st) == 0) originals_.insert({st.st_dev, st.st_ino});
  }
}

bool OutputGuard::PrepareWrite(const std::string& path) const {
  if (platform::ConfineWrite(folder_, path) != platform::Confinement::Inside) return false;
  std::error_code ignored;
  std::filesystem::create_directories(vorrel::ExtractFilePath(path), ignored);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && originals_.count({st.st_dev, st.st_ino})) return false;
  return true;
}

}  // namespace imageweight

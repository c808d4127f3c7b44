#include "imageweight/model/outputpaths.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace imageweight {
namespace {

bool Within(const std::string& folder, const std::string& path) {
  if (folder == "/") return path.size() > 1 && path[0] == '/';
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out = real;
  std::free(real);
  return out;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    const std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::optional<std::string> CopyPath(const std::string& outputFolder, const std::string& reference) {
  std::string ref = reference;
  for (char& c : ref)
    if (c == '\\') c = '/';
  const std::string folder = ResolvePath(outputFolder);
  const std::string path = ResolvePath(outputFolder + "/" + ref);
  if (!Within(folder, path)) return std::nullopt;
  return path;
}

std::string BustedName(const std::string& copyPath, bool lowSrc) {
  const size_t slash = copyPath.rfind('/');
  const size_t dot = copyPath.rfind('.');
  const std::string stem =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? copyPath : copyPath.substr(0, dot);
  return stem + (lowSrc ? "_sm.jpg" : ".jpg");
}

OutputGuard::OutputGuard(const std::string& outputFolder, const std::vector<std::string>& originals)
    : folder_(ResolvePath(outputFolder)), realFolder_(RealPath(outputFolder)) {
  for (const std::string& o : originals) {
    struct stat st;
    if (::stat(o.c_str(), &st) == 0) originals_.insert({st.st_dev, st.st_ino});
  }
}

bool OutputGuard::Inside(const std::string& path) const { return Within(folder_, ResolvePath(path)); }

bool OutputGuard::PrepareWrite(const std::string& path) const {
  const std::string resolved = ResolvePath(path);
  if (!Within(folder_, resolved) || realFolder_.empty()) return false;
  const std::string parent = resolved.substr(0, resolved.rfind('/'));
  std::error_code ignored;
  std::filesystem::create_directories(parent, ignored);
  // A link inside the output folder must not lead the write elsewhere.
  const std::string realParent = RealPath(parent);
  if (realParent.empty() || (realParent != realFolder_ && !Within(realFolder_, realParent))) return false;
  struct stat st;
  if (::lstat(resolved.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    const std::string target = RealPath(resolved);
    if (!target.empty() && !Within(realFolder_, target)) return false;
  }
  if (::stat(resolved.c_str(), &st) == 0 && originals_.count({st.st_dev, st.st_ino})) return false;
  return true;
}

}  // namespace imageweight

#include "findreplace/filelist.h"

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

#include "common/paths.h"
#include "findreplace/search.h"
#include "findreplace/sink.h"

namespace findreplace {

bool IsGraphicsFile(const std::string& fileName) {
  const std::string ext = vorrel::ExtractFileExt(fileName);
  return !ext.empty() && std::string_view(kGraphicsExtensions).find(LowerAscii(ext)) != std::string_view::npos;
}

namespace {

void FindInFolder(const std::string& folder, const std::string& mask, vorrel::StringList& list) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;  // hidden, "." and ".."
    if (!vorrel::MatchesMask(name, mask)) continue;
    const std::string path = vorrel::JoinPath(folder, name);
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st {};
      regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) list.push_back(path);
  }
  ::closedir(dir);
}

}  // namespace

void FindFiles(const std::string& maskPath, vorrel::StringList& list, bool recursive) {
  const std::string folder = vorrel::ExtractFilePath(maskPath);
  const std::string mask = vorrel::ExtractFileName(maskPath);
  FindInFolder(folder, mask, list);
  if (!recursive) return;
  vorrel::StringList subfolders;
  vorrel::ListSubfolders(folder.empty() ? "." : folder, subfolders, true);
  for (const auto& sub : subfolders) FindInFolder(sub, mask, list);
}

void NewProcessZUREZLine(const std::string& target, vorrel::StringList& scratch, bool withSubfolders,
                         TRunSink& sink) {
  scratch.clear();
  if (target.find('*') == std::string::npos) {
    scratch.push_back(target);
    return;
  }
  sink.Status("Scanning " + target + "...");
  FindFiles(target, scratch, withSubfolders);
}

bool FileListLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (static_cast<unsigned>(x - 'A') < 26u) x += 32;
    if (static_cast<unsigned>(y - 'A') < 26u) y += 32;
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

vorrel::StringList BuildFileList(const std::vector<TTarget>& targets, bool avoidGraphics, TRunSink& sink) {
  sink.Status("Building file list...");
  vorrel::StringList all;
  vorrel::StringList scratch;
  // One file reached under two names (a link, "sub/./", a hard link) would be
  // changed twice in one run: each file is kept once, by device and inode,
  // under the first name met (targets in list order, each target's names in
  // list order). A name that cannot be examined is kept as it is.
  std::set<std::pair<dev_t, ino_t>> seen;
  const size_t n = targets.size();
  for (size_t i = 0; i < n; ++i) {
    NewProcessZUREZLine(targets[i].target, scratch, targets[i].subdirs, sink);
    std::sort(scratch.begin(), scratch.end(), FileListLess);
    for (std::string& name : scratch) {
      if (avoidGraphics && IsGraphicsFile(name)) continue;  // before the repeat test: it may name a kept file
      struct stat st {};
      if (::stat(name.c_str(), &st) == 0 && !seen.emplace(st.st_dev, st.st_ino).second) continue;
      all.push_back(std::move(name));
    }
    if (n > 1) sink.Progress(static_cast<int>(std::lround(100.0 * double(i) / double(n - 1))));
  }
  // Sorting once and dropping neighbours that are equal keeps the merge
  // O(N log N) for any number of files.
  std::sort(all.begin(), all.end(), FileListLess);
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace findreplace

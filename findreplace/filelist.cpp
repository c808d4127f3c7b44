#include "findreplace/filelist.h"

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <fcntl.h>
#include <map>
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

// A listed file with, where the listing could tell, its device and inode.
struct TListed {
  std::string name;
  bool known = false;
  dev_t dev = 0;
  ino_t ino = 0;
};

using FolderId = std::pair<dev_t, ino_t>;

// Lists the folder's normal files matching the mask (path: the folder as
// written, joined with each name) and, when recursive, walks on into its
// subfolders (under: the folder as they are joined to). A subfolder is
// entered once, by device and inode, never through a link; subfolders are
// taken in name order, as the common folder listing takes them. One pass
// over each folder serves both.
void WalkFolder(const std::string& path, const std::string& under, const std::string& mask, bool recursive,
                std::set<FolderId>& visited, std::vector<TListed>& list) {
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return;
  const int fd = ::dirfd(dir);
  std::vector<std::string> subfolders;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.') continue;  // hidden, "." and ".."
    const std::string name = e->d_name;
    if (recursive && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN)) subfolders.push_back(name);
    if (e->d_type == DT_DIR || !vorrel::MatchesMask(name, mask)) continue;
    // Examined by its name in the open folder (a link: where it leads),
    // which also gives the identity the file list needs.
    struct stat st {};
    const bool examined = ::fstatat(fd, e->d_name, &st, 0) == 0;
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) regular = examined && S_ISREG(st.st_mode);
    if (regular) list.push_back(TListed{vorrel::JoinPath(path, name), examined, st.st_dev, st.st_ino});
  }
  std::sort(subfolders.begin(), subfolders.end());
  std::vector<std::pair<std::string, FolderId>> enter;
  for (const std::string& name : subfolders) {
    struct stat st {};
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
    enter.emplace_back(vorrel::JoinPath(under, name), FolderId{st.st_dev, st.st_ino});
  }
  ::closedir(dir);
  // Depth first: a folder met again below an earlier sibling is not entered again.
  for (const auto& [sub, id] : enter)
    if (visited.insert(id).second) WalkFolder(sub, sub, mask, true, visited, list);
}

void FindListed(const std::string& maskPath, std::vector<TListed>& list, bool recursive) {
  const std::string folder = vorrel::ExtractFilePath(maskPath);
  const std::string mask = vorrel::ExtractFileName(maskPath);
  const std::string root = folder.empty() ? "." : folder;
  std::set<FolderId> visited;
  struct stat st {};
  if (recursive && ::stat(root.c_str(), &st) == 0) visited.insert({st.st_dev, st.st_ino});
  WalkFolder(folder, root, mask, recursive, visited, list);
}

void ProcessTarget(const std::string& target, std::vector<TListed>& scratch, bool withSubfolders, TRunSink& sink) {
  scratch.clear();
  if (target.find('*') == std::string::npos) {
    scratch.push_back(TListed{target});
    return;
  }
  sink.Status("Scanning " + target + "...");
  FindListed(target, scratch, withSubfolders);
}

// Sorts by FileListLess with each name folded once, not at every comparison.
template <class T, class Name>
void SortFileList(std::vector<T>& list, Name name) {
  struct Keyed {
    std::string key;
    T item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (T& item : list) {
    std::string key = name(item);
    for (char& c : key)
      if (static_cast<unsigned>(static_cast<unsigned char>(c) - 'A') < 26u) c = static_cast<char>(c + 32);
    keyed.push_back(Keyed{std::move(key), std::move(item)});
  }
  // Folded names compare as FileListLess does up to the shorter one's end and
  // put the shorter first; equal folded names fall back to the exact bytes.
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    const int c = a.key.compare(b.key);
    return c != 0 ? c < 0 : name(a.item) < name(b.item);
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].item);
}

}  // namespace

void FindFiles(const std::string& maskPath, vorrel::StringList& list, bool recursive) {
  std::vector<TListed> found;
  FindListed(maskPath, found, recursive);
  for (TListed& f : found) list.push_back(std::move(f.name));
}

void NewProcessZUREZLine(const std::string& target, vorrel::StringList& scratch, bool withSubfolders,
                         TRunSink& sink) {
  std::vector<TListed> found;
  ProcessTarget(target, found, withSubfolders, sink);
  scratch.clear();
  for (TListed& f : found) scratch.push_back(std::move(f.name));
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
  std::vector<TListed> scratch;
  // One file reached under two names (a link, "sub/./", a hard link) would be
  // changed twice in one run: each file is kept once, by device and inode,
  // under the first name met (targets in list order, each target's names in
  // list order). A name that cannot be examined is kept as it is. Another
  // program replacing files meanwhile frees inodes that its next files take
  // again: two names count as one file only while both still name it.
  std::map<std::pair<dev_t, ino_t>, std::string> seen;  // -> the name kept for it
  auto stillNames = [](const std::string& name, const std::pair<dev_t, ino_t>& id) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && st.st_dev == id.first && st.st_ino == id.second;
  };
  const size_t n = targets.size();
  for (size_t i = 0; i < n; ++i) {
    ProcessTarget(targets[i].target, scratch, targets[i].subdirs, sink);
    SortFileList(scratch, [](const TListed& f) -> const std::string& { return f.name; });
    for (TListed& f : scratch) {
      if (avoidGraphics && IsGraphicsFile(f.name)) continue;  // before the repeat test: it may name a kept file
      struct stat st {};
      if (!f.known && ::stat(f.name.c_str(), &st) == 0) {
        f.known = true;
        f.dev = st.st_dev;
        f.ino = st.st_ino;
      }
      if (f.known) {
        const std::pair<dev_t, ino_t> id{f.dev, f.ino};
        const auto [it, added] = seen.emplace(id, f.name);
        if (!added) {
          if (stillNames(it->second, id) && stillNames(f.name, id)) continue;
          it->second = f.name;
        }
      }
      all.push_back(std::move(f.name));
    }
    if (n > 1) sink.Progress(static_cast<int>(std::lround(100.0 * double(i) / double(n - 1))));
  }
  // Sorting once and dropping neighbours that are equal keeps the merge
  // O(N log N) for any number of files.
  if (!std::is_sorted(all.begin(), all.end(), FileListLess))
    SortFileList(all, [](const std::string& name) -> const std::string& { return name; });
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace findreplace

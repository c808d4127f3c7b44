// The find and replace tool's file list over a small folder tree made from
// the input in a private folder, with targets read from a stored "Where"
// scheme. The list must be in its order without repeats, name every file
// once, and hold exactly the files a plain walk finds: for a target with a
// mask, the regular files in its folder (and, with subfolders, below it,
// never through a link to a folder) whose names a plain model of the masks
// matches, hidden names left out; a target without one as it stands;
// graphics files dropped when asked.
//
// Input: lines, each one entry of the tree, then the scheme:
//   "d" PATH          a folder
//   "f" PATH          a file (its folders made)
//   "l" PATH TAB TEXT a symbolic link holding TEXT (never an absolute one)
//   "h" PATH TAB PATH a second name of a file made before
//   "g"               graphics files are dropped
//   "w" RECORD        the rest of the input is the scheme's record
// Paths are relative to the tree's top; "." and ".." in them are dropped.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/privatefolder.h"
#include "common/paths.h"
#include "findreplace/filelist.h"
#include "findreplace/schemes.h"
#include "findreplace/sink.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEntries = 48;
constexpr std::size_t kMaxName = 60;
constexpr std::size_t kMaxDepth = 6;
constexpr std::size_t kMaxTargets = 8;

std::string gTop;  // the private folder; the tree is gTop + "/t"

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

using Identity = std::pair<std::uint64_t, std::uint64_t>;

bool IdentityOf(const std::string& path, Identity& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
  return true;
}

// The masks as a plain model: "*" and "*.*" take every name; otherwise "*"
// takes any run of characters and "?" one, ASCII letters matched without
// case; a mask ending in ".*" also takes a name without any "." as the mask
// without it.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool Glob(std::string_view name, std::string_view mask) {
  // matches[i][j]: the first i characters of name against the first j of mask.
  std::vector<std::vector<char>> matches(name.size() + 1, std::vector<char>(mask.size() + 1, 0));
  matches[0][0] = 1;
  for (std::size_t j = 1; j <= mask.size(); ++j) matches[0][j] = mask[j - 1] == '*' && matches[0][j - 1];
  for (std::size_t i = 1; i <= name.size(); ++i)
    for (std::size_t j = 1; j <= mask.size(); ++j) {
      const char m = mask[j - 1];
      if (m == '*') matches[i][j] = matches[i][j - 1] || matches[i - 1][j];
      else matches[i][j] = matches[i - 1][j - 1] && (m == '?' || Fold(m) == Fold(name[i - 1]));
    }
  return matches[name.size()][mask.size()];
}

bool MaskTakes(const std::string& name, const std::string& mask) {
  if (mask == "*" || mask == "*.*") return true;
  if (Glob(name, mask)) return true;
  return mask.size() > 2 && mask.ends_with(".*") && name.find('.') == std::string::npos &&
         Glob(name, std::string_view(mask).substr(0, mask.size() - 2));
}

bool GraphicsName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = name.substr(dot);
  for (char& c : ext) c = Fold(c);
  return std::string_view(".gif.jpg.jpeg.png").find(ext) != std::string_view::npos;
}

// The plain walk: what a target with a mask lists, as the files' identities.
void Walk(const std::string& folder, const std::string& mask, bool recursive, bool avoidGraphics,
          std::set<Identity>& found) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.') continue;
    const fs::file_status own = fs::symlink_status(e.path(), ec);
    if (fs::is_directory(own)) {
      if (recursive) Walk(e.path().string(), mask, true, avoidGraphics, found);
      continue;
    }
    if (!MaskTakes(name, mask) || (avoidGraphics && GraphicsName(name))) continue;
    if (!fs::is_regular_file(fs::status(e.path(), ec))) continue;
    Identity id;
    if (IdentityOf(e.path().string(), id)) found.insert(id);
  }
}

// The path's names without "", "." and "..", each cut to kMaxName.
std::vector<std::string> Names(std::string_view path) {
  std::vector<std::string> names;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string name(path.substr(i, std::min(j - i, kMaxName)));
    if (!name.empty() && name != "." && name != "..") names.push_back(std::move(name));
    i = j + 1;
  }
  if (names.size() > kMaxDepth) names.resize(kMaxDepth);
  return names;
}

std::string Join(const std::string& top, const std::vector<std::string>& names) {
  std::string out = top;
  for (const std::string& n : names) out += "/" + n;
  return out;
}

void MakeFolders(const std::string& top, const std::vector<std::string>& names) {
  std::string path = top;
  for (const std::string& n : names) {
    path += "/" + n;
    ::mkdir(path.c_str(), 0755);
  }
}

class QuietSink : public findreplace::TRunSink {};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gTop = fuzzsupport::PrivateFolder("filelist-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::erase(input, '\0');  // no name holds one
  const std::string top = gTop + "/t";
  std::error_code ec;
  fs::remove_all(top, ec);
  ::mkdir(top.c_str(), 0755);

  // The tree.
  bool avoidGraphics = false;
  std::string record;
  std::size_t entries = 0;
  std::size_t at = 0;
  while (at < input.size()) {
    const char kind = input[at];
    if (kind == 'w') {
      record = input.substr(at + 1);
      break;
    }
    std::size_t end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(at + 1, end - at - 1);
    at = end + 1;
    if (kind == 'g') avoidGraphics = true;
    if (kind == 'g' || ++entries > kMaxEntries) continue;
    const std::size_t tab = line.find('\t');
    const std::vector<std::string> names = Names(std::string_view(line).substr(0, tab));
    if (names.empty()) continue;
    const std::vector<std::string> folders(names.begin(), names.end() - 1);
    const std::string path = Join(top, names);
    switch (kind) {
      case 'd':
        MakeFolders(top, names);
        break;
      case 'f':
        MakeFolders(top, folders);
        if (FILE* f = std::fopen(path.c_str(), "wx")) std::fclose(f);
        break;
      case 'l':
        if (tab != std::string::npos && tab + 1 < line.size() && line[tab + 1] != '/') {
          MakeFolders(top, folders);
          [[maybe_unused]] const int ignored = ::symlink(line.substr(tab + 1, PATH_MAX - 1).c_str(), path.c_str());
        }
        break;
      case 'h':
        if (tab != std::string::npos) {
          MakeFolders(top, folders);
          const std::string existing = Join(top, Names(std::string_view(line).substr(tab + 1)));
          [[maybe_unused]] const int ignored = ::link(existing.c_str(), path.c_str());
        }
        break;
      default:
        break;
    }
  }

  // The targets, each below the tree's top; a target with a mask whose
  // folder leads out of the tree (through a link) is left out, so that no
  // listing walks the rest of the system.
  std::vector<findreplace::TTarget> targets;
  const std::string realTop = fs::canonical(top, ec).string();
  for (findreplace::TTarget t : findreplace::ParseWhereRecord(record)) {
    if (targets.size() == kMaxTargets) break;
    t.target = top + "/" + t.target;
    if (t.target.find('*') != std::string::npos) {
      const std::string folder = vorrel::ExtractFilePath(t.target);
      const fs::path real = fs::canonical(folder, ec);
      if (!ec) {
        const std::string r = real.string();
        if (r != realTop && !r.starts_with(realTop + "/")) continue;
      }
    }
    targets.push_back(std::move(t));
  }

  QuietSink sink;
  const vorrel::StringList list = findreplace::BuildFileList(targets, avoidGraphics, sink);

  // In order, without repeats.
  for (std::size_t i = 1; i < list.size(); ++i)
    if (!findreplace::FileListLess(list[i - 1], list[i])) Fail("out of order: " + list[i - 1] + " | " + list[i]);

  // What should be there: the plain walk's files, and each target without
  // a mask, as a file or, where there is none, as its name.
  std::set<Identity> expected;
  std::set<std::string> expectedNames;
  for (const findreplace::TTarget& t : targets) {
    if (t.target.find('*') != std::string::npos) {
      Walk(vorrel::ExtractFilePath(t.target), vorrel::ExtractFileName(t.target), t.subdirs, avoidGraphics, expected);
      continue;
    }
    if (avoidGraphics && GraphicsName(t.target)) continue;
    Identity id;
    if (IdentityOf(t.target, id)) expected.insert(id);
    else expectedNames.insert(t.target);
  }
  std::set<Identity> listed;
  std::set<std::string> listedNames;
  for (const std::string& name : list) {
    Identity id;
    if (!IdentityOf(name, id)) {
      listedNames.insert(name);
    } else if (!listed.insert(id).second) {
      Fail("a file listed twice: " + name);
    }
    if (vorrel::ExtractFileName(name).starts_with(".") &&
        !std::any_of(targets.begin(), targets.end(), [&](const findreplace::TTarget& t) { return t.target == name; }))
      Fail("a hidden file listed: " + name);
  }
  if (listed != expected)
    Fail("listed " + std::to_string(listed.size()) + " files, the walk finds " + std::to_string(expected.size()));
  if (listedNames != expectedNames) Fail("the names of missing files differ");
  return 0;
}

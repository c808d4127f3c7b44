/*
 * Holds the file, path and text helpers that the tools share. The path helpers split and join
 * "/"-separated names and convert between absolute paths, relative references and file URLs;
 * EscapeURLPath and UnescapeURLPath undo each other. File reading and writing go through the
 * platform layer and turn its EFileError into this library's exceptions or messages. One temporary
 * folder is made per process on first request, guarded by a mutex, and removed at exit only by the
 * process that made it. The rest covers folder listing, mask deletion, Qt resources, the busy
 * cursor, integer parsing and file-dialog filters.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include <dirent.h>
#include <pwd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/programstart.h"
#include "platform/automation.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

// Resources of an OBJECT library linked into a static archive are only kept
// when something refers to their initialiser.
static void InitAssetResources() {
  // A function-local static is initialised once, so the resources are registered on the first call
  // only, however many callers go through RegisterResources.
  static const bool done = [] {
    Q_INIT_RESOURCE(assets);
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)done;
}

namespace vorrel {
namespace {

const char kCRLF2[] = "\r\n\r\n";

bool IsDirectory(const std::string& path, bool followLinks) {
  struct stat st;
  // lstat reports a link itself, so without followLinks a link to a folder is no folder. Any stat
  // failure answers false.
  const int rc = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return rc == 0 && S_ISDIR(st.st_mode);
}

// Visible names of a folder, sorted so that listings do not depend on the
// order the file system keeps them in.
std::vector<std::string> VisibleEntries(const std::string& folder) {
  std::vector<std::string> names;
  // An empty folder name means the current directory. A folder that cannot be opened gives an
  // empty list.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

using FolderId = std::pair<dev_t, ino_t>;

// visited holds the device and inode of each folder already listed. A folder reached a second time
// by another path is neither listed again nor walked into.
void ListSubfoldersInto(const std::string& folder, StringList& list, bool recursive,
                        std::set<FolderId>& visited) {
  for (const std::string& name : VisibleEntries(folder)) {
    const std::string path = JoinPath(folder, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      // A link is listed one level deep only; a recursive walk never enters one.
      if (!recursive && IsDirectory(path, true)) list.push_back(path);
      continue;
    }
    if (!S_ISDIR(st.st_mode)) continue;
    if (recursive && !visited.insert({st.st_dev, st.st_ino}).second) continue;
    list.push_back(path);
    if (recursive) ListSubfoldersInto(path, list, true, visited);
  }
}

// Both texts come lowered (AnsiLowerCase), so masks ignore case.
bool MatchGlob(const std::string& name, const std::string& mask) {
  // A greedy match with one backtrack point: starM and starN remember the last '*' and where its
  // match began. Against "*.txt", the name "ab.txt" first fails at 'a', so the star takes "a"; it
  // fails again at 'b', the star takes "ab", and then ".txt" matches.
  size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (starM != std::string::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Stars left over at the end of the mask match nothing, so "abc" matches "abc**".
  return m == mask.size();
}

// Texts the file-read failure shows, by the system's I/O error numbers.
void ReportReadFailure(const std::string& fileName, const EInOutError& e) {
  // Codes 2 and 3 are what IoCode makes of ENOENT and ENOTDIR. Any other code gets the general
  // text, with the reason in its own paragraph.
  if (e.errorCode == 2)
    platform::ShowMessage(std::string(e.what()) + " : " + fileName);
  else if (e.errorCode == 3)
    platform::ShowMessage(fileName + " not found.");
  else
    platform::ShowMessage("An error occurred while reading " + fileName + kCRLF2 + e.what());
}

int IoCode(int err) {
  if (err == ENOENT) return 2;
  if (err == ENOTDIR) return 3;
  return err;
}

std::string ExecutableName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("vorrel") : exe.filename().string();
}

std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// Shared by GetTempDir and RemoveTempDir under tempMutex. tempOwner is the id of the process that
// made tempDir.
std::mutex tempMutex;
std::string tempDir;  // with trailing "/"
pid_t tempOwner = 0;

void RemoveTempDir() {
  std::lock_guard lock(tempMutex);
  // A forked child that exits must not remove its parent's folder.
  if (tempDir.empty() || ::getpid() != tempOwner) return;
  platform::RemoveFolderTree(tempDir);
  // Cleared so that the other registered handler, or any later call, finds nothing to remove.
  tempDir.clear();
}

// Shows the wait cursor for its lifetime and restores the normal one however the scope is left,
// exceptions included.
class BusyCursor {
 public:
  BusyCursor() { HourglassCursor(); }
  ~BusyCursor() { NormalCursor(); }
};

}  // namespace

std::string ExtractFilePath(const std::string& fileName) {
  // Keeps the trailing "/": "a/b/c.txt" gives "a/b/", and a name without "/" gives "".
  size_t p = fileName.rfind('/');
  return p == std::string::npos ? std::string() : fileName.substr(0, p + 1);
}

std::string ExtractFileName(const std::string& fileName) {
  size_t p = fileName.rfind('/');
  return p == std::string::npos ? fileName : fileName.substr(p + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
  const std::string name = ExtractFileName(fileName);
  // Searched within the name part only, dot included: "d.x/file" gives "", and ".profile" gives
  // ".profile".
  size_t p = name.rfind('.');
  return p == std::string::npos ? std::string() : name.substr(p);
}

// At most one "/" is stripped from each side of the joint, so "a/" and "/b" give "a/b".
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string f = folder, n = name;
  if (f.back() == '/') f.pop_back();
  if (!n.empty() && n.front() == '/') n.erase(0, 1);
  return f + "/" + n;
}

std::string MakeRelativePath(const std::string& document, const std::string& target) {
  if (document.empty()) return target;
  if (target.empty()) return {};
  std::string d = document;
  if (d.back() == '/') d = JoinPath(d, "dummy.dum");  // a folder stands for a document in it
  if (d[0] != '/' || target[0] != '/') return target;
  d = platform::NormalisePath(d);
  std::string t = platform::NormalisePath(target);
  // Drop the folders both share, one separator at a time.
  size_t i = 0;
  while (i < d.size() && i < t.size() && d[i] == t[i]) {
    // Only whole folders are dropped, at each shared "/". For "/x/y/doc.htm" against "/x/z/p.gif",
    // the loop drops "/", then "x/", and stops at y against z; the one "/" left in "y/doc.htm"
    // gives "../z/p.gif". A shared start of a folder name alone, as in "ab" and "ac", is kept.
    if (d[i] == '/') {
      d.erase(0, i + 1);
      t.erase(0, i + 1);
      i = 0;
    } else {
      ++i;
    }
  }
  const auto up = std::count(d.begin(), d.end(), '/');
  return RepeatStr("../", int(up)) + t;
}

std::string MakeAbsolutePath(const std::string& document, const std::string& reference) {
  const std::string r = TrimQuotes(reference);
  // An absolute reference is returned without normalising. A relative one is joined to the
  // document's folder and then normalised.
  if (!r.empty() && r[0] == '/') return r;
  const std::string folder = ExtractFilePath(document);
  const std::string joined = JoinPath(folder, JoinPath(ExtractFilePath(r), ExtractFileName(r)));
  return platform::NormalisePath(joined);
}

std::string URLToPath(const std::string& url) {
  const std::string s = TrimQuotes(url);
  size_t p = s.find("///");
  return p == std::string::npos ? s : UnescapeURLPath(s.substr(p + 2));  // keep the path's own "/"
}

std::string PathToURL(const std::string& path) {
  if (!IsLocalPath(path)) return path;
  return "file://" + EscapeURLPath(path);
}

std::string EscapeURLPath(const std::string& path) {
  // Browsers and Java's URL reading drop blanks at a reference's ends: there
  // they are written encoded.
  const size_t first = path.find_first_not_of(' ');
  // "  a b " gives "%20%20a b%20", so inner blanks stay literal. For an all-blank path, first is
  // npos and last is 0, so every blank is encoded.
  const size_t last = first == std::string::npos ? 0 : path.find_last_not_of(' ') + 1;
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    switch (const char c = path[i]) {
      case '%': out += "%25"; break;
      case '#': out += "%23"; break;
      case '?': out += "%3F"; break;
      case ' ':
        if (i < first || i >= last) {
          out += "%20";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

namespace {

// Decodes "%" and two hexadecimal digits where keep(byte) is false for the byte they name.
template <class Keep>
std::string DecodePercents(const std::string& text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after "%", and from_chars must take both as hex digits. So "%4g", or a
    // "%" too near the end, is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const char* digits = text.data() + i + 1;
      unsigned value = 0;
      const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
      if (error == std::errc() && end == digits + 2 && !keep(char(value))) {
        out += char(value);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

std::string UnescapeURLPath(const std::string& text) {
  // The blanks EscapeURLPath encodes at either end, then the three escapes.
  const std::string blank = "%20";
  size_t from = 0, to = text.size();
  while (to - from >= blank.size() && text.compare(from, blank.size(), blank) == 0) from += blank.size();
  while (to - from >= blank.size() && text.compare(to - blank.size(), blank.size(), blank) == 0) to -= blank.size();
  // Runs of "%20" at either end become blanks. Inside, only %25, %23 and %3F are decoded, so
  // "%20%20a b%25%20" gives "  a b% ", while an inner "%20" stays encoded.
  return std::string(from / blank.size(), ' ') +
         DecodePercents(text.substr(from, to - from), [](char c) { return c != '%' && c != '#' && c != '?'; }) +
         std::string((text.size() - to) / blank.size(), ' ');
}

std::string PercentDecode(const std::string& text) {
  return DecodePercents(text, [](char) { return false; });
}

bool IsLocalPath(const std::string& text) {
  return !text.empty() && text[0] == '/' && text.find("//") == std::string::npos;
}

std::string ReadFileToString(const std::string& fileName) {
  try {
    return platform::ReadFileBytes(fileName);
  } catch (const platform::EFileError& e) {
    // Only a failure to open raises. A failure while reading shows a message and answers an empty
    // string, so an empty answer does not prove the file was empty.
    if (e.step == platform::EFileError::Step::Open)
      throw EFOpenError("Cannot open file \"" + fileName + "\". " + e.reason);
    ReportReadFailure(fileName, EInOutError(e.reason, IoCode(e.code)));
    return {};
  }
}

void WriteStringToFile(const std::string& fileName, const std::string& text) {
  platform::ReplaceOptions options;
  // A rename would replace a read-only file that writing into it could not.
  options.refuseReadOnly = true;
  try {
    platform::ReplaceFile(fileName, text, options);
  } catch (const platform::EFileError& e) {
    // Errors at the write step say "write"; errors at any other step are reported as a failure to
    // create.
    const char* what = e.step == platform::EFileError::Step::Write ? "Cannot write file" : "Cannot create file";
    throw EInOutError(std::string(what) + " \"" + fileName + "\". " + e.reason, e.code);
  }
}

std::string GetTempDir() {
  std::lock_guard lock(tempMutex);
  // The folder made earlier is reused while it is still a folder. Otherwise a new one is made and
  // recorded in its place.
  if (!tempDir.empty() && IsDirectory(tempDir, false)) return tempDir;
  const char* env = std::getenv("TMPDIR");
  std::string base = env && *env ? env : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // Trailing slashes have been stripped from TMPDIR, except for a lone "/".
  const std::string made = platform::MakePrivateFolder(base, "vorrel-");
  if (made.empty()) return {};
  static std::once_flag registered;
  // The handlers are registered once per process, even when a vanished folder is later replaced.
  std::call_once(registered, [] {
    std::atexit(RemoveTempDir);
    platform::AtOutrightEnd(RemoveTempDir);  // a program ended outright after a termination signal
  });
  tempDir = made + "/";
  tempOwner = ::getpid();
  return tempDir;
}

std::string AppDir() {
  std::string tool;
  if (QCoreApplication::instance()) tool = QCoreApplication::applicationName().toStdString();
  if (tool.empty()) tool = ExecutableName();
  std::string dir;
  if (const char* v = std::getenv("VORREL_DATA_HOME"); v && *v) {
    dir = JoinPath(v, tool);
  } else {
    const char* x = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is absolute; otherwise a folder under the home directory
    // is used. The answer has no trailing "/".
    const std::string dataHome = (x && *x == '/') ? std::string(x) : JoinPath(HomeDir(), ".local/share");
    dir = JoinPath(JoinPath(dataHome, "vorrel"), tool);
  }
  try {
    platform::MakeFolders(dir);
  } catch (const platform::EFileError&) {
    // A folder that cannot be made shows when a file is written into it.
  }
  return dir;
}

void ListSubfolders(const std::string& folder, StringList& list, bool recursive) {
  std::set<FolderId> visited;
  struct stat st;
  // The starting folder's own identity goes into visited first, so a path that leads back to it is
  // not listed.
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) == 0) visited.insert({st.st_dev, st.st_ino});
  ListSubfoldersInto(folder, list, recursive, visited);
}

void DeleteFiles(const std::string& maskWithFolder, bool withSubfolders) {
  BusyCursor busy;
  const std::string folder = ExtractFilePath(maskWithFolder);
  const std::string mask = ExtractFileName(maskWithFolder);
  for (const std::string& name : VisibleEntries(folder)) {
    if (!MatchesMask(name, mask)) continue;
    const std::string path = JoinPath(folder, name);
    if (IsDirectory(path, true)) continue;  // folders, and links to folders
    platform::RemoveFile(path);
  }
  if (!withSubfolders) return;
  StringList subfolders;
  // In subfolders every visible file is deleted, whatever the mask, because "*.*" matches every
  // name. Hidden entries are never listed, so they are never deleted.
  ListSubfolders(folder, subfolders, true);
  std::sort(subfolders.begin(), subfolders.end());  // a parent sorts before its children
  // Reverse order empties and removes each child before its parent: "a/b", which sorts after "a",
  // comes first here.
  for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) {
    DeleteFiles(JoinPath(*it, "*.*"), false);
    platform::RemoveEmptyFolder(*it);
  }
}

void RegisterResources() { InitAssetResources(); }

std::string ResourcePath(const std::string& resourceName, const std::string& resourceType) {
  auto upper = [](std::string s) {
    for (char& c : s) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return s;
  };
  // Both parts are upper-cased in ASCII: ("logo", "bitmap") gives ":/res/BITMAP/LOGO".
  return ":/res/" + upper(resourceType) + "/" + upper(resourceName);
}

QIcon ProgramIcon(const std::string& program) {
  RegisterResources();
  return QIcon(QString::fromStdString(ResourcePath(program, "ICON")));
}

bool ExtractResourceToFile(const std::string& fileName, const std::string& resourceName,
                           const std::string& resourceType) {
  RegisterResources();
  try {
    const std::string folder = ExtractFilePath(fileName);
    if (!folder.empty()) platform::MakeFolders(folder);
    QFile resource(QString::fromStdString(ResourcePath(resourceName, resourceType)));
    if (!resource.open(QIODevice::ReadOnly)) throw EResNotFound("Resource " + resourceName + " not found");
    const QByteArray data = resource.readAll();
    WriteStringToFile(fileName, std::string(data.constData(), size_t(data.size())));
    return true;
  } catch (const std::exception& e) {
    platform::ShowMessage("An error occurred while trying to extract " + resourceName + " to " + fileName + "." +
                          kCRLF2 + e.what());
    return false;
  }
}

QImage ReadResourceImage(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The pictures are kept under names without a suffix, so Qt would ask
  // every image plugin whether it reads the file, loading them all (and the
  // libraries they need). A bitmap or PNG is read by Qt's own readers.
  const QByteArray head = file.peek(8);
  QByteArray format;
  if (head.startsWith("BM")) format = "bmp";
  else if (head.startsWith("\x89PNG\r\n\x1a\n")) format = "png";
  // peek does not move the read position, so the reader starts at byte 0. Format detection runs
  // only when neither signature matched.
  QImageReader reader(&file, format);
  reader.setAutoDetectImageFormat(format.isEmpty());
  return reader.read();
}

void LoadBitmapResource(QImage& bitmap, const std::string& resourceName) {
  RegisterResources();
  QImage image = ReadResourceImage(ResourcePath(resourceName, "BITMAP"));
  if (image.isNull()) throw EResNotFound("Resource " + resourceName + " not found");
  bitmap = image;
}

void HourglassCursor() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // One application-wide setting, not a stack: repeated calls need one NormalCursor.
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  else QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void NormalCursor() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

char NumericKeyFilter(char key) {
  switch (key) {
    // 3, 22, 24 and 8 are the ASCII codes of Ctrl+C, Ctrl+V, Ctrl+X and Backspace. They pass
    // through with the digits and '.'; every other key becomes 0.
    case 3: case 22: case 24: case 8: case '.':
      return key;
    default:
      return (key >= '0' && key <= '9') ? key : char(0);
  }
}

bool ConfirmYesNo(const std::string& message) {
  return platform::MessageDlg(message, platform::MsgDlgType::Confirmation, platform::mbYesNo) ==
         platform::ModalResult::Yes;
}

std::string BoolToText(bool flag) { return flag ? "true" : "false"; }

bool IsTrueText(const std::string& text) {
  // ASCII case is ignored for "yes" and "true" only. Nothing is trimmed, so " yes" is false.
  return SameTextAscii(text, "yes") || SameTextAscii(text, "true") || text == "1";
}

bool ReadRegBool(platform::TRegIniFile& reg, const std::string& section, const std::string& name,
                 const std::string& defaultText) {
  return IsTrueText(reg.ReadString(section, name, defaultText));
}

int StrToInt(const std::string& text) {
  auto invalid = [&]() { return EConvertError("'" + text + "' is not a valid integer value"); };
  if (text.empty()) throw invalid();
  if (text[0] == '$') {
    if (text.size() == 1) throw invalid();
    unsigned long long v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      const char c = text[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else throw invalid();
      v = v * 16 + unsigned(d);
      // The check runs after each digit, so leading zeros are allowed but a value past 0xFFFFFFFF
      // raises. "$FFFFFFFF" then wraps to -1.
      if (v > 0xFFFFFFFFull) throw invalid();
    }
    return int(std::uint32_t(v));  // eight hex digits wrap into the 32-bit range
  }
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  // A lone sign raises, and so does any blank: " 1" and "1 " are not integers.
  if (i == text.size()) throw invalid();
  long long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw invalid();
    v = v * 10 + (c - '0');
    // The magnitude is capped at 2147483648 while reading, so long long never overflows. Only
    // "-2147483648" can keep that magnitude, because a positive one fails the check after the
    // sign.
    if (v > 2147483648LL) throw invalid();
  }
  if (negative) v = -v;
  if (v > 2147483647LL) throw invalid();
  return int(v);
}

int StrToIntDefault(const std::string& text, int defaultValue) {
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    return defaultValue;
  }
}

bool IsIntegerVariant(const platform::Variant& value) {
  try {
    StrToInt(value.toString());
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

bool MatchesMask(const std::string& fileName, const std::string& fileMask) {
  if (fileMask == "*.*" || fileMask == "*") return true;
  const std::string name = AnsiLowerCase(fileName), mask = AnsiLowerCase(fileMask);
  // "makefile" fails "make*.*" here because no dot follows. It then matches through the retry
  // below with "make*".
  if (MatchGlob(name, mask)) return true;
  // As with the system's masks, a trailing ".*" also takes names without an extension.
  if (mask.size() > 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
    return MatchGlob(name, mask.substr(0, mask.size() - 2));
  return false;
}

std::string QtFileFilter(const std::string& filter) {
  StringList parts;
  SplitByDelimiter(filter, "|", parts);
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    StringList patterns;
    SplitByDelimiter(parts[i + 1], ";", patterns);
    std::vector<std::string> spelled;
    auto add = [&](const std::string& p) {
      if (!p.empty() && std::find(spelled.begin(), spelled.end(), p) == spelled.end()) spelled.push_back(p);
    };
    // Each pattern is offered as written, in lower case and in upper case, with duplicates and
    // empty ones dropped. "Text|*.txt" gives "Text (*.txt *.TXT)", and pairs are joined with ";;".
    // A trailing name without patterns is dropped.
    for (const std::string& raw : patterns) {
      const std::string p = Trim(raw);
      std::string upper = p;
      for (char& c : upper) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
      add(p);
      add(AnsiLowerCase(p));
      add(upper);
    }
    std::string joined;
    for (const std::string& p : spelled) joined += (joined.empty() ? "" : " ") + p;
    if (!out.empty()) out += ";;";
    out += Trim(parts[i]) + " (" + joined + ")";
  }
  return out;
}

}  // namespace vorrel

#include "findreplace/run.h"

#include <cmath>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "common/paths.h"
#include "findreplace/fileio.h"
#include "findreplace/filelist.h"
#include "findreplace/search.h"

namespace findreplace {

namespace {

constexpr const char* kNoSourceRoot = "You must specify a Root Source Directory on the \"Special\" tab.";
constexpr const char* kNoDestRoot = "You must specify a Root Destination Directory on the \"Special\" tab.";

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Splits a Find text that holds "[BETWEEN]" (any case) at its first one.
bool SplitBetween(const std::string& find, std::string& start, std::string& end) {
  const size_t p = LowerAscii(find).find("[between]");
  if (p == std::string::npos) return false;
  start = find.substr(0, p);
  end = find.substr(p + kBetween.size());
  return true;
}

void CaseAscii(std::string& s, TFilenameCase c) {
  for (char& ch : s) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (c == TFilenameCase::Upper && static_cast<unsigned>(u - 'a') < 26u) ch = static_cast<char>(u - 32);
    if (c == TFilenameCase::Lower && static_cast<unsigned>(u - 'A') < 26u) ch = static_cast<char>(u + 32);
  }
}

// The path with every part that exists resolved through its links, the
// rest appended by name; "" when a part is a link that cannot be resolved
// (a write there would land wherever the link points).
std::string ResolveExistingParts(const std::string& path) {
  std::string head = NormalisePath(path);
  if (head.size() > 1 && head.back() == '/') head.pop_back();
  std::string tail;
  for (;;) {
    char resolved[PATH_MAX];
    if (::realpath(head.c_str(), resolved) != nullptr) {
      std::string real = resolved;
      if (tail.empty()) return real;
      return real == "/" ? "/" + tail : real + "/" + tail;
    }
    const int err = errno;
    struct stat st {};
    if ((err != ENOENT && err != ENOTDIR) || ::lstat(head.c_str(), &st) == 0) return {};
    const size_t slash = head.rfind('/');
    if (slash == std::string::npos || head == "/") return {};
    const std::string part = head.substr(slash + 1);
    tail = tail.empty() ? part : part + "/" + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

// Clears the status line when a command ends, however it ends.
struct TStatusClearer {
  TRunSink& sink;
  ~TStatusClearer() {
    try {
      sink.Status("");
    } catch (...) {
    }
  }
};

}  // namespace

bool CheckPublishPaths(const std::vector<TTarget>& targets, const TRunOptions& options, TRunSink& sink) {
  if (!options.publish) return true;
  const std::string& root = options.publishSourceDir;
  if (IsBlank(root)) {
    sink.Message(kNoSourceRoot);
    return false;
  }
  if (IsBlank(options.publishDestDir)) {
    sink.Message(kNoDestRoot);
    return false;
  }
  for (const TTarget& t : targets) {
    const std::string folder = vorrel::ExtractFilePath(t.target);
    if (folder.empty() || !IsWithinFolder(folder, root)) {
      sink.Message("You have included a search path (" + folder +
                   ") that is not a subdirectory of the specified Root Source Directory (" + root + ").");
      return false;
    }
  }
  return true;
}

std::string PublishTarget(const std::string& fileName, const TRunOptions& options) {
  const std::string& root = options.publishSourceDir;
  const std::string& dest = options.publishDestDir;
  if (IsBlank(root) || IsBlank(dest)) return {};
  std::string base = NormalisePath(root);
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string file = NormalisePath(fileName);
  if (file == base || !IsWithinFolder(file, base)) return {};
  std::string rel = file.substr(base == "/" ? 1 : base.size() + 1);
  // A root without a trailing "/" stands for a file in its parent folder, so
  // its own folder name stays in the relative path.
  if (root.back() != '/' && base != "/") rel = vorrel::ExtractFileName(base) + "/" + rel;
  CaseAscii(rel, options.filenameCase);
  const std::string target = NormalisePath(vorrel::JoinPath(dest, rel));
  if (!IsWithinFolder(target, dest) || IsWithinFolder(dest, target)) return {};
  return target;
}

vorrel::StringList FilesFromReport(const std::vector<TReportRow>& rows) {
  vorrel::StringList files;
  std::set<std::string> seen;
  for (const TReportRow& row : rows)
    if (row.count > std::string("0") && seen.insert(row.file).second) files.push_back(row.file);
  return files;
}

TFindReplaceRun::TFindReplaceRun(const std::vector<TTerm>& terms, const TRunOptions& options, TRunSink& sink)
    : noTerms_(terms.empty()), options_(options), sink_(sink) {
  for (const TTerm& term : terms) {
    if (term.find.empty()) continue;
    const std::string find = SubstituteSpecial(term.find);
    std::string start, end;
    const bool between = SplitBetween(find, start, end);
    auto searcher = [&](const std::string& s) { return TSearcher(term.matchCase ? s : LowerAscii(s)); };
    prepared_.push_back(TPreparedTerm{term, find, SubstituteSpecial(term.replace), between, start, end,
                                      searcher(find), searcher(start), searcher(end)});
  }
}

void TFindReplaceRun::RunOperation(const vorrel::StringList& files, TOperation operation) {
  const size_t n = files.size();
  auto progress = [&](size_t i) {
    if (n > 1) sink_.Progress(static_cast<int>(std::lround(100.0 * double(i) / double(n - 1))));
  };
  if (operation == TOperation::Find && noTerms_) {
    for (size_t i = 0; i < n; ++i) {
      sink_.Status(files[i]);
      sink_.Record(TReportRecord{files[i], "", "", -1});
      progress(i);
    }
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!IsReadOnlyFile(files[i])) {
      ProcessFile(files[i], operation);
      progress(i);
    } else if (operation == TOperation::Replace) {
      sink_.Message("The file " + files[i] + " is read-only and will not be processed.");
    }
  }
}

void TFindReplaceRun::ProcessFile(const std::string& fileName, TOperation operation) {
  if (vorrel::SameTextAscii(vorrel::ExtractFileExt(fileName), ".bak")) return;
  sink_.Status(fileName);
  try {
    ReadWholeFile(fileName, buffer_);
  } catch (const vorrel::Exception& e) {
    sink_.Failure(fileName, "The file " + fileName + " could not be read (" + e.what() + ").");
    return;
  }
  if (buffer_.empty()) return;
  // A press of Escape made before this file (to close a message box, say)
  // must not stop it: the answer of this first poll is ignored.
  sink_.CancelRequested();
  if (noTerms_) return;
  if (operation == TOperation::Find)
    FindInFile(fileName, buffer_);
  else
    ReplaceInFile(fileName, buffer_);
}

// A Find counts each term in the file as read, so the result of one term
// never depends on the terms before it.
void TFindReplaceRun::FindInFile(const std::string& fileName, const std::string& text) {
  std::string lowered;
  bool haveLowered = false;
  for (const TPreparedTerm& p : prepared_) {
    const TTerm& term = p.term;
    if (!term.matchCase && !haveLowered) {
      LowerAsciiInto(text, lowered);
      haveLowered = true;
    }
    const std::string& hay = term.matchCase ? text : lowered;
    const int count = p.between ? CountBetween(hay, p.startSearcher, p.endSearcher) : CountAll(hay, p.searcher);
    if (sink_.CancelRequested()) throw ECancelled();
    if (!options_.nonZero || count > 0) sink_.Record(TReportRecord{fileName, term.find, term.find, count});
  }
}

// The terms apply in list order, each to the result of the ones before. The
// file is written once, after its last term (or, when the run is cancelled,
// with the terms before the cancel), and its records are pushed once the
// write's outcome is known.
void TFindReplaceRun::ReplaceInFile(const std::string& fileName, const std::string& original) {
  std::string working = original;
  bool changed = false;
  bool pending = false;
  std::vector<TReportRecord> records;
  auto finish = [&] {
    const bool ok = !pending || WriteOut(fileName, original, working);
    for (TReportRecord& r : records) {
      if (!ok) {
        r.count = 0;
        if (options_.nonZero) continue;
      }
      sink_.Record(r);
    }
  };
  for (const TPreparedTerm& p : prepared_) {
    const TTerm& term = p.term;
    int count = 0;
    std::string next = p.between ? ReplaceBetween(working, p.start, p.end, term.matchCase, count, p.replacement)
                                 : ReplaceAllCounted(working, p.find, p.replacement, term.matchCase, count);
    if (sink_.CancelRequested()) {
      finish();
      throw ECancelled();
    }
    working = std::move(next);
    if (!options_.nonZero || count > 0) records.push_back(TReportRecord{fileName, term.find, term.replace, count});
    // A term without Match Case that only changed letter case changes nothing.
    if (!changed) changed = term.matchCase ? working != original : !vorrel::SameTextAscii(working, original);
    if (changed || (options_.publish && options_.publishAll)) pending = true;
  }
  finish();
}

bool TFindReplaceRun::WriteOut(const std::string& fileName, const std::string& original, const std::string& text) {
  if (options_.publish) {
    std::string temp;
    try {
      temp = WriteTempFile(text, "", "~mf");
    } catch (const vorrel::Exception& e) {
      sink_.Failure(fileName, "The file " + fileName + " could not be published (" + e.what() + ").");
      return false;
    }
    if (temp.empty()) {
      sink_.Failure(fileName, "The file " + fileName + " could not be published (no temporary file).");
      return false;
    }
    const bool ok = PublishFile(temp, fileName);
    ::unlink(temp.c_str());
    return ok;
  }
  const int mode = FileMode(fileName);
  std::string backup;
  if (options_.backup) {
    backup = BackupPath(fileName);
    try {
      WriteFileReplacing(backup, original, mode);
    } catch (const vorrel::Exception& e) {
      sink_.Failure(fileName, "The file " + fileName + " was not changed: its backup could not be written (" +
                                  e.what() + ").");
      return false;
    }
  }
  try {
    WriteFileReplacing(fileName, text);
  } catch (const vorrel::Exception& e) {
    // The file is as it was, so its backup is not needed; left behind, such
    // backups could fill a disk that is already short of space.
    if (!backup.empty()) ::unlink(backup.c_str());
    sink_.Failure(fileName, "The file " + fileName + " could not be written and was left as it was (" +
                                e.what() + ").");
    return false;
  }
  return true;
}

bool TFindReplaceRun::PublishFile(const std::string& tempFile, const std::string& fileName) {
  const std::string target = PublishTarget(fileName, options_);
  if (target.empty()) {
    sink_.Failure(fileName, "The file " + fileName + " was not published: its place below the Root Destination "
                            "Directory (" + options_.publishDestDir + ") cannot be found from the Root Source "
                            "Directory (" + options_.publishSourceDir + ").");
    return false;
  }
  // The target must stay inside the destination root once links are
  // followed: a link there (to a file or a folder) must not carry the copy
  // out of it.
  const std::string realRoot = ResolveExistingParts(options_.publishDestDir);
  const std::string realTarget = ResolveExistingParts(target);
  if (realRoot.empty() || realTarget.empty()) {
    sink_.Failure(fileName, "The file " + fileName + " was not published: the folders of " + target +
                                " cannot be followed to their real place.");
    return false;
  }
  if (!IsWithinFolder(realTarget, realRoot) || realTarget == realRoot) {
    sink_.Failure(fileName, "The file " + fileName + " was not published: " + target +
                                " leads outside the Root Destination Directory (" + options_.publishDestDir +
                                ") through a symbolic link.");
    return false;
  }
  try {
    ForceDirectories(vorrel::ExtractFilePath(target));
    WriteFileReplacing(target, ReadWholeFile(tempFile), FileMode(fileName));
  } catch (const vorrel::Exception& e) {
    sink_.Failure(fileName, "The file " + fileName + " could not be published to " + target + " (" + e.what() + ").");
    return false;
  }
  return true;
}

std::string TFindReplaceRun::BackupPath(const std::string& fileName) {
  const std::string base = DirectoryExists(options_.backupDir)
                               ? vorrel::JoinPath(options_.backupDir, vorrel::ExtractFileName(fileName))
                               : fileName;
  std::string path = base + ".bak";
  for (int n = 2;; ++n) {
    const auto it = backupOwners_.find(path);
    if (it == backupOwners_.end() || it->second == fileName) break;
    path = base + "~" + std::to_string(n) + ".bak";
  }
  backupOwners_[path] = fileName;
  return path;
}

void RunFind(const std::vector<TTerm>& terms, const std::vector<TTarget>& targets,
             const TRunOptions& options, TRunSink& sink) {
  TStatusClearer clearer{sink};
  const vorrel::StringList files = BuildFileList(targets, options.avoidGraphics, sink);
  TFindReplaceRun(terms, options, sink).RunOperation(files, TOperation::Find);
}

bool RunReplace(const std::vector<TTerm>& terms, const std::vector<TTarget>& targets,
                const TRunOptions& options, TRunSink& sink, const vorrel::StringList* files) {
  TStatusClearer clearer{sink};
  if (!CheckPublishPaths(targets, options, sink)) return false;
  const vorrel::StringList built = files ? vorrel::StringList() : BuildFileList(targets, options.avoidGraphics, sink);
  TFindReplaceRun(terms, options, sink).RunOperation(files ? *files : built, TOperation::Replace);
  return true;
}

}  // namespace findreplace

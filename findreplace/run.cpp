#include "findreplace/run.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <sys/stat.h>

#include "common/paths.h"
#include "findreplace/backups.h"
#include "findreplace/fileio.h"
#include "findreplace/filelist.h"
#include "findreplace/publish.h"
#include "findreplace/search.h"
#include "platform/backgroundclose.h"
#include "platform/files.h"

namespace findreplace {

namespace {

// Splits a Find text that holds "[BETWEEN]" (any case) at its first one.
bool SplitBetween(const std::string& find, std::string& start, std::string& end) {
  const size_t p = LowerAscii(find).find("[between]");
  if (p == std::string::npos) return false;
  start = find.substr(0, p);
  end = find.substr(p + kBetween.size());
  return true;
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
    const std::string replacement = SubstituteSpecial(term.replace);
    prepared_.push_back(TPreparedTerm{term, find, replacement, between, start, end, searcher(find),
                                      searcher(start), searcher(end), TemplateSegments(replacement)});
  }
}

TFindReplaceRun::~TFindReplaceRun() = default;

platform::BackgroundCloser::Meanwhile TFindReplaceRun::Meanwhile() {
  return [this] { sink_.Waiting(); };
}

namespace {

bool IsBinary(platform::FileReader& reader) {
  char block[kBinaryProbe];
  const std::size_t got = reader.ReadStart(block, sizeof block);
  return std::memchr(block, 0, got) != nullptr;
}

// The read-only rule of IsReadOnlyFile, asked of a file already open.
bool OpenFileIsReadOnly(const platform::FileReader& reader, const std::string& fileName) {
  if ((reader.mode() & S_IWUSR) == 0) return true;
  const int may = reader.MayWrite();
  return may < 0 ? platform::IsReadOnlyFile(fileName) : may == 0;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c + (static_cast<unsigned>(c - 'A') < 26u ? 32 : 0); };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Compares a text that arrives in pieces with another, byte for byte or
// ignoring ASCII case.
class TPieceCompare {
 public:
  TPieceCompare(std::string_view other, bool matchCase) : other_(other), matchCase_(matchCase) {}
  void Put(std::string_view piece) {
    if (differs_) return;
    if (piece.size() > other_.size() - at_) {
      differs_ = true;
      return;
    }
    const std::string_view there = other_.substr(at_, piece.size());
    differs_ = matchCase_ ? piece != there : !SameIgnoringAsciiCase(piece, there);
    at_ += piece.size();
  }
  bool Differs() const { return differs_ || at_ != other_.size(); }

 private:
  std::string_view other_;
  bool matchCase_;
  size_t at_ = 0;
  bool differs_ = false;
};

// Puts pieces into a file replacement and, when asked, compares them with
// the original text.
class TStagedOut : public TTextOut {
 public:
  TStagedOut(platform::FileReplacement& file, TPieceCompare* compare) : file_(file), compare_(compare) {}
  void Put(std::string_view piece) override {
    if (piece.empty()) return;
    file_.Write(piece);
    if (compare_) compare_->Put(piece);
  }

 private:
  platform::FileReplacement& file_;
  TPieceCompare* compare_;
};

}  // namespace

void TFindReplaceRun::RunOperation(const vorrel::StringList& files, TOperation operation) {
  if (operation == TOperation::Replace && !options_.publish && !closer_)
    closer_ = std::make_unique<platform::BackgroundCloser>(kCloseBehindBytes, kCloseBehindFiles);
  const size_t n = files.size();
  auto progress = [&](size_t i) {
    if (n > 1) sink_.Progress(static_cast<int>(std::lround(100.0 * double(i) / double(n - 1))));
  };
  auto stopIfCancelled = [this] {
    if (sink_.Cancelled()) throw ECancelled();
  };
  if (operation == TOperation::Find && noTerms_) {
    for (size_t i = 0; i < n; ++i) {
      stopIfCancelled();
      sink_.Status(files[i]);
      sink_.Record(TReportRecord{files[i], "", "", -1});
      progress(i);
    }
    return;
  }
  auto readOnly = [&](const std::string& fileName) {
    if (operation == TOperation::Replace)
      sink_.Message("The file " + fileName + " is read-only and will not be processed.");
  };
  for (size_t i = 0; i < n; ++i) {
    stopIfCancelled();
    const std::string& fileName = files[i];
    // Each file is opened once: the read-only test asks the open file.
    std::optional<platform::FileReader> reader;
    if (!IsBackupName(fileName)) {
      try {
        reader.emplace(fileName);
      } catch (const platform::EFileError&) {
        // Reported by ProcessFile below unless the file is read-only.
      }
    }
    if (reader ? OpenFileIsReadOnly(*reader, fileName) : platform::IsReadOnlyFile(fileName)) {
      readOnly(fileName);
      continue;
    }
    if (reader)
      ProcessOpen(fileName, *reader, operation);
    else
      ProcessFile(fileName, operation);
    progress(i);
  }
}

void TFindReplaceRun::ProcessFile(const std::string& fileName, TOperation operation) {
  if (IsBackupName(fileName)) return;
  std::optional<platform::FileReader> reader;
  try {
    reader.emplace(fileName);
  } catch (const platform::EFileError& e) {
    sink_.Status(fileName);
    sink_.Failure(fileName, "The file " + fileName + " could not be read (" + ReadError(fileName, e).what() + ").");
    return;
  }
  ProcessOpen(fileName, *reader, operation);
}

void TFindReplaceRun::ProcessOpen(const std::string& fileName, platform::FileReader& reader, TOperation operation) {
  sink_.Status(fileName);
  // What the file was before any of it was read: a change made after that
  // keeps the file from being replaced.
  readVersion_ = reader.version();
  auto failed = [&](const platform::EFileError& e) {
    sink_.Failure(fileName, "The file " + fileName + " could not be read (" + ReadError(fileName, e).what() + ").");
  };
  try {
    if (IsBinary(reader)) {
      sink_.Record(TReportRecord{fileName, "", "", -1, kBinaryFile});
      return;
    }
  } catch (const platform::EFileError& e) {
    failed(e);
    return;
  }
  // A press of Escape made before this file (to close a message box, say)
  // must not stop it.
  if (operation == TOperation::Find) {
    TPieceCount found;
    try {
      found = CountInPieces(reader, false);
    } catch (const platform::EFileError& e) {
      failed(e);
      return;
    }
    if (found.bytes == 0) return;
    sink_.ForgetEarlierCancel();
    if (!noTerms_) FindInFile(fileName, found);
    return;
  }
  // A large file is searched in pieces first: when no term is found in it,
  // nothing changes and it is never held whole.
  // A large file is staged on the disk: the space of the files closed
  // behind the run is freed first.
  if (reader.size() > kReadPiece && closer_) closer_->Drain(Meanwhile());
  if (reader.size() > kReadPiece && !noTerms_ && !(options_.publish && options_.publishAll)) {
    TPieceCount found;
    try {
      found = CountInPieces(reader, true);
    } catch (const platform::EFileError& e) {
      failed(e);
      return;
    }
    if (found.bytes == 0) return;
    bool any = false;
    for (int c : found.counts) any = any || c > 0;
    if (!any) {
      sink_.ForgetEarlierCancel();
      ReplaceInFile(fileName, nullptr);
      return;
    }
  }
  try {
    reader.ReadWhole(buffer_);
  } catch (const platform::EFileError& e) {
    failed(e);
    return;
  }
  if (buffer_.empty()) return;
  sink_.ForgetEarlierCancel();
  if (noTerms_) return;
  replaced_ = false;
  ReplaceInFile(fileName, &buffer_);
  // The file's old text is freed when its last descriptor closes, which costs
  // far more than the write did: that is done beside the run.
  if (replaced_ && closer_) closer_->Close(reader, reader.size(), Meanwhile());
}

TFindReplaceRun::TPieceCount TFindReplaceRun::CountInPieces(platform::FileReader& reader, bool stopAtHit) {
  TPieceCount result;
  std::vector<TPieceCounter> counters;
  std::vector<bool> lowered;
  counters.reserve(prepared_.size());
  for (const TPreparedTerm& p : prepared_) {
    if (p.between)
      counters.emplace_back(p.startSearcher, p.endSearcher);
    else
      counters.emplace_back(p.searcher);
    lowered.push_back(!p.term.matchCase);
  }
  result.bytes = findreplace::CountInPieces(
      counters, lowered, kReadPiece,
      [this, &reader](char* into, size_t room) {
        sink_.Working();
        return reader.Read(into, room);
      },
      stopAtHit, pieces_);
  for (const TPieceCounter& c : counters) result.counts.push_back(c.count());
  return result;
}

// A Find counts each term in the file as read, so the result of one term
// never depends on the terms before it.
void TFindReplaceRun::FindInFile(const std::string& fileName, const TPieceCount& found) {
  for (size_t k = 0; k < prepared_.size(); ++k) {
    if (sink_.Cancelled()) throw ECancelled();
    const int count = found.counts[k];
    const TTerm& term = prepared_[k].term;
    if (!options_.nonZero || count > 0) sink_.Record(TReportRecord{fileName, term.find, term.find, count});
  }
}

bool TFindReplaceRun::StageLastTerm(const std::string& fileName, const TPreparedTerm& p, std::string_view text,
                                    std::string_view hay, const std::string& original, bool compare, int& count,
                                    bool& differs) {
  try {
    platform::ReplaceOptions options = RunReplaceOptions();
    options.unchangedSince = readVersion_;
    staged_ = std::make_unique<platform::FileReplacement>(fileName, options);
    TPieceCompare comparer(original, p.term.matchCase);
    TStagedOut out(*staged_, compare ? &comparer : nullptr);
    count = p.between ? ReplaceBetweenTo(text, hay, p.startSearcher, p.endSearcher, p.segments, out)
                      : ReplaceAllTo(text, hay, p.searcher, p.replacement, out);
    // Without a match the file would stay as it is.
    if (count == 0) staged_.reset();
    differs = compare && count > 0 && comparer.Differs();
    return true;
  } catch (const platform::EFileError&) {
    // No temporary file could be made or written here; the result is built
    // in memory and the write reports the failure.
    staged_.reset();
    return false;
  }
}

// The terms apply in list order, each to the result of the ones before. The
// file is written once, after its last term (or, when the run is cancelled,
// with the terms before the cancel), and its records are pushed once the
// write's outcome is known.
void TFindReplaceRun::ReplaceInFile(const std::string& fileName, const std::string* original) {
  const std::string* working = original;  // the text after the terms so far
  int spare = 0;                          // the result buffer the next term may fill
  bool changed = false;
  bool pending = false;
  std::vector<TReportRecord> records;
  staged_.reset();
  changedMeanwhile_ = false;
  auto finish = [&] {
    const bool ok = !pending || WriteOut(fileName, *original, staged_ ? nullptr : working);
    staged_.reset();
    if (changedMeanwhile_) {
      sink_.Record(TReportRecord{fileName, "", "", -1, kChangedMeanwhile});
      return;
    }
    for (TReportRecord& r : records) {
      if (!ok) {
        r.count = 0;
        if (options_.nonZero) continue;
      }
      sink_.Record(r);
    }
  };
  for (size_t k = 0; k < prepared_.size(); ++k) {
    const TPreparedTerm& p = prepared_[k];
    const TTerm& term = p.term;
    int count = 0;
    const std::string* next = working;
    bool stagedDiffers = false;
    if (working != nullptr) {
      std::string_view hay = *working;
      if (!term.matchCase) {
        LowerAsciiInto(*working, lowered_);
        hay = lowered_;
      }
      const bool last = k + 1 == prepared_.size();
      const bool stage = last && !options_.publish && working->size() > kReadPiece &&
                         StageLastTerm(fileName, p, *working, hay, *original, !changed, count, stagedDiffers);
      if (!stage) {
        std::string& out = results_[spare];
        out.clear();
        TStringOut put(out);
        count = p.between ? ReplaceBetweenTo(*working, hay, p.startSearcher, p.endSearcher, p.segments, put)
                          : ReplaceAllTo(*working, hay, p.searcher, p.replacement, put);
        if (count > 0) next = &out;
      }
    }
    if (sink_.Cancelled()) {
      staged_.reset();
      finish();
      throw ECancelled();
    }
    if (next != working) {
      working = next;
      spare ^= 1;
    }
    if (!options_.nonZero || count > 0) records.push_back(TReportRecord{fileName, term.find, term.replace, count});
    // A term without Match Case that only changed letter case changes nothing.
    if (!changed) {
      if (staged_)
        changed = stagedDiffers;
      else if (working != original)
        changed = term.matchCase ? *working != *original : !vorrel::SameTextAscii(*working, *original);
    }
    if (changed || (options_.publish && options_.publishAll)) pending = true;
  }
  finish();
}

bool TFindReplaceRun::WriteOut(const std::string& fileName, const std::string& original, const std::string* text) {
  if (options_.publish) {
    if (!publisher_) publisher_ = std::make_unique<TPublisher>(options_);
    const std::string failure = publisher_->Publish(fileName, *text);
    if (!failure.empty()) {
      sink_.Failure(fileName, failure);
      return false;
    }
    return true;
  }
  std::string failure = WriteChanged(fileName, original, text);
  if (changedMeanwhile_) return false;
  // Space that old texts still hold may be what the write lacked: once it
  // is freed the write is tried again.
  if (!failure.empty() && text != nullptr && closer_ && closer_->Holding()) {
    closer_->Drain(Meanwhile());
    failure = WriteChanged(fileName, original, text);
  }
  if (!failure.empty()) {
    sink_.Failure(fileName, failure);
    return false;
  }
  replaced_ = true;
  return true;
}

std::string TFindReplaceRun::WriteChanged(const std::string& fileName, const std::string& original,
                                          const std::string* text) {
  // A file is backed up once a run, before its first write.
  const bool backUp = options_.backup && !backedUp_.count(fileName);
  std::string backup;
  if (backUp) {
    try {
      backup = WriteBackup(fileName, original);
    } catch (const vorrel::Exception& e) {
      return "The file " + fileName + " was not changed: its backup could not be written (" + e.what() + ").";
    }
  }
  try {
    try {
      if (text != nullptr) {
        platform::ReplaceOptions options = RunReplaceOptions();
        options.unchangedSince = readVersion_;
        platform::ReplaceFile(fileName, *text, options);
      } else {
        staged_->Commit();
      }
    } catch (const platform::EFileError& e) {
      changedMeanwhile_ = e.code == ESTALE && e.reason == platform::kChangedMeanwhile;
      throw WriteError(fileName, e);
    }
  } catch (const vorrel::Exception& e) {
    // The file is as it was, so its backup is not needed; left behind, such
    // backups could fill a disk that is already short of space.
    if (!backup.empty()) platform::RemoveFile(backup);
    return "The file " + fileName + " could not be written and was left as it was (" + e.what() + ").";
  }
  if (backUp) backedUp_.insert(fileName);
  return {};
}

std::string TFindReplaceRun::WriteBackup(const std::string& fileName, const std::string& original) {
  const std::string base = BackupBase(fileName, options_.backupDir);
  // Names below the one this run last gave are taken already.
  return WriteNewBackup(base, original, platform::FileMode(fileName), backupNumbers_[base]);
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

#pragma once
// The find and replace run: every term applied to every file of a list, with
// backups, publishing into another folder tree and writing back.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "findreplace/search.h"
#include "findreplace/sink.h"
#include "platform/backgroundclose.h"
#include "platform/files.h"
#include "findreplace/terms.h"


namespace findreplace {

class TPublisher;

// Files are searched in pieces of this size. A Replace reads a larger file
// whole only once a term is found in it, and writes its last term's result
// straight to the file instead of into memory first.
inline constexpr std::size_t kReadPiece = 1 << 20;
// A Replace closes the replaced files' old texts beside the run, holding at
// most this many bytes and files not yet closed (see platform/backgroundclose.h).
inline constexpr std::size_t kCloseBehindBytes = 16u << 20;
inline constexpr std::size_t kCloseBehindFiles = 256;

// A file whose first block holds a NUL byte is binary (a compressed file, a
// picture): a run neither searches nor writes it, and records it as not
// processed, with this reason.
inline constexpr std::size_t kBinaryProbe = 8192;
inline constexpr const char* kBinaryFile = "binary file";
// A Replace leaves a file that another program changed after the run read
// it as that program left it, and records it as not processed, with this
// reason: nothing either wrote is lost.
inline constexpr const char* kChangedMeanwhile = "changed meanwhile";

enum class TOperation { Find, Replace };

// Case of the path below the destination root under which a file is published.
enum class TFilenameCase { NoChange = 0, Upper = 1, Lower = 2 };

// The options the main window holds for a run.
struct TRunOptions {
  bool nonZero = false;       // "Show Successful Search Results Only"
  TFilenameCase filenameCase = TFilenameCase::NoChange;
  bool backup = true;         // "Make Backups"
  std::string backupDir;      // used when it names an existing folder
  bool publish = false;       // "Publish To A Different Directory"
  std::string publishSourceDir;
  std::string publishDestDir;
  bool publishAll = false;    // publish unchanged files too
  bool avoidGraphics = true;  // "Do not process graphics files"
};

inline constexpr const char* kOccurrencesCaption = "# of Occurrences";  // count column after a Find
inline constexpr const char* kChangesCaption = "# of Changes";          // after a Replace

// The files of the report rows that a Replace takes when the lists did not
// change since the last Find: a row counts when its count text is greater
// than "0" in character order; each file once, in the order of its first row.
struct TReportRow {
  std::string file;
  std::string count;
};
vorrel::StringList FilesFromReport(const std::vector<TReportRow>& rows);

class TFindReplaceRun {
 public:
  // Keeps copies of the terms and options; the sink must outlive the run.
  TFindReplaceRun(const std::vector<TTerm>& terms, const TRunOptions& options, TRunSink& sink);
  ~TFindReplaceRun();

  // Runs the operation over the files in order; raises ECancelled when the
  // sink asks to stop.
  void RunOperation(const vorrel::StringList& files, TOperation operation);
  // Applies every term to one file.
  void ProcessFile(const std::string& fileName, TOperation operation);

 private:
  // A term with its special texts substituted and its searchers built, once per run.
  struct TPreparedTerm {
    TTerm term;
    std::string find, replacement;  // with the special texts substituted
    bool between = false;
    std::string start, end;  // the markers around "[BETWEEN]"
    TSearcher searcher, startSearcher, endSearcher;  // lowered without Match Case
    std::vector<std::string> segments;               // the replacement cut at "[BETWEEN]"
  };
  // What counting a file in pieces found.
  struct TPieceCount {
    std::size_t bytes = 0;    // read from the file
    std::vector<int> counts;  // per prepared term
  };

  // Processes a listed file that is open and not read-only.
  void ProcessOpen(const std::string& fileName, platform::FileReader& reader, TOperation operation);
  // Counts every term in the file, reading it in pieces; with stopAtHit it
  // stops at the first piece in which any term is found.
  TPieceCount CountInPieces(platform::FileReader& reader, bool stopAtHit);
  void FindInFile(const std::string& fileName, const TPieceCount& found);
  // original is null for a file known to hold no term (not read whole).
  void ReplaceInFile(const std::string& fileName, const std::string* original);
  // The last term's result written to a temporary file beside the file;
  // false when that cannot be done (the result is then built in memory).
  bool StageLastTerm(const std::string& fileName, const TPreparedTerm& p, std::string_view text,
                     std::string_view hay, const std::string& original, bool compare, int& count,
                     bool& differs);
  // What the run does while it waits for closes: the sink is told.
  platform::BackgroundCloser::Meanwhile Meanwhile();
  // Backs up and writes (or publishes) the file; a null text commits the
  // staged result instead. False when it fails: reported to the sink, or
  // noted in changedMeanwhile_.
  bool WriteOut(const std::string& fileName, const std::string& original, const std::string* text);
  // Backs up (once a run) and writes a changed file in its place (a null
  // text commits the staged result). Answers the failure's text for the
  // report, empty when the file was written.
  std::string WriteChanged(const std::string& fileName, const std::string& original, const std::string* text);
  // Writes the file's text from before the run as a new backup, beside the
  // file or in the backup folder, and answers its name (see backups.h for
  // the names). Raises vorrel::EInOutError when it cannot be written.
  std::string WriteBackup(const std::string& fileName, const std::string& original);

  bool noTerms_;                         // the terms list is empty
  std::vector<TPreparedTerm> prepared_;  // the terms with a Find text, in list order
  const TRunOptions options_;
  TRunSink& sink_;
  std::string buffer_;                             // reused for every file read
  TPieceBuffers pieces_;                           // the pieces of a file being counted
  std::string lowered_, results_[2];               // a Replace's lowered text and term results
  std::unique_ptr<platform::FileReplacement> staged_;  // the last term's result on its way to the file
  std::unique_ptr<TPublisher> publisher_;  // the copies, when the run publishes
  std::set<std::string> backedUp_;            // files backed up in this run
  std::map<std::string, int> backupNumbers_;  // backup name without ".bak" -> the number last given
  bool replaced_ = false;                             // the file being processed was rewritten
  std::optional<platform::FileVersion> readVersion_;  // the file being processed, as opened
  bool changedMeanwhile_ = false;  // it changed on disk after it was read, and was not written
  // A Replace's old texts, closed beside it; those still open when the run
  // ends are closed after it, and the run's end does not wait for them.
  std::unique_ptr<platform::BackgroundCloser> closer_;
};

// The Find command: builds the file list from the targets and runs Find.
void RunFind(const std::vector<TTerm>& terms, const std::vector<TTarget>& targets,
             const TRunOptions& options, TRunSink& sink);
// The Replace command: checks the publish paths (false when they fail, and
// nothing runs), then runs Replace over the given files, or over the list
// built from the targets when files is null.
bool RunReplace(const std::vector<TTerm>& terms, const std::vector<TTarget>& targets,
                const TRunOptions& options, TRunSink& sink, const vorrel::StringList* files = nullptr);

}  // namespace findreplace

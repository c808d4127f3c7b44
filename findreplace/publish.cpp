#include "findreplace/publish.h"

#include <cerrno>

#include "common/paths.h"
#include "findreplace/fileio.h"
#include "platform/files.h"
#include "platform/outputfolder.h"

namespace findreplace {

namespace {

constexpr const char* kNoSourceRoot = "You must specify a Root Source Directory on the \"Special\" tab.";
constexpr const char* kNoDestRoot = "You must specify a Root Destination Directory on the \"Special\" tab.";

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

void CaseAscii(std::string& s, TFilenameCase c) {
  for (char& ch : s) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (c == TFilenameCase::Upper && static_cast<unsigned>(u - 'a') < 26u) ch = static_cast<char>(u - 32);
    if (c == TFilenameCase::Lower && static_cast<unsigned>(u - 'A') < 26u) ch = static_cast<char>(u + 32);
  }
}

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
    if (folder.empty() || !platform::LiesWithin(folder, root)) {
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
  std::string base = platform::AbsolutePath(root);
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string file = platform::AbsolutePath(fileName);
  if (file == base || !platform::LiesWithin(file, base)) return {};
  std::string rel = file.substr(base == "/" ? 1 : base.size() + 1);
  // A root without a trailing "/" stands for a file in its parent folder, so
  // its own folder name stays in the relative path.
  if (root.back() != '/' && base != "/") rel = vorrel::ExtractFileName(base) + "/" + rel;
  CaseAscii(rel, options.filenameCase);
  const std::string target = platform::AbsolutePath(vorrel::JoinPath(dest, rel));
  if (!platform::LiesWithin(target, dest) || platform::LiesWithin(dest, target)) return {};
  return target;
}

TPublisher::TPublisher(const TRunOptions& options) : options_(options) {}

TPublisher::~TPublisher() = default;

std::string TPublisher::Publish(const std::string& fileName, const std::string& text) {
  const std::string target = PublishTarget(fileName, options_);
  if (target.empty())
    return "The file " + fileName + " was not published: its place below the Root Destination Directory (" +
           options_.publishDestDir + ") cannot be found from the Root Source Directory (" +
           options_.publishSourceDir + ").";
  // The copy is written once, into a temporary file beside its place that is
  // renamed over it, from the destination root's descriptor: a link there (to
  // a file or a folder, dangling or not, or one put there during the run)
  // cannot carry it out of the root, and a failed write leaves the old copy.
  try {
    if (!root_) root_ = std::make_unique<platform::OutputFolder>(options_.publishDestDir, true);
    platform::ReplaceFile(*root_, target, text, RunReplaceOptions(platform::FileMode(fileName)));
  } catch (const platform::EFileError& e) {
    if (e.code == EXDEV)
      return "The file " + fileName + " was not published: " + target +
             " leads outside the Root Destination Directory (" + options_.publishDestDir + ") through a symbolic link.";
    return "The file " + fileName + " could not be published to " + target + " (" +
           WriteError(e.step == platform::EFileError::Step::Open ? e.path : target, e).what() + ").";
  }
  return {};
}

}  // namespace findreplace

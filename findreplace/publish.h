#pragma once
// Publishing: a Replace that writes each processed file's copy below another
// folder tree (the destination root) instead of changing the file itself.
#include <memory>
#include <string>
#include <vector>

#include "findreplace/run.h"

namespace platform {
class OutputFolder;
}

namespace findreplace {

// Checks the publish roots before a Replace: passes when publishing is off;
// otherwise both roots must be given and the folder of every target must lie
// in the source root (whole path components, ".." resolved). A failure is
// shown through sink.Message and gives false.
bool CheckPublishPaths(const std::vector<TTarget>& targets, const TRunOptions& options, TRunSink& sink);

// Where a file below the source root is published: the destination root
// joined with its path relative to the source root (a root written without a
// trailing "/" keeps its own folder name in that path), in the chosen case.
// Empty when the file does not lie in the source root or the result would
// leave the destination root.
std::string PublishTarget(const std::string& fileName, const TRunOptions& options);

// The copies of one run, written below the destination root, which is
// opened (and made when missing) once, at the first copy.
class TPublisher {
 public:
  // Keeps a reference to the options, which must outlive it.
  explicit TPublisher(const TRunOptions& options);
  ~TPublisher();
  TPublisher(const TPublisher&) = delete;
  TPublisher& operator=(const TPublisher&) = delete;

  // Publishes text as the processed copy of the file: written once, in its
  // place below the destination root, with the file's permission bits.
  // Answers the failure's text for the report (naming the file and its
  // place), empty when published.
  std::string Publish(const std::string& fileName, const std::string& text);

 private:
  const TRunOptions& options_;
  std::unique_ptr<platform::OutputFolder> root_;  // the destination root, once opened
};

}  // namespace findreplace

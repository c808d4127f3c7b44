#pragma once
// Busting: copies of the checked pictures in the output folder, smaller
// JPEG versions of the heavy ones (automatically, quality lowered in steps,
// or at a quality the user picks), and the pages rewritten there in one of
// three modes. Originals are never written; a file that cannot be read or
// written is skipped and reported at the end. Once a termination signal has
// come, busting and rewriting stop before their next file.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "imageweight/model/outputpaths.h"
#include "imageweight/model/picturelist.h"
#include "platform/files.h"

namespace platform { class JpegEncoder; }

namespace imageweight {

enum class BustMode { LowSrc, Replace, Remove };

struct BustSettings {
  std::string baseFolder;    // without a trailing "/"
  std::string outputFolder;  // without a trailing "/"
  std::int64_t thresholdBytes = 20 * 1024;
  BustMode mode = BustMode::LowSrc;
};

// What the run reports while it works.
class BustSink {
 public:
  virtual ~BustSink() = default;
  // A heavy picture is being worked on (its reference as listed).
  virtual void Processing(const std::string& reference) {}
  // A page is being rewritten into the output folder (its file name).
  virtual void Rewriting(const std::string& page) {}
};

struct SkippedFile {
  std::string file;
  std::string reason;  // "outside the output folder", "unreadable", "cannot be written",
                       // kNoJpegName, or the picture layer's refusal of a picture too large
};

// Why a heavy picture is left as it is under "Replace Images": the pages
// keep naming it, and its name is no JPEG's (a GIF, a PNG).
inline constexpr const char* kNoJpegName = "a smaller JPEG cannot keep its name";

inline constexpr int kFirstQuality = 90;
inline constexpr int kQualityStep = 5;
inline constexpr int kLastQuality = 5;

// How the run replaces each file of the output folder: renamed into place
// whole, without waiting for the disk per file; a read-only file is refused.
platform::ReplaceOptions OutputReplaceOptions();

// Encodes the pixels at the qualities 90, 85, ... 5 until a result is
// smaller than the threshold (or the quality is 5); every attempt starts
// from the same pixels. Answers the last result and the qualities tried.
struct BustAttempts {
  std::string bytes;
  std::vector<int> qualities;
};
BustAttempts BustPixels(const QImage& pixels, std::int64_t thresholdBytes, platform::JpegEncoder& encoder);

class BustRun {
 public:
  BustRun(BustSettings settings, PictureList& list, std::vector<std::string> pages, platform::JpegEncoder& encoder,
          BustSink* sink = nullptr);

  // Automatic busting of every checked picture.
  void AutoProcess();

  // Manual busting: finds the next heavy checked picture (copying the light
  // ones on the way); false when the list is done.
  bool NextHeavy();
  // Encodes the current picture at the quality; the smaller result is kept
  // under its busted name, a larger one is not. Answers the size to show.
  std::int64_t Compress(int quality);
  // Leaves the current picture: without a smaller version its busted name
  // holds nothing (or, where that is its copy, the original again).
  void FinishCurrent();
  const QImage& Preview() const { return preview_; }
  std::string CurrentReference() const { return current_ < 0 ? std::string() : NormaliseReference(list_.Entries()[size_t(current_)].text); }
  std::int64_t OriginalSize() const { return originalSize_; }
  std::int64_t CurrentSize() const { return currentSize_; }

  // Rewrites every page into the output folder, telling the sink of each.
  void RewritePages();
  // The page text rewritten in the run's mode: the start tags whose own SRC
  // names a listed picture lose the tag (Remove) or gain LOWSRC naming its
  // smaller version where the output holds one and the tag has no LOWSRC
  // yet; every other byte stays as it was.
  std::string FindImages(const std::string& text) const;
  // The listed picture that the tag's own SRC names (as resolved); "" when none.
  std::string GetFileName(const std::string& tag) const;

  // Bytes of what the output holds for the marked entries (marks unchanged):
  // a picture's smaller version where there is one, else its copy.
  std::int64_t BustedSize() const;
  const std::vector<SkippedFile>& Skipped() const { return skipped_; }
  // "These files were not processed:" and a line per skipped file; "" when none.
  std::string SkippedReport() const;

 private:
  // Copies the picture of entry i to its copy path; false (and skipped) when it cannot.
  bool CopyPicture(size_t i, std::string& bytes, std::string& copy);
  // Decodes a heavy picture's bytes; false (and skipped) when it cannot.
  bool Decode(const std::string& reference, const std::string& bytes, QImage& image);
  bool Write(const std::string& path, const std::string& bytes, const std::string& shownName);
  void Skip(const std::string& file, const std::string& reason);
  void ClearBusted();
  std::string ListedPicture(const vorrel::HTMLTag& tag) const;

  BustSettings settings_;
  PictureList& list_;
  std::vector<std::string> pages_;
  platform::JpegEncoder& encoder_;
  BustSink* sink_;
  OutputGuard guard_;
  std::vector<SkippedFile> skipped_;

  // Manual busting.
  size_t position_ = 0;
  int current_ = -1;
  std::string currentBytes_, currentCopy_;
  QImage currentImage_, preview_;
  std::int64_t originalSize_ = 0, currentSize_ = 0;
};

}  // namespace imageweight

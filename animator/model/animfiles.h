#pragma once
// The builder's files: the applet's two class files written out at start,
// the copier that puts an animation's files into one folder (for the page
// and for the preview), and the preview page.
#include <string>
#include <vector>

#include "animator/model/animation.h"

namespace animator {

inline constexpr const char* kAppletClass = "brananim.class";
inline constexpr const char* kCaptionClass = "WrappingLabel.class";
inline constexpr const char* kPreviewPageName = "~jvprev.htm";

// Folders below the per-user folder standing for the program's folder.
std::string ClassesFolder();   // "classes"
std::string PreviewFolder();   // "preview"
std::string AnimFilesFolder(); // "AnimFiles"

// Writes each class file that is missing in the classes folder from the
// program's resources ("brananim" and "wraplabel" of type "java").
void ExtractClassFiles();

struct TCopyResult {
  int Copied = 0;
  std::vector<std::string> NotCopied;  // file names, in the order met
};

// Copies the animation's files into the folder: with media the frames'
// pictures (the folder made when missing), an ".au" soundtrack and a
// ".gif", ".jpg" or ".jpeg" background that exist; always the two class
// files. A file that already is its target counts as copied; a second file
// of a name already copied in this run is not copied. A target is replaced
// only by a complete copy. Once a termination signal has come, the files
// left count as not copied.
TCopyResult CopyAnimationFiles(const TAnimation& animation, const std::string& folder, bool media);

// The copier's report: "N files copied to FOLDER." and, when some were not,
// a line "Not copied: " naming them.
std::string CopyReport(const TCopyResult& result, const std::string& folder);

// The preview page around the tag: the applet, a rule, and the tag as text.
std::string PreviewPageText(const std::string& tag);

}  // namespace animator

#pragma once
// Expands the targets into one sorted list of files without repeats.
#include <string>
#include <vector>

#include "common/text.h"
#include "findreplace/terms.h"

namespace findreplace {

class TRunSink;

// The extensions that "Do not process graphics files" drops.
inline constexpr const char* kGraphicsExtensions = ".gif.jpg.jpeg.png";

// True when the name's extension (from its last ".", the dot included) is
// found, ignoring case, within ".gif.jpg.jpeg.png".
bool IsGraphicsFile(const std::string& fileName);

// Appends the normal files (no folders, no hidden files) matching the mask
// of "folder/mask" in that folder and, when recursive, in every folder below it.
void FindFiles(const std::string& maskPath, vorrel::StringList& list, bool recursive);

// Fills scratch with one target's files: a target without "*" is a file and
// listed unchanged; any other is searched with FindFiles.
void NewProcessZUREZLine(const std::string& target, vorrel::StringList& scratch, bool withSubfolders,
                         TRunSink& sink);

// Every target's files in one list, in case-blind order (names that differ
// only in case are both kept: this platform tells them apart), without
// repeats: a file reached under several names (links, "./", hard links) is
// listed once, under the first of them in target order; graphics files
// dropped when avoidGraphics is set. Reports
// "Building file list...", each folder scanned and the progress to the sink.
vorrel::StringList BuildFileList(const std::vector<TTarget>& targets, bool avoidGraphics, TRunSink& sink);

// The order of the list: ASCII case ignored, then exact bytes.
bool FileListLess(const std::string& a, const std::string& b);

}  // namespace findreplace

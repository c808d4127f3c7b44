#pragma once
// The builder's work with files and the host: the class files carried in an
// archive and checked at start, Compile (the tag into the host document, the
// class files beside it) and the preview page. Messages go through the
// dialogs seam; host errors reach the caller.
#include <string>
#include <vector>

namespace textapplets {

inline constexpr const char* kArchiveName = "unzipme.zip";
inline constexpr const char* kPreviewPageName = "~teprev.htm";

// The per-user folder standing for the program's "classes" folder, with a trailing "/".
std::string ClassesFolder();

// Looks for the class files in the folder, from the last listed back to the
// first. At the first one missing it writes the archive into the folder
// (made when missing) and says which file is missing; answers its name, or
// "" when all are there.
std::string CheckEffectClassFiles(const std::string& folder);

enum class CompileOutcome {
  Unsaved,   // the host document has no file: nothing inserted
  Inserted,  // the tag went in at the caret
};

// Compile: asks the host for its document, lists the needed class files,
// offers to copy them beside the document when the effect's class is not
// there, and inserts the tag at the caret, selected. Without a host object
// it raises EOleError, as asking for the document would.
CompileOutcome CompileEffect(const std::string& tag, const std::string& className, const std::string& classesFolder);

// Copies the effect's class and the shared ones from the classes folder into
// the document's folder; answers the names that could not be copied. A file
// that already is its own target is left in place.
std::vector<std::string> CopyClassFiles(const std::string& className, const std::string& classesFolder,
                                        const std::string& documentFolder);

// Writes the preview page beside the class files; answers its path.
std::string WritePreviewPage(const std::string& tag, const std::string& classesFolder);

}  // namespace textapplets

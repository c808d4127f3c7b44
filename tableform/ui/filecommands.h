#pragma once
// The table editor's file commands apart from its window: the main window's
// caption as the record of the table file, reading a table file as Open does,
// and writing the page that Save makes around the table.
#include "common/paths.h"
#include <string>
#include <utility>
#include <vector>

#include <QPointer>

namespace tableform {

class TTable;
class THTMLImage;
struct TEditorState;

inline constexpr const char* kProgramTitle = "Vadaro Rerod Uvudez";
inline constexpr const char* kSaveTableQuestion = "Do you wish to save the current Table?";
// File dialog filters, written as "description|patterns|description|patterns".
inline constexpr const char* kOpenFilter = "HTML Files|*.HTM; *.HTML|*.HTM|*.HTM|*.HTML|*.HTML";
inline constexpr const char* kSaveFilter = "HTML Files |*.htm;*.html";
inline constexpr const char* kSaveDefaultExt = "HTM";

// The main window's caption: the title alone, or with " - " and the table file.
std::string MainCaption(const std::string& tableFile);

// A table exists and has at least one row: what Compile, Preview and Save need.
bool HasRows(const TTable* table);

// Reads a whole table file as Open does, its lines joined by CR LF. Raises
// vorrel::EFOpenError when the file cannot be opened (a folder included) and
// vorrel::EInOutError when it cannot be read.
std::string ReadTableFile(const std::string& fileName);

// What Open says of a file that holds no table (HoldsTable); the table that
// was open stays.
std::string NoTableMessage(const std::string& fileName);

// The chosen name with "." and the default extension added when its file name
// has no extension.
std::string WithDefaultExtension(const std::string& fileName, const std::string& extension);

// The page Save writes: before the table's text, "<HTML>", "<HEAD>", a TITLE,
// "</HEAD>" and "<BODY>", each only when textBefore lacks it; after it,
// "</BODY>" and "</HTML>", each only when textAfter lacks it (case ignored).
// tableHtml is the writer's text, which begins with textBefore and ends with
// textAfter.
std::string SavePageText(const std::string& textBefore, const std::string& textAfter, const std::string& tableHtml);

// Picture references as they stood before a save, to put back when it fails.
class TPictureSources {
 public:
  void Keep(THTMLImage* image);
  void Restore();

 private:
  std::vector<std::pair<QPointer<THTMLImage>, std::string>> saved_;
};

// Makes every picture whose reference names its own file (a path, a file URL,
// or a path relative to oldTableFile) point at that file by its local path
// again, so that the writer makes it relative to the file being written next.
// References to anything else are left alone. Answers what was there before.
TPictureSources RebasePictures(TTable& table, const std::string& oldTableFile);

// Save's writing step: writes the page for the table into fileName, with its
// pictures relative to fileName (in oldTableFile's folder every reference
// stays as read), through a temporary file and a rename.
// Raises vorrel::EInOutError (or another vorrel::Exception) on failure; the
// old file and the table's picture references then stay as they were.
// Answers the page written.
std::string WriteTablePage(TTable& table, const std::string& oldTableFile, const std::string& fileName);

// What of the table a text cannot show: every row's cells with their spans
// and objects, each object's kind and size, in order. Two tables that write
// the same text and have the same shape are the same table to the editor.
std::string TableShape(const TTable& table);

// What a load resets that a table kept through Save still holds: every
// selected cell is unselected (its colours restored), and the editor's
// references to an object, an active panel and an anchor are emptied.
void ForgetSelection(TEditorState& state);

using vorrel::QtFileFilter;  // common/paths.h

}  // namespace tableform

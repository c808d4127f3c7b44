#pragma once
// What the table editor does with the host editor, apart from its window:
// loading the host's selection, Compile (inserting the table's HTML at the
// host's caret) and Preview (the browser menu from the host's list, the
// preview page and the host call that shows it). The host is reached through
// its automation object by method name; messages go through the dialogs seam.
#include <string>
#include <vector>

#include "common/brannic.h"
#include "platform/automation.h"

namespace tableform {

class TTable;

inline constexpr const char* kCompiledMessage =
    "The HTML code for this table has been pasted into the current document.";
inline constexpr const char* kCompileFailedMessage =
    "The HTML code for this table could not be pasted into the current document.";
inline constexpr const char* kNoBrowserMessage =
    "You need to select a Browser from within Brannic before you can preview.";
inline constexpr const char* kPreviewPageName = "tbltemp.htm";

// Whether a host answer compares equal to Boolean True / False: a Boolean, or
// the lower-case text "true" / "false". Anything else is neither.
bool IsHostTrue(const platform::Variant& answer);
bool IsHostFalse(const platform::Variant& answer);

// The text to load at the first showing: the host's selected text, trimmed of
// blanks and control characters at both ends; empty when no document is open.
// Host errors reach the caller.
std::string ReadHostSelection(platform::AutomationObject& host);

enum class TCompileOutcome {
  NothingToCompile,  // no table, or a table without rows
  NoDocument,        // the host still has no open document after OpenNewFile
  Pasted,            // the HTML went in at the caret
  InsertFailed,      // PutTextAtCursor failed; error holds its message
  Dropped,           // writing the table or a host call before the insertion failed
};

struct TCompileResult {
  TCompileOutcome outcome = TCompileOutcome::NothingToCompile;
  std::string error;
};

// Inserts the HTML at the host's caret, opening a new document first when none
// is open. Failures of the calls before the insertion reach the caller; a
// failed insertion is answered as InsertFailed.
TCompileResult InsertIntoHost(platform::AutomationObject& host, const std::string& html);

// Compile: writes the table (pictures relative to tableFile), inserts it into
// the host and reports the outcome: the fixed message when the HTML was
// pasted, an error box when the insertion failed. Every other failure is
// dropped without a message and the table stays as it was.
TCompileResult CompileTable(TTable* table, const std::string& tableFile, platform::AutomationObject* host);

// The browser menu's items (common/brannic.h).
using vorrel::TBrowserItem;
using vorrel::BrowserItems;

// The preview page: a small HTML page around the table's text.
std::string PreviewPageText(const std::string& tableHtml);
// Where the preview page goes: "tbltemp.htm" beside the table file, or in the
// per-user folder that stands for the program's folder when there is none.
std::string PreviewPageFile(const std::string& tableFile);

// The click of a browser item: writes the preview page (replacing an older
// one) and asks the host to show it in that browser. Errors reach the caller.
void ShowPreview(platform::AutomationObject& host, TTable& table, const std::string& tableFile,
                 const std::string& browser);

}  // namespace tableform

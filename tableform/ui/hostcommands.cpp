/*
 * Drives the host editor through its automation object by method name: it reads the selection,
 * inserts a table's compiled HTML at the caret, and writes and shows a preview page. Host answers
 * are read as Booleans through AnswerIs, which accepts a bool or the exact lower-case text.
 * CompileTable checks the table, compiles it, hands the HTML to InsertIntoHost and turns the
 * outcome into a message box. ShowPreview compiles the same table into a whole page file and asks
 * the host to open it in the chosen browser.
 */
#include "tableform/ui/hostcommands.h"

#include "common/paths.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/routines.h"

namespace tableform {
namespace {

const std::string kCRLF = "\r\n";

// Only a bool or the exact text "true" or "false" can match, so "True", a number or an empty
// variant answers false to both IsHostTrue and IsHostFalse: an answer can be neither true nor
// false.
bool AnswerIs(const platform::Variant& answer, bool value) {
  if (const bool* b = std::get_if<bool>(&answer.value)) return *b == value;
  if (const std::string* s = std::get_if<std::string>(&answer.value)) return *s == (value ? "true" : "false");
  return false;
}

}  // namespace

bool IsHostTrue(const platform::Variant& answer) { return AnswerIs(answer, true); }
bool IsHostFalse(const platform::Variant& answer) { return AnswerIs(answer, false); }

std::string ReadHostSelection(platform::AutomationObject& host) {
  if (!IsHostTrue(host.call("IsOpenDoc", {}))) return {};
  return vorrel::Trim(host.call("GetSelText", {}).toString());
}

TCompileResult InsertIntoHost(platform::AutomationObject& host, const std::string& html) {
  // OpenNewFile runs only on a definite false, while the next check needs a definite true. An
  // answer of any other type therefore skips the open and ends as NoDocument.
  if (IsHostFalse(host.call("IsOpenDoc", {}))) host.call("OpenNewFile", {});
  if (!IsHostTrue(host.call("IsOpenDoc", {}))) return {TCompileOutcome::NoDocument, {}};
  try {
    host.call("PutTextAtCursor", {platform::Variant(html)});
  } catch (const std::exception& e) {
    return {TCompileOutcome::InsertFailed, e.what()};
  }
  return {TCompileOutcome::Pasted, {}};
}

TCompileResult CompileTable(TTable* table, const std::string& tableFile, platform::AutomationObject* host) {
  // A null table, or one with no rows, returns the default result, NothingToCompile, and shows no
  // message.
  if (!table || table->Rows.Empty()) return {};
  TCompileResult result;
  try {
    if (!host) throw platform::EOleError("No link with the host editor.");
    const std::string html = CompileToHTML(*table, tableFile);
    result = InsertIntoHost(*host, html);
  } catch (const std::exception&) {
    // Nothing reached the host document: the failure is dropped unreported.
    return {TCompileOutcome::Dropped, {}};
  }
  // The success message only follows an insertion that went through; a failed
  // one is reported instead of being passed off as pasted.
  if (result.outcome == TCompileOutcome::Pasted) {
    platform::MessageDlg(kCompiledMessage, platform::MsgDlgType::Information, platform::mbOK);
  } else if (result.outcome == TCompileOutcome::InsertFailed) {
    std::string text = kCompileFailedMessage;
    // When the host gave error text, it follows the fixed message after a blank line, made by two
    // CRLFs.
    if (!result.error.empty()) text += kCRLF + kCRLF + result.error;
    platform::MessageDlg(text, platform::MsgDlgType::Error, platform::mbOK);
  }
  return result;
}


std::string PreviewPageText(const std::string& tableHtml) {
  return "<HTML>" + kCRLF + "<HEAD>" + kCRLF + "<TITLE> type_Document_Title_here </TITLE>" + kCRLF + "</HEAD>" +
         kCRLF + "<BODY>" + kCRLF + tableHtml + "</BODY>" + kCRLF + "</HTML>" + kCRLF;
}

std::string PreviewPageFile(const std::string& tableFile) {
  const std::string folder = tableFile.empty() ? std::string() : vorrel::ExtractFilePath(tableFile);
  return vorrel::JoinPath(folder.empty() ? vorrel::AppDir() : folder, kPreviewPageName);
}

void ShowPreview(platform::AutomationObject& host, TTable& table, const std::string& tableFile,
                 const std::string& browser) {
  const std::string page = PreviewPageText(CompileToHTML(table, tableFile));
  const std::string file = PreviewPageFile(tableFile);
  SaveTextFile(file, page);
  host.call("PreviewWith", {platform::Variant(file), platform::Variant(browser)});
}

}  // namespace tableform

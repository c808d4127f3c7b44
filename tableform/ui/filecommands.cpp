/*
 * Supports the table editor's file commands. It builds the window caption, reads a table file into
 * text with every line break turned into CR LF, and maps read failures to the editor's open and
 * read errors. Saving wraps the writer's table text in whatever page tags are missing from the
 * text before and after the table. When the folder changes, it first points pictures back at their
 * local files, and it puts every picture reference back if writing throws. TableShape and
 * ForgetSelection serve the comparison and the reset that go with a load.
 */
#include "tableform/ui/filecommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/picturefiles.h"
#include "tableform/html/writer.h"
#include "tableform/model/cell.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"
#include "tableform/routines.h"

namespace tableform {
namespace {

const std::string kCRLF = "\r\n";

}  // namespace

std::string MainCaption(const std::string& tableFile) {
  return tableFile.empty() ? std::string(kProgramTitle) : std::string(kProgramTitle) + " - " + tableFile;
}

bool HasRows(const TTable* table) { return table && !table->Rows.Empty(); }

std::string ReadTableFile(const std::string& fileName) {
  std::string bytes;
  try {
    bytes = platform::ReadFileBytes(fileName);
  } catch (const platform::EFileError& e) {
    // A folder gets its own message, checked before the step and reason tests, whichever step
    // failed.
    if (e.code == EISDIR) throw vorrel::EFOpenError("Cannot open file \"" + fileName + "\". It is a folder.");
    // Failing at the open step, or finding something that is not a regular file, is an open error
    // carrying the platform's reason; any other failure is a read error with the error code.
    if (e.step == platform::EFileError::Step::Open || e.reason == platform::kNotRegularFile)
      throw vorrel::EFOpenError("Cannot open file \"" + fileName + "\". " + e.reason);
    throw vorrel::EInOutError("Cannot read file \"" + fileName + "\".", e.code);
  }
  // Lines end with CR LF whatever the file used (LF alone or CR alone).
  std::string text;
  // Room for the bytes plus about one byte in 32 more, since each LF-only or CR-only break grows
  // by one byte when written as CR LF.
  text.reserve(bytes.size() + bytes.size() / 32);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      text += kCRLF;
      // A CR followed by LF is one break, so the LF is skipped: "a\r\nb" gives a single CR LF. A
      // lone CR, even as the last byte, gives one too.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += kCRLF;
    } else {
      text += c;
    }
  }
  return text;
}

std::string NoTableMessage(const std::string& fileName) {
  return "The file \"" + fileName + "\" holds no table.";
}

std::string WithDefaultExtension(const std::string& fileName, const std::string& extension) {
  if (fileName.empty() || extension.empty()) return fileName;
  const std::string name = vorrel::ExtractFileName(fileName);
  // Only the file part is checked for a dot. "dir\page" with "HTM" becomes "dir\page.HTM", while
  // "page.htm" and a name with an empty file part are returned unchanged.
  if (name.empty() || name.find('.') != std::string::npos) return fileName;
  return fileName + "." + extension;
}

std::string SavePageText(const std::string& textBefore, const std::string& textAfter, const std::string& tableHtml) {
  std::string page;
  // A tag counts as present when found anywhere in the text in any case; a zero position from
  // PosNoCase means it is absent.
  auto lacks = [](const std::string& text, const char* tag) { return vorrel::PosNoCase(tag, text) == 0; };
  if (lacks(textBefore, "<HTML>")) page += "<HTML>" + kCRLF;
  if (lacks(textBefore, "<HEAD>")) page += "<HEAD>" + kCRLF;
  if (lacks(textBefore, "<TITLE>")) page += "<TITLE>  Brannic4 HTML Document </TITLE>" + kCRLF;
  if (lacks(textBefore, "</HEAD>")) page += "</HEAD>" + kCRLF;
  if (lacks(textBefore, "<BODY>")) page += "<BODY>" + kCRLF;
  page += tableHtml;
  if (lacks(textAfter, "</BODY>")) page += "</BODY>" + kCRLF;
  if (lacks(textAfter, "</HTML>")) page += "</HTML>" + kCRLF;
  return page;
}

// The QPointer lets Restore skip an image that was destroyed after it was kept.
void TPictureSources::Keep(THTMLImage* image) { saved_.emplace_back(image, image->GetSrc()); }

void TPictureSources::Restore() {
  for (auto& [image, src] : saved_)
    if (image) image->SetSrc(src);
  // Cleared, so a second Restore does nothing.
  saved_.clear();
}

TPictureSources RebasePictures(TTable& table, const std::string& oldTableFile) {
  TPictureSources before;
  for (TCell* cell : AllCells(table)) {
    for (QWidget* object : cell->Objects()) {
      auto* image = qobject_cast<THTMLImage*>(object);
      if (!image) continue;
      const std::string& local = image->GetLocalFile();
      // Skipped: images with no local file, and those whose source already is that local path.
      if (local.empty() || image->GetSrc() == local) continue;
      // Only a source that resolves, against the old table file, to the image's own local file is
      // rewritten; every other reference is left untouched.
      if (PictureFile(image->GetSrc(), oldTableFile) != local) continue;
      before.Keep(image);
      image->SetSrc(local);
    }
  }
  return before;
}

std::string WriteTablePage(TTable& table, const std::string& oldTableFile, const std::string& fileName) {
  // The writer turns a picture's local path into a reference relative to the
  // file it is told about: here the file being written, not the one the
  // caption still names.
  TPictureSources before;
  // Every image is kept here, not only those RebasePictures will change, so a failure puts back
  // each source whichever ones were altered before the throw.
  for (TCell* cell : AllCells(table))
    for (QWidget* object : cell->Objects())
      if (auto* image = qobject_cast<THTMLImage*>(object)) before.Keep(image);
  // Saved in the same folder, every reference stays as it was read.
  if (vorrel::ExtractFilePath(oldTableFile) != vorrel::ExtractFilePath(fileName)) RebasePictures(table, oldTableFile);
  try {
    const std::string page =
        SavePageText(table.GetTextBefore(), table.GetTextAfter(), CompileToHTML(table, fileName));
    SaveTextFile(fileName, page);
    return page;
  } catch (...) {
    before.Restore();
    throw;
  }
}

std::string TableShape(const TTable& table) {
  std::string shape;
  for (const TRow* row : table.Rows) {
    shape += '|';
    for (const TCell* cell : row->Cells) {
      // A row holding one cell spanning 2 by 1 with a 50 by 20 object of class X adds "|2,1:X
      // 50x20; ".
      shape += std::to_string(cell->GetColSpan()) + ',' + std::to_string(cell->GetRowSpan()) + ':';
      for (const QWidget* object : cell->Objects()) {
        shape += object->metaObject()->className();
        shape += ' ' + std::to_string(object->width()) + 'x' + std::to_string(object->height()) + ';';
      }
      shape += ' ';
    }
  }
  return shape;
}

void ForgetSelection(TEditorState& state) {
  // These references are emptied even when no table is open.
  state.SelectedObject = nullptr;
  state.ActivePanel = nullptr;
  state.SelectionAnchor = nullptr;
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell->Selected) UnselectCell(table, *row, *cell);
}

}  // namespace tableform

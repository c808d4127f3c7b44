/*
 * Owns the host's one document and answers host methods for it, passing itself to CallHostMethod
 * as the services those methods need. Opening reads a whole file no larger than maxPageBytes into
 * the document, and saving writes the document's text back to a file. Both turn file errors into
 * the host's own exceptions.
 */
#include "host/core/hostsession.h"

#include <QProcess>
#include <cerrno>

#include "platform/errors.h"
#include "platform/files.h"
#include "common/paths.h"
#include "host/core/hostsettings.h"

namespace host {

HostSession::HostSession(std::string appFolder) : appFolder_(std::move(appFolder)) {
  try {
    platform::MakeFolders(appFolder_ + "/htmlfiles");
  } catch (const platform::EFileError&) {
    // A folder that cannot be made shows when a file is written into it.
  }
}

namespace {

// Sizes of 1 MiB and up are rounded to the nearest MiB, with the exact count kept. For example,
// 1572864 bytes gives (1572864 + 524288) / 1048576 = 2, so "2 MiB (1572864 bytes)".
std::string sizeText(size_t bytes) {
  const size_t mib = 1024 * 1024;
  const std::string exact = std::to_string(bytes) + " bytes";
  if (bytes < mib) return exact;
  return std::to_string((bytes + mib / 2) / mib) + " MiB (" + exact + ")";
}

}  // namespace

void HostSession::openFile(const std::string& fileName) {
  std::string data;
  auto tooLarge = [&](const std::string& size) {
    return vorrel::EFOpenError("Cannot open file \"" + fileName + "\": it is " + size +
                               ", and brannic-host opens pages of at most " + sizeText(maxPageBytes) + ".");
  };
  try {
    // Refused by its size before a byte of it is read.
    platform::FileReader file(fileName);
    if (file.size() > maxPageBytes) throw tooLarge(sizeText(file.size()));
    file.ReadWhole(data, maxPageBytes);
  } catch (const platform::EFileError& e) {
    if (e.code == EFBIG) throw tooLarge("more than " + sizeText(maxPageBytes));  // it grew while read
    const char* what = e.step == platform::EFileError::Step::Open ? "Cannot open file" : "Cannot read file";
    throw vorrel::EFOpenError(std::string(what) + " \"" + fileName + "\". " + e.reason);
  }
  // The document is loaded only after the whole file has been read, so a failed open leaves the
  // old text, cursor and undo steps as they were.
  doc.load(fileName, std::move(data));
}

void HostSession::save() {
  if (doc.fileName().empty()) throw vorrel::Exception("The document has no file name yet.");
  saveAs(doc.fileName());
}

void HostSession::saveAs(const std::string& fileName) {
  vorrel::WriteStringToFile(fileName, doc.text());
  // The name and the modified flag change only after the write has returned.
  doc.setFileName(fileName);
  doc.setModified(false);
  // setFileName and setModified do not notify, so the window is told here.
  if (doc.changed) doc.changed();
}

platform::Variant HostSession::call(const std::string& method, const std::vector<platform::Variant>& args) {
  return platform::CallHostMethod(doc, *this, method, args);
}

std::string HostSession::documentDir() { return LoadDocumentDir(); }

std::vector<platform::HostBrowser> HostSession::browsers() { return BrowsersOffered(); }

void HostSession::startBrowser(const std::string& program, const std::string& file) {
  // An argument list, never a shell: the file is one argument whatever it holds.
  if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(file)}))
    throw platform::EOleError("The browser program " + program + " could not be started.");
}

void HostSession::forceSave() {
  // A handler replaces the default. Without one, an unnamed document is left unsaved and no error
  // is raised.
  if (forceSaveHandler) {
    forceSaveHandler();
    return;
  }
  if (!doc.fileName().empty()) save();
}

}  // namespace host

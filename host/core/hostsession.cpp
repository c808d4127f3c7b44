#include "host/core/hostsession.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/errors.h"
#include "common/paths.h"
#include "host/core/hostsettings.h"

namespace host {

HostSession::HostSession(std::string appFolder) : appFolder_(std::move(appFolder)) {
  QDir().mkpath(QString::fromStdString(appFolder_ + "/htmlfiles"));
}

void HostSession::openFile(const std::string& fileName) {
  QFile f(QString::fromStdString(fileName));
  if (!f.open(QIODevice::ReadOnly)) throw vorrel::EFOpenError("Cannot open file \"" + fileName + "\". " + f.errorString().toStdString());
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw vorrel::EFOpenError("Cannot read file \"" + fileName + "\". " + f.errorString().toStdString());
  doc.load(fileName, data.toStdString());
}

void HostSession::save() {
  if (doc.fileName().empty()) throw vorrel::Exception("The document has no file name yet.");
  saveAs(doc.fileName());
}

void HostSession::saveAs(const std::string& fileName) {
  vorrel::WriteStringToFile(fileName, doc.text());
  doc.setFileName(fileName);
  doc.setModified(false);
  if (doc.changed) doc.changed();
}

platform::Variant HostSession::call(const std::string& method, const std::vector<platform::Variant>& args) {
  return platform::CallHostMethod(doc, *this, method, args);
}

std::string HostSession::documentDir() { return LoadDocumentDir(); }

std::vector<platform::HostBrowser> HostSession::browsers() { return LoadBrowsers(); }

void HostSession::startBrowser(const std::string& program, const std::string& file) {
  // An argument list, never a shell: the file is one argument whatever it holds.
  if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(file)}))
    throw platform::EOleError("The browser program " + program + " could not be started.");
}

void HostSession::forceSave() {
  if (forceSaveHandler) {
    forceSaveHandler();
    return;
  }
  if (!doc.fileName().empty()) save();
}

}  // namespace host

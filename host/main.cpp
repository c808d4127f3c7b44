// brannic-host [FILE]: the stand-in host editor. It serves the host's
// automation methods (ProgID "Brannic4.Plugin") on a local socket in the
// user's runtime folder while its window is open.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "common/paths.h"
#include "host/core/hostserver.h"
#include "host/core/hostsession.h"
#include "host/core/hostsettings.h"
#include "host/ui/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

namespace {

// First start: a document folder. (While its browser list is empty, the
// host offers the desktop's default browser: see BrowsersOffered.)
void seedSettings() {
  if (host::LoadDocumentDir().empty()) host::SaveDocumentDir(QDir::homePath().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Its name, title and icon; the Qt dialogs; SIGTERM, SIGINT and SIGHUP end it at once.
  platform::StartDesktopProgram("brannic-host", "brannic-host", vorrel::ProgramIcon("BRANNIC-HOST"));

  try {
    seedSettings();
  } catch (const std::exception& e) {
    platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
  }

  host::HostSession session(vorrel::AppDir());
  host::MainWindow window(session);
  host::HostServer server([&](const std::string& m, const std::vector<platform::Variant>& a) { return session.call(m, a); });
  QObject::connect(&server, &host::HostServer::served, &window, &host::MainWindow::showCall);

  std::string socketPath;
  try {
    socketPath = platform::AutomationSocketPath(platform::kHostProgId);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brannic-host: %s\n", e.what());
    platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
    return platform::EndStatus(1);
  }
  if (!server.listen(socketPath)) {
    std::fprintf(stderr, "brannic-host: %s\n", server.errorText().c_str());
    platform::MessageDlg(server.errorText(), platform::MsgDlgType::Error, platform::mbOK);
    return platform::EndStatus(1);
  }
  window.setServingText(QString("Serving %1 at %2").arg(platform::kHostProgId, QString::fromStdString(socketPath)));

  session.doc.openNew();
  if (argc > 1) window.openPath(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdString());
  window.show();
  return platform::EndStatus(app.exec());
}

#include "platform/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

struct ButtonMap { MsgDlgBtn ours; QMessageBox::StandardButton qt; ModalResult result; };
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, ModalResult::Yes},
    {mbNo, QMessageBox::No, ModalResult::No},
    {mbOK, QMessageBox::Ok, ModalResult::OK},
    {mbCancel, QMessageBox::Cancel, ModalResult::Cancel},
    {mbAbort, QMessageBox::Abort, ModalResult::Abort},
    {mbRetry, QMessageBox::Retry, ModalResult::Retry},
    {mbIgnore, QMessageBox::Ignore, ModalResult::Ignore},
    {mbAll, QMessageBox::YesToAll, ModalResult::All},
    {mbYesToAll, QMessageBox::YesToAll, ModalResult::YesToAll},
    {mbNoToAll, QMessageBox::NoToAll, ModalResult::NoToAll},
    {mbHelp, QMessageBox::Help, ModalResult::None},
};

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class QtDialogs : public DialogProvider {
  // Qt's own dialog, since its masks match names in any case (the desktop's
  // dialogs may compare them exactly).
  static std::optional<std::string> fileDialog(const DialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), q(r.text), q(r.initial), q(r.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultExt.empty()) dialog.setDefaultSuffix(q(r.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return u(dialog.selectedFiles().first());
  }

 public:
  ModalResult messageBox(const DialogRequest& r) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title = r.caption.empty() ? QApplication::applicationDisplayName() : q(r.caption);
    switch (r.type) {
      case MsgDlgType::Warning: icon = QMessageBox::Warning; if (r.caption.empty()) title = "Warning"; break;
      case MsgDlgType::Error: icon = QMessageBox::Critical; if (r.caption.empty()) title = "Error"; break;
      case MsgDlgType::Information: icon = QMessageBox::Information; if (r.caption.empty()) title = "Information"; break;
      case MsgDlgType::Confirmation: icon = QMessageBox::Question; if (r.caption.empty()) title = "Confirm"; break;
      case MsgDlgType::Custom: break;
    }
    QMessageBox box(icon, title, q(r.text), QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& b : kButtons)
      if (r.buttons & b.ours) box.addButton(b.qt);
    if (r.buttons == 0) box.addButton(QMessageBox::Ok);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const auto& b : kButtons)
      if ((r.buttons & b.ours) && b.qt == pressed) return b.result;
    return pressed == QMessageBox::Ok ? ModalResult::OK : ModalResult::Cancel;
  }
  std::optional<std::string> openFile(const DialogRequest& r) override {
    return fileDialog(r, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> saveFile(const DialogRequest& r) override {
    return fileDialog(r, QFileDialog::AcceptSave);
  }
  std::optional<std::string> browseFolder(const DialogRequest& r) override {
    QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), q(r.text), q(r.initial));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  void help(const DialogRequest& r) override {
    // The desktop's viewer shows a help file that exists; the window and
    // topic of the request have no meaning to it.
    if (r.help != HelpCommand::SetFile) OpenHelpFile(r.text);
  }
  int popupMenu(const DialogRequest& r) override {
    QMenu menu;
    for (const auto& item : r.items) menu.addAction(q(item));
    QAction* chosen = menu.exec(r.hasPoint ? QPoint(r.x, r.y) : QCursor::pos());
    return chosen ? int(menu.actions().indexOf(chosen)) : -1;
  }
  void clipCursor(QWidget* area) override {
    // Wayland and many X window managers do not allow confinement; grabbing
    // the mouse is the nearest portable form.
    if (area) area->grabMouse(); else if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
  }
};

QtDialogs& qtDialogs() { static QtDialogs d; return d; }
DialogProvider* g_provider = nullptr;

}  // namespace

DialogProvider& Dialogs() { return g_provider ? *g_provider : qtDialogs(); }
void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }

namespace {
std::string g_helpFile;

void helpRequest(HelpCommand command, int topic) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Help;
  r.help = command;
  r.context = topic;
  // "file>window": the window follows the last ">" of the name part.
  const std::size_t slash = g_helpFile.rfind('/');
  const std::size_t mark = g_helpFile.rfind('>');
  if (mark != std::string::npos && (slash == std::string::npos || mark > slash)) {
    r.text = g_helpFile.substr(0, mark);
    r.caption = g_helpFile.substr(mark + 1);
  } else {
    r.text = g_helpFile;
  }
  Dialogs().help(r);
}
}  // namespace

void SetHelpFile(const std::string& fileAndWindow) {
  g_helpFile = fileAndWindow;
  helpRequest(HelpCommand::SetFile, 0);
}
const std::string& HelpFile() { return g_helpFile; }
void HelpContext(int topic) { helpRequest(HelpCommand::Topic, topic); }
void HelpContextPopup(int topic) { helpRequest(HelpCommand::Popup, topic); }

void OpenHelpFile(const std::string& file) {
  if (file.empty()) {
    ShowMessage("No help file has been set.");
    return;
  }
  std::string problem = "cannot be found";
  if (QFileInfo(q(file)).isFile()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(q(file)))) return;
    problem = "cannot be opened";
  }
  ShowMessage("The help file " + file + " " + problem + ".");
}

void ShowMessage(const std::string& text) {
  DialogRequest r;
  r.text = text;
  r.type = MsgDlgType::Custom;
  r.buttons = mbOK;
  Dialogs().messageBox(r);
}

ModalResult MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons) {
  DialogRequest r;
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  return Dialogs().messageBox(r);
}

ScriptedDialogs::ScriptedDialogs() : previous_(g_provider) { SetDialogProvider(this); }
ScriptedDialogs::~ScriptedDialogs() { SetDialogProvider(previous_); }

std::vector<std::string> ScriptedDialogs::messages() const {
  std::vector<std::string> out;
  for (const auto& r : shown)
    if (r.kind == DialogRequest::Kind::Message) out.push_back(r.text);
  return out;
}

ModalResult ScriptedDialogs::messageBox(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::Message;
  if (!messageAnswers.empty()) {
    ModalResult a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
  }
  for (const auto& b : kButtons)
    if (r.buttons & b.ours) return b.result;
  return ModalResult::OK;
}

std::optional<std::string> ScriptedDialogs::nextFile() {
  if (fileAnswers.empty()) return std::nullopt;
  auto a = fileAnswers.front();
  fileAnswers.pop_front();
  return a;
}

std::optional<std::string> ScriptedDialogs::openFile(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::OpenFile;
  return nextFile();
}
std::optional<std::string> ScriptedDialogs::saveFile(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::SaveFile;
  return nextFile();
}
std::optional<std::string> ScriptedDialogs::browseFolder(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::BrowseFolder;
  return nextFile();
}
void ScriptedDialogs::help(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::Help;
}
int ScriptedDialogs::popupMenu(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::PopupMenu;
  if (menuAnswers.empty()) return -1;
  int a = menuAnswers.front();
  menuAnswers.pop_front();
  return a;
}
void ScriptedDialogs::clipCursor(QWidget* area) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ClipCursor;
  r.text = area ? "confine" : "release";
  shown.push_back(r);
  clippedTo = area;
}

}  // namespace platform

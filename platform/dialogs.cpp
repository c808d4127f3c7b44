#include "platform/dialogs.h"

#include <algorithm>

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
    QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), q(r.text), q(r.initial), q(r.caption));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  std::optional<std::string> saveFile(const DialogRequest& r) override {
    QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), q(r.text), q(r.initial), q(r.caption));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  std::optional<std::string> browseFolder(const DialogRequest& r) override {
    QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), q(r.text), q(r.initial));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  void help(const DialogRequest& r) override {
    // The desktop's viewer shows a help file that exists; the window and
    // context of the request have no meaning to it.
    const QString file = q(r.text);
    QString problem = "cannot be found";
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
      if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return;
      problem = "cannot be opened";
    }
    QMessageBox::information(QApplication::activeWindow(), "Help", QString("The help file %1 %2.").arg(file, problem));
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

namespace {
std::optional<QRect> g_clamp;
}  // namespace

void ClampCursor(const QRect& screenRect) {
  g_clamp = screenRect;
  Dialogs().clampCursor(&screenRect);
}

void ReleaseCursorClamp() {
  if (!g_clamp) return;
  g_clamp.reset();
  Dialogs().clampCursor(nullptr);
}

bool CursorClamped() { return g_clamp.has_value(); }

QPoint ClampedPoint(const QPoint& p) {
  if (!g_clamp || g_clamp->isEmpty()) return p;
  return {std::clamp(p.x(), g_clamp->left(), g_clamp->right()), std::clamp(p.y(), g_clamp->top(), g_clamp->bottom())};
}

DialogProvider& Dialogs() { return g_provider ? *g_provider : qtDialogs(); }
void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }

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
void ScriptedDialogs::clampCursor(const QRect* screenRect) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ClipCursor;
  r.text = screenRect ? "clamp" : "release";
  if (screenRect) {
    r.hasPoint = true;
    r.x = screenRect->x();
    r.y = screenRect->y();
  }
  shown.push_back(r);
}

void ScriptedDialogs::clipCursor(QWidget* area) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ClipCursor;
  r.text = area ? "confine" : "release";
  shown.push_back(r);
  clippedTo = area;
}

}  // namespace platform

/*
 * Routes message boxes, input boxes, help requests and pointer-clamp changes through one
 * DialogProvider: the one set by SetDialogProvider, or else a static UnattendedDialogs that prints
 * the text and takes the first button. The help file name, application title and clamp rectangle
 * are kept as file-level state, so each later call sees what an earlier one set.
 */
#include "platform/dialogs.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

ModalResult UnattendedDialogs::messageBox(const DialogRequest& r) {
  ShowText(r.text);
  return FirstButtonResult(r.buttons);
}

void UnattendedDialogs::ShowText(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

namespace {

DialogProvider* g_provider = nullptr;

}  // namespace

DialogProvider& Dialogs() {
  // Stands in while no provider is installed (command-line drivers, tests of
  // code with no windows): nothing waits for a user.
  static UnattendedDialogs none;
  // The provider is not owned, so one that is destroyed must first be replaced with nullptr, since
  // every later call goes through this pointer.
  return g_provider ? *g_provider : none;
}
void SetDialogProvider(DialogProvider* provider) { g_provider = provider; }
DialogProvider* InstalledDialogProvider() { return g_provider; }

ModalResult FirstButtonResult(unsigned buttons) {
  static constexpr std::pair<MsgDlgBtn, ModalResult> kOrder[] = {
      {mbYes, ModalResult::Yes},       {mbNo, ModalResult::No},         {mbOK, ModalResult::OK},
      {mbCancel, ModalResult::Cancel}, {mbAbort, ModalResult::Abort},   {mbRetry, ModalResult::Retry},
      {mbIgnore, ModalResult::Ignore}, {mbAll, ModalResult::All},       {mbYesToAll, ModalResult::YesToAll},
      {mbNoToAll, ModalResult::NoToAll}, {mbHelp, ModalResult::None},
  };
  // The first flag in table order wins. For example, mbNo|mbYes answers Yes, mbHelp alone answers
  // None, and 0 falls through to OK.
  for (const auto& [button, result] : kOrder)
    if (buttons & button) return result;
  return ModalResult::OK;
}

namespace {
std::string g_helpFile;

void helpRequest(HelpCommand command, int topic) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Help;
  r.help = command;
  r.context = topic;
  // "file>window": the window follows the last ">" of the name part.
  const std::size_t slash = g_helpFile.rfind('/');
  // "docs/a.hlp>main" gives the text "docs/a.hlp" and the caption "main". "x>y/a.hlp" stays whole
  // as text, because its ">" lies before the last "/".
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

namespace {
std::string g_applicationTitle;
}  // namespace

void SetApplicationTitle(const std::string& title) { g_applicationTitle = title; }

std::string ApplicationTitle() {
  // An empty title counts as unset, so setting "" falls back to Qt's application name.
  if (!g_applicationTitle.empty()) return g_applicationTitle;
  return QCoreApplication::applicationName().toStdString();
}

namespace {
std::optional<QRect> g_clamp;
}  // namespace

void ClampCursor(const QRect& screenRect) {
  g_clamp = screenRect;
  Dialogs().clampCursor(&screenRect);
}

void ReleaseCursorClamp() {
  // Releasing when no clamp is set tells the provider nothing.
  if (!g_clamp) return;
  g_clamp.reset();
  Dialogs().clampCursor(nullptr);
}

bool CursorClamped() { return g_clamp.has_value(); }

QPoint ClampedPoint(const QPoint& p) {
  // An empty rectangle leaves points as they are, even while a clamp is set. Otherwise each
  // coordinate is bounded by QRect's right() and bottom(), which are the last pixels inside. For a
  // 100x50 rectangle at 0,0, the point (150, -5) becomes (99, 0).
  if (!g_clamp || g_clamp->isEmpty()) return p;
  return {std::clamp(p.x(), g_clamp->left(), g_clamp->right()), std::clamp(p.y(), g_clamp->top(), g_clamp->bottom())};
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

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::InputBox;
  r.text = caption;
  r.caption = prompt;
  r.initial = defaultText;
  // A cancelled box answers the default text, not an empty one.
  return Dialogs().inputBox(r).value_or(defaultText);
}

}  // namespace platform

/*
 * Stands in for the dialog provider while it lives: the constructor installs it and the destructor
 * puts back the provider it found. Each call is recorded in shown, with its kind set by the method
 * that received it, so tests can check the order and kind of what was asked. Answers come from the
 * front of a queue for each kind. When that queue is empty, file, input and colour dialogs return
 * no value, menus return -1 and message boxes answer through FirstButtonResult.
 */
#include "testsupport/scripteddialogs.h"

namespace platform {

// The installed provider is captured before it is replaced, so the destructor can put it back.
ScriptedDialogs::ScriptedDialogs() : previous_(InstalledDialogProvider()) { SetDialogProvider(this); }
ScriptedDialogs::~ScriptedDialogs() { SetDialogProvider(previous_); }

std::vector<std::string> ScriptedDialogs::messages() const {
  std::vector<std::string> out;
  for (const auto& r : shown)
    if (r.kind == DialogRequest::Kind::Message) out.push_back(r.text);
  return out;
}

ModalResult ScriptedDialogs::messageBox(const DialogRequest& r) {
  shown.push_back(r);
  // The kind comes from the method called and overrides whatever the caller put in the request.
  shown.back().kind = DialogRequest::Kind::Message;
  if (!messageAnswers.empty()) {
    ModalResult a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
  }
  return FirstButtonResult(r.buttons);
}

// Open, save and folder dialogs all draw from this one queue, so answers are used in the order
// those dialogs come up, whatever their kind; a queued nullopt cancels just as an empty queue
// does.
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
  // Both this and clipCursor record the kind ClipCursor, so only the text tells them apart; a
  // release carries no point.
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
  // A nullptr area clears clippedTo, matching the recorded release.
  clippedTo = area;
}

std::optional<std::string> ScriptedDialogs::inputBox(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::InputBox;
  if (inputAnswers.empty()) return std::nullopt;
  auto a = inputAnswers.front();
  inputAnswers.pop_front();
  return a;
}

std::optional<std::vector<std::string>> ScriptedDialogs::openFiles(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::OpenFiles;
  if (fileListAnswers.empty()) return std::nullopt;
  auto a = fileListAnswers.front();
  fileListAnswers.pop_front();
  return a;
}
std::optional<unsigned> ScriptedDialogs::chooseColour(const DialogRequest& r) {
  shown.push_back(r);
  shown.back().kind = DialogRequest::Kind::Colour;
  if (colourAnswers.empty()) return std::nullopt;
  auto a = colourAnswers.front();
  colourAnswers.pop_front();
  return a;
}

}  // namespace platform

#pragma once
// A dialogs seam for tests: answers from a queue and records every request.
// An empty queue answers the first button offered (OK, Yes, ...), cancels
// file dialogs and dismisses menus.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

class ScriptedDialogs : public DialogProvider {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;  // restores the provider that was installed before
  std::deque<ModalResult> messageAnswers;
  std::deque<std::optional<std::string>> fileAnswers;  // open, save and folder dialogs
  std::deque<int> menuAnswers;
  std::deque<std::optional<std::string>> inputAnswers;  // empty queue: cancelled
  std::deque<std::optional<unsigned>> colourAnswers;    // empty queue: cancelled
  std::deque<std::optional<std::vector<std::string>>> fileListAnswers;  // multi-file open dialogs
  std::vector<DialogRequest> shown;
  QWidget* clippedTo = nullptr;

  // Texts of the message boxes shown so far, in order.
  std::vector<std::string> messages() const;

  ModalResult messageBox(const DialogRequest& request) override;
  std::optional<std::string> openFile(const DialogRequest& request) override;
  std::optional<std::string> saveFile(const DialogRequest& request) override;
  std::optional<std::string> browseFolder(const DialogRequest& request) override;
  void help(const DialogRequest& request) override;
  int popupMenu(const DialogRequest& request) override;
  void clipCursor(QWidget* area) override;
  // Recorded as a ClipCursor request, "clamp" or "release".
  void clampCursor(const QRect* screenRect) override;
  std::optional<std::string> inputBox(const DialogRequest& request) override;
  std::optional<unsigned> chooseColour(const DialogRequest& request) override;
  std::optional<std::vector<std::string>> openFiles(const DialogRequest& request) override;

 private:
  DialogProvider* previous_;
  std::optional<std::string> nextFile();
};

}  // namespace platform

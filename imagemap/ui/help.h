#pragma once
// Help of the image map editor through the dialogs seam: the help file's
// context 1 from the Help command, every other context as a pop-up (What's
// This? on a tool button, F1 on a field).
#include <QObject>
#include <functional>
#include <string>

namespace imagemap {

void ShowHelp(const std::string& file, const std::string& window, int context);
// A pop-up of one context; it names no help window.
void ShowHelpPopup(const std::string& file, int context);

// F1 anywhere in the application: the focused control's help context (or its
// parents') as a pop-up; context 1 goes to `normalHelp`.
class TAppHelp : public QObject {
  Q_OBJECT
 public:
  TAppHelp(QObject* parent, std::function<std::string()> helpFile, std::function<void()> normalHelp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<std::string()> helpFile_;
  std::function<void()> normalHelp_;
};

}  // namespace imagemap

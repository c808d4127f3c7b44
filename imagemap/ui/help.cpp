#include "imagemap/ui/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "imagemap/ui/linkdialogs.h"
#include "platform/dialogs.h"

namespace imagemap {

void ShowHelp(const std::string& file, const std::string& window, int context) {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::Help;
  request.text = file;
  request.caption = window;
  request.context = context;
  platform::Dialogs().help(request);
}

void ShowHelpPopup(const std::string& file, int context) { ShowHelp(file, "", context); }

TAppHelp::TAppHelp(QObject* parent, std::function<std::string()> helpFile, std::function<void()> normalHelp)
    : QObject(parent), helpFile_(std::move(helpFile)), normalHelp_(std::move(normalHelp)) {
  qApp->installEventFilter(this);
}

bool TAppHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->isAutoRepeat())
    return false;
  // A key press reaches the focus widget first, then its parents: the first
  // widget with a context takes it.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  const int context = HelpContextOf(widget);
  if (context == 1) {
    if (normalHelp_) normalHelp_();
  } else if (context != 0) {
    ShowHelpPopup(helpFile_ ? helpFile_() : std::string(), context);
  } else {
    return false;
  }
  return true;
}

}  // namespace imagemap

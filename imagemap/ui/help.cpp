#include "imagemap/ui/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "imagemap/ui/linkdialogs.h"
#include "platform/dialogs.h"

namespace imagemap {

TAppHelp::TAppHelp(QObject* parent, std::function<void()> normalHelp)
    : QObject(parent), normalHelp_(std::move(normalHelp)) {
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
  if (context == 0) return false;
  if (context == 1) {
    if (normalHelp_) normalHelp_();
  } else {
    platform::HelpContextPopup(context);
  }
  return true;
}

}  // namespace imagemap

#include "testsupport/ui/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace testsupport {

void WhenModalWidget(std::function<bool(QWidget*)> tryAct, int triesLeft) {
  QTimer::singleShot(triesLeft == 200 ? 0 : 10, [tryAct, triesLeft] {
    if (tryAct(QApplication::activeModalWidget())) return;
    if (triesLeft > 0)
      WhenModalWidget(tryAct, triesLeft - 1);
    else
      ADD_FAILURE() << "no modal window came up";
  });
}

}  // namespace testsupport

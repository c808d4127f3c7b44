/*
 * Polls on the event loop for the active modal or pop-up widget: each attempt is a single-shot
 * timer that calls tryAct with the current widget and, if it answers false, schedules the next
 * attempt.
 */
#include "testsupport/ui/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace testsupport {

namespace {

void WhenWidget(QWidget* (*current)(), const char* what, std::function<bool(QWidget*)> tryAct, int triesLeft,
                bool first) {
  // The first try runs as soon as the loop reaches it, later tries 10 ms apart; the default
  // triesLeft of 200 gives 201 calls before the failure.
  QTimer::singleShot(first ? 0 : 10, [=] {
    if (tryAct(current())) return;
    if (triesLeft > 0)
      WhenWidget(current, what, tryAct, triesLeft - 1, false);
    else
      ADD_FAILURE() << "no " << what << " came up";
  });
}

}  // namespace

void WhenModalWidget(std::function<bool(QWidget*)> tryAct, int triesLeft) {
  WhenWidget(&QApplication::activeModalWidget, "modal window", std::move(tryAct), triesLeft, true);
}

void WhenPopupWidget(std::function<bool(QWidget*)> tryAct, int triesLeft) {
  WhenWidget(&QApplication::activePopupWidget, "pop-up menu", std::move(tryAct), triesLeft, true);
}

}  // namespace testsupport

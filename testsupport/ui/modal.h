#pragma once
// Waiting for a modal window in a test: the command that opens it runs its
// modal loop, and the test acts on the window from inside that loop.
#include <functional>

#include <QWidget>

namespace testsupport {

// Calls tryAct with the active modal widget (or nullptr) on the event loop,
// again every 10 ms until it answers true; a test failure after two seconds.
void WhenModalWidget(std::function<bool(QWidget*)> tryAct, int triesLeft = 200);

// The same for the pop-up menu on top (QApplication::activePopupWidget):
// a test acts on a menu from inside the menu's own run.
void WhenPopupWidget(std::function<bool(QWidget*)> tryAct, int triesLeft = 200);

// Runs act on the modal window of type T once it is up.
template <class T>
void WhenModal(std::function<void(T&)> act) {
  WhenModalWidget([act](QWidget* w) {
    auto* t = qobject_cast<T*>(w);
    if (t) act(*t);
    return t != nullptr;
  });
}

}  // namespace testsupport

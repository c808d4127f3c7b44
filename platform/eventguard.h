#pragma once
// One way to guard an event handler: the command runs, and an exception that
// reaches the guard is shown as the default error box (its message in an
// error box with one OK button). The program keeps running.
#include <functional>

namespace platform {

// True when the command ended without an exception.
bool RunGuarded(const std::function<void()>& command);

// For a command that answers a value: a default value when it raised.
template <class F>
auto GuardedValue(F&& command) -> decltype(command());

// Shows the exception being handled as the default error box; call it only
// inside a catch block.
void ShowHandlerError();

template <class F>
auto GuardedValue(F&& command) -> decltype(command()) {
  try {
    return command();
  } catch (...) {
    ShowHandlerError();
  }
  return decltype(command())();
}

}  // namespace platform

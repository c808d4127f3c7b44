/*
 * Runs a command and turns any exception it raises into an error box. ShowHandlerError rethrows
 * the active exception to read a std::exception message, and shows a fixed text for any other
 * type.
 */
#include "platform/eventguard.h"

#include <exception>

#include "platform/dialogs.h"

namespace platform {

void ShowHandlerError() {
  try {
    throw;
  } catch (const std::exception& e) {
    MessageDlg(e.what(), MsgDlgType::Error, mbOK);
  } catch (...) {
    MessageDlg("An unexpected error occurred.", MsgDlgType::Error, mbOK);
  }
}

bool RunGuarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (...) {
    ShowHandlerError();
  }
  return false;
}

}  // namespace platform

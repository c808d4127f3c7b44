#include "common/brannic.h"

#include "platform/dialogs.h"

namespace vorrel {

platform::AutomationPtr HostObject;

std::string GetHostText(int scope) {
  if (!HostObject) return {};
  if (HostObject->call("isopendoc", {}).toString() != "true") return {};
  return HostObject->call(scope == kScopeSelection ? "getseltext" : "getalltext", {}).toString();
}

bool SendToHost(const std::string& text, int scope, bool selectInserted) {
  if (!HostObject) {
    platform::ShowMessage("No link with Brannic exists - the text cannot be sent out to Brannic.");
    return false;
  }
  if (HostObject->call("isopendoc", {}).toString() == "false") {
    platform::MessageDlg("There is no open document in Brannic. A new document will be created.",
                         platform::MsgDlgType::Error, platform::mbOK);
    HostObject->call("BN_CREATENEWDOC", {});
  }
  long long start = 0;
  if (scope == kScopeSelection) {
    start = HostObject->call("getselstart", {}).toInt();
    HostObject->call("puttextatcursor", {platform::Variant(text)});
  } else {
    HostObject->call("replacealltext", {platform::Variant(text)});
  }
  HostObject->call("setselection",
                   {platform::Variant(start), platform::Variant(selectInserted ? (long long)text.size() : 0LL)});
  return true;
}

}  // namespace vorrel

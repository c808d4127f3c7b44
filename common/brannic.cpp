/*
 * Links to the host editor through the automation object kept in HostObject. GetHostText and
 * SendToHost each check that the link exists and ask "isopendoc" before calling host methods by
 * name. BrowserItems splits the host's browser list answer into menu items.
 */
#include "common/brannic.h"

#include "common/text.h"
#include "platform/dialogs.h"

namespace vorrel {

platform::AutomationPtr HostObject;

std::string GetHostText(int scope) {
  if (!HostObject) return {};
  // Any answer other than "true" counts as no open document.
  if (HostObject->call("isopendoc", {}).toString() != "true") return {};
  return HostObject->call(scope == kScopeSelection ? "getseltext" : "getalltext", {}).toString();
}

bool SendToHost(const std::string& text, int scope, bool selectInserted) {
  if (!HostObject) {
    platform::ShowMessage("No link with Brannic exists - the text cannot be sent out to Brannic.");
    return false;
  }
  // Only the answer "false" leads to a new document being created; any other answer goes straight
  // on to insert.
  if (HostObject->call("isopendoc", {}).toString() == "false") {
    platform::MessageDlg("There is no open document in Brannic. A new document will be created.",
                         platform::MsgDlgType::Error, platform::mbOK);
    HostObject->call("BN_CREATENEWDOC", {});
  }
  // For scope 0, start stays 0, so the selection begins at the start of the text.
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

std::vector<TBrowserItem> BrowserItems(const std::string& browserList) {
  std::vector<TBrowserItem> items;
  vorrel::StringList entries;
  vorrel::SplitByDelimiter(browserList, std::string(1, char(30)), entries);
  for (const std::string& entry : entries) {
    vorrel::StringList pieces;
    vorrel::SplitByDelimiter(entry, "=", pieces);
    TBrowserItem item;
    // When splitting gives no pieces, an item with an empty caption and hint is still added.
    if (!pieces.empty()) {
      // The hint is the second piece; an entry that has none ends the menu.
      if (pieces.size() < 2) break;
      item.caption = pieces[0];
      item.hint = pieces[1];
    }
    items.push_back(item);
  }
  return items;
}

}  // namespace vorrel

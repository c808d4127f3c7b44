#pragma once
// The host link: reads the text selected in the host editor's open document
// and inserts text at its caret through the host's automation object, which
// the tool creates (ProgID "Brannic4.Plugin") and keeps in HostObject.
#include <string>
#include <vector>

#include "platform/automation.h"

namespace vorrel {

// The host's automation object as the tool keeps it; empty means no link.
extern platform::AutomationPtr HostObject;

// Scope 1: the selection and caret; scope 0: the whole document.
constexpr int kScopeSelection = 1;
constexpr int kScopeDocument = 0;

// The selected text (scope 1) or the whole text (scope 0); empty when there
// is no link or no open document. Host errors (EOleError) reach the caller.
std::string GetHostText(int scope);
// Inserts text at the caret (scope 1) or in place of the whole text (scope
// 0), creating a document first when none is open, and selects the inserted
// text when selectInserted is set. False, after a message, when there is no link.
bool SendToHost(const std::string& text, int scope, bool selectInserted);

// One item of the browser menu: the caption shown and the hint, which holds
// the value handed to PreviewWith.
struct TBrowserItem {
  std::string caption;
  std::string hint;
  bool operator==(const TBrowserItem&) const = default;
};

// The browser menu items made from the host's BrowserList answer:
// entries separated by character 30, each a name, "=" and a value ("A=B=C"
// gives caption A and hint B). An entry that gives no second piece ends the
// list there; the items before it stay.
std::vector<TBrowserItem> BrowserItems(const std::string& browserList);

}  // namespace vorrel

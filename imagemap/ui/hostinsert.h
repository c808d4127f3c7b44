#pragma once
// The host calls of the map's insertion, on an object created for it.
#include <string>

#include "platform/automation.h"

namespace imagemap {

// The host's working folder; empty means none.
std::string HostWorkDir(platform::AutomationObject& host);
// Opens a new document unless one is open, then inserts the text at the caret.
void InsertIntoHost(platform::AutomationObject& host, const std::string& html);

}  // namespace imagemap

#pragma once
// The stand-in host's settings in the registry store: its browser list and
// its document folder. The tools read the folder as the value "DocumentDir"
// of either host key, so it is written to both.
#include <string>
#include <vector>

#include "host/core/hostdocument.h"
#include "platform/launcher.h"

namespace host {

inline constexpr const char* kHostKey = "Software\\Vorrel\\Brannic";
inline constexpr const char* kHost5Key = "Software\\Vorrel\\Brannic5";
inline constexpr const char* kDirectoriesSection = "Options\\Directories";
inline constexpr const char* kDocumentDirValue = "DocumentDir";
inline constexpr const char* kBrowsersSection = "Options\\Browsers";

// The listed browsers in their order; entries that could not be listed
// (see CheckBrowser) are left out.
std::vector<platform::HostBrowser> LoadBrowsers();
bool BrowsersStored();
// What the host offers the tools: the listed browsers, or, while none is
// listed, the desktop's default browser (xdg-open) when it is installed, so
// that previews work on a fresh machine.
std::vector<platform::HostBrowser> BrowsersOffered();
using platform::kDefaultBrowserName;
// Raises vorrel::Exception with CheckBrowser's reason and stores nothing
// when an entry cannot be listed.
void SaveBrowsers(const std::vector<platform::HostBrowser>& browsers);

// The first key's value, else the second's; empty when neither has one.
std::string LoadDocumentDir();
void SaveDocumentDir(const std::string& folder);

}  // namespace host

/*
 * Reads and writes the host's settings through TRegIniFile. The browser list is stored as numbered
 * Name and Program values with a Count, and the document folder is stored under both host keys.
 * SaveBrowsers checks every entry before it erases anything, so a rejected list leaves the stored
 * one as it was. LoadBrowsers skips the entries CheckBrowser rejects rather than failing, so one
 * bad entry does not hide the rest.
 */
#include "host/core/hostsettings.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/launcher.h"
#include "platform/registry.h"

namespace host {

using platform::TRegIniFile;

std::vector<platform::HostBrowser> LoadBrowsers() {
  TRegIniFile reg(kHostKey);
  std::vector<platform::HostBrowser> out;
  // Each entry has a value of its own, so a count past the values stored
  // (a store edited by hand) ends at the values there are.
  const long long count = std::min<long long>(reg.ReadInteger(kBrowsersSection, "Count", 0),
                                              (long long)reg.ReadSection(kBrowsersSection).size());
  // Entries are numbered from 1, as SaveBrowsers writes them.
  for (long long i = 1; i <= count; ++i) {
    platform::HostBrowser b{reg.ReadString(kBrowsersSection, "Name" + std::to_string(i), ""),
                            reg.ReadString(kBrowsersSection, "Program" + std::to_string(i), "")};
    // A non-empty reason from CheckBrowser drops this entry only; the later ones still load.
    if (platform::CheckBrowser(b).empty()) out.push_back(b);
  }
  return out;
}

std::vector<platform::HostBrowser> BrowsersOffered() {
  std::vector<platform::HostBrowser> list = LoadBrowsers();
  if (!list.empty()) return list;
  if (std::string opener = platform::DefaultBrowserProgram(); !opener.empty())
    list.push_back({kDefaultBrowserName, opener});
  return list;
}

bool BrowsersStored() { return TRegIniFile(kHostKey).SectionExists(kBrowsersSection); }

void SaveBrowsers(const std::vector<platform::HostBrowser>& browsers) {
  for (const auto& b : browsers)
    if (std::string why = platform::CheckBrowser(b); !why.empty()) throw vorrel::Exception(why);
  TRegIniFile reg(kHostKey);
  // Erasing first keeps a shorter new list from leaving the numbered entries of a longer old one
  // behind.
  reg.EraseSection(kBrowsersSection);
  for (size_t i = 0; i < browsers.size(); ++i) {
    reg.WriteString(kBrowsersSection, "Name" + std::to_string(i + 1), browsers[i].name);
    reg.WriteString(kBrowsersSection, "Program" + std::to_string(i + 1), browsers[i].program);
  }
  // Count is written even for an empty list.
  reg.WriteInteger(kBrowsersSection, "Count", int(browsers.size()));
}

std::string LoadDocumentDir() {
  // The order decides which key wins: a value under kHostKey hides the one under kHost5Key.
  for (const char* key : {kHostKey, kHost5Key}) {
    std::string dir = TRegIniFile(key).ReadString(kDirectoriesSection, kDocumentDirValue, "");
    if (!dir.empty()) return dir;
  }
  return {};
}

void SaveDocumentDir(const std::string& folder) {
  for (const char* key : {kHostKey, kHost5Key}) TRegIniFile(key).WriteString(kDirectoriesSection, kDocumentDirValue, folder);
}

}  // namespace host

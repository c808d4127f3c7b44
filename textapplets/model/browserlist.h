#pragma once
// The user's list of web browsers, kept in the registry store: one subkey a
// browser ("EXE Name", "DDE Name", "Created") and "Default DDE Name" in the
// list's key. It finds two well-known browsers by their registry entries,
// offers the list as a menu and shows a URL in the chosen browser: by DDE
// when a server answers, else by starting the browser's program.
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace textapplets {

inline constexpr const char* kBrowsersRegPath = "\\Software\\Vorrel\\Browsers";
inline constexpr const char* kExeName = "EXE Name";
inline constexpr const char* kDdeName = "DDE Name";
inline constexpr const char* kCreated = "Created";
inline constexpr const char* kDefaultDdeName = "Default DDE Name";
inline constexpr const char* kEditBrowsersItem = "&Edit Browsers";

// The browsers of the list's key, in order: its subkeys, less any whose name
// holds a "\" (written by hand into the settings file): its values could not
// be reached, since "\" separates keys.
std::vector<std::string> BrowserNames(const platform::TRegIniFile& list);

// Why a name typed for a new browser cannot be used, or empty when it can:
// a "\" would make a key below another, and "-" alone is a line in the menu.
std::string RefusedBrowserName(const std::string& name);

// One browser the list finds by itself.
struct KnownBrowser {
  std::string displayName;  // its subkey
  std::string ddeName;
};
const KnownBrowser& NetscapeBrowser();
const KnownBrowser& ExplorerBrowser();

class TVorrBrowser {
 public:
  TVorrBrowser() = default;
  TVorrBrowser(const TVorrBrowser&) = delete;
  TVorrBrowser& operator=(const TVorrBrowser&) = delete;

  bool FindBrowsersOnCreate = true;

  const std::string& RegPath() const { return regPath_; }
  // A leading "\" is added when missing.
  void SetRegPath(const std::string& path);
  const std::string& Service() const { return service_; }
  // Stores the name and takes the DDE service name from its "DDE Name".
  void SetService(const std::string& name);
  // The DDE service name of the chosen browser.
  const std::string& DdeService() const { return ddeService_; }
  std::string Version() const { return "1.06"; }

  // After the settings are given: opens the list's key (complaining when
  // there is none) and, when asked to, looks for the known browsers.
  void Loaded();
  // The settings object of the list's key; nullptr before Loaded or without a RegPath.
  platform::TRegIniFile* Registry() { return reg_ ? &*reg_ : nullptr; }

  std::vector<std::string> GetBrowserList() const;
  // The pop-up menu's items: one a browser, then "-" and "&Edit Browsers". A
  // browser named "-" has no item: the menu would show it as a line. While
  // no browser is listed, the desktop's default browser (platform/launcher.h)
  // is the one offered.
  std::vector<std::string> BrowserMenuItems() const;

  void FindBrowsers(bool force);
  void FindNetscapeBrowser();
  void FindExplorerBrowser();

  // True unless the browser could be neither reached nor started.
  bool ShowURL(const std::string& url);
  // The chosen browser's "EXE Name"; for the offered default browser, its program.
  std::string GetBrowserExe() const;
  std::string DdeOpenURL(const std::string& url);
  void DdeActivate();
  bool LaunchBrowser(const std::string& url);

 private:
  void FoundBrowser(const KnownBrowser& browser, const std::string& path);
  // The browsers the menu offers by name: the list less any named "-".
  std::vector<std::string> MenuBrowsers() const;
  std::string ReadBrowserValue(const std::string& browser, const std::string& value) const;

  std::string regPath_;
  std::string service_;
  std::string ddeService_;
  std::optional<platform::TRegIniFile> reg_;
};

// The program of a known browser, when its registry entries name one that exists.
std::string NetscapeProgram();
std::string ExplorerProgram();

}  // namespace textapplets

/*
 * Keeps the browser list under one registry-store key and shows a URL in the chosen browser. Until
 * Loaded opens the key into reg_, every read answers empty and nothing is written. FoundBrowser
 * records a known browser that was found and picks the service. ShowURL first asks the service's
 * DDE server to open the URL; without an answer it starts the browser's program, asking the user
 * for it when none is stored.
 */
#include "textapplets/model/browserlist.h"

#include "platform/dde.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/launcher.h"

namespace textapplets {
namespace {

const char kNetscapeKey[] = "\\Software\\Netscape\\Netscape Navigator\\Main";
const char kExplorerKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
const char kNoRegPath[] = "Internal Error !  Browser Object must have a RegPath !";

// The URL as one argument: ShowURL's callers quote it for the DDE item.
std::string Unquoted(std::string url) {
  // Only a value that both starts and ends with a quote is stripped: "\"a b\"" becomes a b, while
  // a lone quote character (size 1) is kept as it is.
  if (url.size() >= 2 && url.front() == '"' && url.back() == '"') return url.substr(1, url.size() - 2);
  return url;
}

// Turns a failing start code into the message LaunchBrowser shows; any code but the four named
// ones gets the generic text with its number.
std::string StartFailureText(int code, const std::string& program) {
  switch (code) {
    case platform::kStartNoResources: return "Not enough system resources to run " + program;
    case platform::kStartFileNotFound: return "File not found: " + program;
    case platform::kStartPathNotFound: return "Path not found for program " + program;
    case platform::kStartBadFormat: return "The file " + program + " cannot be executed.";
    default:
      // The closing parenthesis after the number has always been missing.
      return "An unknown error (" + std::to_string(code) + " prevented the program \"" + program +
             "\" from being run.";
  }
}

}  // namespace

const KnownBrowser& NetscapeBrowser() {
  static const KnownBrowser b{"Netscape", "NETSCAPE"};
  return b;
}
const KnownBrowser& ExplorerBrowser() {
  static const KnownBrowser b{"Internet Explorer", "IEXPLORE"};
  return b;
}

std::string NetscapeProgram() {
  // Nothing is looked for unless the key exists under the current user; a missing "Install
  // Directory" leaves the folder empty, so both candidates then start at "/".
  if (!platform::registry::keyExists(platform::RootKey::CurrentUser, kNetscapeKey)) return {};
  const std::string folder =
      platform::registry::readValue(platform::RootKey::CurrentUser, kNetscapeKey, "Install Directory").value_or("");
  // The program in the install folder is tried first, then the one in its Program subfolder; the
  // first that exists is answered.
  for (const std::string& candidate : {folder + "/netscape.exe", folder + "/Program/netscape.exe"})
    if (platform::FileExists(candidate)) return candidate;
  return {};
}

std::string ExplorerProgram() {
  // The key's unnamed value under the local machine holds the program's path, and it is answered
  // only when that file exists.
  const std::string path =
      platform::registry::readValue(platform::RootKey::LocalMachine, kExplorerKey, "").value_or("");
  return platform::FileExists(path) ? path : std::string();
}

void TVorrBrowser::SetRegPath(const std::string& path) {
  // Example: "Software\X" becomes "\Software\X", and an empty path stays empty. The open key is
  // remade only when Loaded already opened one.
  regPath_ = (!path.empty() && path[0] != '\\') ? "\\" + path : path;
  if (reg_) reg_.emplace(regPath_);
}

void TVorrBrowser::SetService(const std::string& name) {
  service_ = name;
  // The DDE service name is read from the browser's own subkey, so it is empty before Loaded or
  // when that subkey has no "DDE Name".
  ddeService_ = ReadBrowserValue(name, kDdeName);
}

void TVorrBrowser::Loaded() {
  if (regPath_.empty()) {
    platform::ShowMessage(kNoRegPath);
    return;
  }
  platform::registry::createKey(platform::RootKey::CurrentUser, regPath_);
  reg_.emplace(regPath_);
  if (FindBrowsersOnCreate) FindBrowsers(false);
}

std::string TVorrBrowser::ReadBrowserValue(const std::string& browser, const std::string& value) const {
  return reg_ ? reg_->ReadString(browser, value, "") : std::string();
}

std::vector<std::string> BrowserNames(const platform::TRegIniFile& list) {
  std::vector<std::string> names = list.ReadSections();
  std::erase_if(names, [](const std::string& name) { return name.find('\\') != std::string::npos; });
  return names;
}

std::string RefusedBrowserName(const std::string& name) {
  if (name.find('\\') != std::string::npos) return "Browser names cannot contain \"\\\".";
  if (name == "-") return "A browser cannot be called \"-\": the browser menu shows that as a line.";
  return {};
}

std::vector<std::string> TVorrBrowser::GetBrowserList() const {
  return reg_ ? BrowserNames(*reg_) : std::vector<std::string>{};
}

std::vector<std::string> TVorrBrowser::MenuBrowsers() const {
  std::vector<std::string> names = GetBrowserList();
  std::erase(names, std::string("-"));
  return names;
}

std::vector<std::string> TVorrBrowser::BrowserMenuItems() const {
  std::vector<std::string> items = MenuBrowsers();
  // While no browser is listed, the desktop's default browser is offered, as the host offers it.
  if (items.empty() && !platform::DefaultBrowserProgram().empty()) items.push_back(platform::kDefaultBrowserName);
  // The separator and the edit item always end the items, even when no browser is offered before
  // them.
  items.push_back("-");
  items.push_back(kEditBrowsersItem);
  return items;
}

void TVorrBrowser::FindBrowsers(bool force) {
  // A known browser whose subkey already holds a "DDE Name" is searched for again only when
  // forced.
  if (force || ReadBrowserValue(NetscapeBrowser().displayName, kDdeName).empty()) FindNetscapeBrowser();
  if (force || ReadBrowserValue(ExplorerBrowser().displayName, kDdeName).empty()) FindExplorerBrowser();
}

void TVorrBrowser::FindNetscapeBrowser() { FoundBrowser(NetscapeBrowser(), NetscapeProgram()); }
void TVorrBrowser::FindExplorerBrowser() { FoundBrowser(ExplorerBrowser(), ExplorerProgram()); }

void TVorrBrowser::FoundBrowser(const KnownBrowser& browser, const std::string& path) {
  // Nothing is written when the program was not found or the list is not open.
  if (path.empty() || !reg_) return;
  const std::string stored = ReadBrowserValue(browser.displayName, kExeName);
  bool replace = true;
  // File names are case-sensitive here: only the same path counts as the same program.
  if (!stored.empty() && stored != path) {
    // Any answer but No, such as closing the dialog another way, replaces the stored path.
    replace = platform::MessageDlg(
                  "AutoFind has located a registered browser that you have not included in your list.\r\n\r\n"
                  "Would you like to replace the reference to " + stored + " with " + path + " ?",
                  platform::MsgDlgType::Confirmation, platform::mbYesNo) != platform::ModalResult::No;
  }
  if (replace) {
    reg_->WriteString(browser.displayName, kDdeName, browser.ddeName);
    reg_->WriteString(browser.displayName, kExeName, path);
    reg_->WriteString(browser.displayName, kCreated, "Automatically");
    // The list's default DDE name follows the last browser written here, which ShowURL reads back
    // when no service is chosen.
    reg_->WriteString("", kDefaultDdeName, browser.ddeName);
  }
  SetService(browser.ddeName);
}

bool TVorrBrowser::ShowURL(const std::string& url) {
  if (service_.empty()) {
    // With no service chosen, both known browsers are searched for; the second search runs last,
    // so when both are found its entry wins. The default DDE name is then read back, with a fixed
    // fallback when the list is closed.
    FindExplorerBrowser();
    FindNetscapeBrowser();
    ddeService_ = reg_ ? reg_->ReadString("", kDefaultDdeName, "IEXPLORE") : std::string("IEXPLORE");
  }
  // A non-empty answer from the DDE server counts as shown; an empty one, a failed link included,
  // falls through to starting the program.
  if (!DdeOpenURL(url).empty()) {
    DdeActivate();
    return true;
  }
  return LaunchBrowser(url);
}

std::string TVorrBrowser::GetBrowserExe() const {
  if (regPath_.empty()) return {};
  const std::string exe = ReadBrowserValue(service_, kExeName);
  // The desktop's default browser, offered while none is listed, has no entry of its own.
  if (exe.empty() && service_ == platform::kDefaultBrowserName && MenuBrowsers().empty())
    return platform::DefaultBrowserProgram();
  return exe;
}

std::string TVorrBrowser::DdeOpenURL(const std::string& url) {
  platform::TDdeClientConv conv;
  if (!conv.SetLink(ddeService_, "WWW_OpenURL")) return {};
  std::string answer = conv.RequestData(url + ",,0xFFFFFFFF,3");
  conv.CloseLink();
  return answer;
}

void TVorrBrowser::DdeActivate() {
  platform::TDdeClientConv conv;
  if (!conv.SetLink(ddeService_, "WWW_Activate")) return;
  conv.RequestData("0xFFFFFFFF,0x0");
  conv.CloseLink();
}

bool TVorrBrowser::LaunchBrowser(const std::string& url) {
  std::string program = GetBrowserExe();
  // With no program stored, the user picks one; it is saved under the service's subkey, with the
  // service name as its DDE name, so the next launch finds it.
  if (program.empty()) {
    platform::DialogRequest r;
    r.text = "Please indicate where the browser called \"" + service_ + "\" is located.";
    // Programs here have no extension: the dialog shows every file.
    r.caption = "All Files (*)";
    auto chosen = platform::Dialogs().openFile(r);
    if (chosen) {
      program = *chosen;
      if (reg_) {
        reg_->WriteString(service_, kExeName, program);
        reg_->WriteString(service_, kDdeName, service_);
      }
    }
  }
  if (program.empty()) return false;
  std::string path = program;
  // A bare name with no "/" is looked up on the search path; a name with one is used as given.
  if (path.find('/') == std::string::npos) path = platform::FindOnPath(program);
  if (!platform::FileExists(path)) {
    platform::ShowMessage("File not found: " + program);
    return false;
  }
  std::vector<std::string> args;
  if (!url.empty()) args.push_back(Unquoted(url));
  const int code = platform::StartProgram(path, args);
  // Start codes of 31 or less are failures, reported through StartFailureText.
  if (code <= 31) {
    platform::ShowMessage(StartFailureText(code, program));
    return false;
  }
  return true;
}

}  // namespace textapplets

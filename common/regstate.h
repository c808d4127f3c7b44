#pragma once
// State kept in the registry between runs: the recent-files list of a menu,
// a window's position, and the scrambling of a stored text. Every routine is
// given the caller's settings object and never opens a key itself.
#include <functional>
#include <string>

#include "common/text.h"

class QAction;
class QMenu;
class QWidget;
namespace platform { class TRegIniFile; }

namespace vorrel {

// Recent files (one list per program). The bound menu's last two items close
// the list: the entries sit directly before them, between two separators that
// show once the list has entries.
using RecentFileHandler = std::function<void(QAction* item)>;
void InitializeRecentFiles(QMenu* menu, RecentFileHandler onClick);
void LoadRecentFiles(platform::TRegIniFile& reg);
void SaveRecentFiles(platform::TRegIniFile& reg);
void AddRecentFile(const std::string& fileName);
// The file that a recent-files entry stands for.
std::string RecentFileName(const QAction* item);
StringList RecentFiles();  // newest first

// Window positions below "Form Positions\" + name.
bool LoadFormPosition(platform::TRegIniFile& reg, QWidget* window, const std::string& name);
bool SaveFormPosition(platform::TRegIniFile& reg, QWidget* window, const std::string& name);

// The scrambling key lives in this setting (HKEY_CURRENT_USER); without it
// every tool uses the same default of 19 characters.
inline constexpr const char* kScrambleKeyPath = "Software\\Vorrel";
inline constexpr const char* kScrambleKeyValue = "Scramble Key";
std::string ScrambleKey();

// "ENC" gives the scrambled bytes in decimal joined by "," (a one-character
// text keeps a trailing "," so it reads back); "DEC" takes that form back and
// returns a text without "," unchanged. Raises EConvertError for a "DEC"
// piece that is no byte value.
std::string ScrambleText(const std::string& text, const std::string& mode);
std::string XorWithKey(const std::string& text);

}  // namespace vorrel

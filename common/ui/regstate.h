#pragma once
// State kept in the registry between runs: the recent-files list of a menu,
// and a window's position (the scrambling of a stored text is in
// common/scramble.h). Every routine is
// given the caller's settings object and never opens a key itself.
#include <functional>
#include <string>

#include "common/scramble.h"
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

}  // namespace vorrel

#pragma once
// Backup naming for the find and replace run: where a file's backups go, the
// name of its n-th backup, and which files are backups.
#include <string>

namespace findreplace {

// What a file's backup names start with: the file's name in the backup
// folder when backupDir names an existing folder, else the file's own path.
std::string BackupBase(const std::string& fileName, const std::string& backupDir);

// The name of a file's n-th backup, from 1: base with ".bak" added, then
// "~2.bak", "~3.bak", ...
std::string BackupName(const std::string& base, int n);

// Whether the file is a backup (its extension is ".bak" in any case); a run
// never processes one.
bool IsBackupName(const std::string& fileName);

// Writes text as a new backup of base under the first free name from the
// n-th on (n of at least 1), with the permission bits mode, and answers that
// name; n is left at its number. Whatever holds a backup's name (a file, a
// folder, a link, dangling or not) stays and is passed over, so a backup
// never replaces anything. Raises vorrel::EInOutError when it cannot be
// written.
std::string WriteNewBackup(const std::string& base, const std::string& text, int mode, int& n);

}  // namespace findreplace

/*
 * Gives each file's backups a base name and numbered names, then writes a backup under the first
 * number still free.
 */
#include "findreplace/backups.h"

#include <algorithm>
#include <cerrno>

#include "common/paths.h"
#include "findreplace/fileio.h"
#include "platform/files.h"

namespace findreplace {

std::string BackupBase(const std::string& fileName, const std::string& backupDir) {
  // An empty or missing backupDir puts the backup beside the file itself.
  return platform::DirectoryExists(backupDir) ? vorrel::JoinPath(backupDir, vorrel::ExtractFileName(fileName)) : fileName;
}

std::string BackupName(const std::string& base, int n) {
  // For example, base "a.txt" gives "a.txt.bak" for n 1 and "a.txt~3.bak" for n 3.
  return n <= 1 ? base + ".bak" : base + "~" + std::to_string(n) + ".bak";
}

bool IsBackupName(const std::string& fileName) {
  return vorrel::SameTextAscii(vorrel::ExtractFileExt(fileName), ".bak");
}

std::string WriteNewBackup(const std::string& base, const std::string& text, int mode, int& n) {
  platform::ReplaceOptions options = RunReplaceOptions(mode);
  options.keepExisting = true;
  for (n = std::max(n, 1);; ++n) {
    const std::string path = BackupName(base, n);
    try {
      platform::ReplaceFile(path, text, options);
      return path;
    } catch (const platform::EFileError& e) {
      // EEXIST means the name is taken, so the loop tries the next number; any other failure ends
      // it.
      if (e.code != EEXIST) throw WriteError(path, e);
    }
  }
}

}  // namespace findreplace

/*
 * Turns the family names from Qt's font database into the names a font list shows: a trailing "
 * [foundry]" is cut, then the names are sorted and duplicates dropped.
 */
#include "common/fontfamilies.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace vorrel {

std::vector<std::string> FontFamilyNames(const std::vector<std::string>& listed) {
  std::vector<std::string> names;
  names.reserve(listed.size());
  for (std::string name : listed) {
    const size_t open = name.rfind(" [");
    // "C059 [UKWN]" becomes "C059". The open > 0 test keeps a name made only of a bracket part.
    if (open != std::string::npos && open > 0 && name.back() == ']') name.erase(open);
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> listed;
  for (const QString& family : QFontDatabase::families()) listed.push_back(family.toStdString());
  return FontFamilyNames(listed);
}

}  // namespace vorrel

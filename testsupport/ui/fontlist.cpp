/*
 * Fails once for an empty list, and once for each entry that ends in a bracketed suffix after " ["
 * or repeats a name already seen.
 */
#include "testsupport/ui/fontlist.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <set>
#include <string>

namespace testsupport {

void ExpectFamilyNamesOnce(const QComboBox& list) {
  EXPECT_GT(list.count(), 0) << list.objectName().toStdString() << " lists no font";
  std::set<std::string> seen;
  for (int i = 0; i < list.count(); ++i) {
    const std::string name = list.itemText(i).toStdString();
    // Names of two characters or fewer never count as suffixed.
    EXPECT_FALSE(name.size() > 2 && name.back() == ']' && name.find(" [") != std::string::npos) << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
}

}  // namespace testsupport

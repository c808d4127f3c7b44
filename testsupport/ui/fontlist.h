#pragma once
// Checking a window's font list as a person reads it.
class QComboBox;

namespace testsupport {

// A test failure for each family the list names twice or names with the
// foundry the font database adds where two foundries make one family
// ("C059 [UKWN]"), and for an empty list.
void ExpectFamilyNamesOnce(const QComboBox& list);

}  // namespace testsupport

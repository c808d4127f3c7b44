/*
 * Builds and reads list items: a new term with Match Case off, flags that count as on when they
 * read "Yes" in any case, three-text list lines, the two special texts put in, and a target added
 * only once.
 */
#include "findreplace/terms.h"

#include <algorithm>

#include "common/text.h"

namespace findreplace {

TTerm NewTerm() { return TTerm{kNewSearchTerm, kNewReplaceTerm, false}; }

bool IsYes(const std::string& text) { return vorrel::SameTextAscii(text, "Yes"); }

TListLine ListLine(const TTerm& term) { return {term.find, term.replace, YesOrEmpty(term.matchCase)}; }

TListLine ListLine(const TTarget& target) { return {target.target, target.type, YesOrEmpty(target.subdirs)}; }

std::string SubstituteSpecial(const std::string& text) {
  return vorrel::ReplaceAll(vorrel::ReplaceAll(text, kSpecialTab, "\t", true), kSpecialEndOfLine, "\r\n", true);
}

bool AddToList(std::vector<TTarget>& targets, const std::string& target, const std::string& type) {
  // Only the target text is compared, with exact case: a.htm and A.htm are both listed, while the
  // same text with another type is refused.
  const bool listed = std::any_of(targets.begin(), targets.end(),
                                  [&](const TTarget& t) { return t.target == target; });
  if (listed) return false;
  // A new target starts with Subdirectories off.
  targets.push_back(TTarget{target, type, false});
  return true;
}

}  // namespace findreplace

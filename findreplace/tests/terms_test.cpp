#include <gtest/gtest.h>

#include "findreplace/terms.h"

using namespace findreplace;

TEST(SubstituteSpecial, TurnsTabAndEndOfLineIntoTheirCharactersAndLeavesBetween) {
  const std::pair<std::string, std::string> cases[] = {
      {"a[TAB]b", "a\tb"},
      {"line[End Of Line]next[End Of Line]", "line\r\nnext\r\n"},
      {"[tab] [end of line]", "[tab] [end of line]"},  // exact case only
      {"<b>[BETWEEN]</b>", "<b>[BETWEEN]</b>"},
      {"[TAB][End Of Line][TAB]", "\t\r\n\t"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(SubstituteSpecial(in), want) << in;
}

TEST(AddToList, KeepsOneTargetPerExactPath) {
  std::vector<TTarget> targets;
  EXPECT_TRUE(AddToList(targets, "/site/*.htm", kTypeDir));
  EXPECT_FALSE(AddToList(targets, "/site/*.htm", kTypeDir));
  // This platform tells file names apart by case, so another case is another target.
  EXPECT_TRUE(AddToList(targets, "/SITE/*.htm", kTypeDir));
  EXPECT_TRUE(AddToList(targets, "/site/a.htm", kTypeFile));
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[2], (TTarget{"/site/a.htm", "File", false}));
}

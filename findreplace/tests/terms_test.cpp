/*
 * Tests the term and target helpers: placeholders in term text, adding targets without duplicates,
 * and list lines whose third column shows the flag as "Yes" or empty and reads it back.
 */
#include <gtest/gtest.h>

#include "findreplace/terms.h"

using namespace findreplace;

// Only [TAB] and [End Of Line] in exact case are replaced, end of line becoming carriage return
// and line feed; [BETWEEN] stays for the between templates.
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

// AddToList returns false and adds nothing for a path already listed; the type is kept by its
// name, so kTypeFile reads back as "File" with subfolders off.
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

// An item turned into a line and back equals itself, including a Find text with a comma and the
// placeholder term.
TEST(ListLine, ShowsTheFlagAsYesOrEmptyAndReadsBackTheSameItem) {
  const TTerm terms[] = {{"colour", "color", true}, {"a,b", "", false}, NewTerm()};
  for (const TTerm& t : terms) EXPECT_EQ(FromListLine<TTerm>(ListLine(t)), t) << t.find;
  const TTarget targets[] = {{"/site/*.htm", kTypeDir, true}, {"/site/a.htm", kTypeFile, false}};
  for (const TTarget& t : targets) EXPECT_EQ(FromListLine<TTarget>(ListLine(t)), t) << t.target;
  EXPECT_EQ(ListLine(TTerm{"f", "r", true}), (TListLine{"f", "r", "Yes"}));
  EXPECT_EQ(ListLine(TTarget{"/t", kTypeDir, false}), (TListLine{"/t", "Dir", ""}));
}

// IsYes ignores case but not trailing spaces or abbreviations, and both item kinds read their flag
// through it.
TEST(ListLine, ReadsTheFlagAsOnOnlyForYesInAnyCase) {
  const std::pair<std::string, bool> cases[] = {
      {"Yes", true}, {"yes", true}, {"YES", true}, {"", false}, {"No", false}, {"Yes ", false}, {"Y", false},
  };
  for (const auto& [flag, on] : cases) {
    EXPECT_EQ(IsYes(flag), on) << flag;
    EXPECT_EQ(FromListLine<TTarget>({"/t", kTypeDir, flag}).subdirs, on) << flag;
    EXPECT_EQ(FromListLine<TTerm>({"f", "r", flag}).matchCase, on) << flag;
  }
}

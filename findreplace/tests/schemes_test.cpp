/*
 * Tests the scheme store: the record format that lists term and target fields, each ended by code
 * two, and reads them back in whole groups of three; saving, listing, loading and deleting named
 * What and Where schemes in the tool's key; and the messages shown when overwriting a scheme or
 * loading one with nothing in it. The fixture clears the stored schemes and both last-scheme
 * values before each test, so no test sees another's schemes. Scripted dialogs record each message
 * the store shows and answer with the queued results.
 */
#include <gtest/gtest.h>

#include "findreplace/schemes.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/registry.h"

using namespace findreplace;

class Schemes : public ::testing::Test {
 protected:
  // Erasing the section removes What and Where schemes alike, and the two Last values are deleted
  // because some tests check that they stay unset.
  void SetUp() override {
    key.EraseSection("Schemes");
    key.DeleteKey("", "Last Scheme");
    key.DeleteKey("", "Last Where Scheme");
  }
  // The store takes this key, so the key must stay declared above it: members are built in
  // declaration order.
  platform::TRegIniFile key{kToolKey};
  TSchemeStore store{key};
  platform::ScriptedDialogs dialogs;
};

// A term with an empty Find text is left out of the record, and an off flag writes an empty field,
// so the record ends in two code twos.
TEST(SchemeRecords, WriteFieldsEachEndedByCodeTwo) {
  const std::vector<TTerm> terms = {{"Find1", "Replace1", true}, {"", "dropped", true}, {"Find2", "Replace2", false}};
  EXPECT_EQ(BuildWhatRecord(terms), std::string("Find1\x02Replace1\x02Yes\x02"
                                                "Find2\x02Replace2\x02\x02"));
  EXPECT_EQ(BuildWhereRecord({{"/site/*.htm", "Dir", true}, {"/a.htm", "File", false}}),
            std::string("/site/*.htm\x02" "Dir\x02Yes\x02/a.htm\x02" "File\x02\x02"));
  // Only the placeholder term is still a term with a Find text.
  EXPECT_EQ(ParseWhatRecord(BuildWhatRecord({NewTerm()})), std::vector<TTerm>{NewTerm()});
}

// A record holding a single group is read even without its flag or Replace field, but once a whole
// group has been read a shorter last group is dropped; only "Yes" in exact case turns the flag on
// here.
TEST(SchemeRecords, ReadWholeGroupsOnly) {
  struct Case {
    std::string record;
    std::vector<TTerm> want;
  };
  const Case what[] = {
      {std::string("F\x02R"), {{"F", "R", false}}},                  // two fields: one term
      {std::string("F\x02R\x02"), {{"F", "R", false}}},
      {std::string("F"), {{"F", "", false}}},                        // one field: no Replace to read
      {std::string("F\x02R\x02yes\x02"), {{"F", "R", false}}},       // only "Yes" is on
      {std::string("F1\x02R1\x02Yes\x02" "F2\x02R2\x02\x02"), {{"F1", "R1", true}, {"F2", "R2", false}}},
      // incomplete last groups are dropped, however short
      {std::string("F1\x02R1\x02Yes\x02" "F2\x02R2"), {{"F1", "R1", true}}},
      {std::string("F1\x02R1\x02Yes\x02" "F2"), {{"F1", "R1", true}}},
  };
  for (const Case& c : what) EXPECT_EQ(ParseWhatRecord(c.record), c.want) << c.record;

  // A trailing File group without its flag is dropped, and a single Dir group without a flag gives
  // no target at all, unlike a short What record.
  EXPECT_EQ(ParseWhereRecord(std::string("/a/*.htm\x02" "Dir\x02Yes\x02/b.htm\x02" "File")),
            (std::vector<TTarget>{{"/a/*.htm", "Dir", true}}));
  EXPECT_TRUE(ParseWhereRecord(std::string("/a/*.htm\x02" "Dir")).empty());
}

// Saving under a new name shows no dialog, and names are listed per kind, so a What name is not a
// Where scheme.
TEST_F(Schemes, SaveAndUseRoundTripThroughTheStore) {
  const std::vector<TTerm> terms = {{"colour", "color", true}, {"a[TAB]b", "[BETWEEN]", false}};
  const std::vector<TTarget> targets = {{"/site/*.htm", "Dir", true}, {"/x/page.html", "File", false}};
  ASSERT_TRUE(store.SaveWhatScheme("Spelling", terms));
  ASSERT_TRUE(store.SaveWhereScheme("Site", targets));
  EXPECT_EQ(store.GetSchemes(kWhat), std::vector<std::string>{"Spelling"});
  EXPECT_TRUE(store.SchemeExists(kWhere, "Site"));
  EXPECT_FALSE(store.SchemeExists(kWhere, "Spelling"));

  // Loading without Append replaces the one old term; with Append the two stored terms follow the
  // current two, giving four.
  std::vector<TTerm> loaded = {{"old", "", false}};
  ASSERT_TRUE(store.DisplayWhatScheme("Spelling", loaded, false));
  EXPECT_EQ(loaded, terms);
  ASSERT_TRUE(store.DisplayWhatScheme("Spelling", loaded, true));  // Append
  EXPECT_EQ(loaded.size(), 4u);
  // A successful load records its name as Last Scheme; Where schemes use Last Where Scheme
  // instead.
  EXPECT_EQ(key.ReadString("", "Last Scheme", ""), "Spelling");

  std::vector<TTarget> where = {{"/keep/*.*", "Dir", false}};
  // One kept target plus two loaded makes three, with the loaded ones at the end in stored order.
  ASSERT_TRUE(store.DisplayWhereScheme("Site", where, true));
  EXPECT_EQ(where.size(), 3u);
  EXPECT_EQ(where[2], targets[1]);
  EXPECT_EQ(key.ReadString("", "Last Where Scheme", ""), "Site");
  EXPECT_TRUE(dialogs.shown.empty());
}

// Neither a missing name nor an empty record changes the list or the Last value, and each shows
// the same message once.
TEST_F(Schemes, UnknownOrEmptySchemesLeaveTheListAndSaySo) {
  key.WriteString("Schemes\\What", "Empty", "");
  std::vector<TTerm> terms = {NewTerm()};
  EXPECT_FALSE(store.DisplayWhatScheme("Missing", terms, false));
  EXPECT_FALSE(store.DisplayWhatScheme("Empty", terms, false));
  EXPECT_EQ(terms, std::vector<TTerm>{NewTerm()});
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>{"Scheme contains no information !", "Scheme contains no information !"}));
  EXPECT_TRUE(store.SchemeExists(kWhat, "Empty"));  // an empty record still is a name
  EXPECT_EQ(key.ReadString("", "Last Scheme", "unset"), "unset");
}

// The first answer, No, makes the save return false and keeps "one"; the second, Yes, overwrites
// it, so exactly two messages are shown.
TEST_F(Schemes, OverwritingAsksFirst) {
  ASSERT_TRUE(store.SaveWhatScheme("S", {{"one", "", false}}));
  dialogs.messageAnswers = {platform::ModalResult::No, platform::ModalResult::Yes};
  EXPECT_FALSE(store.SaveWhatScheme("S", {{"two", "", false}}));
  std::vector<TTerm> terms;
  store.DisplayWhatScheme("S", terms, false);
  EXPECT_EQ(terms[0].find, "one");
  EXPECT_TRUE(store.SaveWhatScheme("S", {{"two", "", false}}));
  store.DisplayWhatScheme("S", terms, false);
  EXPECT_EQ(terms[0].find, "two");
  EXPECT_EQ(dialogs.messages()[0], "A scheme with this name already exists.  Would you like to overwrite it ?");
  EXPECT_EQ(dialogs.messages().size(), 2u);
}

// A report scheme stores plain paths as Where targets of type File with subfolders off, so
// DisplayWhereScheme loads it.
TEST_F(Schemes, ReportSchemesAreWhereSchemesOfFilesAndDeleteRemoves) {
  ASSERT_TRUE(store.SaveReportScheme("Hits", {"/site/a.htm", "/site/b.htm"}));
  std::vector<TTarget> targets;
  ASSERT_TRUE(store.DisplayWhereScheme("Hits", targets, false));
  EXPECT_EQ(targets, (std::vector<TTarget>{{"/site/a.htm", "File", false}, {"/site/b.htm", "File", false}}));
  store.DeleteScheme(kWhere, "Hits");
  EXPECT_FALSE(store.SchemeExists(kWhere, "Hits"));
  EXPECT_TRUE(store.GetSchemes(kWhere).empty());
}

// Written straight to the key, a record cut off inside its second group still loads, keeping only
// the whole first term.
TEST_F(Schemes, AStoredRecordCutShortLoadsItsWholeTerms) {
  key.WriteString("Schemes\\What", "Cut", std::string("F1\x02R1\x02Yes\x02" "F2\x02R2"));
  std::vector<TTerm> terms;
  ASSERT_TRUE(store.DisplayWhatScheme("Cut", terms, false));
  EXPECT_EQ(terms, (std::vector<TTerm>{{"F1", "R1", true}}));
}

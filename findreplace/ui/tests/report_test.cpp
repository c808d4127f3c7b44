/*
 * Checks the report and layout helpers against fixed inputs and expected outputs. Report records
 * pass through ReportRows to become rows for the Low or High view. They pass through ReportTotals
 * to become the labels and the message, and CompareReportCells and SortReportRows order them by a
 * column. ClipboardText joins terms, targets and rows into one text. OpenInTextEditor runs with a
 * RecordingLauncher and ScriptedDialogs made in the test, whose recorded starts and messages it
 * reads back. ArrangeControls, FitReportColumns and PlaceTotals are plain arithmetic, checked
 * against tables of numbers.
 */
#include <gtest/gtest.h>

#include "findreplace/run.h"
#include "findreplace/ui/arrange.h"
#include "findreplace/ui/report.h"
#include "platform/launcher.h"
#include "testsupport/recordinglauncher.h"
#include "testsupport/scripteddialogs.h"

namespace findreplace {
namespace {

// Keeps only the cells of each row, so a whole table compares in one EXPECT_EQ and a failure
// prints it.
std::vector<std::vector<std::string>> Cells(const std::vector<TReportLine>& rows) {
  std::vector<std::vector<std::string>> out;
  for (const auto& r : rows) out.push_back(r.cells);
  return out;
}

TEST(ReportRows, LowSumsPerFileHighKeepsEveryRecordBothOrderedByName) {
  // Low gives one row per file with its counts summed (b.htm: 2 + 3 = 5), and High keeps one row
  // per record. Both views put "/s/A.htm" before "/s/a.htm". The totals give Items 4 for the four
  // records and Found 6 (0 + 1 + 2 + 3).
  const std::vector<TReportRecord> records = {
      {"/s/b.htm", "x", "x", 2}, {"/s/A.htm", "x", "x", 0}, {"/s/b.htm", "y", "y", 3}, {"/s/a.htm", "y", "y", 1}};
  EXPECT_EQ(Cells(ReportRows(records, TReportView::Low)),
            (std::vector<std::vector<std::string>>{{"/s/A.htm", "0"}, {"/s/a.htm", "1"}, {"/s/b.htm", "5"}}));
  EXPECT_EQ(Cells(ReportRows(records, TReportView::High)),
            (std::vector<std::vector<std::string>>{{"/s/A.htm", "x", "x", "0"},
                                                   {"/s/a.htm", "y", "y", "1"},
                                                   {"/s/b.htm", "x", "x", "2"},
                                                   {"/s/b.htm", "y", "y", "3"}}));
  // The MessageOnly view lists no rows for these records.
  EXPECT_TRUE(ReportRows(records, TReportView::MessageOnly).empty());
  const TReportTotals t = ReportTotals(records);
  EXPECT_EQ(ItemsLabel(t), "Items : 4");
  EXPECT_EQ(FoundLabel(t), "Found : 6");
  // With kChangesCaption the message puts the items and the sum on two lines joined by CR LF.
  EXPECT_EQ(ReportMessage(t, kChangesCaption), "Items Found : 4\r\n# of Changes : 6");
}

TEST(ReportRows, AFindWithoutTermsListsEachFileWithAnEmptyCount) {
  // A count of -1 shows as an empty cell and adds nothing to Found, which stays 0.
  const std::vector<TReportRecord> records = {{"/a", "", "", -1}, {"/b", "", "", -1}, {"/c", "", "", -1}};
  EXPECT_EQ(Cells(ReportRows(records, TReportView::Low)),
            (std::vector<std::vector<std::string>>{{"/a", ""}, {"/b", ""}, {"/c", ""}}));
  EXPECT_EQ(FoundLabel(ReportTotals(records)), "Found : 0");
}

TEST(ReportRows, AFileNotProcessedShowsWhyAndCountsInNoTotal) {
  // The middle record carries kBinaryFile. Its reason takes the count's cell in both views, and it
  // sorts by name like the other rows. It counts in neither total, so Items is 2 and Found is 2 +
  // 1 = 3.
  const std::vector<TReportRecord> records = {
      {"/s/page.htm", "x", "y", 2}, {"/s/changelog.gz", "", "", -1, kBinaryFile}, {"/s/page.htm", "z", "z", 1}};
  EXPECT_EQ(Cells(ReportRows(records, TReportView::Low)),
            (std::vector<std::vector<std::string>>{{"/s/changelog.gz", "not processed (binary file)"},
                                                   {"/s/page.htm", "3"}}));
  EXPECT_EQ(Cells(ReportRows(records, TReportView::High)),
            (std::vector<std::vector<std::string>>{{"/s/changelog.gz", "", "", "not processed (binary file)"},
                                                   {"/s/page.htm", "x", "y", "2"},
                                                   {"/s/page.htm", "z", "z", "1"}}));
  const TReportTotals t = ReportTotals(records);
  EXPECT_EQ(ItemsLabel(t), "Items : 2");
  EXPECT_EQ(FoundLabel(t), "Found : 3");
}

TEST(ReportRows, TabsAndCode2InNamesAndTermsStayInTheirCells) {
  // A tab or byte 2 inside a name or term comes back unchanged in its own cell.
  const std::vector<TReportRecord> records = {{"/s/a\tb\x02.htm", "x\ty", "z\x02", 1}};
  EXPECT_EQ(Cells(ReportRows(records, TReportView::High)),
            (std::vector<std::vector<std::string>>{{"/s/a\tb\x02.htm", "x\ty", "z\x02", "1"}}));
}

TEST(CompareReportCells, IsAProperOrdering) {
  // Each case gives only the wanted sign. Column 0 orders names ignoring case, with the capital
  // first on a tie. Column 1 orders numbers by value ("2" before "10", "-1" before "0") and puts
  // an empty cell after a number. It treats "" and "x" as equal.
  struct Case {
    std::string a, b;
    int column, sign;
  } cases[] = {
      {"/s/a.htm", "/s/B.htm", 0, -1}, {"/s/B.htm", "/s/a.htm", 0, 1}, {"/s/A.htm", "/s/a.htm", 0, -1},
      {"/s/a.htm", "/s/a.htm", 0, 0},  {"2", "10", 1, -1},            {"10", "2", 1, 1},
      {"7", "7", 3, 0},                {"", "3", 1, 1},               {"3", "", 1, -1},
      {"", "x", 1, 0},                 {"-1", "0", 1, -1},            {"12a", "5", 1, 1},
  };
  for (const Case& c : cases) {
    const int r = CompareReportCells(c.a, c.b, c.column);
    // Only the sign of the result is checked, so any magnitude passes.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b << " column " << c.column;
  }
}

TEST(SortReportRows, StableBothWaysNonNumbersLastWhenAscending) {
  // Ascending puts 1 before the two 3s, which keep their input order (/c, /d), and puts the empty
  // and "x" cells last in input order. Descending puts those two first and still keeps /c before
  // /d.
  std::vector<TReportLine> rows = {{{"/c", "3"}}, {{"/a", ""}}, {{"/b", "1"}}, {{"/d", "3"}}, {{"/e", "x"}}};
  SortReportRows(rows, 1, true);
  EXPECT_EQ(Cells(rows), (std::vector<std::vector<std::string>>{
                             {"/b", "1"}, {"/c", "3"}, {"/d", "3"}, {"/a", ""}, {"/e", "x"}}));
  SortReportRows(rows, 1, false);
  EXPECT_EQ(Cells(rows), (std::vector<std::vector<std::string>>{
                             {"/a", ""}, {"/e", "x"}, {"/c", "3"}, {"/d", "3"}, {"/b", "1"}}));
}

TEST(ClipboardText, ListsTermsTargetsAndRows) {
  // The expected text shows the layout. A heading holds the given time. Each term shows as Find,
  // Replace and then Yes or empty for its flag, and each target shows with its kind and Yes or
  // empty. Each row's cells follow, joined by commas, and every line ends in CR LF.
  const std::string text = ClipboardText("1/2/03 04:05:06", {{"colour", "color", true}, {"a", "b", false}},
                                         {{"/site/*.htm", "Dir", true}, {"/x.htm", "File", false}},
                                         {{{"/site/a.htm", "2"}}, {{"/x.htm", "0"}}});
  EXPECT_EQ(text,
            "Report Generated at 1/2/03 04:05:06\r\n\r\n"
            "Searching For :\r\nFind: colour,Replace: color,Replace: Yes\r\nFind: a,Replace: b,Replace: \r\n\r\n"
            "Target Files :\r\n/site/*.htm,Dir,Yes\r\n/x.htm,File,\r\n\r\n"
            "Results : \r\n/site/a.htm,2\r\n/x.htm,0\r\n");
}

TEST(OpenInTextEditor, StartsOneProgramWithTheFileAsItsOneArgument) {
  platform::RecordingLauncher launcher;
  platform::ScriptedDialogs dialogs;
  // Spaces, a semicolon and a $( ) sequence must all stay inside the one argument the launcher
  // records.
  const std::string file = "/site/a b;$(rm -rf x).htm";
  EXPECT_TRUE(OpenInTextEditor(file));
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].program, TextEditorProgram());
  EXPECT_EQ(launcher.starts[0].args, std::vector<std::string>{file});
  EXPECT_TRUE(dialogs.messages().empty());

  // When the launcher reports kStartFileNotFound, the call returns false and shows one message
  // naming the file.
  launcher.result = platform::kStartFileNotFound;
  EXPECT_FALSE(OpenInTextEditor(file));
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"An error occurred while trying to run " + file});
}

// In every row pageHeight is clientHeight less the tab bar (335 - 28 = 307). fileListLeft is half
// of localFilesWidth rounded towards zero (359 / 2 = 179).
TEST(ArrangeControls, Formulas) {
  struct Case {
    int clientHeight, tabBar, termsTop, termsWidth, reportTop, localTop, localWidth;
    int pageHeight, termsHeight, editHeight, findWidth, goTop, reportHeight, targetTop, fileLeft;
  } cases[] = {
      // The normal window: 360 high with a 19 pixel caption and 3 pixel frames.
      {335, 28, 8, 358, 102, 4, 358, 307, 64, 77, 122, 277, 175, 206, 179},
      // Odd halves round towards zero.
      {300, 25, 8, 359, 100, 4, 359, 275, 58, 64, 122, 245, 145, 184, 179},
      // A negative half rounds towards zero as well (-7 / 2 = -3).
      {100, 20, 8, 200, 50, 4, 200, 80, 19, -13, 43, 50, 0, 52, 100},
      // Filling an 1024 x 768 screen.
      {706, 28, 8, 812, 102, 4, 812, 678, 138, 226, 349, 648, 546, 458, 406},
  };
  for (const Case& c : cases) {
    TArrangeInput in;
    in.markerLeft = 500;
    in.clientWidth = 500;
    in.clientHeight = c.clientHeight;
    in.tabBarHeight = c.tabBar;
    in.termsListTop = c.termsTop;
    in.termsListWidth = c.termsWidth;
    in.reportTop = c.reportTop;
    in.localFilesTop = c.localTop;
    in.localFilesWidth = c.localWidth;
    const TArrangement a = ArrangeControls(in);
    // Labels any failure below with the row's client height.
    SCOPED_TRACE(c.clientHeight);
    EXPECT_EQ(a.sidePanelLeft, 500);
    EXPECT_EQ(a.pageHeight, c.pageHeight);
    EXPECT_EQ(a.termsListHeight, c.termsHeight);
    EXPECT_EQ(a.editHeight, c.editHeight);
    EXPECT_EQ(a.findColumnWidth, c.findWidth);
    EXPECT_EQ(a.replaceColumnWidth, c.findWidth);
    EXPECT_EQ(a.matchCaseColumnWidth, 90);
    EXPECT_EQ(a.goPanelTop, c.goTop);
    EXPECT_EQ(a.reportHeight, c.reportHeight);
    EXPECT_EQ(a.targetGroupTop, c.targetTop);
    EXPECT_EQ(a.fileListLeft, c.fileLeft);
  }
}

TEST(FitReportColumns, TheFileColumnGivesUpWhatTheCountColumnNeeds) {
  struct Case {
    std::vector<int> wanted, captions;
    int available;
    std::vector<int> widths;
  };
  // A wanted width of 0 marks the count column, which takes its caption width. The file column
  // gets what is left: 390 - 110 = 280 with two columns, and 390 - 90 - 90 - 110 = 100 with four.
  // It never drops below its caption of 70, even when the sum passes the available 150.
  const Case cases[] = {
      {{120, 0}, {70, 110}, 390, {120, 110}},                 // room for both
      {{600, 0}, {70, 110}, 390, {280, 110}},                 // long paths: the count column stays in view
      {{600, 90, 90, 0}, {70, 60, 70, 110}, 390, {100, 90, 90, 110}},  // High: terms keep their width
      {{600, 0}, {70, 110}, 150, {70, 110}},                  // never below the file column's caption
      {{0, 0}, {70, 110}, 390, {70, 110}},                    // no rows: the captions
  };
  for (const Case& c : cases) EXPECT_EQ(FitReportColumns(c.wanted, c.captions, c.available), c.widths);
}

TEST(PlaceTotals, BesideTheButtonsWhenThereIsRoomElseAboveTheReport) {
  // The right edge at 400, the panel at 300 (30 high), its buttons ending at
  // 190, the place above the report at 40, texts 15 high.
  struct Case {
    int itemsWidth, foundWidth;
    bool inPanel;
    int itemsLeft, itemsTop, foundLeft, foundTop;
  };
  const Case cases[] = {
      {80, 90, true, 220, 307, 310, 307},
      {95, 115, false, 305, 40, 285, 57},
  };
  for (const Case& c : cases) {
    // In the first case both totals fit after the buttons' end at 190. Found ends at the right
    // edge (400 - 90 = 310), and both sit 300 + (30 - 15) / 2 = 307 down. In the second case each
    // total ends at the right edge above the report, with Found one text height plus 2 below Items
    // (40 + 15 + 2 = 57).
    const TTotalsPlace p = PlaceTotals(400, 300, 30, 190, 40, c.itemsWidth, c.foundWidth, 15);
    EXPECT_EQ(p.inPanel, c.inPanel) << c.itemsWidth;
    EXPECT_EQ((std::vector<int>{p.itemsLeft, p.itemsTop, p.foundLeft, p.foundTop}),
              (std::vector<int>{c.itemsLeft, c.itemsTop, c.foundLeft, c.foundTop}))
        << c.itemsWidth;
  }
}

}  // namespace
}  // namespace findreplace

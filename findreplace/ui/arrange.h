#pragma once
// The main window's layout rules as plain arithmetic, so they can be checked
// without a window: everything follows from the window's size and the marker
// that tells where the side panels sit.
#include <vector>

namespace findreplace {

// Where the normal layout puts the marker, and the window's normal height.
inline constexpr int kNormalMarkerLeft = 410;
inline constexpr int kNormalHeight = 360;

struct TArrangeInput {
  int markerLeft = kNormalMarkerLeft;  // left edge of the hidden marker
  int clientWidth = 0, clientHeight = 0;  // the window's client area
  int pageTop = 0;         // top of the page control in the client area
  int tabBarHeight = 0;    // the page control's tabs; a page starts below them
  int termsListTop = 0;    // top of the terms list on its page
  int termsListWidth = 0;
  int goPanelHeight = 30;  // the button panel at the bottom of the "Go !" page
  int reportTop = 0;       // top of the report list on its page
  int localFilesTop = 0;   // top of the "Local Files" group on the "Where" page
  int localFilesWidth = 0;
};

struct TArrangement {
  int sidePanelLeft = 0;
  int pageWidth = 0, pageHeight = 0;  // the page control, and one page in it
  int termsListHeight = 0;
  int editTop = 0;       // first of the Find and Replace boxes
  int editHeight = 0;    // each of the two
  int findColumnWidth = 0, replaceColumnWidth = 0, matchCaseColumnWidth = 0;
  int goPanelTop = 0;
  int reportHeight = 0;
  int targetGroupTop = 0;
  int localFilesHeight = 0;
  int fileListLeft = 0;  // in the "Local Files" group
};

// The page control fills the client area below its top; the terms list is
// (page height / 5) + 3 high; the two boxes below it are each
// (page height - list bottom - 60) / 2 - 10 high (halves rounded towards
// zero); Find and Replace columns (list width - 110) / 2 - 2 wide, Match Case
// 90; the "Go !" panel 30 pixels above the page's bottom with the report
// above it; the target group at round(0.68 x (page height - local files
// top)); the file list from the middle of the local files group.
TArrangement ArrangeControls(const TArrangeInput& in);

// The report's column widths: each column as wide as it wants (its
// contents or its caption, whichever is wider). When together they are wider
// than the list, the first column (the file names, shown shortened in the
// middle) gives up the difference, down to the width of its caption, so the
// count column stays in view.
std::vector<int> FitReportColumns(const std::vector<int>& wanted, const std::vector<int>& captions, int available);

// Where the totals ("Items : N" and "Found : N") go on the "Go !" page, each
// given by its left and top edges. Both in the row of the bottom panel,
// right-aligned at `right` and centred in the panel, when they fit after
// the panel's buttons (which end at buttonsRight); else one above the other,
// right-aligned at `right` from upperTop, beside the report's view choices.
struct TTotalsPlace {
  int itemsLeft = 0, itemsTop = 0, foundLeft = 0, foundTop = 0;
  bool inPanel = true;
};
TTotalsPlace PlaceTotals(int right, int panelTop, int panelHeight, int buttonsRight, int upperTop, int itemsWidth,
                         int foundWidth, int height);

}  // namespace findreplace

/*
 * Works out the positions and sizes of the main window's controls from its client size and the
 * places of a few fixed controls, as plain numbers. ArrangeControls lays out the page,
 * FitReportColumns narrows report columns to the room available, and PlaceTotals sets the two
 * totals beside the buttons or above the panel.
 */
#include "findreplace/ui/arrange.h"

#include <algorithm>
#include <cmath>

namespace findreplace {

// Heights derive from the page height, the client height less the page top and tab bar: client
// 600, top 40, tabs 20 give 540, and a terms list 540/5+3 = 111 high.
TArrangement ArrangeControls(const TArrangeInput& in) {
  TArrangement a;
  a.sidePanelLeft = in.markerLeft;
  a.pageWidth = in.clientWidth;
  a.pageHeight = in.clientHeight - in.pageTop - in.tabBarHeight;
  a.termsListHeight = a.pageHeight / 5 + 3;
  const int termsBottom = in.termsListTop + a.termsListHeight;
  a.editTop = termsBottom + 30;
  a.editHeight = (a.pageHeight - termsBottom - 60) / 2 - 10;
  a.findColumnWidth = (in.termsListWidth - 110) / 2 - 2;
  a.replaceColumnWidth = a.findColumnWidth;
  a.matchCaseColumnWidth = 90;
  a.goPanelTop = a.pageHeight - in.goPanelHeight;
  a.reportHeight = std::max(0, a.goPanelTop - in.reportTop);
  // Rounded 68% of the room below the local files top: page 540, top 40 gives 340.
  a.targetGroupTop = static_cast<int>(std::lround(0.68 * (a.pageHeight - in.localFilesTop)));
  a.localFilesHeight = std::max(0, a.targetGroupTop - in.localFilesTop - 4);
  a.fileListLeft = in.localFilesWidth / 2;
  return a;
}

// Each column gets at least its caption's width; any excess is cut from the first column only,
// never below its caption, so the total can still exceed the room. Wanted {200,100}, captions
// {50,80}, room 250: first becomes 150.
std::vector<int> FitReportColumns(const std::vector<int>& wanted, const std::vector<int>& captions, int available) {
  std::vector<int> widths(wanted.size());
  int total = 0;
  for (size_t i = 0; i < wanted.size(); ++i) {
    widths[i] = std::max(wanted[i], captions[i]);
    total += widths[i];
  }
  if (total > available && !widths.empty()) widths[0] = std::max(captions[0], widths[0] - (total - available));
  return widths;
}

// The totals sit right-aligned in the panel, 10 apart and centred in its height, when the items
// total still starts 10 past the buttons; otherwise both go at the right from upperTop, found 2
// below items.
TTotalsPlace PlaceTotals(int right, int panelTop, int panelHeight, int buttonsRight, int upperTop, int itemsWidth,
                         int foundWidth, int height) {
  constexpr int kGap = 10;  // between the two totals, and after the buttons
  TTotalsPlace p;
  p.foundLeft = right - foundWidth;
  p.inPanel = p.foundLeft - kGap - itemsWidth >= buttonsRight + kGap;
  if (p.inPanel) {
    p.itemsLeft = p.foundLeft - kGap - itemsWidth;
    p.itemsTop = p.foundTop = panelTop + (panelHeight - height) / 2;
  } else {
    p.itemsLeft = right - itemsWidth;
    p.itemsTop = upperTop;
    p.foundTop = upperTop + height + 2;
  }
  return p;
}

}  // namespace findreplace

#pragma once
// Walking a window with the Tab key as a person does: the controls the focus
// visits, in order, from where the window put it.
#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

class QStackedWidget;
class QTabWidget;

namespace testsupport {

// Presses Tab on the focused control until the focus comes back to where it
// started (or `limit` presses); answers the controls visited, the first one
// first. A control that keeps the focus ends the walk with a test failure
// (the first one ends it as a round of one: it may be the window's only one).
std::vector<QWidget*> WalkTab(QWidget* window, int limit = 200);

// A test failure for each step of the walk that goes back up the window or,
// in the same row, to the left (a window laid out in rows of controls).
void ExpectRowsInReadingOrder(QWidget* window, const std::vector<QWidget*>& walk);

// Shows `window`, makes it the active window, and walks it with Tab from
// where its focus starts: a test failure when Tab stays on a control or
// never comes back to the start, and for each control a person can use
// that the walk passes by: shown and enabled, taking the focus (from Tab or
// a click), or one of Qt's buttons, boxes, lists, sliders, fields and tab
// bars or of the suite's colour swatches, custom colour boxes and rows of
// colours whatever its focus policy; not a part of another control; of a
// set of radio buttons one (the arrow keys reach the others). Answers the
// walk.
std::vector<QWidget*> ExpectTabReachesEveryControl(QWidget* window);

// A window a test makes, by the name its failures give.
struct MadeWindow {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// ExpectTabReachesEveryControl for each window in turn, each hidden after.
void ExpectTabReachesEveryControlOfEach(const std::vector<MadeWindow>& windows);

// The same for each page of `pages` (a wizard's, or a tab control's, whose
// tab `tabs` then is) made the current page in turn, the walk starting on
// `start`, or, when none is named, on the window's first control.
void ExpectTabReachesEveryControlOnEachPage(QWidget* window, QStackedWidget* pages, QWidget* start,
                                            QTabWidget* tabs = nullptr);

}  // namespace testsupport

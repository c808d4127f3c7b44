#pragma once
// Walking a window with the Tab key as a person does: the controls the focus
// visits, in order, from where the window put it.
#include <vector>

#include <QWidget>

namespace testsupport {

// Presses Tab on the focused control until the focus comes back to where it
// started (or `limit` presses); answers the controls visited, the first one
// first. A control that keeps the focus ends the walk with a test failure.
std::vector<QWidget*> WalkTab(QWidget* window, int limit = 200);

// A test failure for each step of the walk that goes back up the window or,
// in the same row, to the left (a window laid out in rows of controls).
void ExpectRowsInReadingOrder(QWidget* window, const std::vector<QWidget*>& walk);

}  // namespace testsupport

#include "testsupport/ui/tabwalk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace testsupport {

std::vector<QWidget*> WalkTab(QWidget* window, int limit) {
  std::vector<QWidget*> visited;
  QWidget* start = window->focusWidget();
  if (!start) {
    ADD_FAILURE() << "nothing has the focus in " << window->windowTitle().toStdString();
    return visited;
  }
  visited.push_back(start);
  for (int i = 0; i < limit; ++i) {
    QWidget* before = window->focusWidget();
    QTest::keyClick(before, Qt::Key_Tab);
    QWidget* after = window->focusWidget();
    if (after == start) return visited;  // round, or a window whose one control keeps it
    if (after == before) {
      ADD_FAILURE() << "Tab does not leave " << before->metaObject()->className() << " \""
                    << before->objectName().toStdString() << "\"";
      return visited;
    }
    visited.push_back(after);
  }
  ADD_FAILURE() << "the focus never came back to where it started";
  return visited;
}

void ExpectRowsInReadingOrder(QWidget* window, const std::vector<QWidget*>& walk) {
  const auto place = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
  for (size_t i = 1; i < walk.size(); ++i) {
    const QRect a = place(walk[i - 1]), b = place(walk[i]);
    const bool below = b.top() > a.center().y();
    const bool sameRowRight = b.top() <= a.center().y() && a.top() <= b.center().y() && b.left() > a.left();
    EXPECT_TRUE(below || sameRowRight) << "Tab goes from \"" << walk[i - 1]->objectName().toStdString() << "\" to \""
                                       << walk[i]->objectName().toStdString() << "\"";
  }
}

namespace {

// A control Tab stops on: one a person sees and can use, that takes the focus
// from Tab itself (not through another control), and, of radio buttons that
// exclude each other, the checked one or, when none is, each.
bool TabStop(QWidget* w, QWidget* window) {
  if (!w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
    return false;
  for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
    if (up->focusProxy()) return false;  // a part of a control that takes the focus for it
  auto* radio = qobject_cast<QAbstractButton*>(w);
  if (!radio || !radio->isCheckable() || !radio->autoExclusive() || radio->isChecked()) return true;
  for (QAbstractButton* other : radio->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (other != radio && other->autoExclusive() && other->isChecked() && other->isVisibleTo(window)) return false;
  return true;
}

std::string Named(QWidget* w) {
  return std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\"";
}

}  // namespace

std::vector<QWidget*> ExpectTabReachesEveryControl(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "the window never became active";
  const std::vector<QWidget*> walk = WalkTab(window);
  const auto reached = [&walk](QWidget* w) {
    for (QWidget* v : walk)
      if (v == w || v->focusProxy() == w || w->focusProxy() == v) return true;
    return false;
  };
  bool stuck = false;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && TabStop(w, window) && !reached(w)) {
      if (walk.size() == 1 && !stuck) ADD_FAILURE() << "Tab does not leave " << Named(walk[0]);
      stuck = true;
      ADD_FAILURE() << "Tab never reaches " << Named(w) << " in " << window->windowTitle().toStdString();
    }
  return walk;
}

void ExpectTabReachesEveryControlOfEach(const std::vector<MadeWindow>& windows) {
  for (const MadeWindow& each : windows) {
    SCOPED_TRACE(each.name);
    std::unique_ptr<QWidget> window = each.make();
    ExpectTabReachesEveryControl(window.get());
    window->hide();
  }
}

void ExpectTabReachesEveryControlOnEachPage(QWidget* window, QStackedWidget* pages, QWidget* start,
                                            QTabWidget* tabs) {
  for (int i = 0; i < pages->count(); ++i) {
    if (tabs) tabs->setCurrentIndex(i);
    else pages->setCurrentIndex(i);
    SCOPED_TRACE("page " + pages->widget(i)->objectName().toStdString());
    window->show();
    QWidget* first = start;
    for (QWidget* w = window->nextInFocusChain(); !first && w != window; w = w->nextInFocusChain())
      if (w->window() == window && TabStop(w, window)) first = w;
    if (first) first->setFocus(Qt::TabFocusReason);
    ExpectTabReachesEveryControl(window);
  }
}

}  // namespace testsupport

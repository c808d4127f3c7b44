#include "testsupport/ui/tabwalk.h"

#include <gtest/gtest.h>

#include <QApplication>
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
    if (after == before) {
      ADD_FAILURE() << "Tab does not leave " << before->metaObject()->className() << " \""
                    << before->objectName().toStdString() << "\"";
      return visited;
    }
    if (after == start) return visited;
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

}  // namespace testsupport

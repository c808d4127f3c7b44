#include "testsupport/ui/tabwalk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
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

// Whether `w` is a part of `up`, a control that takes the focus for it (as
// a combo box does for its field); the part a control hands its focus to is
// the control itself. A tab control hands its focus to its tab bar, but its
// pages hold controls of their own.
bool PartOf(const QWidget* w, const QWidget* up) {
  return up->focusProxy() && up->focusProxy() != w && !qobject_cast<const QTabWidget*>(up);
}

// A control Tab stops on: one a person sees and can use, that takes the focus
// from Tab itself (not through another control), and, of radio buttons that
// exclude each other, the checked one or, when none is, each.
bool TabStop(QWidget* w, QWidget* window) {
  if (!w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
    return false;
  for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
    if (PartOf(w, up)) return false;
  auto* radio = qobject_cast<QAbstractButton*>(w);
  if (!radio || !radio->isCheckable() || !radio->autoExclusive() || radio->isChecked()) return true;
  for (QAbstractButton* other : radio->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (other != radio && other->autoExclusive() && other->isChecked() && other->isVisibleTo(window)) return false;
  return true;
}

// Controls made of inner widgets of their own: the inner widgets are parts.
bool Compound(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Qt's buttons, boxes, lists, sliders and fields: controls whatever focus
// policy they were given.
bool QtControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

// The suite's own controls that answer a click, whatever focus policy they
// were given: the colour swatches, the custom colour boxes of the colour
// picker and the table editor's rows of colours.
bool OwnControl(const QWidget* w) {
  return w->inherits("vorrel::TSwatch") || w->inherits("vorrel::TColourSwatch") ||
         w->inherits("tableform::TColorGrid");
}

// The radio buttons that exclude each other with `w` (itself among them);
// just `w` for any other control. Tab comes to one of a set, the arrow keys
// reach the others from there.
QList<QWidget*> RadioSet(QWidget* w) {
  auto* radio = qobject_cast<QRadioButton*>(w);
  QList<QWidget*> set{w};
  if (!radio) return set;
  QList<QAbstractButton*> buttons;
  if (QButtonGroup* group = radio->group(); group && group->exclusive()) buttons = group->buttons();
  else if (radio->autoExclusive())
    buttons = radio->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  for (QAbstractButton* other : buttons)
    if (other != radio && qobject_cast<QRadioButton*>(other)) set.push_back(other);
  return set;
}

// A control a person can use, shown and enabled: one that takes the focus
// (from Tab or from a click), one of Qt's controls or one of the suite's
// own, but not a part of another control (a combo box's box, a list's
// scroll bar, a tab bar's arrows).
bool Control(QWidget* w, QWidget* window) {
  if (!w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy()) return false;
  for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
    if (PartOf(w, up) || Compound(up)) return false;
    if (qobject_cast<QScrollBar*>(w) && qobject_cast<QAbstractScrollArea*>(up)) return false;
  }
  return w->focusPolicy() != Qt::NoFocus || QtControl(w) || OwnControl(w);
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
  const auto reached = [&walk](QWidget* control) {
    for (QWidget* w : RadioSet(control))
      for (QWidget* v : walk)
        if (v == w || v->focusProxy() == w || w->focusProxy() == v) return true;
    return false;
  };
  bool stuck = false;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && Control(w, window) && !reached(w)) {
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

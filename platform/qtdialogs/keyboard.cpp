#include "platform/qtdialogs/keyboard.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTextEdit>
#include <QWidget>

namespace platform {
namespace {

bool TakesTabFocus(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// Controls a person types into or picks from: where a window starts.
bool IsField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// Controls made of inner widgets of their own (a combo box's line edit, a
// spin box's editor, a text box's or grid's viewport): the inner widgets
// follow the control and are not ordered.
bool IsCompound(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// The children of `parent` in the order they stand: by rows from the top
// (controls whose heights overlap share a row), then from the left.
std::vector<QWidget*> InScreenOrder(QWidget* parent) {
  std::vector<QWidget*> children;
  for (QObject* o : parent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.push_back(w);
  std::stable_sort(children.begin(), children.end(),
                   [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
  std::vector<QWidget*> ordered;
  size_t i = 0;
  while (i < children.size()) {
    const int rowCentre = children[i]->geometry().center().y();
    size_t end = i + 1;
    while (end < children.size() && children[end]->geometry().top() <= rowCentre) ++end;
    std::stable_sort(children.begin() + long(i), children.begin() + long(end),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
    ordered.insert(ordered.end(), children.begin() + long(i), children.begin() + long(end));
    i = end;
  }
  return ordered;
}

void CollectFocusChain(QWidget* parent, std::vector<QWidget*>& chain) {
  for (QWidget* w : InScreenOrder(parent)) {
    if (IsCompound(w)) {
      if (TakesTabFocus(w)) chain.push_back(w);
      continue;
    }
    if (TakesTabFocus(w)) chain.push_back(w);
    CollectFocusChain(w, chain);
  }
}

}  // namespace

void ArrangeKeyboard(QWidget* window, bool focusFirst) {
  std::vector<QWidget*> chain;
  CollectFocusChain(window, chain);
  for (QWidget* w : chain) {
    if (auto* text = qobject_cast<QTextEdit*>(w)) text->setTabChangesFocus(true);
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) text->setTabChangesFocus(true);
    if (auto* grid = qobject_cast<QAbstractItemView*>(w)) grid->setTabKeyNavigation(false);
  }
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  if (!focusFirst) return;
  const auto usable = [](QWidget* w) { return w->isVisibleTo(w->window()) && w->isEnabled(); };
  QWidget* first = nullptr;
  for (QWidget* w : chain)
    if (IsField(w) && usable(w)) {
      first = w;
      break;
    }
  if (!first)
    for (QWidget* w : chain)
      if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault() && usable(w)) {
        first = w;
        break;
      }
  if (first) first->setFocus(Qt::TabFocusReason);
}

bool KeepsQtKeyboard(const QWidget* window) {
  return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
         qobject_cast<const QFontDialog*>(window) || qobject_cast<const QMessageBox*>(window) ||
         qobject_cast<const QInputDialog*>(window);
}

bool HandleSharedKey(QWidget* receiver, QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
    // Push and tool buttons; a check box or option button leaves Enter to its window.
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) return false;
    if (!button->hasFocus() || !button->isEnabled()) return false;
    if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu()) return false;
    button->animateClick();
    return true;
  }
  if (key == Qt::Key_Menu || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
    QWidget* target = receiver;
    const QPoint local = target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, local, target->mapToGlobal(local), mods);
    QApplication::sendEvent(target, &menu);
    return true;
  }
  return false;
}

}  // namespace platform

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
#include <QLayout>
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

// A piece of a container in the order of its controls: one child widget, or
// one block of its layout (a row, a column or a grid of the layout) with
// the children placed over that block by hand.
struct Piece {
  QRect place;
  QWidget* widget = nullptr;
  QLayout* block = nullptr;
  std::vector<QWidget*> over;
};

// Sorts pieces by rows from the top (pieces whose heights overlap share a
// row), then from the left.
void SortByRows(std::vector<Piece>& pieces) {
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.place.top() < b.place.top(); });
  size_t i = 0;
  while (i < pieces.size()) {
    const int rowCentre = pieces[i].place.center().y();
    size_t end = i + 1;
    while (end < pieces.size() && pieces[end].place.top() <= rowCentre) ++end;
    std::stable_sort(pieces.begin() + long(i), pieces.begin() + long(end),
                     [](const Piece& a, const Piece& b) { return a.place.left() < b.place.left(); });
    i = end;
  }
}

void WidgetsOfLayout(const QLayout* layout, std::vector<QWidget*>& widgets) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) widgets.push_back(w);
    else if (const QLayout* inner = item->layout()) WidgetsOfLayout(inner, widgets);
  }
}

// The widgets of `pieces`, each block's in the order of its own pieces.
void Expand(std::vector<Piece> pieces, std::vector<QWidget*>& ordered);

// The pieces of a layout block: its items, and the widgets over it each
// with the item block it lies over (else as a piece of its own).
std::vector<Piece> PiecesOf(const QLayout* layout, const std::vector<QWidget*>& over) {
  std::vector<Piece> pieces;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) pieces.push_back({w->geometry(), w, nullptr, {}});
    else if (QLayout* inner = item->layout()) pieces.push_back({inner->geometry(), nullptr, inner, {}});
  }
  const size_t items = pieces.size();
  for (QWidget* w : over) {
    size_t at = 0;
    while (at < items && !(pieces[at].block && pieces[at].place.contains(w->geometry().center()))) ++at;
    if (at < items) pieces[at].over.push_back(w);
    else pieces.push_back({w->geometry(), w, nullptr, {}});
  }
  return pieces;
}

// Whether Tab comes to `w` or to a control inside it.
bool HoldsTabStop(const QWidget* w) {
  if (TakesTabFocus(w)) return true;
  for (const QWidget* inner : w->findChildren<QWidget*>())
    if (inner->window() == w->window() && TakesTabFocus(inner)) return true;
  return false;
}

bool HoldsTabStop(const Piece& p) {
  if (p.widget) return HoldsTabStop(p.widget);
  std::vector<QWidget*> widgets = p.over;
  WidgetsOfLayout(p.block, widgets);
  return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) { return HoldsTabStop(w); });
}

void Expand(std::vector<Piece> pieces, std::vector<QWidget*>& ordered) {
  // Only what Tab comes to makes the rows: a tall picture or label beside
  // rows of fields would take the rows below its top into its own.
  std::erase_if(pieces, [](const Piece& p) { return !HoldsTabStop(p); });
  SortByRows(pieces);
  for (const Piece& p : pieces) {
    if (p.widget) ordered.push_back(p.widget);
    else Expand(PiecesOf(p.block, p.over), ordered);
  }
}

// The children of `parent` in the order they stand: the blocks of its
// layout each together (a column of fields before the column of buttons
// beside it), and within a block, and where no layout places them, by rows
// from the top (controls whose heights overlap share a row), then from the
// left.
std::vector<QWidget*> InScreenOrder(QWidget* parent) {
  std::vector<QWidget*> children;
  for (QObject* o : parent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.push_back(w);
  std::vector<QWidget*> ordered;
  if (const QLayout* layout = parent->layout()) {
    std::vector<QWidget*> managed, over;
    WidgetsOfLayout(layout, managed);
    for (QWidget* w : children)
      if (std::find(managed.begin(), managed.end(), w) == managed.end()) over.push_back(w);
    Expand(PiecesOf(layout, over), ordered);
    // Widgets of the layout that are not children of `parent` stay out.
    std::erase_if(ordered, [parent](const QWidget* w) { return w->parentWidget() != parent; });
    return ordered;
  }
  std::vector<Piece> pieces;
  for (QWidget* w : children) pieces.push_back({w->geometry(), w, nullptr, {}});
  Expand(std::move(pieces), ordered);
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

// Set on a window once its keyboard is arranged.
constexpr const char* kArranged = "vorrelKeyboardArranged";
// Set on a control that types Tab itself.
constexpr const char* kKeepsTab = "vorrelKeepsTab";

// Puts the window's focus chain in the order its controls stand now.
void OrderFocusChain(QWidget* window, const std::vector<QWidget*>& chain) {
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

void ArrangeKeyboard(QWidget* window, bool focusFirst) {
  window->setProperty(kArranged, true);
  std::vector<QWidget*> chain;
  CollectFocusChain(window, chain);
  for (QWidget* w : chain) {
    if (w->property(kKeepsTab).toBool()) continue;
    if (auto* text = qobject_cast<QTextEdit*>(w)) text->setTabChangesFocus(true);
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) text->setTabChangesFocus(true);
    if (auto* grid = qobject_cast<QAbstractItemView*>(w)) grid->setTabKeyNavigation(false);
  }
  OrderFocusChain(window, chain);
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

bool KeyboardArranged(const QWidget* window) { return window->property(kArranged).toBool(); }

void KeepTabKey(QWidget* control) { control->setProperty(kKeepsTab, true); }

bool KeepsQtKeyboard(const QWidget* window) {
  return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
         qobject_cast<const QFontDialog*>(window) || qobject_cast<const QMessageBox*>(window) ||
         qobject_cast<const QInputDialog*>(window);
}

bool HandleSharedKey(QWidget* receiver, QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    // Pages turn, panels open and controls move after a window is first
    // shown: Tab follows the places the controls have now. Qt moves the focus.
    if (QWidget* window = receiver->window(); KeyboardArranged(window)) {
      std::vector<QWidget*> chain;
      CollectFocusChain(window, chain);
      OrderFocusChain(window, chain);
    }
    return false;
  }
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

/*
 * Hands the plain text box's keys and pop-up menu over to the document. Ctrl+Tab moves the focus,
 * and undo and redo, from either keys or menu, run the undo and redo callbacks set on the editor
 * instead of the box's own. If a callback is unset or the box is read-only, they do nothing.
 */
#include "host/ui/documenteditor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "platform/qtdialogs/keyboard.h"

namespace host {

DocumentEditor::DocumentEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setUndoRedoEnabled(false);
  setTabChangesFocus(false);
  // The shared keyboard leaves Tab to this box.
  platform::KeepTabKey(this);
}

void DocumentEditor::keyPressEvent(QKeyEvent* e) {
  const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
  if (tab && (e->modifiers() & Qt::ControlModifier)) {
    const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
    // The text box's own focusNextPrevChild keeps the focus while Tab types.
    QAbstractScrollArea::focusNextPrevChild(!back);
    return;
  }
  if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
    // Undo and redo keys never reach QPlainTextEdit, even when unset or read-only, so they are
    // swallowed rather than passed on.
    const auto& run = e->matches(QKeySequence::Undo) ? undo : redo;
    if (run && !isReadOnly()) run();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void DocumentEditor::contextMenuEvent(QContextMenuEvent* e) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
  const auto take = [&](const char* name, const std::function<void()>& run, const std::function<bool()>& can) {
    QAction* action = menu->findChild<QAction*>(name);
    if (!action) return;
    // Cutting the menu entry's built-in connection keeps the box's own undo from running along
    // with the callback.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    action->setEnabled(run && can && can() && !isReadOnly());
    connect(action, &QAction::triggered, this, [run] { run(); });
  };
  take("edit-undo", undo, canUndo);
  take("edit-redo", redo, canRedo);
  menu->exec(e->globalPos());
}

}  // namespace host

#pragma once
// The host's document editor: a plain text box for HTML source. Tab types a
// tab character, as in a text editor; Ctrl+Tab and Ctrl+Shift+Tab move the
// focus on and back. Undo and redo (their keys and the pop-up menu's
// entries) are the document's own, which put back bytes the box cannot
// show, so the box keeps no undo steps of its own.
#include <QPlainTextEdit>
#include <functional>

namespace host {

class DocumentEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit DocumentEditor(QWidget* parent = nullptr);

  // What undo and redo do, and whether each can be done now.
  std::function<void()> undo, redo;
  std::function<bool()> canUndo, canRedo;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
};

}  // namespace host

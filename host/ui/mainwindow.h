#pragma once
// The stand-in host's window: a plain text editor over the session's one
// document. Edits made here go into the document's bytes; changes made over
// the socket show here at once.
#include <QMainWindow>
#include <string>

#include "host/core/textmap.h"
#include "host/ui/documenteditor.h"

class QLabel;
class QPlainTextEdit;

namespace host {

class HostSession;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(HostSession& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  QPlainTextEdit* editor() const { return editor_; }

  // The File and Options commands; errors are shown, never raised.
  void newCommand();
  void openCommand();
  bool saveCommand();
  bool saveAsCommand();
  void closeDocumentCommand();
  void browsersCommand();
  void documentFolderCommand();
  void openPath(const std::string& fileName);

  void showCall(const QString& method, bool ok);
  void setServingText(const QString& text);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void showDocument();
  void editorChanged(int position, int removed, int added);
  void editorCursorMoved();
  void updateTitle();
  bool askToSave();  // false when the user cancels
  std::string startFolder() const;

  void followShownText();

  HostSession& session_;
  DocumentEditor* editor_;
  QLabel* caretLabel_;
  QLabel* servingLabel_;
  void showWhole();
  // The document's revision the editor shows, and the positions of its text.
  unsigned long long shownRevision_ = ~0ULL;
  DisplayIndex index_;
  bool updating_ = false;  // the window itself is changing the editor
};

}  // namespace host

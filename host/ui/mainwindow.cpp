/*
 * Keeps a plain text editor in step with the session's document, which holds bytes, using index_
 * to convert between editor positions and byte offsets. Changes to the document arrive through
 * doc.changed at showDocument, which replays only the latest change when exactly one revision has
 * passed and otherwise reloads the text. Typing arrives through contentsChange at editorChanged,
 * which turns the edit into a byte edit; when the editor and index no longer agree,
 * followShownText compares the whole text instead. updating_ marks editor changes the window makes
 * itself so they are not fed back, and shownRevision_ records which document revision the editor
 * shows. The File and Options commands ask to save before replacing the document and run fallible
 * calls through platform::GuardedValue.
 */
#include "host/ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

#include "host/core/hostsession.h"
#include "host/core/hostsettings.h"
#include "host/core/textmap.h"
#include "host/ui/browsersdialog.h"
#include "host/ui/documenteditor.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"

namespace host {
namespace {

const char* kFilter = "HTML pages (*.htm *.html);;All files (*)";

}  // namespace

MainWindow::MainWindow(HostSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), editor_(new DocumentEditor(this)) {
  setObjectName("frmHost");
  editor_->setObjectName("editDocument");
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab stops fall every four space widths of the fixed font.
  editor_->setTabStopDistance(4 * editor_->fontMetrics().horizontalAdvance(' '));
  setCentralWidget(editor_);
  // Undo and redo act on the document's own history, so they also cover edits made by tools over
  // the session.
  editor_->undo = [this] { session_.doc.undo(); };
  editor_->redo = [this] { session_.doc.redo(); };
  editor_->canUndo = [this] { return session_.doc.canUndo(); };
  editor_->canRedo = [this] { return session_.doc.canRedo(); };

  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&New", QKeySequence::New, this, &MainWindow::newCommand)->setObjectName("mnuNew");
  file->addAction("&Open...", QKeySequence::Open, this, &MainWindow::openCommand)->setObjectName("mnuOpen");
  file->addAction("&Save", QKeySequence::Save, this, [this] { saveCommand(); })->setObjectName("mnuSave");
  file->addAction("Save &As...", this, [this] { saveAsCommand(); })->setObjectName("mnuSaveAs");
  file->addAction("&Close", QKeySequence::Close, this, &MainWindow::closeDocumentCommand)->setObjectName("mnuClose");
  file->addSeparator();
  file->addAction("E&xit", QKeySequence::Quit, this, &QWidget::close)->setObjectName("mnuExit");
  QMenu* options = menuBar()->addMenu("&Options");
  options->addAction("&Browsers...", this, &MainWindow::browsersCommand)->setObjectName("mnuBrowsers");
  options->addAction("&Document Folder...", this, &MainWindow::documentFolderCommand)->setObjectName("mnuDocumentDir");

  caretLabel_ = new QLabel(this);
  servingLabel_ = new QLabel(this);
  statusBar()->addWidget(servingLabel_, 1);
  statusBar()->addPermanentWidget(caretLabel_);

  connect(editor_->document(), &QTextDocument::contentsChange, this, &MainWindow::editorChanged);
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::editorCursorMoved);
  connect(editor_, &QPlainTextEdit::selectionChanged, this, &MainWindow::editorCursorMoved);

  // Every change to the document, from here or from a tool, is redisplayed; the destructor clears
  // this again.
  session_.doc.changed = [this] { showDocument(); };
  // ForceSave answers at once; the Save (and its dialog) follows.
  session_.forceSaveHandler = [this] { QTimer::singleShot(0, this, [this] { saveCommand(); }); };
  resize(900, 640);
  showDocument();
}

// Both callbacks capture this window, so they are cleared before the session can call them after
// the window is gone.
MainWindow::~MainWindow() {
  session_.doc.changed = nullptr;
  session_.forceSaveHandler = nullptr;
}

void MainWindow::showWhole() {
  const auto& doc = session_.doc;
  // The caller holds updating_, so the reload is not taken as typing.
  editor_->setPlainText(DisplayText(doc.bytes()));
  index_.rebuild(doc.bytes());
  shownRevision_ = doc.revision();
}

void MainWindow::showDocument() {
  const auto& doc = session_.doc;
  updating_ = true;
  editor_->setEnabled(doc.isOpen());
  editor_->setPlaceholderText(doc.isOpen() ? QString() : "No document is open. Choose File > New or Open.");
  if (shownRevision_ != doc.revision()) {
    // A tool's edit changes only its own place in the editor; laying out the
    // whole document again costs far too much on a large page. A change that
    // covers most of the text (a new or replaced document) is shown afresh.
    const auto& last = doc.lastChange();
    // lastChange describes only the newest revision; if the editor is further behind (shown 5,
    // document 7), the whole text is reloaded.
    if (shownRevision_ + 1 != doc.revision() || last.whole) {
      showWhole();
    } else {
      // changed updates the index and returns the display range that was replaced, in the old
      // display text, together with its new text.
      const DisplayChange change = index_.changed(doc.bytes(), last.from, last.removed, last.inserted);
      shownRevision_ = doc.revision();
      // The range is reloaded whole only when more than 4096 units change and the larger side
      // exceeds half the editor's characters. For example, replacing 6000 units with 100 in a
      // 10000-character text gives 6100 > 4096 and 12000 > 10000. The index is already current, so
      // it is not rebuilt.
      if (change.text.size() + (change.to - change.from) > 4096 &&
          2 * std::max<qsizetype>(change.text.size(), change.to - change.from) > editor_->document()->characterCount()) {
        editor_->setPlainText(DisplayText(doc.bytes()));
      } else {
        // Replacing only the changed range keeps the layout work to those blocks.
        QTextCursor edit(editor_->document());
        edit.setPosition(change.from);
        edit.setPosition(change.to, QTextCursor::KeepAnchor);
        edit.insertText(change.text);
      }
    }
  }
  // The anchor is set first and the caret second with KeepAnchor, so the selection keeps its
  // direction.
  QTextCursor c(editor_->document());
  c.setPosition(index_.displayPos(doc.bytes(), doc.anchor()));
  c.setPosition(index_.displayPos(doc.bytes(), doc.caret()), QTextCursor::KeepAnchor);
  editor_->setTextCursor(c);
  // updating_ is cleared first so that editorCursorMoved writes the selection back and updates the
  // line and column label.
  updating_ = false;
  editorCursorMoved();
  updateTitle();
}

void MainWindow::editorChanged(int position, int removed, int added) {
  // Changes the window makes itself, and any change while no document is open, are not taken as
  // edits.
  if (updating_ || !session_.doc.isOpen()) return;
  auto& doc = session_.doc;
  QTextDocument* shown = editor_->document();
  // characterCount includes the final paragraph separator, so end is the text's length.
  const int end = shown->characterCount() - 1;
  // The edit can be followed in place only when the editor showed the current revision and its
  // length before the edit (end - added + removed) matches the index. For example, with 100 units
  // and one key typed, end is 101 and 101 - 1 + 0 = 100.
  bool inStep = shownRevision_ == doc.revision() && position >= 0 && removed >= 0 && added >= 0 &&
                position + added <= end && end - added + removed == index_.units();
  if (inStep) {
    // Only the edit's own place is converted and compared, so a key costs
    // the same in a large page as in a small one.
    QTextCursor range(shown);
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    const ByteEdit edit = DisplayEditToBytes(doc.bytes(), index_, position, removed, range.selectedText());
    // The removed bytes are copied before the edit, because index_.changed needs them to update
    // the index.
    const std::string removedBytes = doc.bytes().substr(edit.from, edit.to - edit.from);
    doc.editText(edit.from, edit.to, edit.text);
    const DisplayChange change = index_.changed(doc.bytes(), edit.from, removedBytes, edit.text.size());
    shownRevision_ = doc.revision();
    // Where the box and the bytes changed, in the box's text before the edit
    // (where both were the same), to `shownTo` in the box now and `bytesTo`
    // in the bytes' display.
    const int from = std::min(position, change.from);
    // Example: one character typed at 10, with the bytes' display replacing 10..10 by one unit,
    // gives from 10, before 10, shownTo 11 and bytesTo 11.
    const int before = std::max(position + removed, change.to);
    const int shownTo = before + added - removed;
    const int bytesTo = before + int(change.text.size()) - (change.to - change.from);
    // The text after the changed part must be the same length in the box and in the bytes'
    // display; otherwise the whole text is compared instead.
    inStep = from <= shownTo && shownTo <= end && index_.units() - bytesTo == end - shownTo;
    if (inStep) {
      // An edit that takes away what stood between a CR and an LF, or
      // between a lead byte and its continuation bytes, joins them into one
      // character: the box shows the bytes as they are now.
      const QString bytesShow = DisplayText(doc.bytes(), index_.bytePos(doc.bytes(), from),
                                            index_.bytePos(doc.bytes(), bytesTo));
      QTextCursor there(shown);
      there.setPosition(from);
      there.setPosition(shownTo, QTextCursor::KeepAnchor);
      QString boxShows = there.selectedText();
      // selectedText marks breaks with U+2029 or U+2028; they become '\n' to compare with
      // DisplayText.
      boxShows.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, QChar('\n'));
      if (boxShows != bytesShow) {
        // updating_ keeps this correction from coming back into editorChanged.
        updating_ = true;
        there.insertText(bytesShow);
        updating_ = false;
      }
    }
  }
  if (!inStep) followShownText();
  const QTextCursor c = editor_->textCursor();
  // Whichever path ran, the editor's selection is stored in the document as byte offsets.
  doc.setCursor(index_.bytePos(doc.bytes(), c.anchor()), index_.bytePos(doc.bytes(), c.position()));
  updateTitle();
}

void MainWindow::followShownText() {
  // The box reported a change that cannot be followed at its place: the
  // part of its text that differs from what the bytes show is converted, so
  // the bytes before and after it stay as they are.
  auto& doc = session_.doc;
  // DisplayEditToBytes needs an index that matches the current bytes.
  if (shownRevision_ != doc.revision()) index_.rebuild(doc.bytes());
  // The raw text keeps non-breaking spaces, which toPlainText() would turn
  // into plain ones.
  QString have = editor_->document()->toRawText();
  have.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, QChar('\n'));
  const QString was = DisplayText(doc.bytes());
  // The common head and tail are trimmed, and the tail stops at shorter - head so the two never
  // overlap. For example, "abcd" becoming "abXcd" gives head 2 and tail 2, so an empty range at 2
  // is replaced by "X".
  const qsizetype shorter = std::min(have.size(), was.size());
  qsizetype head = 0;
  while (head < shorter && have[head] == was[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && have[have.size() - 1 - tail] == was[was.size() - 1 - tail]) ++tail;
  if (head > 0 && was[head - 1].isHighSurrogate()) --head;  // never inside a pair
  if (tail > 0 && was[was.size() - tail].isLowSurrogate()) --tail;
  const ByteEdit edit = DisplayEditToBytes(doc.bytes(), index_, int(head), int(was.size() - head - tail),
                                           have.mid(head, have.size() - head - tail));
  doc.editText(edit.from, edit.to, edit.text);
  // The whole index is rebuilt here, because this path does not go through index_.changed.
  index_.rebuild(doc.bytes());
  shownRevision_ = doc.revision();
  // If the bytes now display differently from the box, the text is reloaded and the old selection
  // is clamped to the new length.
  if (DisplayText(doc.bytes()) != have) {
    const QTextCursor c = editor_->textCursor();
    updating_ = true;
    editor_->setPlainText(DisplayText(doc.bytes()));
    QTextCursor keep(editor_->document());
    keep.setPosition(std::min(c.anchor(), index_.units()));
    keep.setPosition(std::min(c.position(), index_.units()), QTextCursor::KeepAnchor);
    editor_->setTextCursor(keep);
    updating_ = false;
  }
}

void MainWindow::editorCursorMoved() {
  const QTextCursor c = editor_->textCursor();
  // The selection is written back only when the editor shows the current revision; otherwise index
  // positions would refer to other text.
  if (!updating_ && session_.doc.isOpen() && shownRevision_ == session_.doc.revision())
    session_.doc.setCursor(index_.bytePos(session_.doc.bytes(), c.anchor()),
                           index_.bytePos(session_.doc.bytes(), c.position()));
  // Line and column are 1-based and count display units, not bytes.
  caretLabel_->setText(session_.doc.isOpen()
                           ? QString("Line %1, Col %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1)
                           : QString());
}

void MainWindow::updateTitle() {
  const auto& doc = session_.doc;
  QString name = !doc.isOpen() ? "No document" : doc.fileName().empty() ? "Untitled" : QString::fromStdString(doc.fileName());
  setWindowTitle(name + (doc.modified() ? " *" : "") + " - brannic-host");
}

std::string MainWindow::startFolder() const {
  // The current file's folder, with its trailing '/'; when the name has no '/', rfind gives npos,
  // npos + 1 is 0, and the result is empty.
  if (!session_.doc.fileName().empty())
    return session_.doc.fileName().substr(0, session_.doc.fileName().rfind('/') + 1);
  // A document with no file name starts in the stored document folder.
  return platform::GuardedValue([] { return LoadDocumentDir(); });
}

bool MainWindow::askToSave() {
  // Nothing can be lost, so the caller may go on.
  if (!session_.doc.isOpen() || !session_.doc.modified()) return true;
  const std::string name = session_.doc.fileName().empty() ? "Untitled" : session_.doc.fileName();
  switch (platform::MessageDlg("Save changes to " + name + "?", platform::MsgDlgType::Confirmation,
                               platform::mbYesNoCancel)) {
    // Yes gives the save's own result; Save As may still be cancelled.
    case platform::ModalResult::Yes: return saveCommand();
    case platform::ModalResult::No: return true;
    // Cancel, or any other answer, stops the caller.
    default: return false;
  }
}

void MainWindow::newCommand() {
  if (askToSave()) session_.doc.openNew();
}

void MainWindow::openCommand() {
  if (!askToSave()) return;
  platform::DialogRequest req;
  req.kind = platform::DialogRequest::Kind::OpenFile;
  req.text = "Open";
  req.caption = kFilter;
  req.initial = startFolder();
  const auto answered = session_.doc.revision();
  auto file = platform::Dialogs().openFile(req);
  // The user answered for the document as it stood; a tool may have changed
  // it while the dialog was open, and only then is the question asked again.
  if (file && (session_.doc.revision() == answered || askToSave())) openPath(*file);
}

void MainWindow::openPath(const std::string& fileName) {
  platform::GuardedValue([&] { session_.openFile(fileName); });
}

bool MainWindow::saveCommand() {
  if (!session_.doc.isOpen()) return false;
  // A document with no file name is saved through Save As.
  if (session_.doc.fileName().empty()) return saveAsCommand();
  return platform::GuardedValue([&] {
    session_.save();
    return true;
  });
}

bool MainWindow::saveAsCommand() {
  if (!session_.doc.isOpen()) return false;
  platform::DialogRequest req;
  req.kind = platform::DialogRequest::Kind::SaveFile;
  req.text = "Save As";
  req.caption = kFilter;
  req.initial = session_.doc.fileName().empty() ? startFolder() : session_.doc.fileName();
  auto file = platform::Dialogs().saveFile(req);
  // The dialog was cancelled, so nothing is saved.
  if (!file) return false;
  return platform::GuardedValue([&] {
    session_.saveAs(*file);
    return true;
  });
}

void MainWindow::closeDocumentCommand() {
  if (askToSave()) session_.doc.close();
}

void MainWindow::browsersCommand() {
  std::vector<platform::HostBrowser> list = platform::GuardedValue([] { return LoadBrowsers(); });
  BrowsersDialog dialog(list, this);
  // The browser list is saved only when the dialog is accepted.
  if (dialog.exec() == QDialog::Accepted) platform::GuardedValue([&] { SaveBrowsers(dialog.browsers()); });
}

void MainWindow::documentFolderCommand() {
  platform::DialogRequest req;
  req.kind = platform::DialogRequest::Kind::BrowseFolder;
  req.text = "Document folder";
  req.initial = platform::GuardedValue([] { return LoadDocumentDir(); });
  if (auto folder = platform::Dialogs().browseFolder(req)) platform::GuardedValue([&] { SaveDocumentDir(*folder); });
}

void MainWindow::showCall(const QString& method, bool ok) {
  // The message clears after 4000 ms; an empty method means the request could not be read.
  statusBar()->showMessage(method.isEmpty() ? QString("A request could not be read.")
                                            : QString("%1 %2").arg(method, ok ? "answered" : "refused"),
                           4000);
}

void MainWindow::setServingText(const QString& text) { servingLabel_->setText(text); }

void MainWindow::closeEvent(QCloseEvent* e) {
  // The window closes only when nothing unsaved is lost or the user agrees.
  if (askToSave()) e->accept();
  else e->ignore();
}

}  // namespace host

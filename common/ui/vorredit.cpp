/*
 * Runs a single-line edit whose typed keys, minimum on leaving, stored text and optional file
 * button are handled here. A key goes from keyPressEvent through typedKey and KeyPress. KeyPress
 * runs OnKeyPress and then FilterEditKey on a byte-based copy of the text and selection. The
 * outcome decides whether the key is typed unchanged, typed as a replacement, or dropped. Leaving
 * the field raises the text to Min, then may write the text to the registry and run OnExit. The
 * file button is a sibling widget that the edit's move, resize, enable, parent and show events
 * keep beside it.
 */
#include "common/ui/vorredit.h"

#include <QBitmap>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QToolButton>

#include "platform/errors.h"
#include "common/paths.h"
#include "common/scramble.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/eventguard.h"

namespace vorrel {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

// The button sits against the edit's right edge at this fixed width and the edit's height.
constexpr int kFileButtonWidth = 24;

// The key a key press types, as the key rules see it; "" for a key that
// types nothing (arrows, Home, End, Delete, Tab, Escape, other shortcuts).
std::string typedKey(QKeyEvent* e) {
  // Clipboard shortcuts are matched by key sequence first, so they reach the rules as single
  // control characters, whatever the platform's key binding.
  if (e->matches(QKeySequence::Copy)) return "\x03";
  if (e->matches(QKeySequence::Paste)) return "\x16";
  if (e->matches(QKeySequence::Cut)) return "\x18";
  switch (e->key()) {
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Return: case Qt::Key_Enter: return "\r";
    default: break;
  }
  const std::string text = u(e->text());
  // Other control characters and DEL give "", and keyPressEvent then passes them to QLineEdit
  // untouched.
  if (text.empty() || (unsigned char)text[0] < ' ' || text[0] == 0x7f) return {};
  return text;
}

std::string trimmed(const std::string& s) { return Trim(s); }

}  // namespace

// Reads the filter as description and mask pairs. For example, "Text files (*.txt)|*.txt;
// *.log|All" gives "Text files (*.txt *.log);;All (*)". The masks are trimmed and joined with
// spaces, and a pair with no masks gets "*".
std::string ConvertFileFilter(const std::string& filter) {
  StringList parts;
  SplitByDelimiter(filter, "|", parts);
  std::string out;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    std::string desc = trimmed(parts[i]);
    StringList maskList;
    SplitByDelimiter(i + 1 < parts.size() ? parts[i + 1] : "", ";", maskList);
    std::string masks;
    for (const auto& m : maskList) {
      const std::string mask = trimmed(m);
      if (mask.empty()) continue;
      if (!masks.empty()) masks += ' ';
      masks += mask;
    }
    if (masks.empty()) masks.assign(1, '*');
    // The dialog takes its masks from the last bracket of a filter, so a
    // description that shows its masks in brackets loses them here.
    if (!desc.empty() && desc.back() == ')') {
      const std::size_t open = desc.rfind('(');
      if (open != std::string::npos) desc = trimmed(desc.substr(0, open));
    }
    if (!out.empty()) out += ";;";
    // An empty description is replaced by the masks themselves, so the entry still has a name.
    out += (desc.empty() ? masks : desc) + " (" + masks + ")";
  }
  return out;
}

TVorrEdit::TVorrEdit(QWidget* parent, TVorrEditEdition edition, TKeyFilter numericFilter)
    : QLineEdit(parent), edition_(edition), numericFilter_(numericFilter ? numericFilter : NumericKeyFilter) {
  // Every text change, whether typed or set in code, goes through Change.
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

// QPointer turns null when the parent has already destroyed the button, and deleting null does
// nothing.
TVorrEdit::~TVorrEdit() { delete fileButton_.data(); }

std::string TVorrEdit::Version() const { return edition_ == TVorrEditEdition::Edition13 ? "1.3" : "1.4"; }

void TVorrEdit::SetAllowDecimal(bool value) {
  if (edition_ == TVorrEditEdition::Edition14) {
    // Only edition 1.4 couples the two. Turning decimals on with 0 places gives 2, while 3 places
    // stay 3; edition 1.3 leaves DecimalPlaces as it is.
    if (value && DecimalPlaces == 0) DecimalPlaces = 2;
    if (!value) DecimalPlaces = 0;
  }
  allowDecimal_ = value;
}

void TVorrEdit::SetRegPath(const std::string& path) {
  // Unlike the combo, an empty path stays empty, and both ReadFromRegistry and WriteToRegistry
  // check for that.
  regPath_ = (path.empty() || path[0] == '\\') ? path : "\\" + path;
}

std::string TVorrEdit::Text() const { return u(text()); }
void TVorrEdit::SetText(const std::string& text) { setText(q(text)); }
int TVorrEdit::AsInteger() const { return EditAsInteger(Text()); }

// ---- storage ---------------------------------------------------------------

void TVorrEdit::Loaded() {
  // In edition 1.3 the glyph is loaded again, so a FileGlyph set after SetFileBrowser is shown.
  if (edition_ == TVorrEditEdition::Edition13 && fileButton_) loadGlyph();
  ReadFromRegistry();
}

void TVorrEdit::ReadFromRegistry() {
  if (!RegStore || regPath_.empty()) return;
  std::string value;
  try {
    platform::registry::createKey(platform::RootKey::CurrentUser, regPath_);
    value = platform::registry::readValue(platform::RootKey::CurrentUser, regPath_, RegValue).value_or("");
  } catch (const platform::ERegistryError&) {
    return;  // a key that cannot be opened leaves the text as it is
  }
  // An empty or missing stored value leaves the current text in place.
  if (value.empty()) return;
  if (passwordShown()) {
    try {
      // Password fields are stored scrambled; the value is read back with the "DEC" mode, matching
      // the "ENC" mode used when writing.
      value = ScrambleText(value, "DEC");
    } catch (const EConvertError&) {
      platform::ShowMessage("The stored value \"" + RegValue + "\" of " + regPath_ +
                            " is damaged and was not read.");
      return;
    }
  }
  // SetText fires textChanged, so with veOnChange the value just read is written straight back.
  SetText(value);
}

void TVorrEdit::WriteToRegistry() {
  // Writing does not check RegStore, so direct calls store the text even when RegStore is off.
  if (regPath_.empty()) {
    platform::ShowMessage("TVorrEdit Internal Error : WriteToRegistry called while sRegPath was blank !");
    return;
  }
  const std::string value = passwordShown() ? ScrambleText(Text(), "ENC") : Text();
  try {
    platform::registry::createKey(platform::RootKey::CurrentUser, regPath_);
    platform::registry::writeValue(platform::RootKey::CurrentUser, regPath_, RegValue, value);
  } catch (const platform::ERegistryError&) {
    // A key that cannot be created takes nothing; the text stays in the field.
  }
}

void TVorrEdit::Change() {
  if (RegStore && (Options & veOnChange)) WriteToRegistry();
}

// ---- keys and leaving --------------------------------------------------------

bool TVorrEdit::KeyPress(std::string& key) {
  // OnKeyPress may replace the key or empty it; an empty key is refused before the rules run.
  if (OnKeyPress) OnKeyPress(key);
  if (key.empty()) return false;
  TEditKeyRules rules;
  rules.edition = edition_;
  rules.numericFilter = numericFilter_;
  rules.numericOnly = NumericOnly;
  rules.allowDecimal = allowDecimal_;
  rules.allowChars = AllowChars;
  rules.blockChars = BlockChars;
  rules.max = Max;
  rules.decimalPlaces = DecimalPlaces;
  const QByteArray bytes = text().toUtf8();
  TEditState state;
  state.text = bytes.toStdString();
  if (hasSelectedText()) {
    // Qt counts in UTF-16 units; the rules count bytes.
    state.selStart = int(text().left(selectionStart()).toUtf8().size());
    state.selLength = int(selectedText().toUtf8().size());
  } else {
    state.selStart = int(text().left(cursorPosition()).toUtf8().size());
  }
  const TEditKeyOutcome outcome = FilterEditKey(rules, state, key);
  // The value written here is the text before the key.
  if (outcome.reachedLists && RegStore && (Options & veOnCarriageReturn)) WriteToRegistry();
  if (!outcome.accepted) return false;
  // When the rules rewrote the text, the cursor goes to their byte offset, turned back into UTF-16
  // units by decoding that prefix.
  if (outcome.typeInto.text != state.text) {
    SetText(outcome.typeInto.text);
    setCursorPosition(int(QString::fromUtf8(outcome.typeInto.text.substr(0, std::size_t(outcome.typeInto.selStart))).size()));
  }
  return true;
}

void TVorrEdit::keyPressEvent(QKeyEvent* event) {
  const std::string original = typedKey(event);
  // Keys that type nothing skip the rules and go straight to QLineEdit.
  if (original.empty()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  std::string key = original;
  const bool typed = KeyPress(key);
  // Enter always goes on to the window's default button.
  if (original == "\r") {
    // QLineEdit receives Enter even when the rules refused it.
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The event is marked accepted from here on, so a refused key is dropped and not passed to a
  // parent.
  event->accept();
  if (!typed) return;
  // An unchanged key is typed by QLineEdit, which also handles backspace and the clipboard
  // shortcuts. A printable replacement, such as "A" for "a" from OnKeyPress, is inserted as text,
  // and a replacement control character is dropped.
  if (key == original) QLineEdit::keyPressEvent(event);
  else if ((unsigned char)key[0] >= ' ') insert(q(key));
}

void TVorrEdit::DoExit() {
  // When RunGuarded reports failure, writing and OnExit are both skipped.
  const bool applied = platform::RunGuarded([this] {
    const std::string raised = ApplyEditMin(Text(), Min);
    // The text is set only when Min raised it, which avoids a textChanged with the same text.
    if (raised != Text()) SetText(raised);
  });
  if (!applied) return;  // the field keeps its text
  if (RegStore && (Options & veOnExit)) WriteToRegistry();
  if (OnExit) OnExit();
}

void TVorrEdit::focusOutEvent(QFocusEvent* event) {
  // A pop-up menu or another program taking the focus does not leave the field.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) DoExit();
  QLineEdit::focusOutEvent(event);
}

// ---- the file button ----------------------------------------------------------

void TVorrEdit::SetFileBrowser(bool on) {
  // Asking for the current state does nothing, so no second button is made.
  if (on == FileBrowser()) return;
  if (!on) {
    delete fileButton_.data();
    fileButton_ = nullptr;
    return;
  }
  // The button is a sibling in the edit's parent, so it can sit beside the edit in the same
  // coordinates.
  fileButton_ = new QToolButton(parentWidget());
  fileButton_->setObjectName(objectName() + "FileButton");
  // Tab comes to it after the edit; a click leaves the focus where it was.
  fileButton_->setFocusPolicy(Qt::TabFocus);
  fileButton_->setEnabled(isEnabled());
  loadGlyph();
  connect(fileButton_, &QToolButton::clicked, this, [this] { FileButtonClick(); });
  placeFileButton();
  // A button whose parent is not yet shown becomes visible together with that parent.
  if (parentWidget() && !isHidden()) fileButton_->show();
}

void TVorrEdit::loadGlyph() {
  if (!fileButton_) return;
  QImage image;
  try {
    LoadBitmapResource(image, FileGlyph == TVorrGlyph::vgSave ? "SAVEFILE" : "OPENFILE");
  } catch (const EResNotFound&) {
    // A missing glyph resource leaves the button without an icon and does not raise an error.
    return;
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  // The bottom-left pixel's colour is transparent.
  pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
  fileButton_->setIcon(QIcon(pixmap));
  fileButton_->setIconSize(pixmap.size());
}

void TVorrEdit::placeFileButton() {
  // x and y are the edit's parent coordinates. An edit at (10, 20) sized 100 by 22 gets its button
  // at (110, 20), sized 24 by 22.
  if (fileButton_) fileButton_->setGeometry(x() + width(), y(), kFileButtonWidth, height());
}

void TVorrEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  placeFileButton();
}

void TVorrEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeFileButton();
}

void TVorrEdit::changeEvent(QEvent* event) {
  // The button follows the edit's enabled state.
  if (event->type() == QEvent::EnabledChange && fileButton_) fileButton_->setEnabled(isEnabled());
  QLineEdit::changeEvent(event);
}

bool TVorrEdit::event(QEvent* event) {
  if (fileButton_) {
    switch (event->type()) {
      case QEvent::ParentChange:
        // When the edit moves to a new parent, the button goes with it and is placed and shown
        // again.
        fileButton_->setParent(parentWidget());
        placeFileButton();
        if (parentWidget() && !isHidden()) fileButton_->show();
        break;
      // An explicit show or hide of the edit is mirrored on the button.
      case QEvent::ShowToParent: fileButton_->show(); break;
      case QEvent::HideToParent: fileButton_->hide(); break;
      default: break;
    }
  }
  return QLineEdit::event(event);
}

void TVorrEdit::FileButtonClick() {
  platform::DialogRequest request;
  // The converted filter goes in the request's caption field.
  request.caption = ConvertFileFilter(FileFilter);
  request.defaultExt = FileDefaultExt;
  bool remember = false;
  const std::string folder = ExtractFilePath(Text());
  // A folder taken from the current text wins, but only when it exists as a directory. Otherwise
  // the remembered folder from the registry is used when both names are set.
  if (!folder.empty() && QFileInfo(q(folder)).isDir()) {
    request.initial = folder;
  } else if (!FileBrowserInitDirRegPath.empty() && !FileBrowserInitDirRegValue.empty()) {
    try {
      platform::registry::createKey(platform::RootKey::CurrentUser, FileBrowserInitDirRegPath);
      request.initial = platform::registry::readValue(platform::RootKey::CurrentUser, FileBrowserInitDirRegPath,
                                                      FileBrowserInitDirRegValue)
                            .value_or("");
      // The folder is remembered only after the registry read succeeded; on an error the dialog
      // opens with no initial folder.
      remember = true;
    } catch (const platform::ERegistryError&) {
    }
  }
  const auto chosen = FileGlyph == TVorrGlyph::vgSave ? platform::Dialogs().saveFile(request)
                                                      : platform::Dialogs().openFile(request);
  // A cancelled dialog leaves the text unchanged.
  if (!chosen) return;
  SetText(*chosen);
  if (!remember) return;
  try {
    // The chosen file's folder is stored for the next dialog, and a failed write is ignored.
    platform::registry::writeValue(platform::RootKey::CurrentUser, FileBrowserInitDirRegPath,
                                   FileBrowserInitDirRegValue, ExtractFilePath(*chosen));
  } catch (const platform::ERegistryError&) {
  }
}

}  // namespace vorrel

/*
 * Runs an editable combo box as a history list. Its entries come from the history functions
 * (AddHistoryItem, TrimHistory, MoveHistoryItemToTop), which work on a StringList copied out of
 * the box with Items and put back with SetItems. Keys typed into the combo or its line edit both
 * pass through KeyPress, which applies the allow and block rules. Enter and leaving the field add
 * the typed text and write the list, as Options say. The list is stored under the current user's
 * registry root as one comma text, read by ReadFromRegistry and written by WriteToRegistry.
 */
#include "common/ui/vorrcombo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>

#include "platform/dialogs.h"
#include "platform/registry.h"

namespace vorrel {
namespace {
// Converts between the UTF-8 std::string used by the history functions and Qt's QString.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

TVorrCombo::TVorrCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // With NoInsert, Qt never adds typed text on Enter by itself; only AddItem changes the list.
  setInsertPolicy(QComboBox::NoInsert);
  // Qt completes typed text from the list; the history offers its list only.
  setCompleter(nullptr);
  // Keys sent straight to the line edit would bypass keyPressEvent, so the filter routes them
  // through KeyPress as well.
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::activated, this, [this](int index) { Click(index); });
}

void TVorrCombo::SetMaxItems(int value) { maxItems_ = std::abs(value); }

void TVorrCombo::SetRegPath(const std::string& path) {
  // A path without a leading backslash gets one, so "Software\\X" becomes "\\Software\\X". An
  // empty path becomes "\\", which WriteToRegistry refuses.
  regPath_ = (!path.empty() && path[0] == '\\') ? path : "\\" + path;
}

// Bundles the public flags and the cleaned max into the rules that AddHistoryItem reads.
THistoryRules TVorrCombo::rules() const {
  THistoryRules r;
  r.preventDuplicates = PreventDuplicates;
  r.moveSelectedToTop = MoveSelectedToTop;
  r.maxItems = maxItems_;
  return r;
}

StringList TVorrCombo::Items() const {
  StringList list;
  for (int i = 0; i < count(); ++i) list.push_back(u(itemText(i)));
  return list;
}

void TVorrCombo::SetItems(const StringList& items) {
  // Changing the list leaves the typed text as it was.
  const QString typed = currentText();
  // The blocker stops clear and addItem from sending signals (activated among them) while the list
  // is rebuilt. It lasts to the end of the method.
  QSignalBlocker block(this);
  clear();
  for (const auto& item : items) addItem(q(item));
  // clear empties the edit text, so the text captured before is put back.
  setEditText(typed);
}

std::string TVorrCombo::Text() const { return u(currentText()); }
void TVorrCombo::SetText(const std::string& text) { setEditText(q(text)); }

void TVorrCombo::Loaded() { ReadFromRegistry(); }

void TVorrCombo::ReadFromRegistry() {
  // With RegStore off, the current list is left alone.
  if (!RegStore) return;
  StringList list;
  try {
    // The key is created first, and a missing value reads as "", which gives the comma-text reader
    // an empty text.
    platform::registry::createKey(platform::RootKey::CurrentUser, regPath_);
    list = ReadCommaText(platform::registry::readValue(platform::RootKey::CurrentUser, regPath_, RegValue).value_or(""));
  } catch (const platform::ERegistryError&) {
    list.clear();  // a key that cannot be opened gives an empty list
  }
  TrimHistory(list, maxItems_);
  SetItems(list);
  // A stored list makes its first entry current and shows it in the field. An empty one leaves the
  // typed text as it was.
  if (!list.empty()) {
    setCurrentIndex(0);
    setEditText(q(list.front()));
  }
}

void TVorrCombo::WriteToRegistry() {
  // Both a blank path and the lone "\\" that SetRegPath makes from an empty path count as unset.
  if (regPath_.empty() || regPath_ == "\\" || RegValue.empty()) {
    platform::ShowMessage(
        "Internal VorrCombo Error : You have called WriteToRegistry while the RegPath or RegValue "
        "properties are blank.");
    return;
  }
  try {
    platform::registry::createKey(platform::RootKey::CurrentUser, regPath_);
    platform::registry::writeValue(platform::RootKey::CurrentUser, regPath_, RegValue, WriteCommaText(Items()));
  } catch (const platform::ERegistryError&) {
    // A key that cannot be created takes nothing; the list stays in the box.
  }
}

void TVorrCombo::AddItem(const std::string& text) {
  StringList list = Items();
  // The box is rebuilt only when AddHistoryItem reports that the list changed.
  if (AddHistoryItem(list, text, rules())) SetItems(list);
}

void TVorrCombo::TrimToMaxItems() {
  StringList list = Items();
  // A max of 0 means no limit here. For example, a max of 3 with 5 entries is cut back to 3.
  if (maxItems_ > 0 && int(list.size()) > maxItems_) {
    TrimHistory(list, maxItems_);
    SetItems(list);
  }
}

bool TVorrCombo::KeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Adding and trimming come before writing, so the stored list already holds the new entry.
    if (Options & vcAddOnCR) {
      AddItem(Text());
      TrimToMaxItems();
    }
    if (RegStore && (Options & vcWriteOnCR)) WriteToRegistry();
    return false;  // the window's default button still sees it
  }
  std::string key;
  // Backspace is handed to the rules as "\b", so AllowChars can decide whether it is allowed.
  if (event->key() == Qt::Key_Backspace) key = "\b";
  else {
    key = u(event->text());
    if (key.empty() || (unsigned char)key[0] < ' ' || key[0] == 0x7f) return false;  // types nothing
  }
  // A key the rules allow goes on to Qt. A refused key is accepted here, so nothing types it and
  // no parent sees it.
  if (ComboKeyAllowed(key, AllowChars, BlockChars)) return false;
  event->accept();
  return true;
}

void TVorrCombo::keyPressEvent(QKeyEvent* event) {
  // A key that KeyPress used up never reaches QComboBox, which would otherwise type it into the
  // line edit.
  if (KeyPress(event)) return;
  QComboBox::keyPressEvent(event);
}

bool TVorrCombo::eventFilter(QObject* watched, QEvent* event) {
  // The combo hands its own keys to the line edit directly; a key sent to
  // the line edit itself is ruled here.
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && KeyPress(static_cast<QKeyEvent*>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

void TVorrCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The base handler runs first. Focus lost to a pop-up (such as the combo's own drop-down) or to
  // another window does not count as leaving the field.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) DoExit();
}

void TVorrCombo::DoExit() {
  if (Options & vcAddOnExit) AddItem(Text());
  if (RegStore && (Options & vcWriteOnExit)) WriteToRegistry();
}

void TVorrCombo::Click(int index) {
  // Index 0 is already at the top, and nothing moves while MoveSelectedToTop is off.
  if (!MoveSelectedToTop || index <= 0) return;
  StringList list = Items();
  MoveHistoryItemToTop(list, index);
  // The chosen text is read before SetItems, because SetItems restores the earlier edit text, and
  // setEditText then replaces that text with the chosen entry.
  const QString chosen = q(list.front());
  SetItems(list);
  setCurrentIndex(0);
  setEditText(chosen);
}

}  // namespace vorrel

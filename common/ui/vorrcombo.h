#pragma once
// TVorrCombo: an editable combo box whose list is a history. Entries are added
// when the field is left or Enter is pressed (as Options say), a chosen entry
// can move to the top, the list is cut to MaxItems, typed characters can be
// allowed or blocked (ignoring case), and the list is stored in the registry
// store as one comma text (history.h).
//
// Making one:
//   auto* c = new TVorrCombo(parent);
//   c->SetRegPath("Software\\Vorrel\\Zoetra\\History"); c->RegValue = "Sounds";
//   c->RegStore = true; c->Options = vcAddOnCR | vcAddOnExit | vcWriteOnExit;
//   c->SetMaxItems(10); c->PreventDuplicates = true; c->MoveSelectedToTop = true;
// and the window calls c->Loaded() at the end of its construction, which
// replaces the list with the stored one (RegStore on). SaveHistory (or
// WriteToRegistry) stores it, e.g. when the window closes.
//
// Only AddItem's rules add entries: Return does not add the typed text by itself.
#include <QComboBox>
#include <string>

#include "common/ui/history.h"

namespace vorrel {

enum TVorrComboOption : unsigned {
  vcAddOnExit = 1u << 0, vcAddOnCR = 1u << 1, vcWriteOnExit = 1u << 2, vcWriteOnCR = 1u << 3,
};
using TVorrComboOptions = unsigned;

class TVorrCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit TVorrCombo(QWidget* parent = nullptr);

  std::string Version() const { return "1.05"; }
  bool PreventDuplicates = false;
  bool MoveSelectedToTop = false;
  std::string AllowChars;  // when not empty, only these (and "." and backspace) may be typed
  std::string BlockChars;
  int MaxItems() const { return maxItems_; }
  void SetMaxItems(int value);  // a negative value is taken as its absolute value

  const std::string& RegPath() const { return regPath_; }
  void SetRegPath(const std::string& path);  // a "\" is put in front
  std::string RegValue;
  bool RegStore = false;
  TVorrComboOptions Options = 0;

  void Loaded();
  void ReadFromRegistry();
  void WriteToRegistry();
  void SaveHistory() { WriteToRegistry(); }
  void AddItem(const std::string& text);
  void TrimToMaxItems();

  StringList Items() const;
  void SetItems(const StringList& items);
  std::string Text() const;
  void SetText(const std::string& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Applies the key rules; answers true when the key is used up here.
  bool KeyPress(QKeyEvent* event);
  void DoExit();
  void Click(int index);
  THistoryRules rules() const;

  int maxItems_ = 0;
  std::string regPath_;
};

}  // namespace vorrel

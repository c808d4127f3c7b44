#pragma once
// TVorrEdit: a single-line edit that can take numbers only, keep them below
// Max while typing and raise them to Min when left, allow or block characters,
// offer a file button that opens an open or save dialog, and remember its
// text in the registry store.
//
// Making one (the edition and numeric filter are fixed when it is made):
//   animation builder, colour picker, text-effects builder (edition 1.3):
//       auto* e = new TVorrEdit(parent);
//   table editor (edition 1.4, digits and backspace only):
//       auto* e = new TVorrEdit(parent, TVorrEditEdition::Edition14, tableform::DigitKeyFilter);
//   push wizard (edition 1.4, digits, point and clipboard keys):
//       auto* e = new TVorrEdit(parent, TVorrEditEdition::Edition14);
// then set its properties (e->NumericOnly = true; e->Max = 255; ...). Set
// geometry and FileBrowser after the edit has its parent. The window calls
// e->Loaded() at the end of its own construction; a stored value is read then.
//
// Storage: with RegStore on, the text lives in the value RegValue of the key
// RegPath below HKEY_CURRENT_USER (platform/registry.h), scrambled when the
// edit shows password characters. Options say when it is written: on leaving
// the field (veOnExit), on each change (veOnChange), or for each typed key
// (veOnCarriageReturn; the text before that key, so it lags one key until
// Enter). WriteToRegistry and ReadFromRegistry may also be called directly.
//
// Keys: a window's event filter on the edit, then OnKeyPress, see a key
// before the rules. Keys that type nothing (arrows, Home, End, Delete, Tab)
// pass untouched; Enter and Escape go on to the window's default and cancel
// buttons whatever the rules say.
//
// Help: a window may give the edit a help topic with SetTag (whatsthis.h).
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <string>

#include "common/ui/editkeys.h"



namespace vorrel {

enum class TVorrGlyph { vgOpen, vgSave };

// A filter of the form "desc|mask;mask|desc|mask" as the file dialogs of
// platform/dialogs.h take it: "desc (mask mask);;desc (mask)".
std::string ConvertFileFilter(const std::string& filter);

enum TVorrEditOption : unsigned { veOnExit = 1u << 0, veOnCarriageReturn = 1u << 1, veOnChange = 1u << 2 };
using TVorrEditOptions = unsigned;

class TVorrEdit : public QLineEdit {
  Q_OBJECT

 public:
  // numericFilter: the filter NumericOnly applies; NumericKeyFilter when none.
  explicit TVorrEdit(QWidget* parent = nullptr, TVorrEditEdition edition = TVorrEditEdition::Edition13,
                     TKeyFilter numericFilter = nullptr);
  ~TVorrEdit() override;

  TVorrEditEdition Edition() const { return edition_; }
  std::string Version() const;  // "1.3" or "1.4"

  // Key rules (see editkeys.h).
  bool NumericOnly = false;
  std::string AllowChars;
  std::string BlockChars;
  int Max = 0;  // when above 0, the upper limit while typing
  int Min = 0;  // when above 0, the lower limit on leaving the field
  int DecimalPlaces = 0;  // edition 1.4: digits allowed after the point
  bool AllowDecimal() const { return allowDecimal_; }
  // Edition 1.4 also sets DecimalPlaces: 2 when turned on while 0, 0 when turned off.
  void SetAllowDecimal(bool value);

  // The file button: a sibling that follows the edit's place, size and
  // enabled state. Its dialog goes through platform/dialogs.h.
  bool FileBrowser() const { return fileButton_ != nullptr; }
  void SetFileBrowser(bool on);
  QToolButton* FileButton() const { return fileButton_; }
  TVorrGlyph FileGlyph = TVorrGlyph::vgOpen;
  std::string FileFilter;      // "desc|mask;mask|desc|mask"
  std::string FileDefaultExt;  // without the "."
  // Where the dialog's folder is remembered (both set, or nothing is).
  std::string FileBrowserInitDirRegPath;
  std::string FileBrowserInitDirRegValue;
  void FileButtonClick();

  // Storage.
  const std::string& RegPath() const { return regPath_; }
  void SetRegPath(const std::string& path);  // a "\" is put in front
  std::string RegValue;
  bool RegStore = false;
  TVorrEditOptions Options = 0;
  void ReadFromRegistry();
  void WriteToRegistry();

  // Called by the window at the end of its construction.
  void Loaded();

  // The text as an integer; 0 when it is empty or no whole number.
  int AsInteger() const;
  std::string Text() const;
  void SetText(const std::string& text);

  // Runs before the key rules with the key typed (one UTF-8 character, or
  // 8, 13, 3, 22, 24); set it to "" to refuse the key.
  std::function<void(std::string& key)> OnKeyPress;
  // Runs last when the field is left.
  std::function<void()> OnExit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The key rules applied to a key; answers whether it is typed.
  bool KeyPress(std::string& key);
  void DoExit();
  void Change();
  void placeFileButton();
  void loadGlyph();
  bool passwordShown() const { return echoMode() != QLineEdit::Normal; }

  TVorrEditEdition edition_;
  TKeyFilter numericFilter_;
  bool allowDecimal_ = false;
  std::string regPath_;
  QPointer<QToolButton> fileButton_;
};

}  // namespace vorrel

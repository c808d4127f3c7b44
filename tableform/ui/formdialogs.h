#pragma once
// The property dialogs of the form controls on the canvas, and the raw
// element editor. Each holds the element's values in Values while it exists:
// the editor sets them before showing the dialog and reads them after OK.
// The dialog copies them into its controls when it is first shown (coming
// back from another window keeps what was typed), OK copies the controls
// back and closes with OK, Cancel closes and copies nothing. Values are taken
// exactly as typed: nothing is trimmed or checked.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/gradientform.h"
#include "tableform/model/controls.h"
#include "tableform/model/imagecontrol.h"
#include "tableform/model/listbox.h"

class QCheckBox;
class QTableWidget;
class QToolButton;
class QPushButton;
class QVBoxLayout;
class QGridLayout;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

// A file dialog filter ("desc|mask;mask|...") as Qt takes it, each mask
// matching names in any case: "*.GIF" becomes "*.[gG][iI][fF]".
std::string AnyCaseFilter(const std::string& filter);

// The element's values as a dialog holds them.
struct TElementValues {
  std::string ElementName;
  std::string ElementValue;
  std::string ElementSize;
  std::string ElementMaxLength;
  bool ElementChecked = false;
  std::string ElementRows;
  std::string ElementCols;
  bool AllowMultiple = false;
  std::vector<TOptions> OptionList;
  std::string ImageSrc;
  std::string ImagePath;
};

// What every form control dialog shares: the labelled fields bound to the
// values, and the "&Ok" and "&Cancel" buttons below them.
class TFormElementDialog : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  TElementValues Values;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  TFormElementDialog(QWidget* parent, const char* name, const std::string& caption);

  // A labelled field bound to one of the values.
  vorrel::TVorrEdit* AddEdit(const char* label, const char* name, std::string TElementValues::*value);
  TMemo* AddMemo(const char* label, const char* name, std::string TElementValues::*value);
  QCheckBox* AddCheck(const char* caption, const char* name, bool TElementValues::*value);
  // Space for a dialog's own controls below the fields.
  QVBoxLayout* Extra() const { return extra_; }

  void showEvent(QShowEvent* event) override;
  // Values to controls (once, when first shown) and controls to values (OK).
  virtual void FormActivate();
  virtual void btnOkClick();

 private:
  // One control bound to one value: how the value goes in and comes back.
  struct Binding {
    std::function<void(const TElementValues&)> in;
    std::function<void(TElementValues&)> out;
  };
  std::vector<Binding> bindings_;
  QGridLayout* fields_ = nullptr;
  QVBoxLayout* extra_ = nullptr;
  bool shown_ = false;
};

// "Text Form Element".
class TfrmFText : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmFText(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editSize, *editlength, *editValue;
};

// "Password Form Element".
class TfrmPassword : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmPassword(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editSize, *editlength, *editValue;
};

// "Text Area Form Element".
class TfrmTextArea : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmTextArea(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editRows, *editCols;
  TMemo* memValue;
};

// "Radio Button Form Element".
class TfrmRadio : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmRadio(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editValue;
  QCheckBox* chkSelected;
};

// "CheckBox Form Element".
class TfrmCheckbox : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmCheckbox(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editValue;
  QCheckBox* chkChecked;
};

// "Reset Button Form Element".
class TfrmReset : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmReset(QWidget* parent = nullptr);
  vorrel::TVorrEdit* editValue;
};

// "Submit Button Form Element".
class TfrmSubmit : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmSubmit(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editValue;
};

// "Hidden Box Form Element".
class TfrmHidden : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmHidden(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editValue;
};

// The option grid of the select list dialog: one row of three cells (value,
// text, selected mark) per option.
using TOptionRow = std::array<std::string, 3>;
std::vector<TOptionRow> OptionRows(const std::vector<TOptions>& options);
// The options of the grid's rows, in order: a row whose value and text are
// both blank is skipped; a non-empty third cell marks the option selected.
std::vector<TOptions> OptionsFromRows(const std::vector<TOptionRow>& rows);
// What the third cell holds after the user typed `typed` into it: "Y" in
// either case becomes "Selected", which stays; anything else empties it.
std::string SelectedMark(const std::string& typed);

// "Select(List) Form Element".
class TfrmList : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmList(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editSize;
  QTableWidget* strOptions;
  QPushButton *spdAddRow, *spdRemoveRow;
  QCheckBox* chkMultiple;

  void spdAddRowClick();
  void spdRemoveRowClick();
  // The grid's rows below the heading.
  std::vector<TOptionRow> Rows() const;

 protected:
  void FormActivate() override;
  void btnOkClick() override;
};

// "Image Form Element". Picture references are made against and resolved
// through DocumentFile (none: file URLs).
class TfrmFImage : public TFormElementDialog {
  Q_OBJECT
 public:
  explicit TfrmFImage(QWidget* parent = nullptr);
  vorrel::TVorrEdit *editName, *editImageName;
  QToolButton* spdImgFile;
  TImageControl* pmiPreview;
  std::string DocumentFile;

  void spdImgFileClick();

 protected:
  void FormActivate() override;
};

// "Edit Unknown Tag": the raw HTML of a raw element in a memo, whose text
// comes back byte for byte unless the user edits it.
class TfrmEdit : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmEdit(QWidget* parent = nullptr);
  TMemo* memEditTag;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace tableform

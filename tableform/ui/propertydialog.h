#pragma once
// What the table and cell property dialogs share: a group "Properties" for
// the dialog's own fields above a group "Colors" with four colour swatches,
// "&Ok" and "&Cancel", the field help, and the check of the number fields
// that OK runs before anything is written.
#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>

#include "common/colours.h"
#include "common/ui/gradientform.h"
#include "platform/automation.h"

class QGridLayout;
class QPushButton;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class TFieldHelp;

// A number field's value: -1 for an empty text, else a whole number that
// fits an integer. Raises vorrel::EConvertError for any other text.
int SizeFieldValue(const std::string& text);
// The text a number field shows for a stored size: empty for -1 (or any
// value below 0), else the number.
std::string SizeFieldText(int value);
// A span: a whole number from 1 to 1000. Raises vorrel::EConvertError for a
// text that is no whole number, vorrel::Exception for one out of range.
int SpanFieldValue(const std::string& text);

// A colour swatch: a disabled edit whose background shows the colour. "Not
// set" is a state of its own, shown in the button-face colour. A swatch that
// the user neither picked nor removed gives back the text it was filled
// with, whatever that text is.
class TColourSwatch : public QLineEdit {
  Q_OBJECT
 public:
  explicit TColourSwatch(QWidget* parent = nullptr);

  // Fills from a stored colour text; empty: not set.
  void SetColourText(const std::string& text);
  void Pick(vorrel::TColor colour);
  void Remove();

  bool IsSet() const { return set_; }
  vorrel::TColor Colour() const { return colour_; }
  // The text to store: the original when untouched, "" when not set, else
  // six hexadecimal digits.
  std::string ColourText() const;

 private:
  void Paint();
  bool set_ = false;
  bool touched_ = false;
  vorrel::TColor colour_ = 0;
  std::string original_;
};

class TPropertyDialog : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  TColourSwatch *editBorderColor = nullptr, *editBackgroundColor = nullptr, *editBorderColorLight = nullptr,
                *editBorderColorDark = nullptr;
  QPushButton *btnBorderColor = nullptr, *btnBackgroundColor = nullptr, *btnBorderColorLight = nullptr,
              *btnBorderColorDark = nullptr;
  QPushButton *btnRemoveBorder = nullptr, *btnRemoveBackground = nullptr, *btnRemoveBorderLight = nullptr,
              *btnRemoveBorderDark = nullptr;

  TFieldHelp* Help() const { return help_; }
  // A pick button: the colour dialog, then the chosen colour on the swatch.
  void PickColour(TColourSwatch* swatch);
  // OK: every number field is checked in order; the first bad one shows its
  // error and takes the focus, and the dialog stays open.
  void btnOkClick();

 protected:
  // presetColour: the colour dialog starts on the swatch's colour; else on
  // the colour last chosen in this dialog (black at first).
  TPropertyDialog(QWidget* parent, const char* name, const std::string& caption, platform::AutomationPtr host,
                  bool presetColour);
  // The Properties group's grid, for the dialog's own fields.
  QGridLayout* Properties() const { return properties_; }
  // A whole-number field (digits only) in the Properties grid, column 1.
  vorrel::TVorrEdit* AddNumberField(const char* name, int row);
  // A check that OK runs; it raises to refuse the field.
  void AddCheck(QWidget* field, std::function<void()> check);

 private:
  struct Check {
    QWidget* field;
    std::function<void()> check;
  };
  QGridLayout* properties_ = nullptr;
  TFieldHelp* help_ = nullptr;
  std::vector<Check> checks_;
  bool presetColour_;
  unsigned lastColour_ = 0;  // 0xRRGGBB
};

}  // namespace tableform

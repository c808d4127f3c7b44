#pragma once
// What every object in a cell shares: its kind. An object is at once a
// control on the canvas (a child of its cell's fore panel) and the record of
// the HTML it stands for; the writer and the dialogs reach the kinds through
// this base.
#include <string>

class QWidget;

namespace tableform {

// The fourteen kinds, in the order of the editor's object palette.
enum class ObjectKind {
  Text,          // THTMLText
  URL,           // TURL
  HTMLImage,     // THTMLImage
  Unknown,       // TUnknown
  TextBox,       // TCTextBox
  ListBox,       // TCListBox
  Radio,         // TCRadioButton
  CheckBox,      // TCCheckBox
  TextArea,      // TCTextArea
  ResetButton,   // TCResetButton
  SubmitButton,  // TCSubmitButton
  Password,      // TCPassword
  Hidden,        // TCHidden
  Image,         // TCImage
};
constexpr int ObjectKindCount = 14;

class TCellObject {
 public:
  virtual ~TCellObject() = default;
  virtual ObjectKind Kind() const = 0;
  // The class name the editor knows the kind by ("THTMLText", "TCListBox", ...).
  const char* KindName() const;
  // Drawn by the fore panel itself (texts, links, pictures, image inputs),
  // as opposed to a window of its own; drawn objects come first in a cell.
  bool IsDrawn() const;
  // One of the ten form controls.
  bool IsFormControl() const;
};

const char* ObjectKindName(ObjectKind kind);
bool IsDrawnKind(ObjectKind kind);
bool IsFormControlKind(ObjectKind kind);

// The object behind a canvas control, or nullptr for any other widget.
TCellObject* AsCellObject(QWidget* widget);
const TCellObject* AsCellObject(const QWidget* widget);

}  // namespace tableform

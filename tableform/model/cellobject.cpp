/*
 * Maps each ObjectKind to the class name the editor knows it by and sorts the kinds into drawn
 * objects and form controls. TCellObject's KindName, IsDrawn and IsFormControl pass their virtual
 * Kind() to these free functions. AsCellObject finds the object behind a canvas widget.
 */
#include "tableform/model/cellobject.h"

#include <QWidget>

namespace tableform {

const char* ObjectKindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Text: return "THTMLText";
    case ObjectKind::URL: return "TURL";
    case ObjectKind::HTMLImage: return "THTMLImage";
    case ObjectKind::Unknown: return "TUnknown";
    case ObjectKind::TextBox: return "TCTextBox";
    case ObjectKind::ListBox: return "TCListBox";
    case ObjectKind::Radio: return "TCRadioButton";
    case ObjectKind::CheckBox: return "TCCheckBox";
    case ObjectKind::TextArea: return "TCTextArea";
    case ObjectKind::ResetButton: return "TCResetButton";
    case ObjectKind::SubmitButton: return "TCSubmitButton";
    case ObjectKind::Password: return "TCPassword";
    case ObjectKind::Hidden: return "TCHidden";
    case ObjectKind::Image: return "TCImage";
  }
  // Reached only by a value that is none of the fourteen enumerators.
  return "";
}

// Image (an image input) is both drawn and a form control; Unknown is neither.
bool IsDrawnKind(ObjectKind kind) {
  return kind == ObjectKind::Text || kind == ObjectKind::URL || kind == ObjectKind::HTMLImage ||
         kind == ObjectKind::Image;
}

bool IsFormControlKind(ObjectKind kind) {
  return kind != ObjectKind::Text && kind != ObjectKind::URL && kind != ObjectKind::HTMLImage &&
         kind != ObjectKind::Unknown;
}

const char* TCellObject::KindName() const { return ObjectKindName(Kind()); }
bool TCellObject::IsDrawn() const { return IsDrawnKind(Kind()); }
bool TCellObject::IsFormControl() const { return IsFormControlKind(Kind()); }

// The cast crosses from the QWidget base to the TCellObject base; any widget without that base,
// such as a cell's panel, gives nullptr.
TCellObject* AsCellObject(QWidget* widget) { return dynamic_cast<TCellObject*>(widget); }
const TCellObject* AsCellObject(const QWidget* widget) {
  return dynamic_cast<const TCellObject*>(widget);
}

}  // namespace tableform

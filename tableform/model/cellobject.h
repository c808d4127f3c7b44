#pragma once
// What every object in a cell shares: its kind. An object is at once a
// control on the canvas (a child of its cell's fore panel) and the record of
// the HTML it stands for; the writer and the dialogs reach the kinds through
// this base.
#include <string>

#include <QPointer>
#include <QWidget>

#include "tableform/model/attributes.h"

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

// The blanks that stood around an object in the page it was read from.
// They are written only while the object's neighbours in its cell are the
// ones it had there; otherwise, and for an object the user added, the
// writer's own blanks are written.
struct TReadBlanks {
  bool Read = false;                 // the object was read from a page
  std::string Before, After;         // whitespace as written
  QPointer<QWidget> Previous, Next;  // the objects beside it in the page
  bool First = false, Last = false;  // it began (ended) its cell
};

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

  // Attributes of the object's tag (A, IMG, INPUT, SELECT, TEXTAREA) that
  // the editor keeps as read.
  TKeptAttributes KeptAttributes;
  // Named anchors (A without HREF) that stood right before and after the
  // object, as written; they go wherever the object goes.
  std::string AnchorBefore, AnchorAfter;
  TReadBlanks Blanks;
};

const char* ObjectKindName(ObjectKind kind);
bool IsDrawnKind(ObjectKind kind);
bool IsFormControlKind(ObjectKind kind);

// The object behind a canvas control, or nullptr for any other widget.
TCellObject* AsCellObject(QWidget* widget);
const TCellObject* AsCellObject(const QWidget* widget);

}  // namespace tableform

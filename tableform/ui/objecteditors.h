#pragma once
// Editing the objects in the cells through their property dialogs: one
// editor per kind copies the object's fields into its dialog, shows it,
// copies the values back on OK, updates what the canvas shows and removes
// the object where its kind's rule says so. The Properties and Delete Object
// commands of the canvas menu act on the editor state's SelectedObject.
#include <functional>
#include <string>

#include "platform/automation.h"
#include "platform/dialogs.h"

class QWidget;

namespace vorrel {
class TGradientForm;
}

namespace tableform {

class TCCheckBox;
class TCHidden;
class TCImage;
class TCListBox;
class TCPassword;
class TCRadioButton;
class TCResetButton;
class TCSubmitButton;
class TCTextArea;
class TCTextBox;
class TUnknown;
struct TEditorState;

// Shows a dialog modally and answers how it ended.
using TModalRun = std::function<platform::ModalResult(vorrel::TGradientForm& dialog)>;

// What the editors need from the window around them.
struct TObjectEditing {
  // Runs each dialog; empty: shown modally. Tests fill the controls instead.
  TModalRun Run;
  // The parent of the dialogs.
  QWidget* Parent = nullptr;
  // The editor of texts, links and pictures (which have dialogs of their
  // own); empty: those objects are not edited.
  std::function<void(QWidget* object)> ContentEditor;
  // The table file, against which picture references are made and resolved.
  std::string TableFile;
  // The host, asked for its folder by the field help of the dialogs; may be empty.
  platform::AutomationPtr Host;

  platform::ModalResult Show(vorrel::TGradientForm& dialog) const;
};

// The editors. `isNew`: the object was dropped a moment ago, and Cancel
// removes it. Each answers whether it removed (freed) the object.
bool ShowFTextEditor(TCTextBox& box, bool isNew, const TObjectEditing& editing);
bool ShowFPasswordEditor(TCPassword& box, bool isNew, const TObjectEditing& editing);
bool ShowFTextAreaEditor(TCTextArea& area, bool isNew, const TObjectEditing& editing);
bool ShowFRadioBevlo(TCRadioButton& radio, bool isNew, const TObjectEditing& editing);
bool ShowFCheckBoxEditor(TCCheckBox& check, bool isNew, const TObjectEditing& editing);
bool ShowFResetEditor(TCResetButton& button, bool isNew, const TObjectEditing& editing);
bool ShowFSubmitEditor(TCSubmitButton& button, bool isNew, const TObjectEditing& editing);
bool ShowFHidden(TCHidden& hidden, bool isNew, const TObjectEditing& editing);
bool ShowFListBoxEditor(TCListBox& list, bool isNew, const TObjectEditing& editing);
// An image input whose source is blank after the dialog (OK or Cancel) is
// removed, new or not.
bool ShowFImageEditor(TCImage& image, bool isNew, const TObjectEditing& editing);
// The raw HTML of a raw element; the element is never removed.
void ShowUnknownEditor(TUnknown& element, const TObjectEditing& editing);

// Properties: edits SelectedObject with its kind's editor (not new), then
// stacks the objects of the active cell again and redraws the table. Does
// nothing when no object is selected.
void EditSelectedObject(TEditorState& state, const TObjectEditing& editing);
// Delete Object: frees SelectedObject and redraws the table. Does nothing
// when no object is selected.
void DeleteSelectedObject(TEditorState& state);

}  // namespace tableform

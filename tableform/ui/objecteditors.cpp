/*
 * Carries each cell object's fields to and from its property dialog. The shared Edit template
 * fills a dialog's Values from the object, runs the dialog through TObjectEditing::Show, copies
 * the values back only on OK, and frees a new object on any other result. Each per-kind editor
 * supplies just the two copying lambdas, plus any visible text or caption to refresh. The image
 * and raw-element editors run their dialogs by hand because their removal rules differ.
 * EditSelectedObject dispatches on the selected object's kind, then realigns the active cell and
 * redraws, while DeleteSelectedObject frees the selection and redraws.
 */
#include "tableform/ui/objecteditors.h"

#include "common/text.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/picturefiles.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/ui/formdialogs.h"

namespace tableform {

// The caller compares this result with OK, so any other result, such as a closed window, counts as
// Cancel in the editors.
platform::ModalResult TObjectEditing::Show(vorrel::TGradientForm& dialog) const {
  return Run ? Run(dialog) : dialog.ShowModal();
}

namespace {

// The editor contract: the values in, the dialog shown, on OK the values
// back (`apply`), then the kind's removal rule: a new object goes on Cancel.
template <class Dialog, class Object>
bool Edit(Object& object, bool isNew, const TObjectEditing& editing, const std::function<void(TElementValues&)>& fill,
          const std::function<void(const TElementValues&)>& apply) {
  bool ok = false;
  {
    // The dialog lives only inside this block: apply runs while it is still alive, and it is
    // destroyed before the object can be deleted below.
    Dialog dialog(editing.Parent);
    fill(dialog.Values);
    ok = editing.Show(dialog) == platform::ModalResult::OK;
    if (ok) apply(dialog.Values);
  }
  // Any answer but OK on a new object frees it and returns true, so the caller must not touch the
  // object afterwards. An existing object is kept whatever the answer.
  if (!ok && isNew) {
    delete &object;
    return true;
  }
  return false;
}

template <class Dialog, class Box>
bool EditTextInput(Box& box, bool isNew, const TObjectEditing& editing) {
  return Edit<Dialog>(
      box, isNew, editing,
      [&](TElementValues& v) {
        // Text box and password share these same four fields.
        v.ElementName = box.GetHTMLName();
        v.ElementSize = box.GetHTMLSize();
        v.ElementMaxLength = box.GetHTMLMaxLength();
        v.ElementValue = box.GetHTMLValue();
      },
      [&](const TElementValues& v) {
        box.SetHTMLName(v.ElementName);
        box.SetHTMLSize(v.ElementSize);
        box.SetHTMLMaxLength(v.ElementMaxLength);
        box.SetHTMLValue(v.ElementValue);
        // SetText makes the canvas show the value that was just stored.
        box.SetText(v.ElementValue);
      });
}

template <class Dialog, class Box>
bool EditCheck(Box& box, bool isNew, const TObjectEditing& editing) {
  return Edit<Dialog>(
      box, isNew, editing,
      [&](TElementValues& v) {
        // Radio buttons and check boxes have no visible text to refresh, so apply only stores the
        // three HTML fields.
        v.ElementName = box.GetHTMLName();
        v.ElementValue = box.GetHTMLValue();
        v.ElementChecked = box.GetHTMLChecked();
      },
      [&](const TElementValues& v) {
        box.SetHTMLName(v.ElementName);
        box.SetHTMLValue(v.ElementValue);
        box.SetHTMLChecked(v.ElementChecked);
      });
}

}  // namespace

bool ShowFTextEditor(TCTextBox& box, bool isNew, const TObjectEditing& editing) {
  return EditTextInput<TfrmFText>(box, isNew, editing);
}

bool ShowFPasswordEditor(TCPassword& box, bool isNew, const TObjectEditing& editing) {
  return EditTextInput<TfrmPassword>(box, isNew, editing);
}

bool ShowFTextAreaEditor(TCTextArea& area, bool isNew, const TObjectEditing& editing) {
  return Edit<TfrmTextArea>(
      area, isNew, editing,
      [&](TElementValues& v) {
        v.ElementName = area.GetHTMLName();
        v.ElementRows = area.GetHTMLRows();
        v.ElementCols = area.GetHTMLCols();
        // The dialog's value field carries the area's initial text, which SetText below also puts
        // on the canvas.
        v.ElementValue = area.GetInitialText();
      },
      [&](const TElementValues& v) {
        area.SetHTMLName(v.ElementName);
        area.SetHTMLRows(v.ElementRows);
        area.SetHTMLCols(v.ElementCols);
        area.SetInitialText(v.ElementValue);
        area.SetText(v.ElementValue);
      });
}

bool ShowFRadioBevlo(TCRadioButton& radio, bool isNew, const TObjectEditing& editing) {
  return EditCheck<TfrmRadio>(radio, isNew, editing);
}

bool ShowFCheckBoxEditor(TCCheckBox& check, bool isNew, const TObjectEditing& editing) {
  return EditCheck<TfrmCheckbox>(check, isNew, editing);
}

bool ShowFResetEditor(TCResetButton& button, bool isNew, const TObjectEditing& editing) {
  return Edit<TfrmReset>(
      button, isNew, editing, [&](TElementValues& v) { v.ElementValue = button.GetHTMLValue(); },
      [&](const TElementValues& v) {
        // The caption is set to the value as well, so the canvas shows the button's value as its
        // label.
        button.SetHTMLValue(v.ElementValue);
        button.SetCaption(v.ElementValue);
      });
}

bool ShowFSubmitEditor(TCSubmitButton& button, bool isNew, const TObjectEditing& editing) {
  return Edit<TfrmSubmit>(
      button, isNew, editing,
      [&](TElementValues& v) {
        v.ElementName = button.GetHTMLName();
        v.ElementValue = button.GetHTMLValue();
      },
      [&](const TElementValues& v) {
        button.SetHTMLName(v.ElementName);
        button.SetHTMLValue(v.ElementValue);
        button.SetCaption(v.ElementValue);
      });
}

bool ShowFHidden(TCHidden& hidden, bool isNew, const TObjectEditing& editing) {
  return Edit<TfrmHidden>(
      hidden, isNew, editing,
      [&](TElementValues& v) {
        // The hidden element's fields are plain members, so they are read and written directly.
        v.ElementName = hidden.HTMLName;
        v.ElementValue = hidden.HTMLValue;
      },
      [&](const TElementValues& v) {
        hidden.HTMLName = v.ElementName;
        hidden.HTMLValue = v.ElementValue;
        hidden.SetText(v.ElementValue);
      });
}

bool ShowFListBoxEditor(TCListBox& list, bool isNew, const TObjectEditing& editing) {
  return Edit<TfrmList>(
      list, isNew, editing,
      [&](TElementValues& v) {
        v.ElementName = list.GetHTMLName();
        v.ElementSize = list.GetHTMLSize();
        v.AllowMultiple = list.GetHTMLMultiple();
        v.OptionList = list.GetOptions();
      },
      [&](const TElementValues& v) {
        list.SetHTMLName(v.ElementName);
        list.SetHTMLSize(v.ElementSize);
        list.SetHTMLMultiple(v.AllowMultiple);
        list.SetOptions(v.OptionList);
        // ShowOptions runs after SetOptions, so the canvas shows the new list.
        list.ShowOptions();
      });
}

bool ShowFImageEditor(TCImage& image, bool, const TObjectEditing& editing) {
  {
    TfrmFImage dialog(editing.Parent);
    // DocumentFile lets the dialog make and resolve the source reference against the table file.
    dialog.DocumentFile = editing.TableFile;
    dialog.Values.ElementName = image.GetHTMLName();
    dialog.Values.ImageSrc = image.GetHTMLSrc();
    if (editing.Show(dialog) == platform::ModalResult::OK) {
      image.SetHTMLName(dialog.Values.ElementName);
      image.SetHTMLSrc(dialog.Values.ImageSrc);
      // On OK the picture is loaded from the new source, resolved against the table file.
      ShowPictureFile(image, PictureFile(image.GetHTMLSrc(), editing.TableFile));
    }
  }
  // This check runs after the dialog closes, OK or not. A source of only spaces, like an empty
  // one, frees the image, even one that was not new.
  if (vorrel::Trim(image.GetHTMLSrc()).empty()) {
    delete &image;
    return true;
  }
  return false;
}

void ShowUnknownEditor(TUnknown& element, const TObjectEditing& editing) {
  TfrmEdit dialog(editing.Parent);
  // Without a SourceMemo the dialog starts empty and whatever is typed is dropped.
  dialog.memEditTag->SetText(element.SourceMemo ? element.SourceMemo->Text() : std::string());
  if (editing.Show(dialog) == platform::ModalResult::OK && element.SourceMemo)
    element.SourceMemo->SetText(dialog.memEditTag->Text());
}

void EditSelectedObject(TEditorState& state, const TObjectEditing& editing) {
  QWidget* object = state.SelectedObject;
  TCellObject* kind = AsCellObject(object);
  // With nothing selected, or a widget that is no cell object, no editor opens and the redraw is
  // skipped.
  if (!object || !kind) return;
  switch (kind->Kind()) {
    case ObjectKind::Text:
    case ObjectKind::HTMLImage:
    case ObjectKind::URL:
      // These kinds go to the window's own editor; when none is set, they are left as they are.
      if (editing.ContentEditor) editing.ContentEditor(object);
      break;
    case ObjectKind::Unknown: ShowUnknownEditor(static_cast<TUnknown&>(*object), editing); break;
    // Every editor here runs with isNew false, so among them only the image editor, when its
    // source ends blank, frees the object.
    case ObjectKind::TextBox: ShowFTextEditor(static_cast<TCTextBox&>(*object), false, editing); break;
    case ObjectKind::TextArea: ShowFTextAreaEditor(static_cast<TCTextArea&>(*object), false, editing); break;
    case ObjectKind::ListBox: ShowFListBoxEditor(static_cast<TCListBox&>(*object), false, editing); break;
    case ObjectKind::Radio: ShowFRadioBevlo(static_cast<TCRadioButton&>(*object), false, editing); break;
    case ObjectKind::CheckBox: ShowFCheckBoxEditor(static_cast<TCCheckBox&>(*object), false, editing); break;
    case ObjectKind::ResetButton: ShowFResetEditor(static_cast<TCResetButton&>(*object), false, editing); break;
    case ObjectKind::SubmitButton: ShowFSubmitEditor(static_cast<TCSubmitButton&>(*object), false, editing); break;
    case ObjectKind::Password: ShowFPasswordEditor(static_cast<TCPassword&>(*object), false, editing); break;
    case ObjectKind::Image: ShowFImageEditor(static_cast<TCImage&>(*object), false, editing); break;
    case ObjectKind::Hidden: ShowFHidden(static_cast<TCHidden&>(*object), false, editing); break;
  }
  // Without a current table the edit stands, but nothing is realigned or redrawn.
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  // Every cell is scanned, but only the one whose fore panel is the active panel is realigned.
  // Cells with a null fore panel are skipped before the comparison.
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell->ForePanel && cell->ForePanel.data() == state.ActivePanel.data()) AlignCellContents(*cell);
  // The whole table is redrawn, not just the active cell.
  RedrawAllCells(table);
}

void DeleteSelectedObject(TEditorState& state) {
  QWidget* object = state.SelectedObject;
  if (!object) return;
  delete object;
  // Clearing the selection keeps later commands from reaching the freed widget.
  state.SelectedObject = nullptr;
  if (state.CurrentTable) RedrawAllCells(*state.CurrentTable);
}

}  // namespace tableform

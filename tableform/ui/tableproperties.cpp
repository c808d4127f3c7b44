/*
 * Builds the table property dialog on the shared property frame and moves values between it and a
 * TTable. The constructor lays out the Properties grid, ties each field to its help entry and
 * registers a digits check for every number field. Fill copies the table into the fields and Apply
 * copies them back. mnuTablePropertiesClick runs Fill, the modal dialog and Apply in that order,
 * then reloads the canvas colours.
 */
#include "tableform/ui/tableproperties.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/vorredit.h"
#include "tableform/canvas/cellcolours.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"
#include "tableform/routines.h"
#include "tableform/ui/fieldhelp.h"
#include "tableform/ui/objecteditors.h"

namespace tableform {

namespace {

// Builds the QString as UTF-8 from the bytes and their count, so the length comes from the
// std::string rather than a terminating zero.
QString q(const std::string& s) { return QString::fromUtf8(s.c_str(), qsizetype(s.size())); }
std::string s(const QString& t) { return t.toStdString(); }

}  // namespace

TTableForm::TTableForm(QWidget* parent, platform::AutomationPtr host)
    : TPropertyDialog(parent, "TableForm", "Edit Table Properties", std::move(host), true) {
  QGridLayout* grid = Properties();
  QWidget* box = grid->parentWidget();
  auto label = [&](const char* text, int row) { grid->addWidget(new QLabel(text, box), row, 0); };
  auto combo = [&](const char* name, bool editable, QStringList items, int row, int column) {
    auto* c = new QComboBox(box);
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    grid->addWidget(c, row, column);
    return c;
  };

  label("Caption :", 0);
  editCaption = new QLineEdit(box);
  editCaption->setObjectName("editCaption");
  // The caption spans columns 1 and 2; number fields take column 1, their unit lists column 2, and
  // column 3 takes the spare width.
  grid->addWidget(editCaption, 0, 1, 1, 2);
  label("Caption Alignment : ", 1);
  cmbCaptionAlign = combo("cmbCaptionAlign", true, {"Top", "Bottom"}, 1, 1);
  label("Table Width : ", 2);
  editWidth = AddNumberField("editWidth", 2);
  cmbWidth = combo("cmbWidth", false, {"Pixels", "%"}, 2, 2);
  label("Table Height :", 3);
  editHeight = AddNumberField("editHeight", 3);
  cmbHeight = combo("cmbHeight", false, {"Pixels", "%"}, 3, 2);
  label("Border Width :", 4);
  editBorderWidth = AddNumberField("editBorderWidth", 4);
  label("Alignment : ", 5);
  cmbAlignment = combo("cmbAlignment", true, {"Left", "Center", "Right"}, 5, 1);
  label("Cell Padding :", 6);
  editPadding = AddNumberField("editPadding", 6);
  label("Cell Spacing :", 7);
  editSpacing = AddNumberField("editSpacing", 7);
  grid->setColumnStretch(3, 1);

  TFieldHelp* help = Help();
  help->Add(editCaption, kHelpRozazur, 51);
  help->Add(cmbCaptionAlign, kHelpRozazur, 51);
  // A number field and its unit list share one help entry.
  help->Add(editWidth, kHelpRozazur, 33);
  help->Add(cmbWidth, kHelpRozazur, 33);
  help->Add(editHeight, kHelpRozazur, 34);
  help->Add(cmbHeight, kHelpRozazur, 34);
  help->Add(editBorderWidth, kHelpRozazur, 35);
  help->Add(cmbAlignment, kHelpRozazur, 32);
  help->Add(editPadding, kHelpRozazur, 36);
  help->Add(editSpacing, kHelpRozazur, 37);

  // The check's result is thrown away; SizeFieldValue raising is what refuses the field when OK is
  // pressed.
  for (vorrel::TVorrEdit* e : {editWidth, editHeight, editBorderWidth, editPadding, editSpacing})
    AddCheck(e, [e] { SizeFieldValue(e->Text()); });

  // Cleared fields, "Pixels" in both unit lists, no colour set.
  for (QComboBox* c : {cmbCaptionAlign, cmbAlignment}) c->setCurrentIndex(-1);
  CentreOnScreen();
}

void TTableForm::Fill(const TTable& table) {
  editCaption->setText(q(table.GetCaption()));
  // An empty stored caption alignment leaves the list blank, as the constructor left it.
  if (!table.GetCaptionAlign().empty()) cmbCaptionAlign->setEditText(q(table.GetCaptionAlign()));
  // A stored -1 shows as an empty field, and SizeFieldValue turns the empty field back into -1 on
  // Apply.
  editWidth->SetText(SizeFieldText(table.GetWidth()));
  // Index 0 is "Pixels" and 1 is "%"; Apply reads the index back the same way.
  cmbWidth->setCurrentIndex(table.GetWidthInPixels() ? 0 : 1);
  editHeight->SetText(SizeFieldText(table.GetHeight()));
  cmbHeight->setCurrentIndex(table.GetHeightInPixels() ? 0 : 1);
  editBorderWidth->SetText(SizeFieldText(table.GetBorder()));
  editPadding->SetText(SizeFieldText(table.GetCellPadding()));
  editSpacing->SetText(SizeFieldText(table.GetCellSpacing()));
  cmbAlignment->setEditText(q(table.GetAlign()));
  // Each swatch keeps the stored text, so a colour the user leaves alone is written back exactly
  // as it was.
  editBorderColor->SetColourText(table.GetBorderColor());
  editBackgroundColor->SetColourText(table.GetBgColor());
  editBorderColorLight->SetColourText(table.GetBorderColorLight());
  editBorderColorDark->SetColourText(table.GetBorderColorDark());
}

void TTableForm::Apply(TTable& table) const {
  // Every number first, so that a bad one writes nothing.
  const int width = SizeFieldValue(editWidth->Text());
  const int height = SizeFieldValue(editHeight->Text());
  const int border = SizeFieldValue(editBorderWidth->Text());
  const int padding = SizeFieldValue(editPadding->Text());
  const int spacing = SizeFieldValue(editSpacing->Text());
  table.SetCaption(s(editCaption->text()));
  // An emptied caption alignment keeps the old one; an emptied alignment clears it.
  if (!cmbCaptionAlign->currentText().isEmpty()) table.SetCaptionAlign(s(cmbCaptionAlign->currentText()));
  table.SetWidth(width);
  table.SetWidthInPixels(cmbWidth->currentIndex() == 0);
  table.SetHeight(height);
  table.SetHeightInPixels(cmbHeight->currentIndex() == 0);
  table.SetBorder(border);
  table.SetAlign(s(cmbAlignment->currentText()));
  table.SetCellPadding(padding);
  table.SetCellSpacing(spacing);
  table.SetBorderColor(editBorderColor->ColourText());
  table.SetBgColor(editBackgroundColor->ColourText());
  table.SetBorderColorLight(editBorderColorLight->ColourText());
  table.SetBorderColorDark(editBorderColorDark->ColourText());
}

void mnuTablePropertiesClick(TEditorState& state, const TObjectEditing& editing) {
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  TTableForm dialog(editing.Parent, state.HostObject);
  dialog.Fill(table);
  // Any result but OK leaves the table untouched, since Apply is reached only on OK.
  if (editing.Show(dialog) != platform::ModalResult::OK) return;
  // Apply can raise for a bad number, but the OK checks have already run SizeFieldValue on the
  // same texts.
  dialog.Apply(table);
  // Each colour loader reads the values Apply has just written, so they must follow it.
  LoadColors(table);
  LoadTableColors(table);
  LoadBorderColor(table);
  LoadBorderColorLight(table);
  LoadBorderColorDark(table);
}

}  // namespace tableform

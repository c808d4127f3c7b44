/*
 * Edits one table cell's size, spans, alignment, wrapping and colours in a property dialog. The
 * constructor lays out the fields and attaches help entries and parse checks. Fill copies a cell
 * into the fields, and Apply writes them back once the dialog is accepted. mnuCellPropertiesClick
 * runs this for the first selected cell of the current table, then calls the table's colour loads
 * and rebuilds the grid only when a span changed.
 */
#include "tableform/ui/cellproperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "common/text.h"
#include "common/ui/vorredit.h"
#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/table.h"
#include "tableform/routines.h"
#include "tableform/ui/fieldhelp.h"
#include "tableform/ui/objecteditors.h"

namespace tableform {

namespace {


// The item whose text equals the value ignoring case; -1 for none.
int ItemOf(const QComboBox* list, const std::string& value) {
  // This is a linear, ASCII case-insensitive scan, so with duplicate texts the first match wins.
  for (int i = 0; i < list->count(); ++i)
    if (vorrel::SameTextAscii(list->itemText(i).toStdString(), value)) return i;
  return -1;
}

}  // namespace

TfrmCells::TfrmCells(QWidget* parent, platform::AutomationPtr host)
    : TPropertyDialog(parent, "frmCells", "Edit Cell Properties", std::move(host), false) {
  QGridLayout* grid = Properties();
  QWidget* box = grid->parentWidget();
  auto label = [&](const char* text, int row) { grid->addWidget(new QLabel(text, box), row, 0); };
  auto list = [&](const char* name, QStringList items, int row, int column) {
    auto* c = new QComboBox(box);
    c->setObjectName(name);
    c->addItems(items);
    grid->addWidget(c, row, column);
    return c;
  };

  label("Cell Width :", 0);
  editWidth = AddNumberField("editWidth", 0);
  // The unit list sits in column 2 beside its number; index 0 means pixels and 1 percent, which
  // Fill and Apply rely on.
  cmbWidth = list("cmbWidth", {"Pixels", "%"}, 0, 2);
  label("Cell Height :", 1);
  editHeight = AddNumberField("editHeight", 1);
  cmbHeight = list("cmbHeight", {"Pixels", "%"}, 1, 2);
  label("Rowspan : ", 2);
  editRowspan = AddNumberField("editRowspan", 2);
  label("Colspan :", 3);
  editColspan = AddNumberField("editColspan", 3);
  label("Horizontal Alignment :", 4);
  cmbHAlign = list("cmbHAlign", {"Left", "Center", "Right"}, 4, 1);
  // Starting blank lets a cell whose alignment matches no item show as empty.
  cmbHAlign->setCurrentIndex(-1);
  label("Vertical Alignment :", 5);
  cmbVAlign = list("cmbVAlign", {"Top", "Middle", "Bottom"}, 5, 1);
  cmbVAlign->setCurrentIndex(-1);
  label("No Text Wrapping : ", 6);
  chkWrap = new QCheckBox(box);
  chkWrap->setObjectName("chkWrap");
  grid->addWidget(chkWrap, 6, 1);
  // Column 3 absorbs spare width so the fields keep their natural size.
  grid->setColumnStretch(3, 1);
  // activated fires only on a user choice, not on setCurrentIndex in Fill, so these flags record
  // whether the user picked an alignment.
  connect(cmbHAlign, &QComboBox::activated, this, [this] { alignPicked_ = true; });
  connect(cmbVAlign, &QComboBox::activated, this, [this] { vAlignPicked_ = true; });

  TFieldHelp* help = Help();
  // All four size widgets share one help entry.
  for (QWidget* w : {static_cast<QWidget*>(editWidth), static_cast<QWidget*>(cmbWidth),
                     static_cast<QWidget*>(editHeight), static_cast<QWidget*>(cmbHeight)})
    help->Add(w, kHelpBrannicConcep, 189);
  help->Add(editRowspan, kHelpRozazur, 43);
  help->Add(editColspan, kHelpRozazur, 42);
  help->Add(chkWrap, kHelpRozazur, 44);
  help->Add(cmbHAlign, kHelpRozazur, 45);
  help->Add(cmbVAlign, kHelpRozazur, 46);

  // Each check calls the same parser that Apply later uses on that field.
  AddCheck(editWidth, [this] { SizeFieldValue(editWidth->Text()); });
  AddCheck(editHeight, [this] { SizeFieldValue(editHeight->Text()); });
  AddCheck(editRowspan, [this] { SpanFieldValue(editRowspan->Text()); });
  AddCheck(editColspan, [this] { SpanFieldValue(editColspan->Text()); });
  CentreOnScreen();
}

void TfrmCells::Fill(const TCell& cell) {
  editWidth->SetText(SizeFieldText(cell.GetWidth()));
  cmbWidth->setCurrentIndex(cell.GetWidthInPixels() ? 0 : 1);
  editHeight->SetText(SizeFieldText(cell.GetHeight()));
  cmbHeight->setCurrentIndex(cell.GetHeightInPixels() ? 0 : 1);
  editRowspan->SetText(std::to_string(cell.GetRowSpan()));
  editColspan->SetText(std::to_string(cell.GetColSpan()));
  // The old strings are kept so Apply can write back a value no item shows; the flags are reset
  // because a fresh fill has no user choice yet.
  align_ = cell.GetAlign();
  vAlign_ = cell.GetVAlign();
  alignPicked_ = vAlignPicked_ = false;
  // An align of "CENTER" selects Center, while a value matching no item leaves the list blank.
  cmbHAlign->setCurrentIndex(ItemOf(cmbHAlign, align_));
  cmbVAlign->setCurrentIndex(ItemOf(cmbVAlign, vAlign_));
  chkWrap->setChecked(cell.GetNoWrap());
  editBorderColor->SetColourText(cell.GetBorderColor());
  editBackgroundColor->SetColourText(cell.GetBgColor());
  editBorderColorLight->SetColourText(cell.GetBorderColorLight());
  editBorderColorDark->SetColourText(cell.GetBorderColorDark());
}

void TfrmCells::Apply(TCell& cell) const {
  // All four numbers are parsed before the first setter, so a parse that does not return leaves
  // the cell unchanged.
  const int width = SizeFieldValue(editWidth->Text());
  const int height = SizeFieldValue(editHeight->Text());
  const int rowSpan = SpanFieldValue(editRowspan->Text());
  const int colSpan = SpanFieldValue(editColspan->Text());
  cell.SetWidth(width);
  cell.SetWidthInPixels(cmbWidth->currentIndex() == 0);
  cell.SetHeight(height);
  cell.SetHeightInPixels(cmbHeight->currentIndex() == 0);
  cell.SetRowSpan(rowSpan);
  cell.SetColSpan(colSpan);
  // A value that was shown as an item is written as the item's text.
  auto alignment = [](const QComboBox* list, bool picked, const std::string& old) {
    // Unpicked and unmatched keeps the old text as it was; otherwise the shown item is written, so
    // an old "center" becomes "Center", and a blank list writes an empty string.
    if (!picked && ItemOf(list, old) < 0) return old;
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
  };
  cell.SetAlign(alignment(cmbHAlign, alignPicked_, align_));
  cell.SetVAlign(alignment(cmbVAlign, vAlignPicked_, vAlign_));
  cell.SetNoWrap(chkWrap->isChecked());
  cell.SetBorderColor(editBorderColor->ColourText());
  cell.SetBgColor(editBackgroundColor->ColourText());
  cell.SetBorderColorLight(editBorderColorLight->ColourText());
  cell.SetBorderColorDark(editBorderColorDark->ColourText());
}

// Scans rows in order and each row's cells in order, returning the first selected cell, or null
// when none is selected.
TCell* FirstSelectedCell(const TTable& table) {
  for (TRow* row : table.Rows)
    for (TCell* cell : row->Cells)
      if (cell->Selected) return cell;
  return nullptr;
}

// Does nothing without a current table or a selected cell; with several cells selected, only the
// first is edited.
void mnuCellPropertiesClick(TEditorState& state, const TObjectEditing& editing) {
  if (!state.CurrentTable) return;
  TTable& table = *state.CurrentTable;
  TCell* cell = FirstSelectedCell(table);
  if (!cell) return;
  TfrmCells dialog(editing.Parent, state.HostObject);
  dialog.Fill(*cell);
  // Spans are recorded before the dialog so a change can be detected after Apply.
  const int rowSpan = cell->GetRowSpan();
  const int colSpan = cell->GetColSpan();
  // Any result other than OK discards the edits, leaving the cell untouched.
  if (editing.Show(dialog) != platform::ModalResult::OK) return;
  dialog.Apply(*cell);
  // These loads follow every accepted edit, since Apply always rewrites all four colour values.
  LoadColors(table);
  LoadTableColors(table);
  LoadBorderColor(table);
  LoadBorderColorLight(table);
  LoadBorderColorDark(table);
  // The grid is rebuilt only when a span changed: rowspan 1 to 1 and colspan 2 to 3 rebuilds it,
  // while unchanged spans skip it.
  if (cell->GetRowSpan() != rowSpan || cell->GetColSpan() != colSpan) RebuildGrid(table);
}

}  // namespace tableform

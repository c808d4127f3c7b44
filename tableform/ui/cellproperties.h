#pragma once
// "Edit Cell Properties": the sizes, spans, alignments, wrapping and colours
// of the first selected cell. On OK the fields go back into the cell, the
// canvas is re-coloured, and a changed span lays the whole grid out again.
#include "tableform/ui/propertydialog.h"

class QCheckBox;
class QComboBox;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class TCell;
class TTable;
struct TEditorState;
struct TObjectEditing;

class TfrmCells : public TPropertyDialog {
  Q_OBJECT
 public:
  explicit TfrmCells(QWidget* parent = nullptr, platform::AutomationPtr host = {});

  // Cell to fields, and fields to cell. Apply raises for a bad number field
  // before it writes anything. An alignment the lists lack is kept unless
  // the user picks an item.
  void Fill(const TCell& cell);
  void Apply(TCell& cell) const;

  vorrel::TVorrEdit* editWidth = nullptr;
  QComboBox* cmbWidth = nullptr;
  vorrel::TVorrEdit* editHeight = nullptr;
  QComboBox* cmbHeight = nullptr;
  vorrel::TVorrEdit* editRowspan = nullptr;
  vorrel::TVorrEdit* editColspan = nullptr;
  QComboBox* cmbHAlign = nullptr;
  QComboBox* cmbVAlign = nullptr;
  QCheckBox* chkWrap = nullptr;

 private:
  std::string align_, vAlign_;
  bool alignPicked_ = false, vAlignPicked_ = false;
};

// The first selected cell, rows in order and cells in row order; none when
// no cell is selected.
TCell* FirstSelectedCell(const TTable& table);

// Cell(s) > Properties. Does nothing without a selected cell.
void mnuCellPropertiesClick(TEditorState& state, const TObjectEditing& editing);

}  // namespace tableform

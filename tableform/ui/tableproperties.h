#pragma once
// "Edit Table Properties": the table's caption, sizes, border, alignment,
// padding, spacing and colours. The command fills the dialog from the
// current table, runs it and, on OK, writes the fields back and re-colours
// the canvas; the table is not laid out again.
#include "tableform/ui/propertydialog.h"

class QComboBox;
class QLineEdit;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class TTable;
struct TEditorState;
struct TObjectEditing;

class TTableForm : public TPropertyDialog {
  Q_OBJECT
 public:
  explicit TTableForm(QWidget* parent = nullptr, platform::AutomationPtr host = {});

  // Table to fields, and fields to table. Apply raises for a bad number
  // field before it writes anything.
  void Fill(const TTable& table);
  void Apply(TTable& table) const;

  QLineEdit* editCaption = nullptr;
  QComboBox* cmbCaptionAlign = nullptr;
  vorrel::TVorrEdit* editWidth = nullptr;
  QComboBox* cmbWidth = nullptr;
  vorrel::TVorrEdit* editHeight = nullptr;
  QComboBox* cmbHeight = nullptr;
  vorrel::TVorrEdit* editBorderWidth = nullptr;
  QComboBox* cmbAlignment = nullptr;
  vorrel::TVorrEdit* editPadding = nullptr;
  vorrel::TVorrEdit* editSpacing = nullptr;
};

// Table > Properties. Does nothing without a current table.
void mnuTablePropertiesClick(TEditorState& state, const TObjectEditing& editing);

}  // namespace tableform

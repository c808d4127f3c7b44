#pragma once
// "Create a New Table": asks for the number of rows and columns of a new,
// empty table. The New command reads editRows and editColumns after OK.
#include "common/ui/gradientform.h"
#include "tableform/ui/pickerlogic.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tableform {

class TUpDown;

class TfrmNew : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmNew(QWidget* parent = nullptr);

  // The counts in the edits as the New command reads them (both 0 when
  // either is not a whole number).
  TableSize Size() const;

  QLabel* Label1 = nullptr;
  QLabel* lblRows = nullptr;
  QLineEdit* editRows = nullptr;
  TUpDown* UDRows = nullptr;
  QLabel* lblColumns = nullptr;
  QLineEdit* editColumns = nullptr;
  TUpDown* UpDownColumns = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void btnOkClick();
};

}  // namespace tableform

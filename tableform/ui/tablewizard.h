#pragma once
// The table wizard: six pages that lead to one of six ready-made table
// layouts (model/wizardtables.h writes them). Finish puts the table's HTML
// into TableHTML and closes the window with OK; Cancel leaves it empty.
#include <optional>
#include <string>

#include "common/colours.h"
#include "common/ui/gradientform.h"
#include "tableform/model/wizardtables.h"
#include "tableform/ui/objecteditors.h"  // TModalRun

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class TfrmTableWizard : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmTableWizard(QWidget* parent = nullptr);

  // Everything the pages hold now, as the generators read it.
  TWizardSettings Settings() const;

  void NextButtClick();
  void BackButtClick();
  void FinishButtClick();
  void btnRestoreClick();
  // The colour dialog for the cell colour or a border colour, starting at its
  // sample's colour; OK takes the colour chosen.
  void ChooseCellColor();
  void ChooseBorderLightColor();
  void ChooseBorderDarkColor();
  // Repaint the samples and the preview.
  void ColorCells();
  void ColorBorderLight();
  void ColorBorderDark();

  std::string Layout;     // the layout's name, set on reaching the dimensions page
  std::string TableHTML;  // empty until Finish
  // None until a colour is chosen.
  std::optional<vorrel::TColor> CellColor, BorderLightColor, BorderDarkColor;

  QStackedWidget* PageControl1 = nullptr;
  QWidget* tabIntro = nullptr;
  QWidget* tabLayout = nullptr;
  QWidget* tabDimensions = nullptr;
  QWidget* tabColors = nullptr;
  QWidget* tabCellPosition = nullptr;
  QWidget* tabFinish = nullptr;
  QPushButton* BackButt = nullptr;
  QPushButton* NextButt = nullptr;
  QPushButton* FinishButt = nullptr;
  QPushButton* CancelButt = nullptr;

  QLabel* imgWizardIntro = nullptr;
  QLabel* imgWizard = nullptr;
  QLabel* imgWizardFinish = nullptr;
  QWidget* imgPosition = nullptr;

  QRadioButton* optClassicT = nullptr;
  QRadioButton* optToolBarT = nullptr;
  QRadioButton* optCalendarT = nullptr;
  QRadioButton* optPresentT = nullptr;
  QRadioButton* optHeadFootT = nullptr;
  QRadioButton* optMarginT = nullptr;

  QStackedWidget* pnlLayouts = nullptr;  // the six layout panels, one in front
  QWidget* pnlClassic = nullptr;
  QWidget* pnlToolBar = nullptr;
  QWidget* pnlCalendar = nullptr;
  QWidget* pnlPresent = nullptr;
  QWidget* pnlHeadFoot = nullptr;
  QWidget* pnlMargin = nullptr;
  QSpinBox* spnClassicRows = nullptr;
  QSpinBox* spnClassicCols = nullptr;
  QSpinBox* spnToolBarButtons = nullptr;
  QSpinBox* spnCalenderYear = nullptr;
  QSpinBox* spnCalendarRows = nullptr;
  vorrel::TVorrEdit* txtTableWidth = nullptr;
  vorrel::TVorrEdit* txtTableHeight = nullptr;
  QComboBox* cboWidthUnits = nullptr;
  QComboBox* cboHeightUnits = nullptr;
  QComboBox* cboTableAlignment = nullptr;

  QSpinBox* spnBorderThickness = nullptr;
  QFrame* pnlCellColor = nullptr;
  QFrame* pnlBCLight = nullptr;
  QFrame* pnlBCDark = nullptr;
  QToolButton* btnCellColor = nullptr;
  QToolButton* btnBCLight = nullptr;
  QToolButton* btnBCDark = nullptr;
  QWidget* imgPreview = nullptr;
  QPushButton* btnRestore = nullptr;

  QSpinBox* spnCellSpacing = nullptr;
  QSpinBox* spnCellPadding = nullptr;
  QLabel* Label4 = nullptr;

  QCheckBox* cbxCommentedText = nullptr;
  QCheckBox* cbxPlainText = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildIntro();
  void BuildLayoutPage();
  void BuildDimensions();
  void BuildColors();
  void BuildCellPosition();
  void BuildFinish();
  // The page shown, and whether it ends the wizard for the layout checked.
  bool IsShortLayout() const;
  void ShowFinish(bool finish);
};

// The wizard's sample colour of a colour field: the colour, or the button
// colour that stands for none.
vorrel::TColor SampleColour(const std::optional<vorrel::TColor>& colour, vorrel::TColor none);

// Shows the wizard through `run` (modally when empty) and answers its table
// text: empty when it was cancelled.
std::string RunTableWizard(QWidget* parent, const TModalRun& run = {});

}  // namespace tableform

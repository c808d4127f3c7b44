#pragma once
// TfrmPush: the channel wizard's window. A plain window with the system's
// frame, a page control without tabs and a footer of four buttons; Next and
// Back follow the routing table of model/flow.h and Finish runs
// GenerateChannels (model/generate.h). Five URL fields remember their recent
// entries in the settings store below kHistoryKey.
#include <QLabel>
#include <QWidget>
#include <string>

#include "platform/automation.h"
#include "pushwizard/model/generate.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vorrel {
class TVorrCombo;
class TVorrEdit;
}  // namespace vorrel

namespace push {

inline constexpr const char* kWindowCaption = "Davedoz Oderor v1.02";
inline constexpr const char* kApplicationTitle = "Dize Vedari";
inline constexpr const char* kHistoryKey = "\\Software\\Vorrel\\Brannic\\Push";
inline constexpr const char* kChannelFilter = "Channel Files(*.CDF)|*.CDF";

// A picture that draws a bitmap resource and reports clicks.
class TPaintBox : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The panel of one viewer on the page where they are chosen: Tab comes to
// it, Space turns its choice over, as a click on its tick or cross does.
class TViewerPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TViewerPanel(QWidget* parent = nullptr);
 signals:
  void toggled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

class TfrmPush : public QWidget, private TFinishView {
  Q_OBJECT

 public:
  // Runs FormCreate: creates the host's automation object (see HostCreated),
  // sets the defaults and shows the intro page.
  explicit TfrmPush(QWidget* parent = nullptr);
  ~TfrmPush() override;

  // False when the host object could not be created: the error was shown,
  // and the program ends.
  bool HostCreated() const { return bool(HostObject); }
  platform::AutomationPtr HostObject;

  TPage CurrentPage() const;
  TClients Clients() const;
  TPushFields Fields() const;

  // Handlers, callable by tests.
  void btnNextClick();
  void btnBackClick();
  void btnCancelClick();
  void btnHelpClick();
  void btnIEChannelClick();
  void btnPCFileClick();
  void LoadFinalPage();
  bool GenerateChannels();

  // Controls, named as the user sees them.
  QStackedWidget* pgcWizard = nullptr;
  QPushButton *btnCancel = nullptr, *btnHelp = nullptr, *btnBack = nullptr, *btnNext = nullptr;
  TPaintBox *imgWizIntro = nullptr, *imgWizard = nullptr, *imgWizFinish = nullptr;
  TPaintBox *imgIETick = nullptr, *imgPCTick = nullptr, *imgNetscapeTick = nullptr;
  TPaintBox *imgIECross = nullptr, *imgPCCross = nullptr, *imgNetscapeCross = nullptr;
  TViewerPanel *panIEDefined = nullptr, *panPointCast = nullptr, *panNetscape = nullptr;
  QLabel *imgIEHead = nullptr, *imgPChead2 = nullptr, *imgNetscapeHead = nullptr, *imgCommonHead = nullptr;
  QLineEdit *editIEFile = nullptr, *editPCFile = nullptr, *editCommonTitle = nullptr, *editDescription = nullptr;
  QPushButton *btnIEChannel = nullptr, *btnPCFile = nullptr;
  vorrel::TVorrCombo *cmbIEIcon = nullptr, *cmbIEPicture = nullptr, *cmbPCSelf = nullptr;
  vorrel::TVorrCombo *cmbNetscapePicture = nullptr, *cmbCommonURL = nullptr;
  vorrel::TVorrEdit *editPCSchedule = nullptr, *editNetscapeDownload = nullptr;
  QComboBox *cmbNetscapeDisplay = nullptr, *cmbNetscapeUpdate = nullptr;
  QLabel *lblFinish2 = nullptr, *lblIEFile = nullptr, *lblPCFile = nullptr, *lblNetscapeFile = nullptr,
         *lblJava1 = nullptr;
  QLineEdit *editFinishIE = nullptr, *editFinishPC = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FocusPageStart();
  void FormCreate();
  void FormClose();
  void buildPages();
  void ShowPage(TPage page);
  void SetChosen(TPaintBox* tick, TPaintBox* cross, bool chosen);
  void BrowseChannelFile(QLineEdit* edit);
  void HistoryComboExit(vorrel::TVorrCombo* combo);
  QWidget* FieldWidget(TField field) const;

  // TFinishView
  void GoToField(TPage page, TField field) override;
  void MinimiseApplication() override;
  void RestoreApplication() override;

  bool closing_ = false;
};

}  // namespace push

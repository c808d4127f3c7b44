#pragma once
// "Insert Link": the dialog on a link's address, description, frame target,
// font, size and style. The link editor fills the controls, runs it and, on
// OK, reads LinkURL, LinkDescription and LinkTarget and the font controls.
// The button beside the URL composes the address in the link wizard.
#include <string>

#include "common/ui/gradientform.h"
#include "platform/automation.h"
#include "tableform/ui/objecteditors.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tableform {

class TFieldHelp;
class TfrmLinkWiz;

class TfrmLink : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  // host: asked for its folder by the field help; may be empty.
  explicit TfrmLink(QWidget* parent = nullptr, platform::AutomationPtr host = {});

  // Set when the dialog closes with OK; Cancel keeps them.
  std::string LinkURL;
  std::string LinkDescription;
  std::string LinkTarget;
  // Runs the link wizard; empty: shown modally. Tests script it.
  TModalRun RunDialog;

  // The button beside the URL: the wizard on the URL and description.
  void SpeedButton1Click();
  void butOKClick();
  TFieldHelp* Help() const { return help_; }

  QLabel* lblFont = nullptr;
  QComboBox* cmbFont = nullptr;
  QLabel* lblSize = nullptr;
  QComboBox* cmbSize = nullptr;
  QToolButton *btnBold = nullptr, *btnItalic = nullptr, *btnSmallCaps = nullptr;
  // At most one of the two is down; both may be up.
  QToolButton *btnSuperScript = nullptr, *btnSubscript = nullptr;
  QLineEdit *txtURL = nullptr, *txtDesc = nullptr, *txtFrame = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton *butOK = nullptr, *butCancel = nullptr, *btnHelp = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFieldHelp* help_ = nullptr;
};

}  // namespace tableform

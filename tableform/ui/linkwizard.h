#pragma once
// "Insert Link Wizard": composes a link address from a kind of link and its
// parts. The caller sets InitialURL (and LinkDescription, LinkTarget), runs
// it modally and, when it ends with OK, takes LinkURL, LinkDescription and
// LinkTarget. On showing, the address is taken apart into the fields and the
// kind list shows its kind; Finish builds the new address from the kind
// chosen and the fields (model/linkaddress.h), or gives back the address as
// it came when neither was changed.
#include <string>

#include "common/ui/gradientform.h"
#include "tableform/model/linkaddress.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class TfrmLinkWiz : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmLinkWiz(QWidget* parent = nullptr);

  // In: the address to take apart.
  std::string InitialURL;
  // In and out: the description; an empty description field keeps it.
  std::string LinkDescription;
  // In and out: the target frame; an empty frame field keeps it. The link
  // dialog puts it into its Frame Target field.
  std::string LinkTarget;
  // Out: the bare address, built on Finish; empty until then.
  std::string LinkURL;
  TLinkKind LinkKind = TLinkKind::Web;

  // Reads InitialURL and the description into the fields (on first showing).
  void ParseLink();
  // Builds LinkURL from LinkKind and the fields (InitialURL itself when they
  // are as ParseLink read them; a field left as read keeps its spelling),
  // and takes the description and frame when they are not empty.
  void BuildLink();
  // The fields page for a kind: its labels and edits, the Advanced button.
  void PrepareFieldsPage(TLinkKind kind);
  void ShowFinishButton();

  void butNextClick();
  void butBackClick();
  void butAdvancedClick();
  void butFinishClick();
  void butCancelClick();

  // The fields as they stand.
  TLinkFields Fields() const;

  // Places the wizard centred where `caller` stands: the dialog that opens
  // it goes out of sight while it runs, and a wizard centred over it would
  // open out of place.
  void PlaceOver(const QWidget& caller);

  QStackedWidget* pageLink = nullptr;
  QWidget *tab1 = nullptr, *tab2 = nullptr, *tab3 = nullptr, *tabAdvanced = nullptr;
  QLabel* imgLink = nullptr;
  QComboBox* cmbType = nullptr;
  QLabel *lblA = nullptr, *lblB = nullptr, *lblC = nullptr;
  QLineEdit *txtA = nullptr, *txtB = nullptr, *txtC = nullptr;
  QLineEdit* txtDescription = nullptr;
  QLineEdit* txtFrame = nullptr;
  QPushButton* butAdvanced = nullptr;
  QLabel *lblPortDesc = nullptr, *lblPort = nullptr;
  vorrel::TVorrEdit* txtPort = nullptr;
  QLabel *lblTargetDesc = nullptr, *lblTarget = nullptr;
  QLineEdit* txtTarget = nullptr;
  QPushButton *butBack = nullptr, *butNext = nullptr, *butFinish = nullptr, *butCancel = nullptr,
              *butHelp = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows a page and moves the picture onto it.
  void ShowPage(QWidget* page);
  bool parsed_ = false;
  // The kind and fields as read from InitialURL, to tell whether any was edited.
  TLinkKind parsedKind_ = TLinkKind::Web;
  TLinkFields parsedFields_;
};

}  // namespace tableform

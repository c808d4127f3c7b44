#pragma once
// The editors of a cell's texts, links and pictures and the dialogs they use:
// the text dialog "Insert Text", the picture dialog "Insert Image :" and the
// link dialog. Each editor copies the object's values into its dialog, shows
// it, copies the values back on OK and removes the object where its rule says
// so; each answers whether it removed (freed) the object.
#include <functional>
#include <optional>
#include <string>

#include "common/colours.h"
#include "common/ui/gradientform.h"
#include "tableform/ui/objecteditors.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vorrel {
class TVorrEdit;
}

namespace tableform {

class THTMLText;
class THTMLImage;
class TImageControl;
class TMemo;
class TURL;

// The point size the canvas shows a text or link in for its SIZE text; an
// empty text gives `emptyPoints` (11 for a text, 12 for a link).
int FontPointsOf(const std::string& sizeText, int emptyPoints);

// The item of a font or size list equal to `text` (ignoring case) is
// selected; a text the list lacks stays in the combo's text line as it is.
void SetComboText(QComboBox& combo, const std::string& text);

// "Insert Text".
class TTextform : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TTextform(QWidget* parent = nullptr);

  QComboBox* cmbFont;
  QComboBox* cmbSize;
  QLineEdit* editColor;  // the swatch
  QToolButton* btnColor;
  QToolButton* SpeedButton1;  // removes the colour
  QToolButton *btnBold, *btnItalic, *btnUnderline;
  QToolButton *btnSuperScript, *btnSubscript;
  QToolButton* btnSmallCaps;  // hidden
  TMemo* memText;
  QPushButton* butOK;
  QPushButton* butCancel;

  // The colour: none, or the one chosen. ColourChanged tells whether the user
  // picked or removed a colour since the dialog was filled.
  std::optional<vorrel::TColor> Colour() const { return colour_; }
  void SetColour(std::optional<vorrel::TColor> colour);
  bool ColourChanged = false;
  // The memo's text when OK was pressed.
  std::string EditedText;

  void btnColorClick();
  void SpeedButton1Click();
  void butOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<vorrel::TColor> colour_;
};

// "Insert Image :". References are made against DocumentFile (none: file URLs).
class TfrmImage : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmImage(QWidget* parent = nullptr);

  vorrel::TVorrEdit* txtImgFileName;
  QToolButton* spdImgFile;
  vorrel::TVorrEdit* txtImgDesc;
  vorrel::TVorrEdit *txtImgHeight, *txtImgWidth, *editBorderWidth;
  QComboBox* cmbAlignment;
  vorrel::TVorrEdit* txtImgURL;
  QToolButton* SpeedButton1;  // browses for the document to launch
  QToolButton* btnWizard;
  TImageControl* pmiPreview;
  QPushButton* butOK;
  QPushButton* butCancel;

  std::string DocumentFile;
  // The local file of the picture, and the SRC the caller gave.
  std::string ImageFile;
  std::string InitialSrc;
  // The link wizard: given the document field, answers the link chosen, or
  // nothing when it is cancelled. Empty: the wizard button is disabled.
  std::function<std::optional<std::string>(const std::string&)> LinkWizard;
  // The host's installation folder, asked when a field is entered (field help).
  std::function<std::string()> AppPath;
  // The help topic of the field last entered; 0 when none.
  int HelpTopic = 0;

  void FormShow();
  void spdImgFileClick();
  void SpeedButton1Click();
  void btnWizardClick();
  // Checks height, width and border (each empty or an integer) before
  // anything is taken; a bad one is reported and the dialog stays open.
  void butOKClick();
  // Entering a field: its help file and topic.
  void FieldEnter(QWidget* field);
  // "What's This?" on the field last entered.
  void WhatsThisClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool shown_ = false;
};

// What the link editor exchanges with the link dialog: its fields when it
// opens, and its fields and results when it ends with OK.
struct TLinkFields {
  std::string URL, Description, Target;  // txtURL, txtDesc, txtFrame; LinkURL, LinkDescription, LinkTarget
  std::string Font, Size;                // cmbFont, cmbSize texts
  bool Bold = false, Italic = false, Sup = false, Sub = false;
};
// The link's values as the dialog opens with them.
TLinkFields LinkFieldsOf(const TURL& link);
// OK with the dialog's values: false when both the URL and the description
// are blank (the caller removes the link); else the link takes them.
bool ApplyLinkFields(TURL& link, const TLinkFields& fields);

// The editors. `isNew`: the object was dropped a moment ago.
bool ShowTextEditor(THTMLText& text, bool isNew, const TObjectEditing& editing);
bool ShowURLEditor(TURL& link, bool isNew, const TObjectEditing& editing);
bool ShowImageEditor(THTMLImage& image, const TObjectEditing& editing);

// The editor of a text, link or picture object, as the Properties command
// calls it; other objects are left alone. Answers whether it removed it.
bool EditContentObject(QWidget* object, bool isNew, const TObjectEditing& editing);

}  // namespace tableform

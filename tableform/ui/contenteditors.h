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

class TColourSwatch;
class TFieldHelp;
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
  TColourSwatch* editColor;
  QToolButton* btnColor;
  QToolButton* SpeedButton1;  // removes the colour
  QToolButton *btnBold, *btnItalic, *btnUnderline;
  QToolButton *btnSuperScript, *btnSubscript;
  QToolButton* btnSmallCaps;  // hidden
  TMemo* memText;
  QPushButton* butOK;
  QPushButton* butCancel;

  // The memo's text when OK was pressed.
  std::string EditedText;

  void btnColorClick();
  void SpeedButton1Click();
  void butOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "Insert Image :". References are made against DocumentFile (none: file URLs).
class TfrmImage : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  // host: asked for its folder by the field help; may be empty.
  explicit TfrmImage(QWidget* parent = nullptr, platform::AutomationPtr host = {});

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
  // Runs the link wizard; empty: shown modally. Tests script it.
  TModalRun RunDialog;
  TFieldHelp* Help() const { return help_; }

  void FormShow();
  void spdImgFileClick();
  void SpeedButton1Click();
  void btnWizardClick();
  // Checks height, width and border (each empty or an integer) before
  // anything is taken; a bad one is reported and the dialog stays open.
  void butOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFieldHelp* help_ = nullptr;
  bool shown_ = false;
};

// What the link editor exchanges with the link dialog: its fields when it
// opens, and its fields and results when it ends with OK.
struct TLinkValues {
  std::string URL, Description, Target;  // txtURL, txtDesc, txtFrame; LinkURL, LinkDescription, LinkTarget
  std::string Font, Size;                // cmbFont, cmbSize texts
  bool Bold = false, Italic = false, Sup = false, Sub = false;
};
// The link's values as the dialog opens with them.
TLinkValues LinkValuesOf(const TURL& link);
// OK with the dialog's values: false when both the URL and the description
// are blank (the caller removes the link); else the link takes them.
bool ApplyLinkValues(TURL& link, const TLinkValues& fields);

// The editors. `isNew`: the object was dropped a moment ago.
bool ShowTextEditor(THTMLText& text, bool isNew, const TObjectEditing& editing);
bool ShowURLEditor(TURL& link, bool isNew, const TObjectEditing& editing);
bool ShowImageEditor(THTMLImage& image, const TObjectEditing& editing);

// The editor of a text, link or picture object, as the Properties command
// calls it; other objects are left alone. Answers whether it removed it.
bool EditContentObject(QWidget* object, bool isNew, const TObjectEditing& editing);

}  // namespace tableform

#pragma once
// The image map editor's three small dialogs: the link of a region just
// drawn, the map's default link, and the map's options before the markup is
// built. Each is shown modally by its caller, which copies the values out
// only on OK.
#include <string>

#include "common/ui/gradientform.h"
#include "imagemap/canvas/baseregion.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace imagemap {

inline constexpr const char* kEnterURLMessage = "Please enter a URL";
inline constexpr const char* kEnterMapNameMessage = "Please enter a map name";
inline constexpr const char* kHTMLFilter = "HTML Files|*.html;*.htm|All Files|*.*";
// Where the link dialogs read the host's document folder.
inline constexpr const char* kDialogDirectoriesKey = "Software\\Vorrel\\Brannic\\Options\\Directories";

// The host's document folder: the value "DocumentDir" of the key, empty
// when there is none. A settings store that cannot be read is shown in an
// error box, as everywhere else, and answers empty.
std::string ReadDocumentDir(const char* key);

// The help context a control carries (F1 and What's This?), 0 for none.
int HelpContextOf(const QWidget* widget);
void SetHelpContext(QWidget* widget, int context);

// A filter of the form "Name|*.a;*.b|Name|*.*" as Qt's file dialogs take it.
std::string QtFileFilter(const std::string& filter);

// True when a character typed into a border or spacing field passes: a
// digit or backspace.
bool BorderKeyPasses(char32_t typed);

// The URL and target fields and the browse button that both link dialogs have.
class TLinkDialog : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TLinkDialog(QWidget* parent);

  QComboBox* cmbURL = nullptr;
  QPushButton* btnOpen = nullptr;
  QComboBox* txtTarget = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

  std::string URL() const;
  std::string Target() const;
  // The browse button's start folder, read when the dialog is made.
  const std::string& DocumentDir() const { return documentDir_; }

  void btnOpenClick();

 protected:
  QLabel* MakeLabel(const char* text, const char* name = nullptr);

 private:
  std::string documentDir_;
};

class TfrmHotSpot : public TLinkDialog {
  Q_OBJECT
 public:
  explicit TfrmHotSpot(QWidget* parent = nullptr);
  QLineEdit* txtAlt = nullptr;
  std::string StatusText() const;
  void btnOkClick();
};

// The hot-spot dialog as a region asks for its link (THotSpotPrompt).
std::optional<THotSpotLink> AskHotSpot(QWidget* owner);

class TfrmDefaultHotSpot : public TLinkDialog {
  Q_OBJECT
 public:
  explicit TfrmDefaultHotSpot(QWidget* parent = nullptr);
  void btnOkClick();
};

class TfrmMapOptions : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmMapOptions(QWidget* parent = nullptr);

  QLineEdit* txtMapName = nullptr;
  QLineEdit* txtAltDesc = nullptr;
  QLineEdit* txtBorderWidth = nullptr;
  QLineEdit* txtHoriz = nullptr;
  QLineEdit* txtVert = nullptr;
  QComboBox* cmbAlign = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

  void btnOkClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace imagemap

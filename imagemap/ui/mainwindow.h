#pragma once
// The image map editor's window: a picture in a scroll area with the hot
// spots over it, the tool bar above and the link fields of the selected
// region below. Regions talk to it through the info channel (Info); the
// markup and the project file are model code it calls.
#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/gradientform.h"
#include "imagemap/canvas/baseregion.h"
#include "imagemap/model/infochannel.h"
#include "imagemap/model/markup.h"
#include "imagemap/model/project.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace vorrel {
class TSwatch;
}  // namespace vorrel

namespace imagemap {

class TAppHelp;
class TCircleRegion;
class TPolyRegion;
class TRectRegion;

inline constexpr const char* kMainCaption = "Zonara - v1.21";
inline constexpr const char* kProgramTitle = "Viver Eva";
inline constexpr const char* kSaveChangesQuestion = "Save changes?";
inline constexpr const char* kInsertedMessage = "The HTML has been inserted into Brannic.";
inline constexpr const char* kPictureFilter =
    "Image Files (*.GIF, *.JPG)|*.gif;*.jpg|Gif Files (*.GIF)|*.gif|JPEG Files (*.JPG)|*.jpg";
inline constexpr const char* kProjectFilter = "Client Side Imagemap Files (*.IM)|*.im";
inline constexpr const char* kProjectDefaultExt = "IM";
// Where the window reads the host's document folder.
inline constexpr const char* kMainDirectoriesKey = "Software\\Vorrel\\Brannic5\\Options\\Directories";

// "Image file not found. " and, on a new line, "Looking for " and the path.
std::string PictureNotFoundMessage(const std::string& path);

class TfrmImageMap : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmImageMap(QWidget* parent = nullptr);
  ~TfrmImageMap() override;

  // Commands, as the buttons and menu items run them.
  void btnNewClick();
  void Load1Click();
  // Answers false when the dialog was cancelled or the file could not be written.
  bool Save1Click();
  void btnCompileClick();
  void btnRectClick();
  void btnCircleClick();
  void btnPolyClick();
  void btnDeleteClick();
  void lblColourClick();
  void btnLoadURLClick();
  void Help1Click();
  void WhatsThis1Click();
  // A right press on a tool button: its Tag becomes the help context and the
  // "What's This?" menu pops up.
  void btnNewMouseDown(QWidget* button, QPoint globalPos);
  void Image1Click();
  void URLChange();
  void TargetChange();
  void txtInfoChange();

  // Opens a project file as Open does after its dialog.
  void LoadProject(const std::string& fileName);
  // Writes the project file as Save does after its dialog.
  void SaveProject(const std::string& fileName);
  // The picture as New does after its dialog: read, sized, shown.
  void LoadPictureFile(const std::string& fileName);

  TInfoChannel Info;
  bool Unchanged = true;
  bool PictureSelected = false;
  int HelpContext = 0;
  std::string DefaultURL, DefaultTarget;
  TMapOptions MapOptions;
  std::string DocumentDir;
  std::string PictureFile;
  std::vector<TRectRegion*> Rects;
  std::vector<TCircleRegion*> Circles;
  std::vector<TPolyRegion*> Polys;

  // The dialog that each drawn region asks for its link.
  THotSpotPrompt AskHotSpotLink;

  // Every region, rectangles first, then circles, then polygons.
  std::vector<TBaseRegion*> AllRegions() const;
  // The areas of the markup, in the order of the lists.
  std::vector<TArea> Areas() const;
  TMapProject Project() const;

  // Controls.
  QMenuBar* MainMenu = nullptr;
  QAction* New1 = nullptr;
  QAction* Compile1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* Help1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* pnlTop = nullptr;
  QToolButton* btnNew = nullptr;
  QToolButton* btnLoad = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnRect = nullptr;
  QToolButton* btnCircle = nullptr;
  QToolButton* btnPoly = nullptr;
  QToolButton* btnDelete = nullptr;
  QToolButton* btnCompile = nullptr;
  QToolButton* btnDone = nullptr;
  vorrel::TSwatch* lblColour = nullptr;
  QLabel* lblColourCaption = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* Sheet = nullptr;  // the picture's and the regions' parent
  QLabel* Image1 = nullptr;
  QWidget* Panel3 = nullptr;
  QWidget* pnlBottom = nullptr;
  QLabel* lblURL = nullptr;
  QComboBox* cmbURL = nullptr;
  QPushButton* btnLoadURL = nullptr;
  QLabel* lblTarget = nullptr;
  QLineEdit* txtTarget = nullptr;

  QColor LineColour() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildBottom();
  void FormCreate();
  void FormResize();
  void ClearRegions();
  void EnableButtons();
  void GetDefaultURL();
  void ScrollToOrigin();
  void StartRegion(TBaseRegion* region, QToolButton* button);
  // Refuses a shape button while a drawing is under way.
  bool DrawingUnderWay() const;
  void LinkRegion(TBaseRegion* region);
  void ShowError(const std::exception& error);
  void RunCommand(const std::function<void()>& command);

  TAppHelp* appHelp_ = nullptr;
};

}  // namespace imagemap

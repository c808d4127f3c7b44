#pragma once
// The button image editor's window: open a picture, crop, resize, fade its
// border, label it, preview its JPEG compression and save it, with undo.
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "buttonimage/model/croptool.h"
#include "buttonimage/model/editmath.h"
#include "buttonimage/model/undohistory.h"
#include "common/ui/gradientform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace vorrel { class TMouseTrackBar; }

namespace buttonimage {

class FrameShape;
class PictureCanvas;

inline constexpr const char* kProgramTitle = "Dozovu Divuzu";
inline constexpr const char* kStartCaption = "Dozovu Divuzu - v1.21";
// The Open dialog's filter: "All Image Files" lists every kind the picture
// layer reads, then one entry a kind.
std::string OpenFilter();
inline constexpr const char* kSaveAsFilter = "Jpeg files|*.JPG|Gif Files|*.GIF";

class TForm1 : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Commands, as the buttons and menus run them.
  void Open();
  void OpenFile(const std::string& fileName);
  void ChooseCrop();
  void ChooseResize();
  void ChooseBorderFade();
  void ChooseAddText();
  void btnCropClick();
  void btnResizeClick();
  void btnFadeClick();
  void btnSave1Click();
  void compress();
  void optJPEGClick();
  void optGifClick();
  void btnSaveFileClick();
  void btnSaveAsClick();
  void UndoLast();
  void UndoToStep(int step);
  void RestoreOriginal();
  void ShowRestoreMenu();
  void drawtext();
  void PageChange();

  const UndoHistory& History() const { return history_; }
  std::string WorkingFolder() const { return folder_; }
  std::string PreviewFile() const { return folder_ + "~ITtemp.jpg"; }
  const QImage& CanvasPicture() const;
  int JpegQuality() const { return quality_; }
  const TextLayout& Layout() const { return layout_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window (mainwindow.cpp).
  void BuildWindow();
  void SetToolsEnabled(bool enabled);
  // The tool button that stays down: `tool`, and none of the others.
  void KeepToolDown(QToolButton* tool);
  void ShowPage(const char* name);
  std::string ActivePageCaption() const;
  // Runs a command; an error reaches a message box, as an unhandled error would.
  template <class F> void Guard(F&& f);
  void LoadWorking(const std::string& fileName);
  void WriteCanvas(const std::string& fileName, const QImage& picture) const;
  void ShowWorking();
  void SetCanvasSize(int width, int height);
  void ScrollIntoView(const QRect& r);
  void HelpContents();
  std::string HelpFileIn(const char* window) const;
  void WhatsThis(QWidget* control, QPoint globalPos);

  // The Crop page (croppage.cpp).
  QWidget* BuildCropPage();
  void CanvasPress(QMouseEvent* e);
  void CanvasMove(QMouseEvent* e);
  void CanvasRelease(QMouseEvent* e);
  void CropFramePress(QMouseEvent* e);
  void CropFrameMove(QMouseEvent* e);
  void CropFrameRelease(QMouseEvent* e);
  void ShowCropLabels(const FrameRect& f);

  // The Resize page (resizepage.cpp).
  QWidget* BuildResizePage();
  void TakeSizeIntoFields();

  // The Border Fade page (fadepage.cpp).
  QWidget* BuildFadePage();

  // The Add Text page (textpage.cpp).
  QWidget* BuildTextPage();
  void ResetTextFrame();
  void SetTextSilently(const std::string& text);
  Placement CurrentPlacement() const;
  void PlacementClicked(QToolButton* button);
  void TextFramePress(QMouseEvent* e);
  void TextFrameMove(QMouseEvent* e);
  void TextFrameRelease(QMouseEvent* e);

  // The Compress page (comprpage.cpp).
  QWidget* BuildComprPage();

  std::string folder_;
  std::string workingFile_;
  std::string originalFile_;
  QImage working_;
  UndoHistory history_;
  TextLayout layout_;
  int quality_ = 100;
  // Crop.
  bool cropArmed_ = false, cropDrawing_ = false, cropDragging_ = false;
  CropZone cropZone_ = CropZone::None;
  QPoint cropStart_;
  // Resize.
  int ratioHeight_ = 0, ratioWidth_ = 0;
  // Border Fade and Add Text.
  QColor borderColour_ = Qt::black;
  QColor textColour_ = Qt::black;
  bool textDragging_ = false;
  QPoint textStart_;

  // Controls, named as the window's controls are.
  QAction* mnuOpen_ = nullptr;
  QAction* mnuSave_ = nullptr;
  QAction* mnuUndo_ = nullptr;
  QMenu* mnuEffects_ = nullptr;
  QToolButton* btnLoad1_ = nullptr;
  QToolButton* btnCrop1_ = nullptr;
  QToolButton* btnResize1_ = nullptr;
  QToolButton* btnBevel1_ = nullptr;
  QToolButton* btnText1_ = nullptr;
  QToolButton* btnSave1_ = nullptr;
  QToolButton* btnRestore1_ = nullptr;
  std::vector<QToolButton*> tools_;  // Crop, Resize, Border Fade, Add Text, Save
  QScrollArea* scrollBox_ = nullptr;
  PictureCanvas* Image1_ = nullptr;
  FrameShape* Shape1_ = nullptr;
  FrameShape* shape2_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  // The Crop page.
  QLabel* lblTop_ = nullptr;
  QLabel* lblLeft_ = nullptr;
  QLabel* lblHeight_ = nullptr;
  QLabel* lblWidth_ = nullptr;
  QPushButton* btnCrop_ = nullptr;
  // The Resize page.
  QLineEdit* txtHeight_ = nullptr;
  QLineEdit* txtWidth_ = nullptr;
  QCheckBox* chkProp_ = nullptr;
  // The Border Fade page.
  QSpinBox* spnBevelWidth_ = nullptr;
  QLabel* lblBorderColor_ = nullptr;
  // The Add Text page.
  QComboBox* cmbFontList_ = nullptr;
  QComboBox* cmbFontSize_ = nullptr;
  QLabel* lblColour_ = nullptr;
  QLineEdit* txtText_ = nullptr;
  QToolButton* btnBold_ = nullptr;
  QToolButton* btnItalic_ = nullptr;
  QToolButton* btnUnderline_ = nullptr;
  std::vector<QToolButton*> placements_;  // Centre, Centre Top, Centre Bottom, Caption
  // The Compress page.
  vorrel::TMouseTrackBar* MouseTrackBar1_ = nullptr;
  QLabel* lblOrigSize_ = nullptr;
  QLabel* lblCompSize_ = nullptr;
  QRadioButton* optJPEG_ = nullptr;
  QRadioButton* optGif_ = nullptr;
  QStackedWidget* formatPanels_ = nullptr;
  QLineEdit* txtSaveFilename_ = nullptr;
};

}  // namespace buttonimage

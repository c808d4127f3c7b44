#pragma once
// The animation builder's main window: the tool buttons, the three pages of
// settings, the frame strip, the File, Command and Help menus, the preview
// in a browser of the host's list and the compile dialog.
#include <memory>
#include <string>
#include <vector>

#include "animator/model/animation.h"
#include "common/ui/gradientform.h"
#include "platform/registry.h"

namespace vorrel {
class TVorrEdit;
class TVorrColourPicker;
class TWhatsThis;
}  // namespace vorrel
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace animator {

class TFrame;

inline constexpr const char* kProgramTitle = "Devovuru";
inline constexpr const char* kProgramVersion = "1.3";
inline constexpr const char* kRegKey = "Software\\Vorrel\\Brannic\\Devovuru";

inline constexpr const char* kNoCurrentFrameMessage = "Please click on a frame before setting the caption.";
inline constexpr const char* kClearQuestion = "Are you sure you want to clear the animation ?";
inline constexpr const char* kNoBrowserMessage =
    "You need to define at least one web browser from within Brannic before you can preview here.";
inline constexpr const char* kNoFramesMessage =
    "You have not added any images to the animation yet !  Please click on the \"Add Image\" button and choose one "
    "or more image files.";

class TfrmAnimator : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmAnimator(QWidget* parent = nullptr);
  ~TfrmAnimator() override;

  // The animation as the window holds it now.
  TAnimSettings Settings() const;
  TAnimation Animation() const;
  const std::vector<TFrame*>& FrameList() const { return frames_; }
  TFrame* CurrentFrame() const { return currentFrame_; }
  int SelectedCount() const { return selectedCount_; }
  // The animation file the window works on; empty when none.
  const std::string& CurrentFile() const { return currentFile_; }

  // Frames.
  bool AddFrame(const std::string& fileName, const std::string& caption);
  void LayoutFrames();
  void SetFrameSelected(TFrame& frame, bool value);
  void DeselectAll(TFrame* except = nullptr);
  void AnimClick(TFrame& frame, bool ctrl);
  void AnimDragDrop(TFrame& dragged, TFrame& target);
  void scrFramesDragOver(int x);
  void txtCaptionChange();
  void btnAddClick();
  void btnDeleteClick();
  void btnDeleteAllClick();
  void btnFitClick();
  void spnFontSizeUpClick();
  void spnFontSizeDownClick();

  // The tag and the files.
  void ResetAnimation();
  void ParseAnimationTag(const std::string& text);
  void LoadAnimationFile(const std::string& fileName);
  void mnuFileOpenClick();
  void mnuFileSaveClick();
  void mnuFileSaveAsClick();

  // Preview, compile, help.
  void btnPreviewClick();
  void ShowAnimationPreview(const std::string& browser);
  void btnCompileClick();
  void btnExitClick();
  void mnuHelpContentsClick();
  void mnuHelpAboutClick();

  QToolButton* btnAdd;
  QToolButton* btnCompile;
  QToolButton* btnPreview;
  QToolButton* btnDelete;
  QToolButton* btnDeleteAll;
  QToolButton* btnExit;
  QToolButton* btnFit;
  QToolButton* spnFontSizeUp;
  QToolButton* spnFontSizeDown;
  QLabel* lblFilename;
  QLabel* lblSize;
  QTabWidget* pgAnimator;
  vorrel::TVorrEdit* txtJavaWidth;
  vorrel::TVorrEdit* txtJavaHeight;
  vorrel::TVorrEdit* txtBetweenFrames;
  vorrel::TVorrEdit* txtDelay;
  vorrel::TVorrEdit* txtRepeat;
  vorrel::TVorrColourPicker* scpBGColour;
  vorrel::TVorrEdit* txtBackImage;
  vorrel::TVorrEdit* txtSoundtrack;
  QComboBox* cmbEdge;
  QComboBox* cmbHorizDirection;
  vorrel::TVorrEdit* txtHorizSpeed;
  QComboBox* cmbVertDirection;
  vorrel::TVorrEdit* txtVerticalSpeed;
  QComboBox* cmbFontName;
  vorrel::TVorrEdit* txtFontSize;
  QComboBox* cmbFontStyle;
  QPlainTextEdit* txtCaption;
  QScrollArea* scrFrames;
  QCheckBox* chkExchange;
  QMenuBar* MainMenu;
  QMenu* mnuFile;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildOptionsPage();
  QWidget* BuildBehaviourPage();
  QWidget* BuildCaptionsPage();
  void BuildMenu();
  void FormCreate();
  void SetCaptionText(const std::string& text);  // the caption field, without its change handler
  // Puts the settings into the fields of the three pages, bgText into the colour entry.
  void ShowSettings(const TAnimSettings& settings, const std::string& bgText);
  void SetCurrentFile(const std::string& fileName);
  void StripHeightFor(int frameCount);
  void FreeFrame(TFrame* frame);
  // The frame strip's keys: Left, Right, Home and End select a frame as a
  // click does, Space clicks the frame in hand, Delete deletes the selected
  // frames. True when the key was used.
  bool FrameStripKey(int key);
  TFrame* StripKeyFrame() const;
  void ShowStripFocus();

  std::vector<TFrame*> frames_;
  // The parameters of the tag read last, as written (TAnimation::ValuesAsRead).
  TValuesAsRead valuesAsRead_;
  TFrame* currentFrame_ = nullptr;
  int selectedCount_ = 0;
  std::string currentFile_;
  QWidget* strip_ = nullptr;  // the strip's content, holding the frames
  vorrel::TWhatsThis* ct = nullptr;
  std::unique_ptr<platform::TRegIniFile> reg_;
  bool shown_ = false;
};

}  // namespace animator

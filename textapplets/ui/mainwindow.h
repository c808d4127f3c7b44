#pragma once
// The text-effects builder's main window: one page an effect, the sample
// text with its font, size, style and colours, the speed, and the commands
// New, Compile (the tag into the host document), Preview (in a browser of
// the builder's own list) and Exit. The applet size window is kept beside it.
#include <string>
#include <vector>

#include "common/ui/gradientform.h"
#include "textapplets/model/browserlist.h"
#include "textapplets/model/effecttag.h"

namespace vorrel { class TVorrEdit; }
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace textapplets {

class TfrmAppletSize;

inline constexpr const char* kProgramTitle = "Vide Zirerid";
inline constexpr const char* kProgramVersion = "1.1";
inline constexpr const char* kHelpFile = "ziv.hlp";
inline constexpr const char* kHelpWindow = "conceptf";

class TfrmQuesk : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  // The size window is the one the program made at start; it outlives this window.
  explicit TfrmQuesk(TfrmAppletSize* appletSize, QWidget* parent = nullptr);
  ~TfrmQuesk() override;

  // The settings the tag is made from, as the window holds them now.
  EffectSettings Settings() const;
  std::string BuildEffectTag() const;
  // The class of the active page.
  std::string ActiveEffect() const;

  QTabWidget* tabEffects;
  vorrel::TVorrEdit* txtSpeed;
  QScrollBar* scrSpeed;
  QLabel* lblLeftSpeed;
  QLabel* lblRightSpeed;
  QPlainTextEdit* memText;
  QToolButton* btnBold;
  QToolButton* btnItalic;
  QComboBox* cmbFont;
  QComboBox* cmbFontSize;
  QToolButton* btnTextColour;
  QToolButton* btnBackColour;
  QToolButton* btnAppletSize;
  QToolButton* btnNew;
  QToolButton* btnCompile;
  QToolButton* btnPreview;
  QToolButton* btnExit;
  QCheckBox* chkCreditsCenter;
  QCheckBox* chkJumpmanRandom;
  QMenuBar* MainMenu;
  TVorrBrowser sb;
  TfrmAppletSize* frmAppletSize;

  // Handlers, as the controls run them.
  void btnNewClick();
  void btnBoldClick();
  void btnItalicClick();
  void cmbFontClick();
  void cmbFontSizeClick();
  void btnTextColourClick();
  void btnBackColourClick();
  void txtSpeedChange();
  void scrSpeedChange();
  void tabEffectsChange();
  void btnAppletSizeClick();
  void btnCompileClick();
  void btnPreviewClick();
  void ShowEffectPreview(const std::string& browser);
  void btnExitClick();
  void Contents1Click();
  void Search1Click();
  void About1Click();

  void ResetEffect();
  void UpdateSampleStyle();
  void MakeStyleCode();

  vorrel::TColor TextColour() const { return textColour_; }
  vorrel::TColor BackColour() const { return backColour_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildPages();
  void BuildControls();
  void SetSampleColours();

  vorrel::TColor textColour_ = vorrel::RGB(0, 0, 0);
  vorrel::TColor backColour_ = vorrel::RGB(255, 255, 255);
  bool speedFeedback_ = false;
  std::vector<QWidget*> pages_;
};

}  // namespace textapplets

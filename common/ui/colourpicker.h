#pragma once
// TfrmColorPicker: the modal "Color Picker" dialog. A 16 x 16 palette grid
// (the built-in web-safe palette or GIF, JASC, RIFF and Photoshop palette
// files), the current colour as three decimal and three hexadecimal fields,
// sixteen custom colours per named scheme kept in the registry store, screen
// sampling, finding the nearest palette colour, a colour spectrum panel and
// the screen magnifier (magnifier.h).
//
// Using it:
//   TfrmColorPicker picker(parent);
//   picker.SetStartColour(colour);          // optional
//   if (picker.ShowModal() == platform::ModalResult::OK) use(picker.ChosenColour());
//
// Settings live below HKEY_CURRENT_USER "\Software\Vorrel\Color Picker".
// Screen pixels come through platform/screen/screen.h.
#include <QCursor>
#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/palette.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

class QComboBox;
class QFrame;
class QPushButton;
class QAction;

namespace vorrel {

class TPaletteGrid;
class TColourSwatch;
class TTriangle;
class TImageBox;
class TVorrEdit;
class TfrmZoom;

extern const char* const kColorPickerKey;  // "\Software\Vorrel\Color Picker"

// The sampling and magnifying cursors of the picker and its magnifier.
QCursor SampleCursor();
QCursor MagnifyCursor();

class TfrmColorPicker : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmColorPicker(QWidget* parent = nullptr);
  ~TfrmColorPicker() override;

  void SetStartColour(TColor colour) { SetCurrentColour(colour); }
  // The sample shape's colour; after OK, the chosen colour.
  TColor CurrentColour() const { return current_; }
  TColor ChosenColour() const { return chosen_; }
  platform::ModalResult ShowModal();

  // Commands, as the controls run them.
  void SetCurrentColour(TColor colour);
  void cmbPalClick();
  void btnLoadFileClick();
  void LoadCurrentPalette();
  void FillPaletteList(const std::string& folder);
  void btnFindClick();
  void btnSampleClick();
  void btnMoreColorClick();
  void btnZoomClick();
  void btnAddSchemeClick();
  void btnDeleteSchemeClick();
  void cmbSchemesClick();
  void mnuFadeClick();
  void btnOKClick();
  // The pop-up menu of a swatch: 0 set current colour, 1 delete, 3 clear all.
  void SwatchMenuCommand(TColourSwatch& swatch, int item);

  bool SpectrumShown() const { return spectrumShown_; }
  bool Sampling() const { return sampling_; }
  bool Fade() const { return fade_; }
  QPoint SpectrumPoint() const { return point_; }
  const std::string& CurrentFile() const { return currentFile_; }
  const std::string& PaletteFolder() const { return paletteFolder_; }
  platform::TRegIniFile& Registry() { return *reg_; }
  TPaletteGrid* Grid() const { return grid1_; }
  TTriangle* HorizontalMarker() const { return markerH_; }
  TTriangle* VerticalMarker() const { return markerV_; }
  TImageBox* SpectrumImage() const { return imgSpectrum_; }
  TImageBox* GreyImage() const { return imgGreys_; }
  QWidget* SpectrumPanel() const { return pnlSpectrum_; }
  const std::vector<TColourSwatch*>& Swatches() const { return swatches_; }
  TfrmZoom* Magnifier() const { return zoom_; }

  // Spectrum point selection: moves the markers and makes the pixel current.
  void PlaceMarkers(int x, int y);
  void SelectSpectrumPoint(int x, int y);
  void LocateInSpectrum(bool nearest);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildSpectrumPanel();
  void BuildSpectrum();
  void ShowSpectrum(bool show);
  void ShowPalette(const TPalette& entries);
  void ShowGifPalette();
  void LoadPaletteFile();
  void LoadSchemes();
  void LoadCustomColours();
  void SaveCustomColours();
  void ClearCustomSwatches();
  void SetSwatchColour(TColourSwatch& swatch, TColor colour);
  std::string SchemeSection(const std::string& scheme) const;
  std::string SelectedScheme() const;
  void DecimalFieldChanged(TVorrEdit* dec, TVorrEdit* hex);
  void HexFieldChanged(TVorrEdit* hex, TVorrEdit* dec);
  bool PasteShortcut(TVorrEdit* field);
  bool SpectrumKey(QKeyEvent* e);
  void EndSampling();
  void SampleAt(QPoint global);
  void SpectrumMouse(QMouseEvent* e, bool press);
  void GreyMouse(QMouseEvent* e, bool press);
  void MarkerDrag(TTriangle& marker, QMouseEvent* e, bool press);
  void SpectrumPanelClick(QPoint p);
  void SetSelectedName(QComboBox* box, const std::string& name);

  std::unique_ptr<platform::TRegIniFile> reg_;
  QComboBox* cmbPal_ = nullptr;
  QComboBox* cmbSort_ = nullptr;
  QComboBox* cmbSchemes_ = nullptr;
  QPushButton* btnLoadFile_ = nullptr;
  QPushButton* btnFind_ = nullptr;
  QPushButton* btnSample_ = nullptr;
  QPushButton* btnZoom_ = nullptr;
  QPushButton* btnMoreColor_ = nullptr;
  TPaletteGrid* grid1_ = nullptr;
  QFrame* shColor_ = nullptr;
  TVorrEdit *txtRed_ = nullptr, *txtGreen_ = nullptr, *txtBlue_ = nullptr;
  TVorrEdit *txtHexRed_ = nullptr, *txtHexGreen_ = nullptr, *txtHexBlue_ = nullptr;
  QWidget* pnlCustom_ = nullptr;
  std::vector<TColourSwatch*> swatches_;
  QAction* mnuFade_ = nullptr;
  QWidget* pnlSpectrum_ = nullptr;
  TImageBox* imgSpectrum_ = nullptr;
  TImageBox* imgGreys_ = nullptr;
  TTriangle* markerH_ = nullptr;
  TTriangle* markerV_ = nullptr;
  TfrmZoom* zoom_ = nullptr;  // a child window, made when first shown

  TColor current_ = 0;
  TColor chosen_ = 0;
  std::string currentFile_;
  std::string paletteFolder_;
  bool fade_ = false;
  bool sampling_ = false;
  bool spectrumShown_ = false;
  bool spectrumBuilt_ = false;
  bool updating_ = false;
  bool confined_ = false;
  QPoint point_{-1, -1};
  QPoint dragStart_;
  int arrowStep_ = 10;
};

}  // namespace vorrel

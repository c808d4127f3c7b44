/*
 * Runs a modal colour picker that keeps one current colour in step with a 256-cell palette grid,
 * six red, green and blue fields (decimal and hex), screen sampling, a magnifier and an optional
 * spectrum panel. Each way of choosing a colour ends in SetCurrentColour, which rewrites the
 * fields and the swatch. Palettes come from GIF, PAL or ACT files, with a websafe palette written
 * to the temp folder from a resource. Settings and the sixteen custom colours of each named scheme
 * are kept in an ini-style registry store under kColorPickerKey, which reg_ opens in the
 * constructor before anything reads or writes it.
 */
#include "common/ui/colourpicker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "common/paths.h"
#include "common/huebands.h"
#include "common/text.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/magnifier.h"
#include "common/ui/regstate.h"
#include "common/ui/vorredit.h"
#include "platform/eventguard.h"
#include "platform/screen/screen.h"

namespace vorrel {

// Root key of every stored setting; the custom colour schemes live under its "Custom Colours"
// subkey.
const char* const kColorPickerKey = "\\Software\\Vorrel\\Color Picker";

namespace {

// The built-in palette's file name: it is always listed first in the palette combo and is loaded
// from the temp folder.
const char* const kWebSafe = "websafe.pal";
// Name shown for the scheme whose colours sit directly in the "Custom Colours" section rather than
// in a subsection (see SchemeSection).
const char* const kDefaultScheme = "[Default]";
const char* const kCustom = "Custom Colours";
// Colour given to a custom swatch that has no stored value or has been deleted or cleared.
const TColor kWhite = 0xFFFFFF;

// Layout: the palette side, then the spectrum panel to its right.
constexpr int kSpectrumPanelLeft = 228;
constexpr int kClientHeight = 492;

std::string u(const QString& s) { return s.toUtf8().toStdString(); }
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Only the low byte is formatted, as two upper-case digits: 255 gives "FF", 5 gives "05", and 256
// gives "00".
std::string Hex2(int v) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

// Sets a field's text when it differs, keeping its caret.
void SetFieldText(TVorrEdit* f, const std::string& text) {
  // Leaving an equal text alone keeps the caret and selection. It also ends the round trip between
  // a decimal field and its hex partner.
  if (f->Text() == text) return;
  const int caret = f->cursorPosition();
  f->SetText(text);
  // The old caret is clamped to the new length: a caret at 3 in "255" becomes 1 after the text is
  // set to "7".
  f->setCursorPosition(std::min(caret, int(f->text().size())));
}

QCursor ResourceCursor(const char* name, int hotX, int hotY) {
  RegisterResources();
  // Falls back to the cross cursor when the resource image cannot be read; hotX and hotY give the
  // pixel that marks the pointed place.
  const QPixmap pm = QPixmap::fromImage(ReadResourceImage(ResourcePath(name, "CURSOR")));
  if (pm.isNull()) return QCursor(Qt::CrossCursor);
  return QCursor(pm, hotX, hotY);
}

}  // namespace

QCursor SampleCursor() { return ResourceCursor("SAMPLECURSOR", 0, 31); }
QCursor MagnifyCursor() { return ResourceCursor("MAGNIFYCURSOR", 12, 12); }

// The controls must exist before the settings are read, because LoadSchemes, FillPaletteList and
// cmbPalClick fill and select them.
TfrmColorPicker::TfrmColorPicker(QWidget* parent) : QDialog(parent) {
  setObjectName("frmColorPicker");
  setWindowTitle("Color Picker");
  BuildControls();
  BuildSpectrumPanel();
  // Narrowed to hide the spectrum panel.
  setFixedSize(kSpectrumPanelLeft - 2, kClientHeight);

  reg_ = std::make_unique<platform::TRegIniFile>(kColorPickerKey);
  // A stored value that is no number falls back to a step of 10; SpectrumKey uses it for
  // Ctrl+arrow moves.
  arrowStep_ = StrToIntDefault(reg_->ReadString("", " Arrow Key Movement", "10"), 10);
  LoadSchemes();
  const std::string webSafe = GetTempDir() + kWebSafe;
  // The websafe palette is written out only when the temp folder lacks it; cmbPalClick loads it
  // from there.
  if (!QFileInfo::exists(q(webSafe))) ExtractResourceToFile(webSafe, "WEBSAFE", "PALETTE");
  FillPaletteList(reg_->ReadString("", "InitialDir", ""));
  SetSelectedName(cmbPal_, reg_->ReadString("", "Last File", kWebSafe));
  // The last file can be gone from the listed folder; the websafe entry is then selected instead.
  if (cmbPal_->currentIndex() < 0) SetSelectedName(cmbPal_, kWebSafe);
  // Loads the selected palette into the grid and stores its name back as "Last File".
  cmbPalClick();
  if (ReadRegBool(*reg_, "", "Show ", "false")) {
    btnMoreColor_->setChecked(true);
    ShowSpectrum(true);
  }
  fade_ = IsTrueText(reg_->ReadString("", "Fade", "false"));
  mnuFade_->setChecked(fade_);
  imgSpectrum_->setCursor(SampleCursor());
  imgGreys_->setCursor(SampleCursor());

  // The window sees keys first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

TfrmColorPicker::~TfrmColorPicker() {
  // The magnifier keeps the registry object: it goes first.
  delete zoom_;
}

void TfrmColorPicker::BuildControls() {
  // autoDefault is off so that only OK, made the default below, reacts to Enter.
  auto button = [this](const char* name, const char* text, QRect r) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
  };
  cmbPal_ = new QComboBox(this);
  cmbPal_->setObjectName("cmbPal");
  cmbPal_->setGeometry(8, 8, 180, 22);
  // activated comes only from the user, so SetSelectedName's programmatic selections do not reload
  // the palette.
  connect(cmbPal_, &QComboBox::activated, this, [this] { cmbPalClick(); });
  btnLoadFile_ = button("btnLoadFile", "...", QRect(192, 8, 26, 22));
  btnLoadFile_->setToolTip("Load a palette file");
  connect(btnLoadFile_, &QPushButton::clicked, this, [this] { btnLoadFileClick(); });

  grid1_ = new TPaletteGrid(this);
  grid1_->setObjectName("grid1");
  grid1_->move(8, 36);
  // A grid cell reports its colour as RGB text, which is parsed back into the current colour.
  grid1_->OnSelectCell = [this](int i) { SetCurrentColour(RGBTextToColor(grid1_->CellText(i))); };
  grid1_->OnDblClick = [this] { btnOKClick(); };

  auto* lblSort = new QLabel("Sort:", this);
  lblSort->setGeometry(8, 252, 36, 22);
  cmbSort_ = new QComboBox(this);
  cmbSort_->setObjectName("cmbSort");
  cmbSort_->addItems({"Palette Order", "Luminance"});
  cmbSort_->setGeometry(44, 252, 174, 22);
  connect(cmbSort_, &QComboBox::activated, this, [this] { LoadCurrentPalette(); });

  shColor_ = new QFrame(this);
  shColor_->setObjectName("shColor");
  shColor_->setGeometry(8, 282, 44, 68);
  shColor_->setFrameShape(QFrame::Box);
  shColor_->setAutoFillBackground(true);
  // Lets eventFilter catch Shift+right-click on the swatch to offer the Fade menu.
  shColor_->installEventFilter(this);

  const char* names[3] = {"Red", "Green", "Blue"};
  // Pointers to the member pointers, so one loop can create and store all six fields.
  TVorrEdit** decimals[3] = {&txtRed_, &txtGreen_, &txtBlue_};
  TVorrEdit** hexes[3] = {&txtHexRed_, &txtHexGreen_, &txtHexBlue_};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(QString(names[i]) + ":", this);
    l->setGeometry(58, 282 + 24 * i, 40, 22);
    auto* d = new TVorrEdit(this);
    d->setObjectName(QString("txt") + names[i]);
    d->NumericOnly = true;
    // With Max 255 and three characters, each decimal field holds one channel value.
    d->Max = 255;
    d->setMaxLength(3);
    d->setGeometry(100, 282 + 24 * i, 48, 22);
    *decimals[i] = d;
    auto* h = new TVorrEdit(this);
    h->setObjectName(QString("txtHex") + names[i]);
    h->AllowChars = "1234567890ABCDEFabcdef";
    h->setMaxLength(2);
    h->setGeometry(170, 282 + 24 * i, 48, 22);
    *hexes[i] = h;
    auto* hash = new QLabel("#", this);
    hash->setGeometry(158, 282 + 24 * i, 10, 22);
  }
  // Connected only after all six fields exist, since each handler is given the pair of fields for
  // one channel.
  for (int i = 0; i < 3; ++i) {
    TVorrEdit *d = *decimals[i], *h = *hexes[i];
    // Editing one field rewrites its partner, which fires that partner's handler. For example,
    // "007" in Red sets hex "07"; that writes "7" back to Red, whose handler finds hex "07"
    // already in place and stops.
    connect(d, &QLineEdit::textChanged, this, [this, d, h] { DecimalFieldChanged(d, h); });
    connect(h, &QLineEdit::textChanged, this, [this, d, h] { HexFieldChanged(h, d); });
    d->Loaded();
    h->Loaded();
  }

  btnFind_ = button("btnFind", "Find", QRect(8, 358, 50, 24));
  btnFind_->setToolTip("Find nearest color in the palette");
  connect(btnFind_, &QPushButton::clicked, this, [this] { btnFindClick(); });
  btnSample_ = button("btnSample", "Sample", QRect(62, 358, 54, 24));
  btnSample_->setToolTip("Pick a color from anywhere on the screen");
  connect(btnSample_, &QPushButton::clicked, this, [this] { btnSampleClick(); });
  // Lets eventFilter start sampling on a right-click or Shift+click of the button.
  btnSample_->installEventFilter(this);
  btnZoom_ = button("btnZoom", "Zoom", QRect(120, 358, 50, 24));
  btnZoom_->setToolTip("Magnify an area of the screen");
  connect(btnZoom_, &QPushButton::clicked, this, [this] { btnZoomClick(); });
  btnMoreColor_ = button("btnMoreColor", ">>", QRect(174, 358, 44, 24));
  btnMoreColor_->setCheckable(true);
  btnMoreColor_->setToolTip("Show the color spectrum");
  connect(btnMoreColor_, &QPushButton::clicked, this, [this] { btnMoreColorClick(); });

  auto* lblCustom = new QLabel("Custom Colors:", this);
  lblCustom->setGeometry(8, 388, 210, 18);
  pnlCustom_ = new QWidget(this);
  pnlCustom_->setObjectName("pnlCustom");
  // Holds the sixteen custom swatches, 13 pixels apart, that LoadCustomColours recreates.
  pnlCustom_->setGeometry(8, 406, 210, 15);

  cmbSchemes_ = new QComboBox(this);
  cmbSchemes_->setObjectName("cmbSchemes");
  cmbSchemes_->setGeometry(8, 426, 150, 22);
  connect(cmbSchemes_, &QComboBox::activated, this, [this] { cmbSchemesClick(); });
  auto* add = button("btnAddScheme", "+", QRect(162, 426, 26, 22));
  add->setToolTip("Add a scheme");
  connect(add, &QPushButton::clicked, this, [this] { btnAddSchemeClick(); });
  auto* del = button("btnDeleteScheme", "-", QRect(192, 426, 26, 22));
  del->setToolTip("Delete this scheme");
  connect(del, &QPushButton::clicked, this, [this] { btnDeleteSchemeClick(); });

  auto* ok = button("btnOK", "OK", QRect(8, 460, 100, 26));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
  auto* cancel = button("btnCancel", "Cancel", QRect(118, 460, 100, 26));
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

  // Never added to a menu bar: its text labels the swatch's popup menu and its checked state
  // mirrors fade_.
  mnuFade_ = new QAction("&Fade", this);
  mnuFade_->setObjectName("mnuFade");
  mnuFade_->setCheckable(true);
}

void TfrmColorPicker::BuildSpectrumPanel() {
  pnlSpectrum_ = new QFrame(this);
  pnlSpectrum_->setObjectName("pnlSpectrum");
  static_cast<QFrame*>(pnlSpectrum_)->setFrameShape(QFrame::StyledPanel);
  // Placed to the right of the narrow dialog's width, so it can be seen only once ShowSpectrum
  // widens the window.
  pnlSpectrum_->setGeometry(kSpectrumPanelLeft, 8, 120, kClientHeight - 16);
  pnlSpectrum_->installEventFilter(this);
  imgSpectrum_ = new TImageBox(pnlSpectrum_);
  imgSpectrum_->setObjectName("imgSpectrum");
  // The layout height only places the image box; BuildSpectrum resizes it to the drawn picture.
  imgSpectrum_->setGeometry(kSpectrumLeft, kSpectrumTop, kSpectrumWidth, kSpectrumLayoutHeight);
  imgSpectrum_->OnMouseDown = [this](QMouseEvent* e) { SpectrumMouse(e, true); };
  imgSpectrum_->OnMouseMove = [this](QMouseEvent* e) { SpectrumMouse(e, false); };
  // Releasing the button frees the pointer that a press on the image confined to it.
  imgSpectrum_->OnMouseUp = [this](QMouseEvent*) { platform::Dialogs().clipCursor(nullptr); confined_ = false; };
  imgGreys_ = new TImageBox(pnlSpectrum_);
  imgGreys_->setObjectName("imgGreys");
  // The grey strip sits below the spectrum's six bands, 8 pixels further down.
  imgGreys_->setGeometry(kSpectrumLeft, kSpectrumTop + 6 * kSpectrumBand + 8, kSpectrumWidth, 26);
  imgGreys_->OnMouseDown = [this](QMouseEvent* e) { GreyMouse(e, true); };
  imgGreys_->OnMouseMove = [this](QMouseEvent* e) { GreyMouse(e, false); };
  imgGreys_->OnMouseUp = [this](QMouseEvent*) { platform::Dialogs().clipCursor(nullptr); confined_ = false; };

  // The markers: pointing down above the image, pointing right left of it.
  markerH_ = new TTriangle(pnlSpectrum_);
  markerH_->setObjectName("triHorizontal");
  markerH_->SetHorizontal(true);
  markerH_->setGeometry(kSpectrumLeft + kSpectrumWidth / 2, kSpectrumTop - kMarkerShort, kMarkerLong, kMarkerShort);
  // Low and High bound where a drag or a panel click can move each marker.
  const MarkerRange h = HorizontalMarkerRange(kSpectrumLeft, kSpectrumWidth);
  markerH_->Low = h.low;
  markerH_->High = h.high;
  markerV_ = new TTriangle(pnlSpectrum_);
  markerV_->setObjectName("triVertical");
  markerV_->SetHorizontal(false);
  markerV_->setGeometry(kSpectrumLeft - kMarkerShort, kSpectrumTop + kSpectrumLayoutHeight / 2, kMarkerShort,
                        kMarkerLong);
  const MarkerRange v = VerticalMarkerRange(kSpectrumTop, kSpectrumLayoutHeight);
  markerV_->Low = v.low;
  markerV_->High = v.high;
  // Both markers share the handlers; MarkerDrag reads the marker's orientation to decide which
  // coordinate changes.
  for (TTriangle* m : {markerH_, markerV_}) {
    m->OnMouseDown = [this](TTriangle& t, QMouseEvent* e) { MarkerDrag(t, e, true); };
    m->OnMouseMove = [this](TTriangle& t, QMouseEvent* e) { MarkerDrag(t, e, false); };
  }
}

platform::ModalResult TfrmColorPicker::ShowModal() {
  return exec() == QDialog::Accepted ? platform::ModalResult::OK : platform::ModalResult::Cancel;
}

void TfrmColorPicker::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  grid1_->setFocus();
  // The magnifier is created on the first showing after done() deleted the last one; what it picks
  // becomes the current colour.
  if (!zoom_) {
    zoom_ = new TfrmZoom(this);
    zoom_->OnPick = [this](TColor c) { SetCurrentColour(c); };
  }
}

void TfrmColorPicker::closeEvent(QCloseEvent* e) {
  // Sampling must not outlive the window: this frees the mouse grab and restores the override
  // cursor.
  EndSampling();
  QDialog::closeEvent(e);
}

void TfrmColorPicker::done(int r) {
  // Ends sampling on accept and reject alike, before the dialog's own handling.
  EndSampling();
  QDialog::done(r);
  // The magnifier goes with the closed dialog; the next showing makes a new one.
  if (zoom_) {
    zoom_->deleteLater();
    zoom_ = nullptr;
  }
}

// ---- current colour and the fields

void TfrmColorPicker::SetCurrentColour(TColor colour) {
  // Only the 24 colour bits are kept, so fields and swatch see a plain RGB value.
  colour &= 0xFFFFFF;
  current_ = colour;
  // Stops the field handlers from treating these writes as edits and calling back here.
  updating_ = true;
  const int parts[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  TVorrEdit* decimals[3] = {txtRed_, txtGreen_, txtBlue_};
  TVorrEdit* hexes[3] = {txtHexRed_, txtHexGreen_, txtHexBlue_};
  for (int i = 0; i < 3; ++i) {
    SetFieldText(decimals[i], std::to_string(parts[i]));
    SetFieldText(hexes[i], Hex2(parts[i]));
  }
  updating_ = false;
  QPalette p = shColor_->palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  shColor_->setPalette(p);
}

void TfrmColorPicker::DecimalFieldChanged(TVorrEdit* dec, TVorrEdit* hex) {
  if (updating_) return;
  // An empty field is ignored, so clearing a field to retype it does not change the colour.
  if (dec->Text().empty()) return;
  SetFieldText(hex, Hex2(dec->AsInteger()));
  SetCurrentColour(RGB(txtRed_->AsInteger(), txtGreen_->AsInteger(), txtBlue_->AsInteger()));
}

void TfrmColorPicker::HexFieldChanged(TVorrEdit* hex, TVorrEdit* dec) {
  if (updating_) return;
  const std::string t = hex->Text();
  // A hex field is acted on only once it holds two characters; "$" marks the text as hexadecimal
  // for StrToIntDefault, with 0 when it does not parse.
  if (t.size() != 2) return;
  SetFieldText(dec, std::to_string(StrToIntDefault("$" + t, 0)));
  SetCurrentColour(RGB(txtRed_->AsInteger(), txtGreen_->AsInteger(), txtBlue_->AsInteger()));
}

// Returns true when the paste is consumed, so eventFilter drops the key. A false result lets the
// field paste normally.
bool TfrmColorPicker::PasteShortcut(TVorrEdit* field) {
  const std::string clip = u(QGuiApplication::clipboard()->text());
  if (clip.empty()) return false;
  if (field == txtHexRed_ || field == txtHexGreen_ || field == txtHexBlue_) {
    const std::string code = TrimQuotes(ReplaceAll(clip, "#", "", true));
    // After removing "#" and quotes, "#FF8000" gives "FF8000", and its three pairs go to the hex
    // fields. Each pair then updates its decimal partner through HexFieldChanged.
    if (code.size() == 6) {
      txtHexRed_->SetText(code.substr(0, 2));
      txtHexGreen_->SetText(code.substr(2, 2));
      txtHexBlue_->SetText(code.substr(4, 2));
    } else {
      platform::ShowMessage(clip + " is not a valid HTML color code.");
    }
    return true;
  }
  // Only the Red field takes a comma list, filling all three decimal fields. Any other clipboard
  // text is consumed unpasted, since the function returns true.
  if (field == txtRed_) {
    StringList items;
    if (clip.find(',') != std::string::npos && SplitByDelimiter(clip, ",", items) == 2) {
      txtRed_->SetText(Trim(items[0]));
      txtGreen_->SetText(Trim(items[1]));
      txtBlue_->SetText(Trim(items[2]));
    }
    return true;
  }
  return false;
}

// ---- palettes

void TfrmColorPicker::SetSelectedName(QComboBox* box, const std::string& name) {
  // Matches names without regard to ASCII case. With no match the combo is left with no selection
  // (index -1), which callers test for.
  for (int i = 0; i < box->count(); ++i)
    if (SameTextAscii(u(box->itemText(i)), name)) {
      box->setCurrentIndex(i);
      return;
    }
  box->setCurrentIndex(-1);
}

void TfrmColorPicker::FillPaletteList(const std::string& folder) {
  cmbPal_->clear();
  // With no folder given, the user's home folder stands for the program's folder.
  paletteFolder_ = folder.empty() ? u(QDir::homePath()) : folder;
  std::vector<std::string> names{kWebSafe};
  const QStringList all = QDir(q(paletteFolder_)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const char* mask : {"*.pal", "*.gif", "*.act"})
    for (const QString& f : all)
      if (MatchesMask(u(f), mask)) names.push_back(u(f));
  // Sorted without regard to case. std::unique then drops only exact neighbours, such as a
  // websafe.pal also found in the folder.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(q(a), q(b), Qt::CaseInsensitive) < 0;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const auto& n : names) cmbPal_->addItem(q(n));
}

void TfrmColorPicker::cmbPalClick() {
  const std::string name = u(cmbPal_->currentText());
  // An empty name or the websafe entry both load the copy in the temp folder.
  if (name.empty() || name == kWebSafe) {
    currentFile_ = GetTempDir() + kWebSafe;
  } else {
    currentFile_ = JoinPath(paletteFolder_, name);
    if (!QFileInfo(q(currentFile_)).isFile()) {
      platform::ShowMessage("The file " + AddQuotes(currentFile_) +
                            " does not exist.  The default websafe palette will be displayed instead.");
      // A listed file that has since gone is replaced by the websafe palette, and the combo is
      // switched to match.
      SetSelectedName(cmbPal_, kWebSafe);
      currentFile_ = GetTempDir() + kWebSafe;
    }
  }
  LoadCurrentPalette();
  reg_->WriteString("", "Last File", u(cmbPal_->currentText()));
}

void TfrmColorPicker::btnLoadFileClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::OpenFile;
  r.text = "Open";
  r.initial = reg_->ReadString("", "InitialDir", "");
  // Each alternative is a description and a mask joined by "|"; the extension of the file now
  // shown picks which filter comes first.
  std::string filter = "GIF files (*.gif)|*.gif|Palette Files (RIFF & JASC) (*.pal)|*.pal|Photoshop Palettes (*.act)|*.act";
  // The preselected filter goes first.
  const std::string ext = AnsiLowerCase(ExtractFileExt(currentFile_));
  if (ext == ".pal")
    filter = "Palette Files (RIFF & JASC) (*.pal)|*.pal|GIF files (*.gif)|*.gif|Photoshop Palettes (*.act)|*.act";
  else if (ext == ".act")
    filter = "Photoshop Palettes (*.act)|*.act|GIF files (*.gif)|*.gif|Palette Files (RIFF & JASC) (*.pal)|*.pal";
  r.caption = ConvertFileFilter(filter);
  const auto chosen = platform::Dialogs().openFile(r);
  if (!chosen) return;
  currentFile_ = *chosen;
  LoadCurrentPalette();
  std::string folder = ExtractFilePath(*chosen);
  // Removes a trailing slash, but a bare "/" is kept: "/home/pal/" is stored as "/home/pal".
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  reg_->WriteString("", "InitialDir", folder);
  // The list is rebuilt from the chosen file's folder so that the file can be selected in it.
  FillPaletteList(folder);
  SetSelectedName(cmbPal_, ExtractFileName(*chosen));
}

void TfrmColorPicker::LoadCurrentPalette() {
  if (currentFile_.empty()) return;
  if (PaletteKindOf(currentFile_) == PaletteKind::Gif) ShowGifPalette();
  else LoadPaletteFile();
}

void TfrmColorPicker::ShowGifPalette() {
  TPalette p;
  std::string bytes;
  try {
    bytes = ReadFileToString(currentFile_);
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what());
    return;
  }
  // A negative result means the file has no readable global palette; the grid then keeps what it
  // showed.
  if (ReadGifPalette(bytes, p) < 0) {
    platform::ShowMessage(
        "An error occurred while reading this file.  It is either not a valid GIF file or it has no Global Palette.");
    return;
  }
  // Sort index 1 is Luminance; a GIF palette is sorted over all 256 entries.
  if (cmbSort_->currentIndex() == 1) SortByLightness(p, 256);
  ShowPalette(p);
}

void TfrmColorPicker::LoadPaletteFile() {
  TPalette p;
  int count = 0;
  try {
    const std::string bytes = ReadFileToString(currentFile_);
    // The reader returns how many entries it filled, and only those are sorted. The EPaletteError
    // handler comes before the general one, so that error gets the palette message.
    count = PaletteKindOf(currentFile_) == PaletteKind::Act ? ReadActPalette(bytes, p) : ReadPalPalette(bytes, p);
  } catch (const EPaletteError&) {
    platform::ShowMessage("The file " + AddQuotes(currentFile_) + " is not a valid palette file.");
    return;
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what());
    return;
  }
  if (cmbSort_->currentIndex() == 1) SortByLightness(p, count);
  ShowPalette(p);
}

void TfrmColorPicker::ShowPalette(const TPalette& entries) {
  // Fading is skipped while the window is hidden, e.g. during the constructor's first load.
  if (fade_ && isVisible()) {
    // 14 frames, each cell stepping from what it shows to its new colour.
    std::array<TColor, 256> from;
    for (int i = 0; i < 256; ++i) from[size_t(i)] = grid1_->ShownColour(i);
    // Frame k shows each channel k/15 of the way from the old to the new colour: red 0 to 150
    // shows 50 at k = 5. The last frame is 13/15, and the loop below sets the exact colours. The
    // 15 ms sleeps block the window for about 210 ms.
    for (int k = 0; k < 14; ++k) {
      for (int i = 0; i < 256; ++i) {
        const TColor a = from[size_t(i)], b = EntryColour(entries[size_t(i)]);
        auto step = [k](int x, int y) { return x + (y - x) * k / 15; };
        grid1_->SetShownColour(i, RGB(step(GetRValue(a), GetRValue(b)), step(GetGValue(a), GetGValue(b)),
                                      step(GetBValue(a), GetBValue(b))));
      }
      grid1_->repaint();
      QThread::msleep(15);
    }
  }
  for (int i = 0; i < 256; ++i) grid1_->SetCell(i, EntryColour(entries[size_t(i)]));
}

// ---- find, sample, spectrum

void TfrmColorPicker::btnFindClick() {
  // With the spectrum shown, the spectrum search runs first and can set current_ to its nearest
  // pixel; the palette search then uses that colour.
  if (spectrumShown_) LocateInSpectrum(true);
  grid1_->SelectCell(FindNearestEntry(grid1_->Colours(), current_));
  grid1_->setFocus();
}

void TfrmColorPicker::btnSampleClick() {
  // Grabbing the mouse sends moves from anywhere on the screen to this window, so mouseMoveEvent
  // can sample outside it; EndSampling undoes each step.
  grabMouse();
  setMouseTracking(true);
  sampling_ = true;
  btnSample_->setDown(true);
  QApplication::setOverrideCursor(SampleCursor());
}

void TfrmColorPicker::EndSampling() {
  // The guard keeps restoreOverrideCursor and releaseMouse to one call per sampling.
  if (!sampling_) return;
  sampling_ = false;
  btnSample_->setDown(false);
  setMouseTracking(false);
  QApplication::restoreOverrideCursor();
  releaseMouse();
}

void TfrmColorPicker::SampleAt(QPoint global) {
  // No pixel is read when ScreenPixel gives none; the colour is then unchanged.
  if (const auto px = platform::ScreenPixel(global)) SetCurrentColour(RGB(qRed(*px), qGreen(*px), qBlue(*px)));
}

void TfrmColorPicker::mousePressEvent(QMouseEvent* e) {
  // A click on the background also releases the capture.
  if (!sampling_ && QWidget::mouseGrabber() == this) releaseMouse();
  QDialog::mousePressEvent(e);
}

void TfrmColorPicker::mouseMoveEvent(QMouseEvent* e) {
  // Samples at every move while sampling, or while the left button is held over the window.
  if (sampling_ || (e->buttons() & Qt::LeftButton)) SampleAt(e->globalPosition().toPoint());
  QDialog::mouseMoveEvent(e);
}

void TfrmColorPicker::mouseReleaseEvent(QMouseEvent* e) {
  // Any release ends sampling: after Sample, the next click fixes the colour the moves last
  // sampled.
  EndSampling();
  QDialog::mouseReleaseEvent(e);
}

void TfrmColorPicker::btnMoreColorClick() {
  ShowSpectrum(btnMoreColor_->isChecked());
  reg_->WriteString("", "Show ", BoolToText(spectrumShown_));
}

void TfrmColorPicker::BuildSpectrum() {
  // The spectrum and grey pictures are drawn once and reused for every later showing.
  if (spectrumBuilt_) return;
  QImage s(kSpectrumWidth, 1, QImage::Format_RGB888);
  DrawSpectrumBitmap(s, kSpectrumBand);
  imgSpectrum_->resize(s.size());
  imgSpectrum_->SetPicture(s);
  imgGreys_->SetPicture(DrawGreyBitmap(kSpectrumWidth, imgGreys_->height()));
  spectrumBuilt_ = true;
}

void TfrmColorPicker::ShowSpectrum(bool show) {
  spectrumShown_ = show;
  btnMoreColor_->setChecked(show);
  btnMoreColor_->setText(show ? "<<" : ">>");
  if (show) {
    BuildSpectrum();
    // Widens the window to take in the spectrum panel plus an 8-pixel margin; the narrow size
    // below hides it again.
    setFixedSize(kSpectrumPanelLeft + pnlSpectrum_->width() + 8, kClientHeight);
    LocateInSpectrum(false);
  } else {
    setFixedSize(kSpectrumPanelLeft - 2, kClientHeight);
  }
}

void TfrmColorPicker::PlaceMarkers(int x, int y) {
  markerV_->move(markerV_->x(), VerticalMarkerTopFor(y));
  markerH_->move(HorizontalMarkerLeftFor(x), markerH_->y());
}

void TfrmColorPicker::SelectSpectrumPoint(int x, int y) {
  // point_ remembers the picked pixel; MarkerDrag and SpectrumKey move on from it.
  SetCurrentColour(PixelColorAt(imgSpectrum_->Picture, x, y));
  point_ = QPoint(x, y);
}

void TfrmColorPicker::LocateInSpectrum(bool nearest) {
  BuildSpectrum();
  const QImage& s = imgSpectrum_->Picture;
  // A remembered point that already shows the current colour makes the search needless. nearest =
  // false asks the search for the exact colour, and with no result the markers stay put.
  if (point_.x() >= 0 && PixelColorAt(s, point_.x(), point_.y()) == current_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto at = vorrel::LocateInSpectrum(s, current_, nearest);
  QApplication::restoreOverrideCursor();
  if (!at) return;
  PlaceMarkers(at->x(), at->y());
  SelectSpectrumPoint(at->x(), at->y());
}

void TfrmColorPicker::SpectrumMouse(QMouseEvent* e, bool press) {
  QPoint p = e->position().toPoint();
  if (press) {
    // Only a left press confines the pointer to the image; moves act only while the left button is
    // held.
    if (e->button() != Qt::LeftButton) return;
    platform::Dialogs().clipCursor(imgSpectrum_);
    confined_ = true;
  } else if (!(e->buttons() & Qt::LeftButton)) {
    return;
  }
  // While confined the pointer cannot leave the image.
  if (confined_)
    p = QPoint(std::clamp(p.x(), 0, imgSpectrum_->width() - 1), std::clamp(p.y(), 0, imgSpectrum_->height() - 1));
  PlaceMarkers(p.x(), p.y());
  SelectSpectrumPoint(p.x(), p.y());
}

void TfrmColorPicker::GreyMouse(QMouseEvent* e, bool press) {
  QPoint p = e->position().toPoint();
  if (press) {
    // Unlike the spectrum, a press on the grey strip only confines the pointer: the colour changes
    // on the moves that follow.
    if (e->button() != Qt::LeftButton) return;
    platform::Dialogs().clipCursor(imgGreys_);
    confined_ = true;
    return;
  }
  if (!(e->buttons() & Qt::LeftButton)) return;
  if (confined_)
    p = QPoint(std::clamp(p.x(), 0, imgGreys_->width() - 1), std::clamp(p.y(), 0, imgGreys_->height() - 1));
  SetCurrentColour(PixelColorAt(imgGreys_->Picture, p.x(), p.y()));
}

void TfrmColorPicker::MarkerDrag(TTriangle& m, QMouseEvent* e, bool press) {
  if (press) {
    // dragStart_ is the press point inside the marker. Adding the move's offset from it keeps the
    // grab point under the pointer: pressed at 5 and moved to 8, the marker moves 3 pixels right.
    if (e->button() == Qt::LeftButton) dragStart_ = e->position().toPoint();
    return;
  }
  if (!(e->buttons() & Qt::LeftButton)) return;
  const QPoint p = e->position().toPoint();
  if (m.Horizontal()) {
    m.move(std::clamp(m.x() + p.x() - dragStart_.x(), m.Low, m.High), m.y());
    // Only the marker's own coordinate of point_ changes; the other is kept.
    SelectSpectrumPoint(PointXOfHorizontalMarker(m.x()), point_.y());
  } else {
    m.move(m.x(), std::clamp(m.y() + p.y() - dragStart_.y(), m.Low, m.High));
    SelectSpectrumPoint(point_.x(), PointYOfVerticalMarker(m.y()));
  }
}

void TfrmColorPicker::SpectrumPanelClick(QPoint p) {
  // Beside the images: the strip above moves the horizontal marker, the
  // strip to the left the vertical one, as a drag to that place would.
  if (p.y() < kSpectrumTop && p.x() >= kSpectrumLeft - 8) {
    markerH_->move(std::clamp(p.x() - kMarkerLong / 2, markerH_->Low, markerH_->High), markerH_->y());
    SelectSpectrumPoint(PointXOfHorizontalMarker(markerH_->x()), point_.y());
  } else if (p.x() < kSpectrumLeft && p.y() >= kSpectrumTop - 8) {
    markerV_->move(markerV_->x(), std::clamp(p.y() - kMarkerLong / 2, markerV_->Low, markerV_->High));
    SelectSpectrumPoint(point_.x(), PointYOfVerticalMarker(markerV_->y()));
  }
}

bool TfrmColorPicker::SpectrumKey(QKeyEvent* e) {
  int dx = 0, dy = 0;
  switch (e->key()) {
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    default: return false;
  }
  // The stored step may be any integer: the move is worked out wide enough
  // that no step wraps round, and a point off the picture is ignored.
  const long long step = (e->modifiers() & Qt::ControlModifier) ? arrowStep_ : 1;
  const long long x = point_.x() + dx * step, y = point_.y() + dy * step;
  const QImage& s = imgSpectrum_->Picture;
  if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) {
    PlaceMarkers(int(x), int(y));
    SelectSpectrumPoint(int(x), int(y));
  }
  return true;
}

bool TfrmColorPicker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The arrow keys move the spectrum's point, but on a custom colour
    // swatch they go from swatch to swatch.
    if (spectrumShown_ && !qobject_cast<TColourSwatch*>(watched) && SpectrumKey(k)) return true;
    const bool paste = (k->key() == Qt::Key_V && (k->modifiers() & Qt::ControlModifier)) ||
                       (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier));
    if (paste)
      if (auto* f = qobject_cast<TVorrEdit*>(watched); f && PasteShortcut(f)) return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(event);
    // A right-click or Shift+click starts sampling without the button's normal click being
    // delivered.
    if (watched == btnSample_ && (m->button() == Qt::RightButton || (m->modifiers() & Qt::ShiftModifier))) {
      btnSampleClick();
      return true;
    }
    if (watched == shColor_ && m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier)) {
      platform::DialogRequest r;
      r.kind = platform::DialogRequest::Kind::PopupMenu;
      r.items = {u(mnuFade_->text())};
      r.hasPoint = true;
      r.x = m->position().toPoint().x() + x();
      // The menu is placed from the click point offset by the swatch's and the window's positions,
      // 50 pixels lower.
      r.y = m->position().toPoint().y() + shColor_->y() + y() + 50;
      // Item 0 is the only item, Fade.
      if (platform::Dialogs().popupMenu(r) == 0) mnuFadeClick();
      return true;
    }
    if (watched == pnlSpectrum_ && m->button() == Qt::LeftButton) {
      SpectrumPanelClick(m->position().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmColorPicker::mnuFadeClick() {
  // The flag is stored at once and read back by the next dialog's constructor.
  fade_ = !fade_;
  reg_->WriteString("", "Fade", BoolToText(fade_));
  mnuFade_->setChecked(fade_);
}

void TfrmColorPicker::btnZoomClick() {
  if (!zoom_) return;
  setFocus();
  // The magnifier reads and stores its settings through this dialog's store.
  zoom_->Registry = reg_.get();
  // A stored position that is no number is reported; the magnifier opens anyway.
  platform::RunGuarded([this] { LoadFormPosition(*reg_, zoom_, "Color Picker Zoom"); });
  // Runs modally; the button is set up again once the magnifier closes.
  zoom_->exec();
  btnZoom_->setDown(false);
}

// ---- custom colours

std::string TfrmColorPicker::SelectedScheme() const {
  const std::string s = u(cmbSchemes_->currentText());
  // No selected text counts as the default scheme.
  return s.empty() ? kDefaultScheme : s;
}

std::string TfrmColorPicker::SchemeSection(const std::string& scheme) const {
  // "[Default]" maps to "Custom Colours" and a scheme "Warm" to "Custom Colours\Warm".
  return scheme == kDefaultScheme ? std::string(kCustom) : std::string(kCustom) + "\\" + scheme;
}

void TfrmColorPicker::LoadSchemes() {
  cmbSchemes_->clear();
  platform::TRegIniFile custom(std::string(kColorPickerKey) + "\\" + kCustom);
  // Each subsection of "Custom Colours" is one added scheme, named by its key.
  std::vector<std::string> names = custom.ReadSections();
  // A stored key of the default scheme's name (no scheme can be added so)
  // would list it twice.
  std::erase_if(names, [](const std::string& n) { return SameTextAscii(n, kDefaultScheme); });
  names.push_back(kDefaultScheme);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(q(a), q(b), Qt::CaseInsensitive) < 0;
  });
  for (const auto& n : names) cmbSchemes_->addItem(q(n));
  SetSelectedName(cmbSchemes_, reg_->ReadString("", "Last Scheme", kDefaultScheme));
  // A stored last scheme that no longer exists falls back to the default.
  if (cmbSchemes_->currentIndex() < 0) SetSelectedName(cmbSchemes_, kDefaultScheme);
  LoadCustomColours();
}

void TfrmColorPicker::LoadCustomColours() {
  const std::string section = SchemeSection(SelectedScheme());
  // All sixteen swatches are rebuilt on each scheme change.
  for (TColourSwatch* s : swatches_) delete s;
  swatches_.clear();
  // The count of stored values decides how many swatches are read, by the names "0" up to the
  // count less one. With 5 stored values, swatches 1 to 5 take them and the rest are white.
  const size_t stored = reg_->ReadSection(section).size();
  for (int i = 0; i < 16; ++i) {
    auto* s = new TColourSwatch(pnlCustom_, i + 1);
    s->move(1 + 13 * i, 2);
    s->OnClick = [this](TColourSwatch& w) { SetCurrentColour(w.Colour()); };
    s->OnContextMenu = [this](TColourSwatch& w, QPoint global) {
      platform::DialogRequest r;
      r.kind = platform::DialogRequest::Kind::PopupMenu;
      r.items = {"&Set Current Color", "&Delete Color", "-", "&Clear All Colors"};
      r.hasPoint = true;
      r.x = global.x();
      r.y = global.y();
      SwatchMenuCommand(w, platform::Dialogs().popupMenu(r));
    };
    // Each swatch gets the filter too, so eventFilter can leave its arrow keys to it.
    s->installEventFilter(this);
    s->show();
    swatches_.push_back(s);
    if (size_t(i) < stored) SetSwatchColour(*s, TColor(reg_->ReadInteger(section, std::to_string(i), int(kWhite))));
    else s->SetColour(kWhite);
  }
}

void TfrmColorPicker::SetSwatchColour(TColourSwatch& swatch, TColor colour) {
  swatch.SetColour(colour & 0xFFFFFF);
  // The tooltip shows the colour both as "#RRGGBB" and as RGB text.
  swatch.setToolTip(q("#" + ColorToHex(colour) + "\r\n" + ColorToRGBText(colour)));
}

void TfrmColorPicker::SaveCustomColours() {
  // Writes all sixteen colours as integers named "0" to "15" in the current scheme's section,
  // which LoadCustomColours reads back.
  const std::string section = SchemeSection(SelectedScheme());
  for (size_t i = 0; i < swatches_.size(); ++i)
    reg_->WriteInteger(section, std::to_string(i), int(swatches_[i]->Colour()));
}

void TfrmColorPicker::ClearCustomSwatches() {
  // Only the swatches change; the store keeps the old values until SaveCustomColours next runs.
  for (TColourSwatch* s : swatches_) {
    s->SetColour(kWhite);
    s->setToolTip({});
  }
}

void TfrmColorPicker::SwatchMenuCommand(TColourSwatch& swatch, int item) {
  // The values are indexes into the swatch menu's items; 2 is the separator, and other values,
  // such as a closed menu, do nothing.
  switch (item) {
    case 0:
      SetSwatchColour(swatch, current_);
      SaveCustomColours();
      break;
    case 1:
      SetSwatchColour(swatch, kWhite);
      SaveCustomColours();
      break;
    case 3:
      if (ConfirmYesNo("Are you sure you want to clear all custom colors ?")) ClearCustomSwatches();
      break;
    default: break;
  }
}

void TfrmColorPicker::cmbSchemesClick() {
  // The chosen scheme is stored at once as the one to open next time.
  reg_->WriteString("", "Last Scheme", SelectedScheme());
  LoadCustomColours();
}

void TfrmColorPicker::btnAddSchemeClick() {
  const std::string name = platform::InputBox("New Scheme Name", "Please choose a name for this scheme", "");
  // An empty name ends the add; a name already listed, in any case, is ignored.
  if (name.empty()) return;
  // A scheme name becomes a key of the store, where "\" would nest keys.
  if (name.find('\\') != std::string::npos) {
    platform::ShowMessage("Scheme names cannot contain \"\\\".");
    return;
  }
  for (int i = 0; i < cmbSchemes_->count(); ++i)
    if (SameTextAscii(u(cmbSchemes_->itemText(i)), name)) return;
  std::vector<std::string> names;
  for (int i = 0; i < cmbSchemes_->count(); ++i) names.push_back(u(cmbSchemes_->itemText(i)));
  names.push_back(name);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(q(a), q(b), Qt::CaseInsensitive) < 0;
  });
  // The scheme is only listed; nothing is stored until its colours are first saved.
  cmbSchemes_->clear();
  for (const auto& n : names) cmbSchemes_->addItem(q(n));
  SetSelectedName(cmbSchemes_, name);
  LoadCustomColours();
}

void TfrmColorPicker::btnDeleteSchemeClick() {
  const std::string name = SelectedScheme();
  if (name == kDefaultScheme) {
    platform::ShowMessage("The [Default] scheme cannot be deleted.");
    return;
  }
  if (!ConfirmYesNo("Are you sure you want to remove this scheme ?")) return;
  // Removes the scheme's stored section, then its list entry, and shows the default scheme's
  // colours.
  reg_->EraseSection(SchemeSection(name));
  cmbSchemes_->removeItem(cmbSchemes_->currentIndex());
  SetSelectedName(cmbSchemes_, kDefaultScheme);
  LoadCustomColours();
}

void TfrmColorPicker::btnOKClick() {
  // chosen_ keeps the colour once the dialog has closed; the swatches are saved before accepting.
  chosen_ = current_;
  SaveCustomColours();
  accept();
}

}  // namespace vorrel

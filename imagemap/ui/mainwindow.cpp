/*
 * The image map editor's main window shows one picture in a scroll area and keeps the drawn
 * regions in three lists, rectangles, circles and polygons, each a widget on the same sheet as the
 * picture. Each region is given the shared Info channel, and every change of its word (DRAWING,
 * DRAWN, MOVE, REPAINT, MISS or a cancel word) runs txtInfoChange. The bottom URL and Target
 * fields edit the selected region or, after a click on the bare picture, the map's default link.
 * Toolbar and menu commands go through RunCommand. Compile inserts the built markup into the host,
 * Save and Open write and read a project file, and Unchanged records whether there are edits New
 * should offer to save.
 */
#include "imagemap/ui/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/paths.h"
#include "common/ui/keyedglyph.h"
#include "common/ui/swatch.h"
#include "imagemap/canvas/circleregion.h"
#include "imagemap/canvas/cursors.h"
#include "imagemap/canvas/polyregion.h"
#include "imagemap/canvas/rectregion.h"
#include "imagemap/model/mapregions.h"
#include "imagemap/ui/help.h"
#include "imagemap/ui/hostinsert.h"
#include "imagemap/ui/linkdialogs.h"
#include "imagemap/ui/picture.h"
#include "platform/automation.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/registry.h"

namespace imagemap {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string U(const QString& s) { return s.toUtf8().toStdString(); }

// Makes a 34-pixel square, auto-raised tool button with a hint, and stores a numeric tag as a
// property that btnNewMouseDown reads as the What's This help context. If the glyph resource fails
// to load, the first letter of the hint is shown as text instead.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint, const char* glyph, int tag) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  b->setFixedSize(34, 34);
  b->setIconSize(QSize(24, 24));
  // Tab comes to it; a click leaves the focus where it was.
  b->setFocusPolicy(Qt::TabFocus);
  b->setAutoRaise(true);
  b->setProperty("tag", tag);
  QImage picture;
  try {
    vorrel::LoadBitmapResource(picture, glyph);
    // Dark ink drawn light on a dark desktop, as every tool's glyphs.
    b->setIcon(QIcon(vorrel::GlyphPixmap(picture)));
  } catch (const std::exception&) {
    b->setText(QString::fromLatin1(hint).left(1));
  }
  return b;
}

// A shortcut is set only when keys are given.
QAction* Item(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys = {}) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  if (!keys.isEmpty()) a->setShortcut(keys);
  return a;
}

// Start folder for the picture and project dialogs.
std::string HomeFolder() { return U(QDir::homePath()); }

// Copies the region's box, URL and target into a state record; the two trailing members start
// empty, and Project fills the shape for circles and polygons.
TRegionState StateOf(const TBaseRegion& r) { return {r.Box(), r.URL, r.Target, {}, {}}; }

}  // namespace

std::string PictureNotFoundMessage(const std::string& path) {
  return "Image file not found. \nLooking for " + path;
}

TfrmImageMap::TfrmImageMap(QWidget* parent) : TGradientForm(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmImageMap"));
  setModal(false);
  vorrel::RegisterResources();
  SetUpCursors();  // also makes the editor's resources known
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu | vorrel::biMinimize | vorrel::biMaximize | vorrel::biHelp);

  BuildMenus();
  BuildToolBar();

  // The sheet is the scroll area's content: the picture label and every region widget are its
  // children, so they scroll together. widgetResizable is false so the sheet keeps the size
  // LoadPictureFile gives it.
  ScrollBox1 = new QScrollArea(ClientArea());
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidgetResizable(false);
  Sheet = new QWidget;
  Sheet->setObjectName(QStringLiteral("ScrollBox1Sheet"));
  Sheet->resize(0, 0);
  ScrollBox1->setWidget(Sheet);
  Image1 = new QLabel(Sheet);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Mouse tracking lets the event filter see moves with no button held, so it can reset the cursor
  // over the bare picture.
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);
  // Stays hidden until a picture is loaded.
  Image1->hide();

  BuildBottom();

  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu);
  layout->addWidget(Panel1);
  layout->addWidget(ScrollBox1, 1);
  layout->addWidget(Panel3);

  // Every change of the Info word runs txtInfoChange; the destructor clears this hook first.
  Info.OnChange = [this] { txtInfoChange(); };
  // LinkRegion's prompt reads AskHotSpotLink each time it is called, so replacing it changes the
  // prompt for every region, including those already linked.
  AskHotSpotLink = AskHotSpot;

  SetClientSize(417, 323);
  CentreOnScreen();
  // FormCreate runs last, after every widget it refers to exists.
  FormCreate();
}

// The hook is dropped first so that no later change to Info during teardown calls back into this
// window; the screen cursor is then set back to default.
TfrmImageMap::~TfrmImageMap() {
  Info.OnChange = nullptr;
  SetScreenCursor(TScreenCursor::Default);
}

void TfrmImageMap::BuildMenus() {
  MainMenu = new QMenuBar(ClientArea());
  MainMenu->setObjectName(QStringLiteral("MainMenu1"));
  // Non-native, so the menu bar stays inside the window rather than moving to a global bar.
  MainMenu->setNativeMenuBar(false);
  QMenu* file = MainMenu->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  New1 = Item(file, "New1", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
  Compile1 = Item(file, "Compile1", "&Compile");
  // Compile and Save stay hidden until a picture is loaded; EnableButtons shows them.
  Compile1->setVisible(false);
  Open1 = Item(file, "Open1", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1 = Item(file, "Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
  Save1->setVisible(false);
  file->addSeparator();
  Exit1 = Item(file, "Exit1", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Help is a bare action on the bar that opens no menu.
  Help1 = MainMenu->addAction(QStringLiteral("&Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  // The shortcuts work while the menu is closed.
  for (QAction* a : {New1, Compile1, Open1, Save1, Exit1}) addAction(a);

  // Commands go through RunCommand, so a failure is handled by RunGuarded and the screen cursor is
  // reset when it reports one. Exit and Help are called directly.
  connect(New1, &QAction::triggered, this, [this] { RunCommand([this] { btnNewClick(); }); });
  connect(Compile1, &QAction::triggered, this, [this] { RunCommand([this] { btnCompileClick(); }); });
  connect(Open1, &QAction::triggered, this, [this] { RunCommand([this] { Load1Click(); }); });
  connect(Save1, &QAction::triggered, this, [this] { RunCommand([this] { Save1Click(); }); });
  connect(Exit1, &QAction::triggered, this, [this] { close(); });
  connect(Help1, &QAction::triggered, this, [this] { Help1Click(); });
}

void TfrmImageMap::BuildToolBar() {
  Panel1 = new QFrame(ClientArea());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  static_cast<QFrame*>(Panel1)->setFrameShape(QFrame::Panel);
  static_cast<QFrame*>(Panel1)->setFrameShadow(QFrame::Raised);
  Panel1->setFixedHeight(44);
  // Panel resizes reach FormResize, which centres the fixed-size button strip.
  Panel1->installEventFilter(this);
  pnlTop = new QWidget(Panel1);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));

  // The last argument is the help context, stored as the tag. Save and Compile carry 0 and are
  // left out of the event filter at the end of this method, so they have no right-click menu.
  btnNew = ToolButton(pnlTop, "btnNew", "New", "ZONARANEW", 11);
  btnLoad = ToolButton(pnlTop, "btnLoad", "Load", "ZONARALOAD", 28);
  btnSave = ToolButton(pnlTop, "btnSave", "Save", "ZONARASAVE", 0);
  btnRect = ToolButton(pnlTop, "btnRect", "Rectangle", "ZONARARECT", 12);
  btnCircle = ToolButton(pnlTop, "btnCircle", "Circle", "ZONARACIRCLE", 13);
  btnPoly = ToolButton(pnlTop, "btnPoly", "Polygon", "ZONARAPOLY", 14);
  btnDelete = ToolButton(pnlTop, "btnDelete", "Delete Region", "ZONARADELETE", 15);
  btnCompile = ToolButton(pnlTop, "btnCompile", "Compile HTML", "ZONARACOMPILE", 0);
  btnDone = ToolButton(pnlTop, "btnDone", "Exit", "ZONARAEXIT", 17);
  // Shape buttons stay checked while their drawing is under way; DRAWN and ClearRegions uncheck
  // them.
  for (QToolButton* b : {btnRect, btnCircle, btnPoly}) b->setCheckable(true);
  // Everything but New, Load and Exit waits for a picture; EnableButtons turns these on.
  for (QToolButton* b : {btnSave, btnRect, btnCircle, btnPoly, btnDelete, btnCompile}) b->setEnabled(false);

  lblColour = new vorrel::TSwatch(pnlTop);
  lblColour->setObjectName(QStringLiteral("lblColour"));
  lblColour->setToolTip(QStringLiteral("Line Color"));
  lblColour->setAccessibleName(QStringLiteral("Line Color"));
  lblColour->setProperty("tag", 19);
  lblColour->setFixedSize(30, 16);
  // As the tool buttons: Tab comes to it, a click leaves the focus where it was.
  lblColour->setFocusPolicy(Qt::TabFocus);
  lblColour->SetColour(Qt::black);
  lblColour->setEnabled(false);
  lblColour->installEventFilter(this);
  lblColourCaption = new QLabel(QStringLiteral("Line Color"), pnlTop);
  lblColourCaption->setObjectName(QStringLiteral("lblLineColour"));
  QFont small = lblColourCaption->font();
  small.setPixelSize(9);
  lblColourCaption->setFont(small);
  lblColourCaption->setEnabled(false);

  auto* swatch = new QVBoxLayout;
  swatch->setContentsMargins(4, 0, 0, 0);
  swatch->setSpacing(1);
  swatch->addWidget(lblColour, 0, Qt::AlignHCenter);
  swatch->addWidget(lblColourCaption, 0, Qt::AlignHCenter);
  auto* bar = new QHBoxLayout(pnlTop);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(1);
  for (QToolButton* b : {btnNew, btnLoad, btnSave, btnRect, btnCircle, btnPoly, btnDelete, btnCompile, btnDone})
    bar->addWidget(b);
  bar->addLayout(swatch);
  // The strip is fixed at its natural size, so FormResize can centre it in the panel by position
  // alone.
  pnlTop->adjustSize();
  pnlTop->setFixedSize(pnlTop->sizeHint());

  connect(btnNew, &QToolButton::clicked, this, [this] { RunCommand([this] { btnNewClick(); }); });
  connect(btnLoad, &QToolButton::clicked, this, [this] { RunCommand([this] { Load1Click(); }); });
  connect(btnSave, &QToolButton::clicked, this, [this] { RunCommand([this] { Save1Click(); }); });
  connect(btnRect, &QToolButton::clicked, this, [this] { RunCommand([this] { btnRectClick(); }); });
  connect(btnCircle, &QToolButton::clicked, this, [this] { RunCommand([this] { btnCircleClick(); }); });
  connect(btnPoly, &QToolButton::clicked, this, [this] { RunCommand([this] { btnPolyClick(); }); });
  connect(btnDelete, &QToolButton::clicked, this, [this] { RunCommand([this] { btnDeleteClick(); }); });
  connect(btnCompile, &QToolButton::clicked, this, [this] { RunCommand([this] { btnCompileClick(); }); });
  connect(btnDone, &QToolButton::clicked, this, [this] { close(); });
  connect(lblColour, &vorrel::TSwatch::clicked, this, [this] { RunCommand([this] { lblColourClick(); }); });
  // These widgets send right clicks and the keyboard menu key through eventFilter to
  // btnNewMouseDown.
  for (QWidget* w : std::initializer_list<QWidget*>{btnNew, btnLoad, btnRect, btnCircle, btnPoly, btnDelete, btnDone})
    w->installEventFilter(this);
}

void TfrmImageMap::BuildBottom() {
  Panel3 = new QFrame(ClientArea());
  Panel3->setObjectName(QStringLiteral("Panel3"));
  static_cast<QFrame*>(Panel3)->setFrameShape(QFrame::Panel);
  static_cast<QFrame*>(Panel3)->setFrameShadow(QFrame::Raised);
  Panel3->setFixedHeight(57);
  Panel3->installEventFilter(this);
  pnlBottom = new QWidget(Panel3);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  lblURL = new QLabel(QStringLiteral("URL:"), pnlBottom);
  lblURL->setObjectName(QStringLiteral("lblURL"));
  cmbURL = new QComboBox(pnlBottom);
  cmbURL->setObjectName(QStringLiteral("cmbURL"));
  cmbURL->setEditable(true);
  cmbURL->setInsertPolicy(QComboBox::NoInsert);
  cmbURL->setFixedWidth(260);
  SetHelpContext(cmbURL, 21);
  btnLoadURL = new QPushButton(QStringLiteral("..."), pnlBottom);
  btnLoadURL->setObjectName(QStringLiteral("btnLoadURL"));
  btnLoadURL->setFixedWidth(28);
  lblTarget = new QLabel(QStringLiteral("Target:"), pnlBottom);
  lblTarget->setObjectName(QStringLiteral("lblTarget"));
  txtTarget = new QLineEdit(pnlBottom);
  txtTarget->setObjectName(QStringLiteral("txtTarget"));
  txtTarget->setFixedWidth(120);
  SetHelpContext(txtTarget, 20);
  // The link fields stay disabled until a picture is loaded.
  for (QWidget* w : std::initializer_list<QWidget*>{lblURL, cmbURL, btnLoadURL, lblTarget, txtTarget})
    w->setEnabled(false);

  auto* grid = new QGridLayout(pnlBottom);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(lblURL, 0, 0, Qt::AlignRight);
  grid->addWidget(cmbURL, 0, 1);
  grid->addWidget(btnLoadURL, 0, 2);
  grid->addWidget(lblTarget, 1, 0, Qt::AlignRight);
  grid->addWidget(txtTarget, 1, 1, Qt::AlignLeft);
  pnlBottom->adjustSize();
  pnlBottom->setFixedSize(pnlBottom->sizeHint());

  // These handlers also fire when the window sets the text itself, as Image1Click and
  // GetDefaultURL do, so each such set is routed through URLChange or TargetChange as well.
  connect(cmbURL, &QComboBox::editTextChanged, this, [this] { URLChange(); });
  connect(txtTarget, &QLineEdit::textChanged, this, [this] { TargetChange(); });
  connect(btnLoadURL, &QPushButton::clicked, this, [this] { RunCommand([this] { btnLoadURLClick(); }); });
}

void TfrmImageMap::FormCreate() {
  try {
    // The help file is looked for next to the application. If finding that folder throws, the bare
    // file name is used instead; the part after '>' is passed on unchanged.
    platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), "zelvix.hlp") + ">concepzn");
  } catch (const std::exception&) {
    platform::SetHelpFile("zelvix.hlp>concepzn");
  }
  // Uses the main window's own key; btnLoadURLClick starts its browse here.
  DocumentDir = ReadDocumentDir(kMainDirectoriesKey);
  // The help filter is a child of this window, and its fallback for context 1 opens the help
  // window through Help1Click.
  appHelp_ = new TAppHelp(this, [this] { Help1Click(); });
  SetCaption(kMainCaption);
  // A fresh window has nothing to save.
  Unchanged = true;
}

// Centres each fixed-size strip in its panel. Example: a 417-wide panel with a 300-wide strip
// places the strip at x 208 - 150 = 58.
void TfrmImageMap::FormResize() {
  pnlTop->move(Panel1->width() / 2 - pnlTop->width() / 2, Panel1->height() / 2 - pnlTop->height() / 2);
  pnlBottom->move(Panel3->width() / 2 - pnlBottom->width() / 2, Panel3->height() / 2 - pnlBottom->height() / 2);
}

void TfrmImageMap::ShowError(const std::exception& error) {
  platform::MessageDlg(error.what(), platform::MsgDlgType::Error, platform::mbOK);
}

void TfrmImageMap::RunCommand(const std::function<void()>& command) {
  if (!platform::RunGuarded(command)) SetScreenCursor(TScreenCursor::Default);
}

QColor TfrmImageMap::LineColour() const { return lblColour->Colour(); }

// Ordered rectangles, then circles, then polygons; the vector does not own the regions.
std::vector<TBaseRegion*> TfrmImageMap::AllRegions() const {
  std::vector<TBaseRegion*> all(Rects.begin(), Rects.end());
  all.insert(all.end(), Circles.begin(), Circles.end());
  all.insert(all.end(), Polys.begin(), Polys.end());
  return all;
}

// ---- New, picture, default link --------------------------------------------------------

void TfrmImageMap::btnNewClick() {
  // Asks only when there are unsaved changes. Yes opens the save dialog, and New continues only if
  // that save succeeds.
  if (!Unchanged) {
    const platform::ModalResult answer =
        platform::MessageDlg(kSaveChangesQuestion, platform::MsgDlgType::Warning, platform::mbYesNoCancel);
    if (answer == platform::ModalResult::Cancel) return;
    // A save that was cancelled or failed stops New as Cancel does: the map stays.
    if (answer == platform::ModalResult::Yes && !Save1Click()) return;
  }
  if (!PictureFile.empty()) ClearRegions();
  Rects.clear();
  Circles.clear();
  Polys.clear();

  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = QtFileFilter(kPictureFilter);
  request.initial = HomeFolder();
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  // Cancelling here, after the regions were freed, leaves the old picture shown with no regions.
  if (!file) return;
  LoadPictureFile(*file);
  EnableButtons();
  // Each new map asks for its default link straight away.
  GetDefaultURL();
}

// The cursor is reset before rethrowing so a failed load leaves no hourglass, and PictureFile
// changes only once the picture has loaded.
void TfrmImageMap::LoadPictureFile(const std::string& fileName) {
  SetScreenCursor(TScreenCursor::Hourglass);
  QImage picture;
  try {
    picture = LoadPicture(fileName);
  } catch (...) {
    SetScreenCursor(TScreenCursor::Default);
    throw;
  }
  PictureFile = fileName;
  SetScreenCursor(TScreenCursor::Default);
  // The label and the sheet take the picture's exact size, so the scroll range matches the picture
  // and StartRegion can size each region to Image1's geometry.
  Image1->setGeometry(0, 0, picture.width(), picture.height());
  Image1->setPixmap(QPixmap::fromImage(picture));
  Sheet->resize(picture.size());
  Image1->show();
  // Lowered beneath the region widgets on the same sheet, so they get the mouse first.
  Image1->lower();
}

void TfrmImageMap::EnableButtons() {
  for (QWidget* w : std::initializer_list<QWidget*>{btnRect, btnCircle, btnPoly, btnDelete, btnCompile, btnSave,
                                                    cmbURL, txtTarget, btnLoadURL, lblColour, lblURL, lblTarget,
                                                    lblColourCaption})
    w->setEnabled(true);
  Compile1->setVisible(true);
  Save1->setVisible(true);
}

// Cancel clears any earlier default link instead of keeping it.
void TfrmImageMap::GetDefaultURL() {
  {
    TfrmDefaultHotSpot dialog(this);
    if (dialog.ShowModal() == platform::ModalResult::OK) {
      DefaultURL = dialog.URL();
      DefaultTarget = dialog.Target();
    } else {
      DefaultURL.clear();
      DefaultTarget.clear();
    }
  }
  // Copies are taken first because setting the texts runs TargetChange and URLChange, which can
  // write into DefaultTarget and DefaultURL.
  const std::string url = DefaultURL, target = DefaultTarget;
  txtTarget->setText(Q(target));
  cmbURL->setEditText(Q(url));
}

// The lists are emptied before anything is deleted; deletion then runs from the last region back
// to the first.
void TfrmImageMap::ClearRegions() {
  const std::vector<TBaseRegion*> all = AllRegions();
  Rects.clear();
  Circles.clear();
  Polys.clear();
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
  // A drawing that was waiting for its region went with it: the shape
  // buttons take new drawings again.
  if (Info.Text() == "DRAWING") Info.SetText("");
  for (QToolButton* b : {btnRect, btnCircle, btnPoly}) b->setChecked(false);
  SetScreenCursor(TScreenCursor::Default);
}

// Save, load and compile call this before they read or place regions.
void TfrmImageMap::ScrollToOrigin() {
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
}

// ---- shapes ---------------------------------------------------------------------------

bool TfrmImageMap::DrawingUnderWay() const {
  // A drawing counts as under way while Info reads DRAWING or any region reports its own drawing
  // unfinished.
  if (Info.Text() == "DRAWING") return true;
  for (TBaseRegion* r : AllRegions())
    if (r->DrawingUnderWay()) return true;
  return false;
}

void TfrmImageMap::LinkRegion(TBaseRegion* region) {
  // Connects a region to the shared Info channel, the bottom link fields and the scroll area. It
  // also gets a prompt that answers nullopt while AskHotSpotLink is empty.
  region->Links.info = &Info;
  region->Links.target = txtTarget;
  region->Links.url = cmbURL;
  region->Links.scrollBox = ScrollBox1;
  region->Links.askHotSpot = [this](QWidget* owner) {
    return AskHotSpotLink ? AskHotSpotLink(owner) : std::optional<THotSpotLink>();
  };
}

// The region takes the picture's geometry before it is raised above it. DRAWING is written last,
// which runs txtInfoChange while the region is already in its list.
void TfrmImageMap::StartRegion(TBaseRegion* region, QToolButton* button) {
  region->show();
  region->setGeometry(Image1->geometry());
  LinkRegion(region);
  region->SetPenColour(LineColour());
  region->raise();
  button->setChecked(true);
  Info.SetText("DRAWING");
}

// A second shape cannot start while another is being drawn: the click's own check is undone and
// nothing is created.
void TfrmImageMap::btnRectClick() {
  if (DrawingUnderWay()) {
    btnRect->setChecked(false);
    return;
  }
  // The region is listed before StartRegion, so a cancel word written for it finds it at the back
  // of its list.
  auto* r = new TRectRegion(Sheet);
  Rects.push_back(r);
  StartRegion(r, btnRect);
}

void TfrmImageMap::btnCircleClick() {
  if (DrawingUnderWay()) {
    btnCircle->setChecked(false);
    return;
  }
  auto* r = new TCircleRegion(Sheet);
  Circles.push_back(r);
  StartRegion(r, btnCircle);
}

void TfrmImageMap::btnPolyClick() {
  if (DrawingUnderWay()) {
    btnPoly->setChecked(false);
    return;
  }
  auto* r = new TPolyRegion(Sheet);
  Polys.push_back(r);
  StartRegion(r, btnPoly);
}

// Deletes at most one region per list, the first selected in each, then acts as a click on the
// bare picture: every region is deselected and the fields show the default link.
void TfrmImageMap::btnDeleteClick() {
  auto removeFirstSelected = [](auto& list) {
    const auto it = std::find_if(list.begin(), list.end(), [](TBaseRegion* r) { return r->Selected(); });
    if (it == list.end()) return;
    TBaseRegion* region = *it;
    list.erase(it);
    delete region;
  };
  removeFirstSelected(Rects);
  removeFirstSelected(Circles);
  removeFirstSelected(Polys);
  Image1Click();
}

void TfrmImageMap::lblColourClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::Colour;
  // The dialog gets the current colour as 0xRRGGBB with the alpha byte masked off; black, for
  // example, is passed as 0.
  request.context = int(LineColour().rgb() & 0xFFFFFF);
  const std::optional<unsigned> chosen = platform::Dialogs().chooseColour(request);
  if (!chosen) return;
  // The answer is masked the same way, and the new pen colour goes to every existing region as
  // well as to later ones.
  const QColor colour = QColor::fromRgb(QRgb(*chosen & 0xFFFFFF));
  lblColour->SetColour(colour);
  for (TBaseRegion* r : AllRegions()) {
    r->SetPenColour(colour);
    r->update();
  }
}

// ---- link fields ------------------------------------------------------------------------

void TfrmImageMap::Image1Click() {
  // REPAINT clears PictureSelected and deselects every region through txtInfoChange, so setting
  // the fields next writes to no region. PictureSelected is set last, so later typing edits the
  // default link.
  Info.Write("REPAINT");
  const std::string url = DefaultURL, target = DefaultTarget;
  txtTarget->setText(Q(target));
  cmbURL->setEditText(Q(url));
  PictureSelected = true;
}

void TfrmImageMap::URLChange() {
  // Runs on every edit and every programmatic set, so the destination depends on the selection
  // state at that moment.
  const std::string text = U(cmbURL->currentText());
  auto firstSelected = [](const auto& list) -> TBaseRegion* {
    for (TBaseRegion* r : list)
      if (r->Selected()) return r;
    return nullptr;
  };
  if (PictureSelected) {
    DefaultURL = text;
  } else if (TBaseRegion* r = firstSelected(Rects)) {
    r->URL = text;
  }
  if (TBaseRegion* r = firstSelected(Circles)) r->URL = text;
  if (TBaseRegion* r = firstSelected(Polys)) r->URL = text;
}

void TfrmImageMap::TargetChange() {
  // Routes the target text in the same way URLChange routes the URL.
  const std::string text = U(txtTarget->text());
  auto firstSelected = [](const auto& list) -> TBaseRegion* {
    for (TBaseRegion* r : list)
      if (r->Selected()) return r;
    return nullptr;
  };
  if (PictureSelected) {
    DefaultTarget = text;
  } else if (TBaseRegion* r = firstSelected(Rects)) {
    r->Target = text;
  }
  if (TBaseRegion* r = firstSelected(Circles)) r->Target = text;
  if (TBaseRegion* r = firstSelected(Polys)) r->Target = text;
}

// The same browse as the link dialog, starting in the main window's document folder; the chosen
// path becomes the URL, and URLChange routes it.
void TfrmImageMap::btnLoadURLClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = QtFileFilter(kHTMLFilter);
  request.initial = DocumentDir;
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  if (file) cmbURL->setEditText(Q(*file));
}

// ---- the info channel ---------------------------------------------------------------------

void TfrmImageMap::txtInfoChange() {
  // The word is read afresh before each test: a step may write another word,
  // which runs this handler at once.
  auto cancel = [this](auto& list) {
    // Takes the region at the back of the list, the one StartRegion just added, and then writes
    // DRAWN, which reruns this handler at once to reset the shape buttons.
    if (!list.empty()) {
      TBaseRegion* region = list.back();
      list.pop_back();
      // The region is still in its own handler: it goes once that returns.
      region->hide();
      region->deleteLater();
    }
    Info.SetText("DRAWN");
  };
  // After a cancel the word reads DRAWN, so the DRAWN branch below runs here as well as in the
  // nested call.
  if (Info.Text() == "CANCELRECT") cancel(Rects);
  if (Info.Text() == "CANCELCIRCLE") cancel(Circles);
  if (Info.Text() == "CANCELPOLY") cancel(Polys);
  if (Info.Text() == "MOVE") {
    // MOVE writes the picture's position into Info and marks the map changed.
    Info.XPos = Image1->x();
    Info.YPos = Image1->y();
    Unchanged = false;
  }
  if (Info.Text() == "DRAWN") {
    for (QToolButton* b : {btnRect, btnCircle, btnPoly}) {
      b->setEnabled(true);
      b->setChecked(false);
    }
    Unchanged = false;
  }
  // REPAINT drops the picture selection and deselects and repaints every region.
  if (Info.Text() == "REPAINT") {
    PictureSelected = false;
    for (TBaseRegion* r : AllRegions()) {
      r->Deselect();
      r->update();
    }
  }
  // MISS carries a click at XPos, YPos in sheet coordinates. In each list, regions are deselected
  // in order until one contains the point strictly inside its box, and for circles and polygons
  // inside its shape as well. That region is raised and receives a left press and release in its
  // own coordinates. Example: a click at 50,40 on a rectangle at 30,20 is replayed at 20,20.
  if (Info.Text() == "MISS") {
    const int x = Info.XPos, y = Info.YPos;
    auto walk = [&](const auto& list, bool shapeTest) {
      const auto regions = list;  // a forwarded click never changes the lists
      for (TBaseRegion* r : regions) {
        r->Deselect();
        r->update();
        const bool inBox = r->x() < x && x < r->x() + r->width() && r->y() < y && y < r->y() + r->height();
        if (!inBox || (shapeTest && !r->PointInside(x - r->x(), y - r->y()))) continue;
        r->raise();
        r->MouseDown(Qt::LeftButton, x - r->x(), y - r->y());
        r->MouseUp(Qt::LeftButton, x - r->x(), y - r->y());
        // The picture goes back under the regions after the raise.
        Image1->lower();
        return;
      }
    };
    walk(Rects, false);
    walk(Circles, true);
    walk(Polys, true);
  }
}

// ---- help ----------------------------------------------------------------------------------

void TfrmImageMap::Help1Click() { platform::HelpContext(1); }

// Shows the pop-up for the context stored by the last btnNewMouseDown.
void TfrmImageMap::WhatsThis1Click() { platform::HelpContextPopup(HelpContext); }

void TfrmImageMap::btnNewMouseDown(QWidget* button, QPoint globalPos) {
  // Stores the widget's tag as the help context (0 when it has none) and opens a one-item menu two
  // pixels below and right of the point. Choosing item 0 shows that context's pop-up.
  HelpContext = button->property("tag").toInt();
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::PopupMenu;
  request.items = {"What's This?"};
  request.hasPoint = true;
  request.x = globalPos.x() + 2;
  request.y = globalPos.y() + 2;
  if (platform::Dialogs().popupMenu(request) == 0) WhatsThis1Click();
}

// ---- events ---------------------------------------------------------------------------------

bool TfrmImageMap::eventFilter(QObject* watched, QEvent* event) {
  // Panel resizes recentre the strips; returning false lets the panels handle the event too.
  if ((watched == Panel1 || watched == Panel3) && event->type() == QEvent::Resize) {
    FormResize();
    return false;
  }
  if (watched == Image1) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* e = static_cast<QMouseEvent*>(event);
      // A click counts only as a left release inside the label, so a press dragged off the picture
      // does nothing.
      if (e->button() == Qt::LeftButton && Image1->rect().contains(e->position().toPoint())) Image1Click();
    } else if (event->type() == QEvent::MouseMove) {
      // Moving over the bare picture restores the default cursor.
      SetScreenCursor(TScreenCursor::Default);
    }
    return false;
  }
  // The Menu key and Shift+F10 on a focused button open the menu a right click opens.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isEnabled()) {
      btnNewMouseDown(widget, widget->mapToGlobal(widget->rect().center()));
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Disabled controls take no mouse presses.
    if (widget && !widget->isEnabled()) return false;
    if (widget && e->button() == Qt::RightButton) {
      btnNewMouseDown(widget, e->globalPosition().toPoint());
      return true;
    }
  }
  return TGradientForm::eventFilter(watched, event);
}

void TfrmImageMap::closeEvent(QCloseEvent* event) {
  // Regions are freed on close only when a picture was loaded, and the event is accepted in every
  // case.
  if (!PictureFile.empty()) ClearRegions();
  SetScreenCursor(TScreenCursor::Default);
  TGradientForm::closeEvent(event);
  event->accept();
}

// ---- compile --------------------------------------------------------------------------------

std::vector<TArea> TfrmImageMap::Areas() const {
  // Each area takes its region's coordinates, URL, target and status text, in the order
  // rectangles, circles, polygons.
  std::vector<TArea> areas;
  auto add = [&](const auto& list, TAreaShape shape) {
    for (const TBaseRegion* r : list) areas.push_back({shape, r->GetCoords(), r->URL, r->Target, r->Status});
  };
  add(Rects, TAreaShape::Rect);
  add(Circles, TAreaShape::Circle);
  add(Polys, TAreaShape::Poly);
  return areas;
}

void TfrmImageMap::btnCompileClick() {
  TfrmMapOptions dialog(this);
  // Fills the dialog from the options of the last compile; an empty stored value leaves its field
  // blank.
  const std::pair<QLineEdit*, const std::string*> fields[] = {
      {dialog.txtMapName, &MapOptions.mapName}, {dialog.txtAltDesc, &MapOptions.altDesc},
      {dialog.txtBorderWidth, &MapOptions.border}, {dialog.txtVert, &MapOptions.vspace},
      {dialog.txtHoriz, &MapOptions.hspace}};
  for (const auto& [field, value] : fields)
    if (!value->empty()) field->setText(Q(*value));
  if (!MapOptions.align.empty()) dialog.cmbAlign->setEditText(Q(MapOptions.align));
  if (dialog.ShowModal() != platform::ModalResult::OK) return;

  // Options are read only on OK and saved to MapOptions only after the insert has returned, so a
  // compile that throws keeps the previous ones.
  TMapOptions options;
  options.mapName = U(dialog.txtMapName->text());
  options.align = U(dialog.cmbAlign->currentText());
  options.altDesc = U(dialog.txtAltDesc->text());
  options.border = U(dialog.txtBorderWidth->text());
  options.vspace = U(dialog.txtVert->text());
  options.hspace = U(dialog.txtHoriz->text());

  // A host object is created for each compile; creating it or any host call may throw, and
  // RunCommand handles that.
  const platform::AutomationPtr host = platform::CreateOleObject(platform::kHostProgId);
  const std::string workDir = HostWorkDir(*host);
  // Scrolled to the origin before the regions' coordinates are read for the markup.
  ScrollToOrigin();
  const std::string html = BuildMapMarkup(PictureFile, workDir, Areas(), DefaultURL, DefaultTarget, options);
  InsertIntoHost(*host, html);
  MapOptions = options;
  platform::MessageDlg(kInsertedMessage, platform::MsgDlgType::Information, platform::mbOK);
}

// ---- project file ---------------------------------------------------------------------------

TMapProject TfrmImageMap::Project() const {
  // Every region contributes its box and link, and circles and polygons also add their shape. The
  // picture's current position goes to ProjectOfMap along with the map.
  TMapState map;
  map.picture = PictureFile;
  map.defaultURL = DefaultURL;
  map.defaultTarget = DefaultTarget;
  for (const TRectRegion* r : Rects) map.rects.push_back(StateOf(*r));
  for (const TCircleRegion* r : Circles) {
    map.circles.push_back(StateOf(*r));
    map.circles.back().circle = r->Shape();
  }
  for (const TPolyRegion* r : Polys) {
    map.polys.push_back(StateOf(*r));
    map.polys.back().poly = r->Shape();
  }
  return ProjectOfMap(map, {Image1->x(), Image1->y()});
}

// Returns true only when the file was written, which btnNewClick relies on. A name with no
// extension gets the project's default extension added.
bool TfrmImageMap::Save1Click() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::SaveFile;
  request.text = "Save As";
  request.caption = QtFileFilter(kProjectFilter);
  request.initial = HomeFolder();
  request.defaultExt = kProjectDefaultExt;
  const std::optional<std::string> chosen = platform::Dialogs().saveFile(request);
  if (!chosen) return false;
  std::string file = *chosen;
  if (vorrel::ExtractFileExt(file).empty()) file += std::string(".") + kProjectDefaultExt;
  try {
    SaveProject(file);
  } catch (const std::exception& e) {
    ShowError(e);  // the old file stays as it was, and the map is still unsaved
    return false;
  }
  return true;
}

void TfrmImageMap::SaveProject(const std::string& fileName) {
  // Unchanged is set only after the write returns, so a write that throws leaves it as it was.
  ScrollToOrigin();
  vorrel::WriteStringToFile(fileName, WriteMapProject(Project()));
  Unchanged = true;
}

void TfrmImageMap::Load1Click() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = QtFileFilter(kProjectFilter);
  request.initial = HomeFolder();
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  if (!file) return;
  LoadProject(*file);
}

void TfrmImageMap::LoadProject(const std::string& fileName) {
  // Read before anything is freed: a file that cannot be read changes nothing.
  const std::string text = vorrel::ReadFileToString(fileName);
  const TProjectRead read = ReadMapProject(text, fileName);

  // A file without even a picture line is no map: the current one stays.
  if (!read.hasPicture) {
    platform::MessageDlg(read.error, platform::MsgDlgType::Error, platform::mbOK);
    return;
  }
  // The regions are freed before the picture is checked, so from here on the previous regions are
  // gone.
  ClearRegions();
  ScrollToOrigin();
  const std::string& picture = read.project.picture;
  if (!QFileInfo(Q(picture)).isFile()) {
    // The previous picture stays shown and stays the picture file.
    platform::MessageDlg(PictureNotFoundMessage(picture), platform::MsgDlgType::Error, platform::mbOK);
    return;
  }
  LoadPictureFile(picture);
  EnableButtons();
  DefaultURL = read.project.defaultURL;
  DefaultTarget = read.project.defaultTarget;

  // MapOfProject converts the project using the picture's current position.
  const TMapState map = MapOfProject(read.project, {Image1->x(), Image1->y()});
  // Each region is shown and given its box and link. It is marked finished so it does not behave
  // as a drawing in progress, linked to the window's fields and bounded by the picture's size. The
  // final raise keeps it above the picture once setup is done.
  auto place = [&](TBaseRegion* region, const TRegionState& state) {
    region->show();
    region->raise();
    region->SetBox(state.box);
    region->URL = state.url;
    region->Target = state.target;
    region->SetPenColour(LineColour());
    region->SetFinished(true);
    LinkRegion(region);
    region->SetBoundSize(Image1->width(), Image1->height());
    region->raise();
  };
  for (const TRegionState& state : map.rects) {
    auto* r = new TRectRegion(Sheet);
    place(r, state);
    Rects.push_back(r);
  }
  for (const TRegionState& state : map.circles) {
    auto* r = new TCircleRegion(Sheet);
    place(r, state);
    // The circle and polygon shapes are set after place, so they apply to the box already set.
    r->SetShape(state.circle.r, state.circle.cx, state.circle.cy);
    Circles.push_back(r);
  }
  for (const TRegionState& state : map.polys) {
    auto* r = new TPolyRegion(Sheet);
    place(r, state);
    r->SetShape(state.poly);
    Polys.push_back(r);
  }
  // Lowered once all the regions exist, so each one sits above the picture.
  Image1->lower();
  // A picture with an error means a file that was read only in part: whatever was read stays
  // loaded, and the message is shown afterwards.
  if (!read.error.empty()) platform::MessageDlg(read.error, platform::MsgDlgType::Error, platform::mbOK);
}

}  // namespace imagemap

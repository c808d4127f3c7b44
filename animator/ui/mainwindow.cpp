/*
 * The main window builds the animation. It lays out the toolbar, the menus, three settings pages
 * and a horizontal strip of TFrame thumbnails, and most of its button, menu and frame events run
 * their handlers inside platform::RunGuarded. The frames_ vector holds the frames in strip order,
 * which is also the animation's order. SetFrameSelected keeps selectedCount_ in step with the
 * frames' Selected flags, and currentFrame_ is the frame whose caption the caption field edits.
 * Settings() and Animation() read the widgets into a TAnimation for saving, previewing and
 * compiling; ParseAnimationTag and ShowSettings go the other way, from a tag in a file or the
 * host's selection back into the widgets.
 */
#include "animator/ui/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "animator/model/animfiles.h"
#include "animator/model/animtag.h"
#include "animator/ui/compile.h"
#include "animator/ui/frame.h"
#include "animator/ui/glyphs.h"
#include "common/brannic.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/colourpanel.h"
#include "common/ui/regstate.h"
#include "common/ui/vorredit.h"
#include "common/ui/whatsthis.h"
#include "platform/automation.h"
#include "platform/closemessage.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"

namespace animator {
namespace {

// The size is passed explicitly, so the conversion does not stop at an embedded null.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// The filters are written as description|pattern pairs and go through vorrel::ConvertFileFilter
// before they reach a dialog.
const char kOpenFilter[] =
    "Java Devovuru File (*.jas)|*.jas|HTML Files (*.htm,*.html)|*.htm;*.html|All Files (*.*)|*.*";
const char kSaveFilter[] = "Java Devovuru Save Files (*.jas)|*.jas";
const char kPictureFilter[] = "Gif and JPEG|*.gif;*.jpg|Gif|*.gif|JPEG|*.jpg";

// The hourglass while a step runs, the normal cursor again however it ends.
struct BusyCursor {
  BusyCursor() { vorrel::HourglassCursor(); }
  ~BusyCursor() { vorrel::NormalCursor(); }
};

// The icon is set later, in FormCreate, from LoadGlyph; until then the button shows its text only.
QToolButton* MakeButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setIconSize(QSize(20, 20));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setMinimumWidth(56);
  return b;
}

vorrel::TVorrEdit* MakeDigitsEdit(QWidget* parent, const char* name, int max = 0) {
  auto* e = new vorrel::TVorrEdit(parent);
  e->setObjectName(name);
  e->NumericOnly = true;
  e->Max = max;
  return e;
}

// The array is taken by reference so that N is deduced and the items are added in order. The
// item's index is the value Settings() stores for the list.
template <size_t N>
QComboBox* MakeList(QWidget* parent, const char* name, const char* const (&items)[N]) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const char* item : items) c->addItem(item);
  return c;
}

// LoadAnimationFile uses this to decide whether an opened file becomes the file that Save writes.
bool HasJasExtension(const std::string& fileName) {
  return vorrel::SameTextAscii(vorrel::ExtractFileExt(fileName), ".jas");
}

// Each setting beside the field that shows it: Settings() reads the fields
// through these lists and ShowSettings() fills them, so a new setting is one
// line here. The background colour's picker is read and filled on its own.
struct TTextSetting {
  // These are member pointers, so one loop in Settings() and one in ShowSettings() serve every
  // pair.
  std::string TAnimSettings::*value;
  vorrel::TVorrEdit* TfrmAnimator::*field;
};
struct TListSetting {
  int TAnimSettings::*value;
  QComboBox* TfrmAnimator::*field;
};
constexpr TTextSetting kTextSettings[] = {
    {&TAnimSettings::JavaWidth, &TfrmAnimator::txtJavaWidth},
    {&TAnimSettings::JavaHeight, &TfrmAnimator::txtJavaHeight},
    {&TAnimSettings::BetweenFrames, &TfrmAnimator::txtBetweenFrames},
    {&TAnimSettings::Delay, &TfrmAnimator::txtDelay},
    {&TAnimSettings::Repeat, &TfrmAnimator::txtRepeat},
    {&TAnimSettings::BackImage, &TfrmAnimator::txtBackImage},
    {&TAnimSettings::Soundtrack, &TfrmAnimator::txtSoundtrack},
    {&TAnimSettings::HorizSpeed, &TfrmAnimator::txtHorizSpeed},
    {&TAnimSettings::VerticalSpeed, &TfrmAnimator::txtVerticalSpeed},
    {&TAnimSettings::FontSize, &TfrmAnimator::txtFontSize},
};
// The setting holds the combo box's index, so reordering an item array changes the values that are
// stored and read back.
constexpr TListSetting kListSettings[] = {
    {&TAnimSettings::Edge, &TfrmAnimator::cmbEdge},
    {&TAnimSettings::HorizDirection, &TfrmAnimator::cmbHorizDirection},
    {&TAnimSettings::VertDirection, &TfrmAnimator::cmbVertDirection},
    {&TAnimSettings::FontName, &TfrmAnimator::cmbFontName},
    {&TAnimSettings::FontStyle, &TfrmAnimator::cmbFontStyle},
};

}  // namespace

// The edits get Loaded() only after BuildControls has created all of them. FormCreate runs last
// and inside RunGuarded, so an exception there does not leave the constructor.
TfrmAnimator::TfrmAnimator(QWidget* parent) : TGradientForm(parent, Qt::Window) {
  setObjectName("frmAnimator");
  setModal(false);
  SetCaption(kProgramTitle);
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu | vorrel::biMinimize | vorrel::biHelp);
  BuildControls();
  SetClientSize(417, 327);
  CentreOnScreen();
  for (vorrel::TVorrEdit* edit : findChildren<vorrel::TVorrEdit*>()) edit->Loaded();
  platform::RunGuarded([this] { FormCreate(); });
}

// reg_ is null when FormCreate stopped before creating it, so the recent files are saved only when
// it exists.
TfrmAnimator::~TfrmAnimator() {
  // FormDestroy: the scratch pages go, the recent files are kept.
  platform::RunGuarded([this] {
    vorrel::DeleteFiles(vorrel::GetTempDir() + "~sj*.htm", false);
    if (reg_) vorrel::SaveRecentFiles(*reg_);
  });
}

void TfrmAnimator::BuildControls() {
  QWidget* client = ClientArea();
  // The menu bar must exist before the client layout below calls setMenuBar with it.
  BuildMenu();

  btnAdd = MakeButton(client, "btnAdd", "Add", "Add one or more frames to your animation");
  btnCompile = MakeButton(client, "btnCompile", "Compile", "Write the animation out to your current document");
  btnPreview = MakeButton(client, "btnPreview", "Preview", "Choose a browser in which to preview the animation.");
  btnDelete = MakeButton(client, "btnDelete", "Delete", "Delete the highlighted frame(s) from the animation");
  btnDeleteAll = MakeButton(client, "btnDeleteAll", "Delete All", "Remove all frames from the animation");
  btnExit = MakeButton(client, "btnExit", "Exit", "Exit from the Devovuru");
  // This wraps a member-function handler so that each click runs it inside RunGuarded.
  auto guarded = [this](void (TfrmAnimator::*handler)()) {
    return [this, handler] { platform::RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  connect(btnAdd, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnAddClick));
  connect(btnCompile, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnCompileClick));
  connect(btnPreview, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnPreviewClick));
  connect(btnDelete, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnDeleteClick));
  connect(btnDeleteAll, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnDeleteAllClick));
  connect(btnExit, &QToolButton::clicked, this, guarded(&TfrmAnimator::btnExitClick));

  auto* tools = new QHBoxLayout;
  // The toolbar order differs from the creation order; the stretch pushes Exit to the far right.
  for (QToolButton* b : {btnAdd, btnDelete, btnDeleteAll, btnPreview, btnCompile}) tools->addWidget(b);
  tools->addStretch(1);
  tools->addWidget(btnExit);

  lblFilename = new QLabel(client);
  lblFilename->setObjectName("lblFilename");
  lblFilename->setMinimumWidth(200);
  lblSize = new QLabel("Size :", client);
  lblSize->setObjectName("lblSize");
  auto* info = new QGridLayout;
  info->addWidget(new QLabel("Filename : ", client), 0, 0);
  info->addWidget(lblFilename, 0, 1);
  info->addWidget(lblSize, 1, 1);
  info->setColumnStretch(1, 1);

  pgAnimator = new QTabWidget(client);
  pgAnimator->setObjectName("pgAnimator");
  pgAnimator->addTab(BuildOptionsPage(), "Options");
  pgAnimator->addTab(BuildBehaviourPage(), "Behaviour");
  pgAnimator->addTab(BuildCaptionsPage(), "Captions");

  scrFrames = new QScrollArea(client);
  scrFrames->setObjectName("scrFrames");
  scrFrames->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrFrames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrFrames->setWidgetResizable(false);
  // The strip has no layout: LayoutFrames places each frame with move(). Because widgetResizable
  // is false, the scroll area keeps the strip's own width, which lets the horizontal scroll bar
  // appear once the frames overflow.
  strip_ = new QWidget;
  strip_->setObjectName("stripFrames");
  // The height leaves one pixel above and below the frames, which sit at y = 1.
  strip_->resize(0, kFrameSize + 2);
  scrFrames->setWidget(strip_);
  scrFrames->setFixedHeight(StripHeight(0));
  vorrel::SetTag(scrFrames, 18);
  // The strip's focus changes and keys are handled in eventFilter.
  scrFrames->installEventFilter(this);

  chkExchange = new QCheckBox("Exchange frames when dragging", client);
  chkExchange->setObjectName("chkExchange");
  chkExchange->setToolTip("Swap the frames when you drag one frame onto another.");

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->setSpacing(4);
  layout->setMenuBar(MainMenu);
  layout->addLayout(tools);
  layout->addLayout(info);
  layout->addWidget(pgAnimator, 1);
  layout->addWidget(scrFrames);
  layout->addWidget(chkExchange);
}

QWidget* TfrmAnimator::BuildOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName("tbGeneral");
  txtJavaWidth = MakeDigitsEdit(page, "txtJavaWidth");
  txtJavaHeight = MakeDigitsEdit(page, "txtJavaHeight");
  btnFit = new QToolButton(page);
  btnFit->setObjectName("btnFit");
  btnFit->setToolTip("Make the applet as large as the largest frame");
  btnFit->setText("Fit");
  txtBetweenFrames = MakeDigitsEdit(page, "txtBetweenFrames");
  txtDelay = MakeDigitsEdit(page, "txtDelay");
  txtRepeat = MakeDigitsEdit(page, "txtRepeat", 9999999);
  scpBGColour = new vorrel::TVorrColourPicker(page);
  scpBGColour->setObjectName("scpBGColour");
  scpBGColour->setFixedSize(113, 27);
  connect(btnFit, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnFitClick(); }); });

  auto* size = new QHBoxLayout;
  size->addWidget(txtJavaWidth);
  size->addWidget(new QLabel("by", page));
  size->addWidget(txtJavaHeight);
  size->addWidget(btnFit);
  auto* form = new QFormLayout(page);
  form->addRow("Applet Size", size);
  auto* between = new QLabel("Time Between Frames", page);
  auto* delay = new QLabel("Delay Before Restarting", page);
  // FormCreate hands every label with a non-zero tag to the what's-this helper.
  vorrel::SetTag(between, 19);
  vorrel::SetTag(delay, 9);
  form->addRow(between, txtBetweenFrames);
  form->addRow(delay, txtDelay);
  form->addRow("Times To Repeat", txtRepeat);
  form->addRow("Background Colour", scpBGColour);
  return page;
}

QWidget* TfrmAnimator::BuildBehaviourPage() {
  auto* page = new QWidget;
  page->setObjectName("tbBehaviour");
  cmbEdge = MakeList(page, "cmbEdge", kEdgeItems);
  cmbHorizDirection = MakeList(page, "cmbHorizDirection", kHorizItems);
  txtHorizSpeed = MakeDigitsEdit(page, "txtHorizSpeed");
  cmbVertDirection = MakeList(page, "cmbVertDirection", kVertItems);
  txtVerticalSpeed = MakeDigitsEdit(page, "txtVerticalSpeed");
  // The lists hold fixed items only, so no typed value can give them an index outside the item
  // arrays.
  for (QComboBox* c : {cmbEdge, cmbHorizDirection, cmbVertDirection}) c->setEditable(false);
  txtBackImage = new vorrel::TVorrEdit(page);
  txtBackImage->setObjectName("txtBackImage");
  txtSoundtrack = new vorrel::TVorrEdit(page);
  txtSoundtrack->setObjectName("txtSoundtrack");

  auto* edge = new QLabel("Behaviour At Edge", page);
  auto* horiz = new QLabel("Horizontal Direction", page);
  auto* hspeed = new QLabel("Horiz. Speed", page);
  auto* vert = new QLabel("Vertical Direction", page);
  auto* vspeed = new QLabel("Vertical Speed", page);
  vorrel::SetTag(edge, 13);
  vorrel::SetTag(horiz, 14);
  vorrel::SetTag(vert, 14);
  vorrel::SetTag(hspeed, 15);
  vorrel::SetTag(vspeed, 15);
  auto* grid = new QGridLayout(page);
  grid->addWidget(edge, 0, 0);
  grid->addWidget(cmbEdge, 0, 1);
  grid->addWidget(horiz, 1, 0);
  grid->addWidget(cmbHorizDirection, 1, 1);
  grid->addWidget(hspeed, 1, 2);
  grid->addWidget(txtHorizSpeed, 1, 3);
  grid->addWidget(vert, 2, 0);
  grid->addWidget(cmbVertDirection, 2, 1);
  grid->addWidget(vspeed, 2, 2);
  grid->addWidget(txtVerticalSpeed, 2, 3);
  grid->addWidget(new QLabel("Background Image", page), 3, 0);
  grid->addWidget(txtBackImage, 3, 1, 1, 3);
  grid->addWidget(new QLabel("Soundtrack", page), 4, 0);
  grid->addWidget(txtSoundtrack, 4, 1, 1, 3);
  grid->setRowStretch(5, 1);
  // The file buttons follow their edits once these have their places.
  txtBackImage->FileFilter = "*.GIF,*.JPG|*.gif;*.jpg";
  txtBackImage->SetFileBrowser(true);
  txtSoundtrack->FileFilter = "AU Files|*.au";
  txtSoundtrack->SetFileBrowser(true);
  grid->setColumnMinimumWidth(4, 24);
  return page;
}

QWidget* TfrmAnimator::BuildCaptionsPage() {
  auto* page = new QWidget;
  page->setObjectName("tbCaptions");
  auto* group = new QGroupBox("Font For All Captions", page);
  cmbFontName = MakeList(group, "cmbFontName", kFontNames);
  // The spin buttons clamp to the same 127 that is set here.
  txtFontSize = MakeDigitsEdit(group, "txtFontSize", 127);
  txtFontSize->setFixedWidth(40);
  spnFontSizeUp = new QToolButton(group);
  spnFontSizeUp->setObjectName("spnFontSizeUp");
  spnFontSizeUp->setArrowType(Qt::UpArrow);
  spnFontSizeDown = new QToolButton(group);
  spnFontSizeDown->setObjectName("spnFontSizeDown");
  spnFontSizeDown->setArrowType(Qt::DownArrow);
  cmbFontStyle = MakeList(group, "cmbFontStyle", kFontStyles);
  connect(spnFontSizeUp, &QToolButton::clicked, this, [this] { spnFontSizeUpClick(); });
  connect(spnFontSizeDown, &QToolButton::clicked, this, [this] { spnFontSizeDownClick(); });
  auto* font = new QHBoxLayout(group);
  font->addWidget(cmbFontName, 1);
  font->addWidget(txtFontSize);
  font->addWidget(spnFontSizeUp);
  font->addWidget(spnFontSizeDown);
  font->addWidget(cmbFontStyle);

  txtCaption = new QPlainTextEdit(page);
  txtCaption->setObjectName("txtCaption");
  // The filter refuses Enter and the characters in kCaptionRefused as they are typed;
  // txtCaptionChange strips any that arrive by pasting.
  txtCaption->installEventFilter(this);
  connect(txtCaption, &QPlainTextEdit::textChanged, this,
          [this] { platform::RunGuarded([this] { txtCaptionChange(); }); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addWidget(new QLabel("Caption For Selected Frame", page));
  layout->addWidget(txtCaption, 1);
  return page;
}

void TfrmAnimator::BuildMenu() {
  MainMenu = new QMenuBar(ClientArea());
  MainMenu->setObjectName("MainMenu");
  // An empty key sequence leaves the action without a shortcut; every action runs its handler
  // inside RunGuarded.
  auto add = [this](QMenu* menu, const char* name, const char* text, QKeySequence key, auto handler) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, handler] { platform::RunGuarded([this, handler] { (this->*handler)(); }); });
    return a;
  };
  mnuFile = MainMenu->addMenu("&File");
  mnuFile->setObjectName("mnuFile");
  add(mnuFile, "mnuFileOpen", "&Open", QKeySequence("Ctrl+O"), &TfrmAnimator::mnuFileOpenClick);
  add(mnuFile, "mnuFileSave", "&Save", QKeySequence("Ctrl+S"), &TfrmAnimator::mnuFileSaveClick);
  add(mnuFile, "mnuFileSaveAs", "Save &As", QKeySequence(), &TfrmAnimator::mnuFileSaveAsClick);
  // The recent files sit between these two separators, shown once there are any.
  mnuFile->addSeparator()->setVisible(false);
  mnuFile->addSeparator()->setVisible(false);
  add(mnuFile, "mnuFileExit", "E&xit", QKeySequence("Ctrl+Q"), &TfrmAnimator::btnExitClick);

  QMenu* command = MainMenu->addMenu("&Command");
  command->setObjectName("mnuCommand");
  add(command, "mnuAdd", "&Add", QKeySequence("Ctrl+A"), &TfrmAnimator::btnAddClick);
  add(command, "mnuDelete", "&Delete", QKeySequence("Ctrl+D"), &TfrmAnimator::btnDeleteClick);
  add(command, "mnuDeleteAll", "D&elete All", QKeySequence(), &TfrmAnimator::btnDeleteAllClick);
  command->addSeparator();
  add(command, "mnuPreview", "&Preview", QKeySequence("F9"), &TfrmAnimator::btnPreviewClick);
  add(command, "mnuCompile", "&Compile", QKeySequence("F5"), &TfrmAnimator::btnCompileClick);
  command->addSeparator();
  // Two actions with the same shortcut in window context would be ambiguous and neither would
  // fire. With WidgetShortcut this copy never triggers from the window, yet it still shows Ctrl+Q
  // in the Command menu.
  QAction* exit = add(command, "mnuExit", "E&xit", QKeySequence(), &TfrmAnimator::btnExitClick);
  exit->setShortcut(QKeySequence("Ctrl+Q"));
  exit->setShortcutContext(Qt::WidgetShortcut);  // one Ctrl+Q: the File menu's

  QMenu* help = MainMenu->addMenu("&Help");
  help->setObjectName("mnuHelp");
  add(help, "mnuHelpContents", "&Contents", QKeySequence(), &TfrmAnimator::mnuHelpContentsClick);
  help->addSeparator();
  add(help, "mnuHelpAbout", "&About", QKeySequence(), &TfrmAnimator::mnuHelpAboutClick);
}

// Runs once, from the constructor inside RunGuarded; each step relies on the controls that
// BuildControls has already made.
void TfrmAnimator::FormCreate() {
  ct = new vorrel::TWhatsThis(this);
  for (QWidget* w : {static_cast<QWidget*>(btnPreview), static_cast<QWidget*>(btnCompile),
                     static_cast<QWidget*>(btnAdd)})
    ct->WatchControl(w);
  vorrel::SetTag(btnPreview, 1);
  vorrel::SetTag(btnCompile, 3);
  vorrel::SetTag(btnAdd, 6);
  // The label scan below takes only QLabels, so these fields get their tags without being watched
  // here.
  const std::pair<QWidget*, int> fieldTags[] = {
      {txtBetweenFrames, 18}, {txtDelay, 19},      {scpBGColour, 20},   {txtSoundtrack, 21}, {cmbEdge, 22},
      {cmbHorizDirection, 23}, {txtHorizSpeed, 24}, {txtJavaWidth, 25}, {txtJavaHeight, 25}, {txtRepeat, 26}};
  for (const auto& [w, tag] : fieldTags) vorrel::SetTag(w, tag);
  // This has to come after every SetTag on the labels in the page builders, which have all run by
  // this point.
  for (QLabel* label : findChildren<QLabel*>())
    if (vorrel::Tag(label) != 0) ct->WatchControl(label);
  ct->WatchControl(scrFrames);

  platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), "help/zoetra.hlp") + ">concepzo");
  platform::InstallCloseMessageHook("Zoetra");
  ExtractClassFiles();
  vorrel::InitializeRecentFiles(mnuFile, [this](QAction* item) {
    const std::string file = vorrel::RecentFileName(item);
    platform::RunGuarded([this, file] { LoadAnimationFile(file); });
  });
  // Index 0 starts the behaviour lists on their first item, while -1 leaves the font lists with no
  // choice shown.
  cmbEdge->setCurrentIndex(0);
  cmbHorizDirection->setCurrentIndex(0);
  cmbVertDirection->setCurrentIndex(0);
  const std::pair<QToolButton*, const char*> glyphs[] = {
      {btnPreview, "preview"}, {btnCompile, "compile"}, {btnAdd, "add"}, {btnDelete, "delete"},
      {btnDeleteAll, "deleteall"}, {btnExit, "exit"},   {btnFit, "stretch"}};
  // Each glyph is loaded in its own try block, so one missing bitmap reports its message and the
  // remaining buttons still get their icons.
  for (const auto& [button, name] : glyphs) {
    try {
      button->setIcon(QIcon(LoadGlyph(name)));
    } catch (const std::exception& e) {
      platform::ShowMessage(e.what());
    }
  }
  // The start values of the settings.
  const TAnimSettings start;
  txtJavaWidth->SetText(start.JavaWidth);
  txtJavaHeight->SetText(start.JavaHeight);
  txtBetweenFrames->SetText(start.BetweenFrames);
  txtDelay->SetText(start.Delay);
  txtHorizSpeed->SetText(start.HorizSpeed);
  txtVerticalSpeed->SetText(start.VerticalSpeed);
  txtFontSize->SetText(start.FontSize);
  cmbFontName->setCurrentIndex(-1);
  cmbFontStyle->setCurrentIndex(-1);

  reg_ = std::make_unique<platform::TRegIniFile>(kRegKey);
  reg_->WriteString("", "Picture Extension", "*.gif;*.jpg");
  vorrel::LoadRecentFiles(*reg_);
  // The caption already holds the program title; the version is appended once here.
  SetCaption(Caption() + " " + kProgramVersion);
  // Creating the host object comes last, so everything else is ready if it fails. HostObject is
  // cleared and the error rethrown, which RunGuarded in the constructor then handles.
  try {
    vorrel::HostObject = platform::CreateOleObject(platform::kHostProgId);
  } catch (...) {
    vorrel::HostObject.reset();
    throw;
  }
}

// Runs once, on the first show that the program makes rather than one from the window system. The
// tag is read from the host's selection, so a selected applet tag is loaded straight into the
// builder.
void TfrmAnimator::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  platform::RunGuarded([this] { ParseAnimationTag(vorrel::GetHostText(vorrel::kScopeSelection)); });
}

bool TfrmAnimator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrFrames) {
    // Both focus gain and focus loss recompute the focus mark, since StripKeyFrame marks a frame
    // only while the scroll area has the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) ShowStripFocus();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Keys with no modifier, with the keypad flag allowed, go to FrameStripKey; a key it uses is
      // consumed, and any other key reaches the scroll area.
      if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        bool used = false;
        platform::RunGuarded([&] { used = FrameStripKey(key->key()); });
        if (used) return true;
      }
    }
  }
  // The caption stays on one line, and single characters from kCaptionRefused are dropped before
  // the field sees them.
  if (watched == txtCaption && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const std::string typed = S(key->text());
    if (typed.size() == 1 && std::string(kCaptionRefused).find(typed[0]) != std::string::npos) return true;
  }
  return TGradientForm::eventFilter(watched, event);
}

// --- Frames ----------------------------------------------------------------

bool TfrmAnimator::AddFrame(const std::string& fileName, const std::string& caption) {
  // The applet reads the pictures' names as one list, separated by commas.
  if (fileName.find(',') != std::string::npos) {
    platform::MessageDlg("The picture " + fileName +
                             " cannot be added: its name holds a comma, which the applet would read as two pictures.",
                         platform::MsgDlgType::Error, platform::mbOK);
    return false;
  }
  // A picture that cannot be decoded is reported and skipped, so nothing is added to the strip for
  // it.
  QImage picture;
  try {
    picture = platform::DecodePicture(platform::ReadFileBytes(fileName));
  } catch (const std::exception& e) {
    platform::MessageDlg("Cannot read the picture " + fileName + ". " + e.what(), platform::MsgDlgType::Error,
                         platform::mbOK);
    return false;
  }
  // Only the y offset is final here; LayoutFrames sets the x once all the frames are added.
  auto* frame = new TFrame(picture, strip_);
  frame->move(0, 1);
  frame->FileName = fileName;
  frame->Caption = caption;
  frame->Selected = false;
  frame->OnClick = [this](TFrame& f, bool ctrl) { platform::RunGuarded([&] { AnimClick(f, ctrl); }); };
  frame->OnDrop = [this](TFrame& dragged, TFrame& target) {
    platform::RunGuarded([&] { AnimDragDrop(dragged, target); });
  };
  // The frame's x is mapped into the scroll area's coordinates, which takes in the current scroll,
  // because scrFramesDragOver measures the distance to the visible edges.
  frame->OnDragOver = [this](TFrame& f, int x) { scrFramesDragOver(f.mapTo(scrFrames, QPoint(x, 0)).x()); };
  frame->show();
  // The vector order is the strip order and the animation's frame order.
  frames_.push_back(frame);
  return true;
}

void TfrmAnimator::StripHeightFor(int frameCount) { scrFrames->setFixedHeight(StripHeight(frameCount)); }

// Updates are paused while the frames move. Restoring the saved position lets the scroll bar clamp
// it to the new range, so after a deletion the view stays where it was, or at the new end if the
// strip became shorter.
void TfrmAnimator::LayoutFrames() {
  scrFrames->setUpdatesEnabled(false);
  QScrollBar* bar = scrFrames->horizontalScrollBar();
  const int position = bar->value();
  bar->setValue(0);
  int left = 0;
  for (TFrame* frame : frames_) {
    frame->move(left, 1);
    left += kFrameStep;
  }
  // The width is count × kFrameStep; an empty strip keeps a width of 1.
  strip_->resize(std::max(left, 1), kFrameSize + 2);
  StripHeightFor(int(frames_.size()));
  bar->setValue(position);
  scrFrames->setUpdatesEnabled(true);
}

// selectedCount_ is right only as long as every change to Selected goes through here. Setting the
// same value again changes nothing, so the count cannot drift.
void TfrmAnimator::SetFrameSelected(TFrame& frame, bool value) {
  if (frame.Selected != value) {
    selectedCount_ += value ? 1 : -1;
    frame.Selected = value;
    frame.update();
  }
}

// Signals are blocked so that filling the field does not run txtCaptionChange, which would write
// the text back into a frame or show the no-frame message.
void TfrmAnimator::SetCaptionText(const std::string& text) {
  const QSignalBlocker block(txtCaption);
  txtCaption->setPlainText(Q(text));
}

// currentFrame_ is left as it is; only the selection, the labels and the caption field are
// cleared.
void TfrmAnimator::DeselectAll(TFrame* except) {
  for (TFrame* frame : frames_)
    if (frame != except) SetFrameSelected(*frame, false);
  lblFilename->clear();
  lblSize->setText("Size :");
  SetCaptionText({});
}

// Without Ctrl, every frame is deselected first, so the toggle always leaves the clicked frame as
// the only one selected. With Ctrl the frame toggles. If the click brings the count to 2, the
// labels stay empty and currentFrame_ keeps its earlier frame.
void TfrmAnimator::AnimClick(TFrame& frame, bool ctrl) {
  if (!ctrl) DeselectAll();
  SetFrameSelected(frame, !frame.Selected);
  lblFilename->clear();
  lblSize->clear();
  if (selectedCount_ == 1) {
    lblFilename->setText(Q(vorrel::FitTextWidth(frame.FileName, lblFilename->width(), lblFilename->fontMetrics())));
    lblSize->setText(Q("Image Size : " + std::to_string(frame.Picture().width()) + " by " +
                       std::to_string(frame.Picture().height())));
    SetCaptionText(frame.Caption);
    currentFrame_ = &frame;
  }
}

TFrame* TfrmAnimator::StripKeyFrame() const {
  // The frame in hand: the current one, else the first selected one, else
  // the first of the strip.
  if (std::find(frames_.begin(), frames_.end(), currentFrame_) != frames_.end()) return currentFrame_;
  const auto selected = std::find_if(frames_.begin(), frames_.end(), [](TFrame* f) { return f->Selected; });
  if (selected != frames_.end()) return *selected;
  return frames_.empty() ? nullptr : frames_.front();
}

bool TfrmAnimator::FrameStripKey(int key) {
  if (key == Qt::Key_Delete) {
    // With nothing selected, Delete is not used here and goes on to the scroll area.
    if (selectedCount_ == 0) return false;
    btnDeleteClick();
    ShowStripFocus();
    return true;
  }
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End &&
      key != Qt::Key_Space)
    return false;
  TFrame* inHand = StripKeyFrame();
  // An empty strip still consumes the key.
  if (!inHand) return true;
  long index = std::find(frames_.begin(), frames_.end(), inHand) - frames_.begin();
  const long last = long(frames_.size()) - 1;
  // The index is clamped at both ends: with 5 frames and the fifth in hand, Right gives min(5, 4)
  // = 4 and stays on the fifth.
  if (key == Qt::Key_Left) index = std::max(index - 1, 0L);
  else if (key == Qt::Key_Right) index = std::min(index + 1, last);
  else if (key == Qt::Key_Home) index = 0;
  else if (key == Qt::Key_End) index = last;
  TFrame& frame = *frames_[size_t(index)];
  // Space selects the frame in hand as a click does; the other keys select
  // the frame they come to, and leave it selected.
  if (key == Qt::Key_Space || !frame.Selected || selectedCount_ != 1) AnimClick(frame, false);
  scrFrames->ensureWidgetVisible(&frame, 0, 0);
  ShowStripFocus();
  return true;
}

void TfrmAnimator::ShowStripFocus() {
  // No frame shows the mark while another widget has the focus.
  const TFrame* inHand = scrFrames->hasFocus() ? StripKeyFrame() : nullptr;
  for (TFrame* frame : frames_) {
    if (frame->ShowsFocus != (frame == inHand)) {
      frame->ShowsFocus = frame == inHand;
      frame->update();
    }
  }
}

void TfrmAnimator::AnimDragDrop(TFrame& dragged, TFrame& target) {
  // MoveFrame works on the frames_ vector itself; LayoutFrames then moves the widgets to match the
  // new order.
  const auto index = [this](TFrame* f) { return int(std::find(frames_.begin(), frames_.end(), f) - frames_.begin()); };
  MoveFrame(frames_, index(&dragged), index(&target), chkExchange->isChecked());
  LayoutFrames();
}

// Within 20 pixels of either visible edge, each drag-move event scrolls by 10; at x = 5 a value of
// 40 becomes 30.
void TfrmAnimator::scrFramesDragOver(int x) {
  QScrollBar* bar = scrFrames->horizontalScrollBar();
  if (x < 20) bar->setValue(bar->value() - 10);
  else if (x > scrFrames->width() - 20) bar->setValue(bar->value() + 10);
}

namespace {

// The field's text as typed: toPlainText() would give a no-break space
// (a caption read as "&nbsp;") as a blank.
QString TypedText(const QPlainTextEdit& field) {
  QString text = field.document()->toRawText();
  // The raw text keeps the separators that QTextDocument uses between blocks and lines, so both
  // become '\n'.
  text.replace(QChar::ParagraphSeparator, '\n');
  text.replace(QChar::LineSeparator, '\n');
  return text;
}

}  // namespace

void TfrmAnimator::txtCaptionChange() {
  const std::string typed = S(TypedText(*txtCaption));
  // Pasted text may hold what the field refuses to take from the keyboard.
  std::string text;
  // Each refused character is removed from the typed text wherever it occurs.
  for (char c : typed)
    if (std::string(kCaptionRefused).find(c) == std::string::npos) text += c;
  if (text != typed) {
    const QSignalBlocker block(txtCaption);
    // The caret position is taken before the text is replaced and then clamped to the new length.
    // For example, a caret at 10 after pasting two refused characters into an 8-character result
    // ends at 8.
    const int caret = txtCaption->textCursor().position();
    txtCaption->setPlainText(Q(text));
    QTextCursor cursor = txtCaption->textCursor();
    cursor.setPosition(std::min(caret, int(txtCaption->toPlainText().size())));
    txtCaption->setTextCursor(cursor);
  }
  // With no current frame the field is emptied, under a signal blocker, and the edit is refused
  // with a message.
  if (currentFrame_) {
    currentFrame_->Caption = CaptionFromField(text);
    return;
  }
  SetCaptionText({});
  platform::ShowMessage(kNoCurrentFrameMessage);
}

void TfrmAnimator::btnAddClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::OpenFile;
  r.caption = vorrel::ConvertFileFilter(kPictureFilter);
  r.initial = reg_ ? reg_->ReadString("", "Open Directory", "") : std::string();
  const auto files = platform::Dialogs().openFiles(r);
  // A cancelled dialog and an empty choice both leave the animation unchanged.
  if (!files || files->empty()) return;
  {
    BusyCursor busy;
    // Files that AddFrame rejects show their own messages and are skipped, so the remaining files
    // are still added.
    for (const std::string& file : *files) AddFrame(file, {});
  }
  // The strip is laid out once, after all the frames are added.
  LayoutFrames();
  // Only the first chosen file's folder is remembered for the next Add.
  if (reg_) reg_->WriteString("", "Open Directory", vorrel::ExtractFilePath(files->front()));
}

// The frame is deselected first so that selectedCount_ drops. currentFrame_ is cleared before the
// frame is deleted, so it never points to a freed frame.
void TfrmAnimator::FreeFrame(TFrame* frame) {
  SetFrameSelected(*frame, false);
  frames_.erase(std::find(frames_.begin(), frames_.end(), frame));
  if (currentFrame_ == frame) currentFrame_ = nullptr;
  delete frame;
}

void TfrmAnimator::btnDeleteClick() {
  // The loop runs backwards because each erase shifts the frames that follow.
  for (int i = int(frames_.size()) - 1; i >= 0; --i)
    if (frames_[size_t(i)]->Selected) FreeFrame(frames_[size_t(i)]);
  LayoutFrames();
  DeselectAll();
}

void TfrmAnimator::btnDeleteAllClick() {
  if (frames_.empty()) return;
  if (vorrel::ConfirmYesNo(kClearQuestion)) {
    while (!frames_.empty()) FreeFrame(frames_.back());
    currentFrame_ = nullptr;
    SetCurrentFile({});
    SetCaption(kProgramTitle + std::string(" ") + kProgramVersion);
  }
  // Whatever the answer to the question, the strip is laid out again and the selection and labels
  // are cleared.
  StripHeightFor(int(frames_.size()));
  LayoutFrames();
  DeselectAll();
}

void TfrmAnimator::btnFitClick() {
  const auto [w, h] = FitSize(Animation().Frames);
  txtJavaWidth->SetText(std::to_string(w));
  txtJavaHeight->SetText(std::to_string(h));
}

void TfrmAnimator::spnFontSizeUpClick() {
  // When Max is 0, 127 is used as the cap, so 127 stays at 127. The down button stops at 0.
  const int max = txtFontSize->Max > 0 ? txtFontSize->Max : 127;
  txtFontSize->SetText(std::to_string(std::min(txtFontSize->AsInteger() + 1, max)));
}

void TfrmAnimator::spnFontSizeDownClick() {
  txtFontSize->SetText(std::to_string(std::max(txtFontSize->AsInteger() - 1, 0)));
}

// --- The animation as data ---------------------------------------------------

TAnimSettings TfrmAnimator::Settings() const {
  TAnimSettings s;
  for (const auto& [value, field] : kTextSettings) s.*value = (this->*field)->Text();
  for (const auto& [value, field] : kListSettings) s.*value = (this->*field)->currentIndex();
  // A picker without a valid colour gives an empty BGHex.
  s.BGHex = scpBGColour->HasValidColour() ? scpBGColour->GetHexText() : std::string();
  return s;
}

void TfrmAnimator::ShowSettings(const TAnimSettings& s, const std::string& bgText) {
  for (const auto& [value, field] : kTextSettings) (this->*field)->SetText(s.*value);
  for (const auto& [value, field] : kListSettings) (this->*field)->setCurrentIndex(s.*value);
  scpBGColour->SetText(bgText);
}

TAnimation TfrmAnimator::Animation() const {
  TAnimation a;
  a.Settings = Settings();
  // The values as read by the last parse travel with every snapshot.
  a.ValuesAsRead = valuesAsRead_;
  for (const TFrame* f : frames_)
    a.Frames.push_back(TFrameInfo{f->FileName, f->Caption, f->Picture().width(), f->Picture().height()});
  return a;
}

void TfrmAnimator::ResetAnimation() {
  ShowSettings(ResetSettings(), {});
  SetCaptionText({});
  // No frame is selected any more: the labels name none.
  lblFilename->clear();
  lblSize->setText("Size :");
  // The frames are deleted directly, not through FreeFrame, so the count is zeroed here to match.
  selectedCount_ = 0;
  for (TFrame* frame : frames_) delete frame;
  frames_.clear();
  valuesAsRead_.clear();
  currentFrame_ = nullptr;
  LayoutFrames();
  SetCurrentFile({});
  SetCaption(kProgramTitle);
}

void TfrmAnimator::ParseAnimationTag(const std::string& text) {
  if (text.empty()) return;
  // The document is asked for first: a failing host leaves the animation as it was.
  const std::string document = HostDocumentName();
  ResetAnimation();
  const TParsedTag parsed = animator::ParseAnimationTag(text, document, platform::FileExists);
  // The picker is taken out of RGB mode before the parsed background text is shown.
  scpBGColour->SetRgbMode(false);
  ShowSettings(parsed.Settings, parsed.BGText);
  // A parsed frame whose name holds a comma, or whose picture cannot be read, is reported by
  // AddFrame and left out.
  for (const TFrameInfo& frame : parsed.Frames) AddFrame(frame.FileName, frame.Caption);
  valuesAsRead_ = parsed.ValuesAsRead;
  LayoutFrames();
  if (!parsed.Missing.empty())
    platform::MessageDlg(MissingPicturesMessage(parsed.Missing), platform::MsgDlgType::Warning, platform::mbOK);
}

void TfrmAnimator::SetCurrentFile(const std::string& fileName) {
  currentFile_ = fileName;
  SetCaption(fileName.empty() ? std::string(kProgramTitle) : std::string(kProgramTitle) + " - [" + fileName + "]");
}

void TfrmAnimator::LoadAnimationFile(const std::string& fileName) {
  BusyCursor busy;
  const std::string text = platform::ReadFileBytes(fileName);
  // The file is recorded among the recent files before parsing, so it stays in that list even if
  // the parse throws.
  vorrel::AddRecentFile(fileName);
  if (reg_) reg_->WriteString("", "Open File Directory", vorrel::ExtractFilePath(fileName));
  ParseAnimationTag(text);
  // Only an animation file becomes the file that Save writes.
  SetCurrentFile(HasJasExtension(fileName) ? fileName : std::string());
}

void TfrmAnimator::mnuFileOpenClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::OpenFile;
  r.caption = vorrel::ConvertFileFilter(kOpenFilter);
  r.initial = reg_ ? reg_->ReadString("", "Open File Directory", "") : std::string();
  if (auto file = platform::Dialogs().openFile(r)) LoadAnimationFile(*file);
}

void TfrmAnimator::mnuFileSaveClick() {
  const std::string text = AnimationFileText(Animation());
  // With no current file, Save As asks for one, sets it and then calls Save again.
  if (currentFile_.empty()) return mnuFileSaveAsClick();
  {
    BusyCursor busy;
    vorrel::WriteStringToFile(currentFile_, text);
    vorrel::AddRecentFile(currentFile_);
  }
  platform::ShowMessage(currentFile_ + " saved.");
}

void TfrmAnimator::mnuFileSaveAsClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::SaveFile;
  r.caption = vorrel::ConvertFileFilter(kSaveFilter);
  r.defaultExt = "jas";
  const std::string folder = vorrel::ExtractFilePath(currentFile_);
  // The folder of an existing current file comes first; otherwise the last folder that was opened
  // from is used.
  r.initial = platform::FileExists(currentFile_) ? folder
                                       : (reg_ ? reg_->ReadString("", "Open File Directory", "") : std::string());
  const auto file = platform::Dialogs().saveFile(r);
  if (!file) return;
  if (reg_) reg_->WriteString("", "Open File Directory", vorrel::ExtractFilePath(*file));
  SetCurrentFile(*file);
  mnuFileSaveClick();
}

// --- Preview, compile, help --------------------------------------------------

void TfrmAnimator::btnPreviewClick() {
  // The preview needs the host both to list its browsers and to show the page.
  if (!vorrel::HostObject) throw platform::EOleError("No link with Brannic exists.");
  const auto items = vorrel::BrowserItems(vorrel::HostObject->call("BrowserList", {}).toString());
  if (items.empty()) {
    platform::MessageDlg(kNoBrowserMessage, platform::MsgDlgType::Warning, platform::mbOK);
    return;
  }
  platform::DialogRequest r;
  for (const auto& item : items) r.items.push_back(item.caption);
  r.hasPoint = true;
  // The menu opens at the top-right corner of the Preview button.
  const QPoint at = btnPreview->mapToGlobal(QPoint(btnPreview->width(), 0));
  r.x = at.x();
  r.y = at.y();
  const int chosen = platform::Dialogs().popupMenu(r);
  // A cancelled menu, or an index outside the host's list, does nothing.
  if (chosen < 0 || chosen >= int(items.size())) return;
  ShowAnimationPreview(items[size_t(chosen)].hint);
}

void TfrmAnimator::ShowAnimationPreview(const std::string& browser) {
  const TAnimation animation = Animation();
  // The preview uses the plain file-name form of the image list, since the pictures are copied
  // next to the page.
  const std::string tag = BuildAnimationTag(animation, BuildImageList(animation.Frames, TImageListMode::FileNames, {}));
  const std::string folder = PreviewFolder();
  platform::MakeFolders(folder);
  const std::string page = vorrel::JoinPath(folder, kPreviewPageName);
  vorrel::WriteStringToFile(page, PreviewPageText(tag));
  CopyAnimationFiles(animation, folder, true);
  // The page and the files are written before the host is checked, so a missing host still leaves
  // them in the preview folder.
  if (!vorrel::HostObject) throw platform::EOleError("No link with Brannic exists.");
  BusyCursor busy;
  vorrel::HostObject->call("PreviewWith", {platform::Variant(page), platform::Variant(browser)});
}

void TfrmAnimator::btnCompileClick() {
  if (frames_.empty()) {
    platform::ShowMessage(kNoFramesMessage);
    return;
  }
  // The dialog works on a snapshot of the animation; while it runs modally, the frames cannot
  // change underneath it.
  TfrmCompile dialog(Animation());
  dialog.exec();
}

void TfrmAnimator::btnExitClick() { close(); }

void TfrmAnimator::mnuHelpContentsClick() { platform::HelpContext(1); }

void TfrmAnimator::mnuHelpAboutClick() {
  platform::ShowMessage(std::string(kProgramTitle) + " v" + kProgramVersion);
}

}  // namespace animator

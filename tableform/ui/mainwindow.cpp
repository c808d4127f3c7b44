#include "tableform/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "common/text.h"
#include "common/ui/lazyiconstyle.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "tableform/canvas/cellcommands.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/ui/aboutbox.h"
#include "tableform/ui/canvashandlers.h"
#include "tableform/ui/objectdrops.h"
#include "tableform/ui/colorgrid.h"
#include "tableform/ui/filecommands.h"
#include "tableform/ui/hostcommands.h"
#include "tableform/ui/cellproperties.h"
#include "tableform/ui/loadingwindow.h"
#include "tableform/ui/newtable.h"
#include "tableform/ui/pickerlogic.h"
#include "tableform/ui/quicktable.h"
#include "tableform/ui/tableproperties.h"
#include "tableform/ui/tablewizard.h"
#include "tableform/ui/tabresources.h"

namespace tableform {

void SetUpApplication() {
  vorrel::UseLazyIconStyle();
  QApplication::setApplicationName("Tabrune");
  platform::SetApplicationTitle(kProgramTitle);
}

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr int kScrollStep = 14;
constexpr int kCanvasMargin = 8;  // room right of and below the table
// The toolbar's labels and the palette's tabs: one small font serves both.
constexpr int kSmallTextPixels = 10;

// The window's own controls (menu bar, tool bar, palette) draw their text
// letter by letter, without kerning or hinting, as the desktop's controls of
// old did. Their few words gain nothing from full shaping, which at start
// costs each font a large table load, nor from hinting, which costs each new
// letter a pass of the auto-hinter; scripts that need shaping are still shaped.
void UsePlainText(QWidget* w) {
  QFont f = w->font();
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setHintingPreference(QFont::PreferNoHinting);
  w->setFont(f);
}

// The scroll box takes whatever room the window leaves it. Qt's own size hint
// for it measures the default font, which nothing in the box draws until a
// table is loaded; loading that font was a noticeable part of the start.
class TScrollBox : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override { return minimumSizeHint().expandedTo(QSize(200, 140)); }
};

// The sheet inside the scroll box: it grows to hold every panel on it, so
// that the scroll box can scroll to the whole table.
class TCanvasSheet : public QWidget {
 public:
  explicit TCanvasSheet(QWidget* parent) : QWidget(parent) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ChildAdded) {
      if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) w->installEventFilter(this);
    } else if (e->type() == QEvent::ChildRemoved) {
      Fit();
    }
    return QWidget::event(e);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        if (watched->parent() == this) Fit();
        break;
      default:
        break;
    }
    return QWidget::eventFilter(watched, e);
  }

 private:
  void Fit() {
    const QRect r = childrenRect();
    const QSize need = r.isEmpty() ? QSize(0, 0) : QSize(r.right() + 1 + kCanvasMargin, r.bottom() + 1 + kCanvasMargin);
    if (need != minimumSize()) setMinimumSize(need);
  }
};

// Watches the application's events for the release of the right button,
// then runs its callback once, after that release has been handled.
class TReleaseWatcher : public QObject {
 public:
  TReleaseWatcher(QObject* parent, std::function<void()> released)
      : QObject(parent), released_(std::move(released)) {}

  void Arm() {
    if (armed_) return;
    armed_ = true;
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      Disarm();
      QMetaObject::invokeMethod(this, released_, Qt::QueuedConnection);
    } else if (armed_ && event->type() == QEvent::MouseButtonPress) {
      // The release was lost (another window took the mouse): a new click
      // asks for its own menu.
      Disarm();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Disarm() {
    armed_ = false;
    qApp->removeEventFilter(this);
  }

  std::function<void()> released_;
  bool armed_ = false;
};

QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  // It shows only a glyph: what it does is its name to a screen reader.
  b->setAccessibleName(b->toolTip());
  b->setFixedSize(32, 32);
  b->setIconSize(QSize(24, 24));
  // Tab comes to it; a click leaves the focus where it was.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QAction* Item(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : TGradientForm(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmMain"));
  setModal(false);
  // Cells take no part in mouse and drag events until the selection and drop
  // handlers are hooked in: the handlers' defaults do nothing and refuse drops.
  idleEvents_ = std::make_shared<TCellEventHandlers>();
  pictures_ = std::make_unique<TPictureLoader>();
  pictures_->Shown = [this](bool resized) { PicturesShown(resized); };
  Hooks.CellEvents = std::make_shared<TCanvasHandlers>(*this);
  InstallObjectDrops(*this);
  Hooks.TableProperties = [](TfrmMain& w) { mnuTablePropertiesClick(w.State, w.Editing()); };
  Hooks.CellProperties = [](TfrmMain& w) { mnuCellPropertiesClick(w.State, w.Editing()); };
  Hooks.CellCommand = [](TfrmMain& w, TCellsItem item) {
    switch (item) {
      case TCellsItem::AddRight: AddCellRight(w.State, w.CellEvents()); break;
      case TCellsItem::AddBelow: AddCellBelow(w.State, w.CellEvents()); break;
      case TCellsItem::SplitRight: SplitCellRight(w.State, w.CellEvents()); break;
      case TCellsItem::SplitBelow: SplitCellBelow(w.State, w.CellEvents()); break;
      case TCellsItem::Merge:
        if (const std::string refused = MergeCells(w.State); !refused.empty())
          platform::MessageDlg(refused, platform::MsgDlgType::Warning, platform::mbOK);
        break;
      case TCellsItem::Delete: break;
    }
  };
  Hooks.RunTableWizard = [](TfrmMain& w) { return RunTableWizard(&w, w.Hooks.RunDialog); };
  Hooks.ShowAbout = [](TfrmMain& w) { ShowAboutBox(&w, w.Hooks.RunDialog); };
  releaseWatcher_ = new TReleaseWatcher(this, [this] { OpenRequestedPopup(); });

  BuildMenus();
  BuildPopupMenu();
  BuildToolbar();
  BuildPalette();

  ScrollBox = new TScrollBox(ClientArea());
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setWidgetResizable(true);
  ScrollBox->horizontalScrollBar()->setSingleStep(kScrollStep);
  ScrollBox->verticalScrollBar()->setSingleStep(kScrollStep);
  canvas_ = new TCanvasSheet(ScrollBox);
  canvas_->setObjectName(QStringLiteral("ScrollBoxSheet"));
  ScrollBox->setWidget(canvas_);

  popBrowser = new QMenu(this);
  popBrowser->setObjectName(QStringLiteral("popBrowser"));

  auto* lower = new QHBoxLayout;
  lower->setContentsMargins(0, 0, 0, 0);
  lower->setSpacing(2);
  lower->addWidget(GroupBox1);
  lower->addWidget(ScrollBox, 1);

  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->setMenuBar(MainMenu);
  layout->addWidget(Panel1);
  layout->addLayout(lower, 1);

  resize(633, 478);
  CentreOnScreen();
  FormCreate();
}

TfrmMain::~TfrmMain() {
  // The table's panels lie on the canvas, which goes with the window; the
  // model goes first so that nothing refers to a freed panel.
  try {
    FreeAll(State);
  } catch (...) {
  }
}

void TfrmMain::BuildMenus() {
  MainMenu = new QMenuBar(ClientArea());
  MainMenu->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu->setNativeMenuBar(false);
  UsePlainText(MainMenu);

  File1 = MainMenu->addMenu(QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  New1 = Item(File1, "New1", "&New");
  Open1 = Item(File1, "Open1", "&Open");
  Save1 = Item(File1, "Save1", "&Save");
  File1->addSeparator();
  Exit1 = Item(File1, "Exit1", "&Exit");

  Table1 = MainMenu->addMenu(QStringLiteral("&Table"));
  Table1->setObjectName(QStringLiteral("Table1"));
  ShowBlankCells1 = Item(Table1, "ShowBlankCells1", "&Show Blank Cells");
  ShowBlankCells1->setVisible(false);
  Compile2 = Item(Table1, "Compile2", "&Compile");
  Preview1 = Item(Table1, "Preview1", "&Preview");

  // The function keys are the window's own shortcuts, not the items': a key
  // must reach its command even while its item is disabled, because the
  // enabling runs first (CellsFunctionKey).
  mmCells = MainMenu->addMenu(QStringLiteral("&Cells"));
  mmCells->setObjectName(QStringLiteral("mmCells"));
  mmAddRight = Item(mmCells, "mmAddRight", "Add Right\tF2");
  mmAddBelow = Item(mmCells, "mmAddBelow", "Add Below\tF3");
  mmSplitCellRight = Item(mmCells, "mmSplitCellRight", "Split Right\tF4");
  mmSplitCellBelow = Item(mmCells, "mmSplitCellBelow", "Split Below\tF5");
  mmMergeCells = Item(mmCells, "mmMergeCells", "Merge\tF6");
  mmDelete = Item(mmCells, "mmDelete", "Delete\tF7");

  Help1 = MainMenu->addMenu(QStringLiteral("&Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  Help2 = Item(Help1, "Help2", "&Help");
  About1 = Item(Help1, "About1", "&About");

  connect(New1, &QAction::triggered, this, [this] { New1Click(); });
  connect(Open1, &QAction::triggered, this, [this] { btnOpenClick(); });
  connect(Save1, &QAction::triggered, this, [this] { btnSaveClick(); });
  connect(Exit1, &QAction::triggered, this, [this] { close(); });
  connect(Compile2, &QAction::triggered, this, [this] { btnCompileClick(); });
  connect(Preview1, &QAction::triggered, this, [this] { btnPreviewClick(); });
  connect(mmCells, &QMenu::aboutToShow, this, [this] { mmCellsClick(); });
  connect(Help2, &QAction::triggered, this, [this] { Help2Click(); });
  connect(About1, &QAction::triggered, this, [this] { About1Click(); });

  const TCellsItem items[] = {TCellsItem::AddRight,   TCellsItem::AddBelow, TCellsItem::SplitRight,
                              TCellsItem::SplitBelow, TCellsItem::Merge,    TCellsItem::Delete};
  int key = Qt::Key_F2;
  for (TCellsItem item : items) {
    connect(CellsAction(item), &QAction::triggered, this, [this, item] { CellsItemClick(item); });
    auto* shortcut = new QShortcut(QKeySequence(key++), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, item] { CellsFunctionKey(item); });
  }
}

void TfrmMain::BuildPopupMenu() {
  PopupMain = new QMenu(this);
  PopupMain->setObjectName(QStringLiteral("PopupMain"));
  auto submenu = [](QMenu* in, const char* name, const char* caption) {
    QMenu* menu = in->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  mnuTable = submenu(PopupMain, "mnuTable", "Table");
  mnuTableProperties = Item(mnuTable, "mnuTableProperties", "Properties");
  mnuCells = submenu(PopupMain, "mnuCells", "Cell(s)");
  mnuCellProperties = Item(mnuCells, "mnuCellProperties", "Properties");
  mnuSplit = submenu(mnuCells, "mnuSplit", "Split Cell");
  mnuSplitRight = Item(mnuSplit, "mnuSplitRight", "Split Right");
  mnuSplitBelow = Item(mnuSplit, "mnuSplitBelow", "Split Below");
  mnuMergeCells = Item(mnuCells, "mnuMergeCells", "Merge Cells");
  mnuAdd = submenu(mnuCells, "mnuAdd", "Add Cell");
  mnuAddRight = Item(mnuAdd, "mnuAddRight", "Add Right");
  mnuAddBelow = Item(mnuAdd, "mnuAddBelow", "Add Below");
  mnuDeleteCells = Item(mnuCells, "mnuDeleteCells", "Delete Cell(s)");
  mnuObject = submenu(PopupMain, "mnuObject", "Object");
  mnuProperties = Item(mnuObject, "mnuProperties", "Properties");
  mnuDelete = Item(mnuObject, "mnuDelete", "Delete Object");

  auto hook = [this](QAction* item, std::function<void(TfrmMain&)> TMainWindowHooks::*which) {
    connect(item, &QAction::triggered, this, [this, which] {
      if (const auto& run = Hooks.*which) Guarded([&] { run(*this); });
    });
  };
  hook(mnuTableProperties, &TMainWindowHooks::TableProperties);
  hook(mnuCellProperties, &TMainWindowHooks::CellProperties);
  connect(mnuProperties, &QAction::triggered, this, [this] { Guarded([&] { mnuPropertiesClick(); }); });
  connect(mnuDelete, &QAction::triggered, this, [this] { Guarded([&] { mnuDeleteClick(); }); });
  const std::pair<QAction*, TCellsItem> commands[] = {
      {mnuAddRight, TCellsItem::AddRight},     {mnuAddBelow, TCellsItem::AddBelow},
      {mnuSplitRight, TCellsItem::SplitRight}, {mnuSplitBelow, TCellsItem::SplitBelow},
      {mnuMergeCells, TCellsItem::Merge},      {mnuDeleteCells, TCellsItem::Delete}};
  for (const auto& command : commands) {
    const TCellsItem item = command.second;
    connect(command.first, &QAction::triggered, this, [this, item] { Guarded([&] { RunCellCommand(item); }); });
  }
}

void TfrmMain::BuildToolbar() {
  Panel1 = new QFrame(ClientArea());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  static_cast<QFrame*>(Panel1)->setFrameShape(QFrame::Panel);
  static_cast<QFrame*>(Panel1)->setFrameShadow(QFrame::Raised);
  UsePlainText(Panel1);

  btnPreview = ToolButton(Panel1, "btnPreview", "Preview Table in a Browser");
  btnNew = ToolButton(Panel1, "btnNew", "Quickly Create a new Table");
  btnWizard = ToolButton(Panel1, "btnWizard", "Create a new Table using a Wizard");
  btnOpen = ToolButton(Panel1, "btnOpen", "Open a Table");
  btnSave = ToolButton(Panel1, "btnSave", "Save a Table");
  btnCompile = ToolButton(Panel1, "btnCompile", "Compile Tabe to HTML");
  btnQuit = ToolButton(Panel1, "btnQuit", "Exit the Program");

  connect(btnPreview, &QToolButton::clicked, this, [this] { btnPreviewClick(); });
  // The New button acts as soon as it is pressed, not on the click.
  connect(btnNew, &QToolButton::pressed, this, [this] { InstantTable(); });
  connect(btnWizard, &QToolButton::clicked, this, [this] { btnWizardClick(); });
  connect(btnOpen, &QToolButton::clicked, this, [this] { btnOpenClick(); });
  connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnCompile, &QToolButton::clicked, this, [this] { btnCompileClick(); });
  connect(btnQuit, &QToolButton::clicked, this, [this] { close(); });

  GroupBox2 = new QWidget(Panel1);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* grids = new QGridLayout(GroupBox2);
  grids->setContentsMargins(4, 1, 4, 1);
  grids->setHorizontalSpacing(6);
  grids->setVerticalSpacing(1);
  auto addGrid = [&](int row, const char* name, const char* caption) {
    auto* label = new QLabel(QString::fromLatin1(caption), GroupBox2);
    QFont small = label->font();
    small.setPixelSize(kSmallTextPixels);
    label->setFont(small);
    auto* grid = new TColorGrid(GroupBox2);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setAccessibleName(QString::fromLatin1(caption).remove(QLatin1String(" :")));
    grids->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grids->addWidget(grid, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return grid;
  };
  colorBG = addGrid(0, "colorBG", "Background Color :");
  colorBCLight = addGrid(1, "colorBCLight", "Border Color Light :");
  ColorBCDark = addGrid(2, "ColorBCDark", "Border Color Dark :");
  connect(colorBG, &TColorGrid::clicked, this, [this] { colorBGClick(); });
  connect(colorBCLight, &TColorGrid::clicked, this, [this] { colorBCLightClick(); });
  connect(ColorBCDark, &TColorGrid::clicked, this, [this] { ColorBCDarkClick(); });

  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(3, 3, 3, 3);
  bar->setSpacing(1);
  for (QToolButton* b : {btnPreview, btnNew, btnWizard, btnOpen, btnSave, btnCompile, btnQuit}) bar->addWidget(b);
  bar->addStretch(1);
  bar->addWidget(GroupBox2);
}

void TfrmMain::BuildPalette() {
  auto* frame = new QFrame(ClientArea());
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  GroupBox1 = frame;
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  UsePlainText(GroupBox1);
  pageToolbar = new QTabWidget(GroupBox1);
  pageToolbar->setObjectName(QStringLiteral("pageToolbar"));
  // Tab comes to the page tabs (the arrow keys then turn the pages); a
  // click leaves the focus where it was.
  pageToolbar->setFocusPolicy(Qt::TabFocus);
  pageToolbar->setUsesScrollButtons(false);
  // The raised panel around the palette frames its pages; the tab widget's
  // own pane frame is left out. That frame's translucent inner line, as tall
  // as the window, made Qt start its blending threads at the first paint,
  // which cost about a millisecond of every start.
  pageToolbar->setDocumentMode(true);
  QFont tabFont = pageToolbar->tabBar()->font();
  tabFont.setPixelSize(kSmallTextPixels);
  pageToolbar->tabBar()->setFont(tabFont);

  auto page = [&](const char* name, const char* caption) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(4, 6, 4, 6);
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    pageToolbar->addTab(w, QString::fromLatin1(caption));
    return w;
  };
  QWidget* standard = page("tabStandard", "Standard");
  QWidget* forms = page("tabForms", "Forms");

  int placed[2] = {0, 0};
  auto picture = [&](QWidget* on, const char* name) {
    auto* label = new QLabel(on);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(36, 36);
    label->setAlignment(Qt::AlignCenter);
    const int n = placed[on == forms ? 1 : 0]++;
    static_cast<QGridLayout*>(on->layout())->addWidget(label, n / 2, n % 2);
    return label;
  };
  imgText = picture(standard, "imgText");
  imgURL = picture(standard, "imgURL");
  imgHTMLImage = picture(standard, "imgHTMLImage");
  imgUnknown = picture(standard, "imgUnknown");
  imgTable = picture(standard, "imgTable");
  imgTable->hide();
  imgTextBox = picture(forms, "imgTextBox");
  imgListBox = picture(forms, "imgListBox");
  imgRadio = picture(forms, "imgRadio");
  imgCheck = picture(forms, "imgCheck");
  imgTextArea = picture(forms, "imgTextArea");
  imgResetButton = picture(forms, "imgResetButton");
  imgSubmitButton = picture(forms, "imgSubmitButton");
  imgPassword = picture(forms, "imgPassword");
  imgHidden = picture(forms, "imgHidden");
  imgImage = picture(forms, "imgImage");

  auto* layout = new QVBoxLayout(GroupBox1);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(pageToolbar);
  // As narrow as the page tabs allow.
  GroupBox1->setFixedWidth(std::max(96, pageToolbar->tabBar()->sizeHint().width() + 10));
}

void TfrmMain::FormCreate() {
  // The close message is the program's hook (main); here the host's object.
  try {
    State.HostObject = platform::CreateOleObject(platform::kHostProgId);
  } catch (const std::exception&) {
    // No host editor answers: the program ends quietly (see HostCreated).
    State.HostObject.reset();
  }

  const std::pair<QToolButton*, const char*> glyphs[] = {
      {btnPreview, "PREVIEWBUTTON"}, {btnNew, "NEWBUTTON"},         {btnOpen, "OPENBUTTON"},
      {btnQuit, "EXITBUTTON"},       {btnSave, "SAVEBUTTON"},       {btnCompile, "COMPILEBUTTON"},
      {btnWizard, "WIZARDBUTTON"}};
  for (const auto& [button, name] : glyphs) {
    try {
      button->setIcon(QIcon(LoadGlyph(name)));
    } catch (const std::exception&) {
      button->setText(button->toolTip().left(1));
    }
  }

  const QCursor handOpen = HandOpenCursor();
  QLabel* const pictures[] = {imgHTMLImage, imgUnknown,      imgText,         imgURL,      imgTextBox,
                              imgListBox,   imgRadio,        imgCheck,        imgResetButton,
                              imgSubmitButton, imgTextArea,  imgPassword,     imgImage,    imgHidden,
                              imgTable};
  for (QLabel* picture : pictures) {
    try {
      picture->setPixmap(LoadGlyph(picture->objectName().toUpper().toStdString()));
    } catch (const std::exception&) {
      picture->setText(picture->objectName().mid(3));
    }
    picture->setCursor(handOpen);
    // ToolbarMouseDown: the fourteen visible pictures start drags.
    if (picture != imgTable) picture->installEventFilter(this);
  }

  SetCaption(kProgramTitle);
  State.CellNameCounter = "0";
  try {
    helpFile_ = vorrel::JoinPath(vorrel::AppDir(), "ZOzeru.hlp");
    helpWindow_ = "concepte";
  } catch (const std::exception&) {
  }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* picture = qobject_cast<QLabel*>(watched);
    if (picture && Hooks.PaletteMouseDown) {
      platform::RunGuarded([&] { Hooks.PaletteMouseDown(*this, *picture, *static_cast<QMouseEvent*>(event)); });
      return true;
    }
  }
  return TGradientForm::eventFilter(watched, event);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) {
  QWidget* target = event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuTarget(State) : nullptr;
  if (!target) {
    TGradientForm::contextMenuEvent(event);
    return;
  }
  event->accept();
  RequestCanvasPopup(target, target->mapToGlobal(target->rect().center()));
}

TCellEventHandlers& TfrmMain::CellEvents() { return Hooks.CellEvents ? *Hooks.CellEvents : *idleEvents_; }

std::string TfrmMain::TableFile() const { return TableFileFromCaption(Caption()); }

// ---- showing and closing ------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmMain::FormShow() { LoadHostSelection(); }

void TfrmMain::LoadHostSelection() {
  try {
    if (!State.HostObject) return;
    const std::string html = ReadHostSelection(*State.HostObject);
    if (!html.empty()) OpenFile(html);
  } catch (const std::exception&) {
    // The host did not answer: the canvas stays as it is.
  }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The load under way still works on the table: the close waits for its end.
  if (loading_) {
    closeAfterLoad_ = true;
    event->ignore();
    return;
  }
  FormCloseQuery();
  TGradientForm::closeEvent(event);
  event->accept();
}

void TfrmMain::FormCloseQuery() {
  try {
    FreeAll(State);
  } catch (...) {
  }
}

// ---- the load step --------------------------------------------------------------

void TfrmMain::PicturesShown(bool resized) {
  if (resized && State.CurrentTable) RedrawAllCells(*State.CurrentTable);
}

void TfrmMain::OpenFile(const std::string& html) {
  loadedPage_.clear();
  loadedShape_.clear();
  try {
    FreeAll(State);  // pictures still on their way to the old table are dropped
  } catch (...) {
    State.CurrentTable.reset();
  }
  std::unique_ptr<TfrmLoading> loading;
  // The loading window lets events through between the steps: pictures that
  // come back meanwhile are shown once the table is laid out.
  pictures_->Hold(true);
  struct Release {
    TPictureLoader& pictures;
    ~Release() {
      try {
        pictures.Hold(false);
      } catch (...) {
      }
    }
  } release{*pictures_};
  struct Loading {
    TfrmMain& window;
    explicit Loading(TfrmMain& w) : window(w) { window.loading_ = true; }
    ~Loading() {
      window.loading_ = false;
      if (!std::exchange(window.closeAfterLoad_, false)) return;
      QMetaObject::invokeMethod(&window, [w = &window] { w->close(); }, Qt::QueuedConnection);
    }
  } underway{*this};
  try {
    State.CurrentTable = std::make_unique<TTable>(canvas_);
    loading = std::make_unique<TfrmLoading>(this);
    loading->show();
    loading->SetStatus("Loading and Parsing HTML");
    TReaderEnvironment environment;
    environment.TableFile = TableFile();
    environment.ObjectNameCounters = &State.ObjectNameCounters;
    environment.Pictures = pictures_.get();
    environment.CellRead = [&loading](TCell& cell) {
      PrepareToShow(cell);
      loading->KeepPainting();
    };
    ParseTable(html, canvas_, *State.CurrentTable, environment);
    LayOutLoadedTable(*State.CurrentTable, CellEvents(),
                      [&loading](const std::string& status) { loading->SetStatus(status); });
    // The table shown was painted as the last step's status was; this status
    // paints what is left to paint, not the whole window again.
    loading->SetStatus("Table Loaded");
    loading->close();
    loading.reset();
    loadedPage_ = html;
    loadedFolder_ = vorrel::ExtractFilePath(TableFile());
    loadedShape_ = TableShape(*State.CurrentTable);
  } catch (const std::exception&) {
    if (loading) loading->close();
    loading.reset();
    try {
      FreeAll(State);
    } catch (...) {
    }
    State.CurrentTable.reset();
  }
}

// ---- file commands ----------------------------------------------------------------

void TfrmMain::New1Click() {
  platform::RunGuarded([this] {
    if (State.CurrentTable && !AllCells(*State.CurrentTable).empty() &&
        platform::MessageDlg(kSaveTableQuestion, platform::MsgDlgType::Confirmation, platform::mbYesNo) ==
            platform::ModalResult::Yes)
      btnSaveClick();

    TableSize size;
    std::string error;
    {
      TfrmNew dialog(this);
      if (dialog.ShowModal() != platform::ModalResult::OK) return;
      size = dialog.Size();
      error = TableSizeError(dialog.editRows->text().toStdString(), dialog.editColumns->text().toStdString());
    }
    // A size above the limit would keep the editor busy for minutes.
    if (!error.empty()) {
      platform::MessageDlg(error, platform::MsgDlgType::Warning, platform::mbOK);
      return;
    }
    if (size.rows == 0 && size.cols == 0) return;
    SetCaption(kProgramTitle);
    OpenFile(NewTableHTML(size.rows, size.cols));
  });
}

void TfrmMain::InstantTable() {
  std::string html;
  bool picked = false;
  {
    TfrmQuickTable picker(this);
    picked = picker.ShowAt(btnNew->mapToGlobal(QPoint(0, btnNew->height()))) == platform::ModalResult::OK;
    html = picker.TableHTML;
  }
  // The picker took the mouse on the button's press, so the button never
  // sees its release.
  btnNew->setDown(false);
  if (!picked) return;
  SetCaption(kProgramTitle);
  OpenFile(html);
}

void TfrmMain::btnWizardClick() {
  if (!Hooks.RunTableWizard) return;
  std::string html;
  if (!platform::RunGuarded([&] { html = Hooks.RunTableWizard(*this); })) return;
  // The wizard's text is loaded as it is; the caption keeps its file name.
  if (!vorrel::Trim(html).empty()) OpenFile(html);
}

void TfrmMain::btnOpenClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = QtFileFilter(kOpenFilter);
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  if (!file) return;
  std::string html;
  if (!platform::RunGuarded([&] { html = ReadTableFile(*file); })) return;  // the current table stays
  if (!HoldsTable(html)) {
    platform::MessageDlg(NoTableMessage(*file), platform::MsgDlgType::Warning, platform::mbOK);
    return;
  }
  SetCaption(MainCaption(*file));
  OpenFile(html);
}

void TfrmMain::btnSaveClick() {
  TTable* table = State.CurrentTable.get();
  if (!HasRows(table)) return;
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::SaveFile;
  request.text = "Save As";
  request.caption = QtFileFilter(kSaveFilter);
  request.initial = TableFile();
  const std::optional<std::string> chosen = platform::Dialogs().saveFile(request);
  if (!chosen) return;
  const std::string file = WithDefaultExtension(*chosen, kSaveDefaultExt);

  const std::string before = table->GetTextBefore();
  const std::string after = table->GetTextAfter();
  const TCForm form = table->Form;
  // On failure the old file and the table stay as they were.
  if (!platform::RunGuarded([&] { WriteTablePage(*table, TableFile(), file); })) return;
  SetCaption(MainCaption(file));
  std::string page;
  if (!platform::RunGuarded([&] { page = ReadTableFile(file); })) return;
  // The load would read the text the table was last read from, into the same
  // folder, and the table has kept the shape it had then: the load would
  // make the table that stands. Only what a load resets is reset, and the
  // window does not wait for a whole table to be made again.
  if (!loadedPage_.empty() && page == loadedPage_ && vorrel::ExtractFilePath(file) == loadedFolder_ &&
      TableShape(*table) == loadedShape_) {
    ForgetSelection(State);
    return;
  }
  OpenFile(page);
  // The tags added around the table do not become part of its surrounding
  // text, and the FORM definition stays the table's own.
  if (State.CurrentTable) {
    State.CurrentTable->SetTextBefore(before);
    State.CurrentTable->SetTextAfter(after);
    State.CurrentTable->Form = form;
  }
}

// ---- host commands ------------------------------------------------------------------

void TfrmMain::btnCompileClick() { CompileTable(State.CurrentTable.get(), TableFile(), State.HostObject.get()); }

void TfrmMain::btnPreviewClick() {
  if (!HasRows(State.CurrentTable.get())) return;
  try {
    Preview();
  } catch (const std::exception&) {
    // The host did not answer: no menu, no message.
  }
}

void TfrmMain::Preview() {
  if (!State.HostObject) throw platform::EOleError("No link with the host editor.");
  BuildBrowserMenus(BrowserItems(State.HostObject->call("BrowserList", {}).toString()));
  const QList<QAction*> items = popBrowser->actions();
  if (items.isEmpty()) {
    platform::MessageDlg(kNoBrowserMessage, platform::MsgDlgType::Warning, platform::mbOK);
    return;
  }
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::PopupMenu;
  for (QAction* item : items) request.items.push_back(item->text().toStdString());
  // The menu drops out of the Preview button's top-right corner.
  const QPoint corner = btnPreview->mapToGlobal(QPoint(btnPreview->width(), 0));
  request.hasPoint = true;
  request.x = corner.x();
  request.y = corner.y();
  const int chosen = platform::Dialogs().popupMenu(request);
  if (chosen < 0 || chosen >= items.size()) return;
  // A failure once a browser was chosen is reported.
  platform::RunGuarded([&] { popBrowserClick(items[chosen]); });
}

void TfrmMain::BuildBrowserMenus(const std::vector<TBrowserItem>& items) {
  popBrowser->clear();
  for (const TBrowserItem& entry : items) {
    QAction* item = popBrowser->addAction(Q(entry.caption));
    item->setStatusTip(Q(entry.hint));
    item->setToolTip(Q(entry.hint));
    item->setData(Q(entry.hint));
  }
}

void TfrmMain::popBrowserClick(QAction* item) {
  if (!State.CurrentTable) return;
  if (!State.HostObject) throw platform::EOleError("No link with the host editor.");
  ShowPreview(*State.HostObject, *State.CurrentTable, TableFile(), item->data().toString().toStdString());
}

// ---- help ----------------------------------------------------------------------------

void TfrmMain::Help2Click() {
  try {
    helpFile_ = vorrel::JoinPath(vorrel::AppDir(), "ZOzeru.hlp");
    helpWindow_ = "concepte";
  } catch (const std::exception&) {
  }
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::Help;
  request.text = helpFile_;
  request.caption = helpWindow_;
  request.context = 1;
  platform::Dialogs().help(request);
}

void TfrmMain::About1Click() {
  if (!Hooks.ShowAbout) return;
  platform::RunGuarded([this] { Hooks.ShowAbout(*this); });
}

// ---- the Cells menu ------------------------------------------------------------------

QAction* TfrmMain::CellsAction(TCellsItem item) const {
  switch (item) {
    case TCellsItem::AddRight: return mmAddRight;
    case TCellsItem::AddBelow: return mmAddBelow;
    case TCellsItem::SplitRight: return mmSplitCellRight;
    case TCellsItem::SplitBelow: return mmSplitCellBelow;
    case TCellsItem::Merge: return mmMergeCells;
    case TCellsItem::Delete: return mmDelete;
  }
  return nullptr;
}

TMenuEnabling TfrmMain::SetupMenus() {
  const TMenuEnabling offer = tableform::SetupMenus(State);
  ApplyEnabling(offer);
  return offer;
}

void TfrmMain::ApplyEnabling(const TMenuEnabling& offer) {
  mnuCellProperties->setEnabled(offer.CellProperties);
  for (QAction* a : {mnuMergeCells, mmMergeCells}) a->setEnabled(offer.Merge);
  for (QAction* a : {mnuSplit->menuAction(), mmSplitCellRight, mmSplitCellBelow}) a->setEnabled(offer.Split);
  for (QAction* a : {mnuAdd->menuAction(), mmAddRight, mmAddBelow}) a->setEnabled(offer.Add);
  mmDelete->setEnabled(true);
  mnuObject->menuAction()->setEnabled(offer.Object);
}

void TfrmMain::mmCellsClick() {
  auto disableAll = [this] {
    for (QAction* a : {mmAddRight, mmAddBelow, mmSplitCellRight, mmSplitCellBelow, mmMergeCells, mmDelete})
      a->setEnabled(false);
  };
  if (!State.CurrentTable || !State.ActivePanel) {
    disableAll();
    return;
  }
  if (State.CurrentTable->Rows.Empty()) return;
  try {
    SetupMenus();
  } catch (const std::exception&) {
    // The menu still opens, with none of its commands offered.
    disableAll();
  }
}

void TfrmMain::CellsItemClick(TCellsItem item) {
  Guarded([&] {
    if (!State.CurrentTable || State.CurrentTable->Rows.Empty() || !State.ActivePanel) return;
    const TMenuEnabling offer = SetupMenus();
    bool offered = true;
    switch (item) {
      case TCellsItem::AddRight:
      case TCellsItem::AddBelow: offered = offer.Add; break;
      case TCellsItem::SplitRight:
      case TCellsItem::SplitBelow: offered = offer.Split; break;
      case TCellsItem::Merge: offered = offer.Merge; break;
      case TCellsItem::Delete: break;
    }
    if (offered) RunCellCommand(item);
  });
}

void TfrmMain::CellsFunctionKey(TCellsItem item) {
  mmCellsClick();
  if (CellsAction(item)->isEnabled()) CellsItemClick(item);
}

void TfrmMain::RunCellCommand(TCellsItem item) {
  // On a large table a command can take a while: the busy cursor shows
  // meanwhile, however the command ends.
  vorrel::HourglassCursor();
  struct TRestoreCursor {
    ~TRestoreCursor() { vorrel::NormalCursor(); }
  } restore;
  if (item == TCellsItem::Delete) {
    mnuDeleteCellsClick();
    return;
  }
  if (Hooks.CellCommand) Hooks.CellCommand(*this, item);
}

void TfrmMain::mnuDeleteCellsClick() { DeleteSelectedCells(State); }

TObjectEditing TfrmMain::Editing() {
  TObjectEditing editing;
  editing.Run = Hooks.RunDialog;
  editing.Parent = this;
  editing.TableFile = TableFile();
  editing.Host = State.HostObject;
  if (Hooks.ContentEditor) editing.ContentEditor = [this](QWidget* object) { Hooks.ContentEditor(*this, object); };
  return editing;
}

void TfrmMain::mnuPropertiesClick() { EditSelectedObject(State, Editing()); }

void TfrmMain::mnuDeleteClick() { DeleteSelectedObject(State); }

// ---- the canvas pop-up menu ----------------------------------------------------------

void TfrmMain::PopupMainPopup(QWidget* sender) {
  State.ActivePanel = sender;
  SetupMenus();
}

namespace {

// The commands of the pop-up menu as the seam lists them, each with its
// path of captions and whether it can be chosen (it and every submenu on
// the way enabled).
struct TMenuCommand {
  QAction* action;
  std::string path;
  bool reachable;
};

void ListCommands(const QMenu& menu, const std::string& path, bool reachable, std::vector<TMenuCommand>& out) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const std::string caption = (path.empty() ? "" : path + " > ") + action->text().toStdString();
    const bool enabled = reachable && action->isEnabled();
    if (QMenu* sub = action->menu())
      ListCommands(*sub, caption, enabled, out);
    else
      out.push_back({action, caption, enabled});
  }
}

}  // namespace

void TfrmMain::ShowCanvasPopup(QWidget* sender, const QPoint& globalPos) {
  if (!sender) return;
  Guarded([&] {
    PopupMainPopup(sender);
    std::vector<TMenuCommand> commands;
    ListCommands(*PopupMain, "", true, commands);
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::PopupMenu;
    request.menu = PopupMain;
    for (const TMenuCommand& c : commands) {
      request.items.push_back(c.path);
      request.commands.push_back(c.action);
    }
    request.hasPoint = true;
    request.x = globalPos.x();
    request.y = globalPos.y();
    const int chosen = platform::Dialogs().popupMenu(request);
    if (chosen < 0 || chosen >= int(commands.size()) || !commands[size_t(chosen)].reachable) return;
    commands[size_t(chosen)].action->trigger();
  });
}

std::vector<QAction*> TfrmMain::PopupCommands() const {
  std::vector<TMenuCommand> commands;
  ListCommands(*PopupMain, "", true, commands);
  std::vector<QAction*> actions;
  for (const TMenuCommand& c : commands) actions.push_back(c.action);
  return actions;
}

void TfrmMain::RequestCanvasPopup(QWidget* sender, const QPoint& globalPos) {
  popupTarget_ = sender;
  popupAt_ = globalPos;
  // The window system asks for the menu on the right button's press; the
  // menu opens once its release has been handled.
  if (QGuiApplication::mouseButtons() & Qt::RightButton) {
    static_cast<TReleaseWatcher*>(releaseWatcher_)->Arm();
    return;
  }
  QMetaObject::invokeMethod(this, [this] { OpenRequestedPopup(); }, Qt::QueuedConnection);
}

void TfrmMain::OpenRequestedPopup() {
  QPointer<QWidget> target = popupTarget_;
  popupTarget_ = nullptr;
  if (target) ShowCanvasPopup(target, popupAt_);
}

// ---- the colour grids -----------------------------------------------------------------

void TfrmMain::ColorGridClick(const TColorGrid& grid, TGridColour which) {
  const QColor colour = grid.ForegroundColor();
  if (!colour.isValid()) return;
  Guarded([&] { ApplyGridColour(State.CurrentTable.get(), which, vorrel::RGB(colour.red(), colour.green(), colour.blue())); });
}

void TfrmMain::colorBGClick() { ColorGridClick(*colorBG, TGridColour::Background); }
void TfrmMain::colorBCLightClick() { ColorGridClick(*colorBCLight, TGridColour::BorderLight); }
void TfrmMain::ColorBCDarkClick() { ColorGridClick(*ColorBCDark, TGridColour::BorderDark); }

void TfrmMain::Guarded(const std::function<void()>& handler) { platform::RunGuarded(handler); }

}  // namespace tableform

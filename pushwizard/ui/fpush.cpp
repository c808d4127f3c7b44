/*
 * Builds and drives the wizard window: a fixed-size window with one stacked page per TPage and a
 * footer of Cancel, Help, Back and Next. Next and Back ask NextMove and BackMove for a move from
 * the current page and the chosen clients, apply the move's step to the buttons, then show the
 * move's page. The chosen clients are read from which tick pictures are not hidden. On the finish
 * page Next passes Fields() and Clients() to push::GenerateChannels with the window as its view,
 * and closes the window only when that returns true. The constructor must call buildPages before
 * FormCreate, because FormCreate fills controls that buildPages creates.
 */
#include "pushwizard/ui/fpush.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <functional>

#include "common/paths.h"
#include "common/text.h"
#include "common/ui/vorrcombo.h"
#include "common/ui/vorredit.h"
#include "common/ui/wizardbitmap.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/qtdialogs/keyboard.h"
#include "pushwizard/model/fields.h"

// The wizard's pictures live in an OBJECT library linked into static
// archives; its initialiser must be referred to or the linker drops it.
static void InitPushResources() {
  // A function-local static is initialised once per process, so the resources are registered on
  // the first window built and never again.
  static const bool done = [] {
    vorrel::RegisterResources();
    Q_INIT_RESOURCE(push);
    return true;
  }();
  (void)done;
}

namespace push {
namespace {

// Both helpers convert through UTF-8, so non-ASCII text typed into a field reaches the model
// unchanged.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

// kTextWidth works out to 520 - 145 - 15 = 360, the width of the text beside the wizard picture.
constexpr int kWidth = 520, kHeight = 380, kPageHeight = 330;
constexpr int kLeft = 145;          // where the text of the pages with the wizard picture starts
constexpr int kTextWidth = kWidth - kLeft - 15;

// An exception that reaches a handler is shown as a plain error box; the program runs on.
void Guarded(const std::function<void()>& handler) {
  // Only std::exception is caught; its what() text becomes the message, and the slot then returns
  // normally.
  try {
    handler();
  } catch (const std::exception& e) {
    platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
  }
}

// A height of 0 sizes the label to its wrapped text at the given width; the intro page relies on
// this to stack its paragraphs.
QLabel* Text(QWidget* page, const QString& text, int x, int y, int w, int h = 0) {
  auto* label = new QLabel(text, page);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(x, y, w, h > 0 ? h : label->heightForWidth(w));
  return label;
}

QLabel* Heading(QWidget* page, const QString& text) {
  QLabel* label = Text(page, text, 70, 22, 400, 24);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  label->setFont(font);
  return label;
}

// The picture's label takes the bitmap's own size, so headers of different sizes need no fixed
// geometry.
QLabel* HeaderPicture(QWidget* page, const char* name, const char* bitmap) {
  auto* picture = new QLabel(page);
  picture->setObjectName(name);
  QImage image;
  vorrel::LoadBitmapResource(image, bitmap);
  picture->setPixmap(QPixmap::fromImage(image));
  picture->setGeometry(12, 8, image.width(), image.height());
  return picture;
}

// All five history combos share kHistoryKey, each under its own value name, and hold at most 10
// items. Duplicates are left to HistoryComboExit, which the window calls when a combo loses focus.
vorrel::TVorrCombo* HistoryCombo(QWidget* page, const char* name, const char* regValue, int x, int y, int w) {
  auto* combo = new vorrel::TVorrCombo(page);
  combo->setObjectName(name);
  combo->SetRegPath(kHistoryKey);
  combo->RegValue = regValue;
  combo->RegStore = true;
  combo->SetMaxItems(10);
  combo->MoveSelectedToTop = true;
  combo->PreventDuplicates = false;
  combo->Options = 0;  // entries are added by the window when the field is left
  combo->setGeometry(x, y, w, 24);
  return combo;
}

// Accepts whole numbers from 1 to max and starts at "1"; 744 and 99 are the two maxima in use.
vorrel::TVorrEdit* NumberEdit(QWidget* page, const char* name, int max, int x, int y) {
  auto* edit = new vorrel::TVorrEdit(page, vorrel::TVorrEditEdition::Edition14);
  edit->setObjectName(name);
  edit->NumericOnly = true;
  edit->DecimalPlaces = 0;
  edit->Min = 1;
  edit->Max = max;
  edit->SetText("1");
  edit->setGeometry(x, y, 50, 24);
  return edit;
}

QLineEdit* LineEdit(QWidget* page, const char* name, int x, int y, int w) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(name);
  edit->setGeometry(x, y, w, 24);
  return edit;
}

}  // namespace

// clicked is emitted only for a left-button release inside the box, so a press that is dragged off
// before release does nothing.
void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

TViewerPanel::TViewerPanel(QWidget* parent) : QFrame(parent) { setFocusPolicy(Qt::StrongFocus); }

// Only a bare Space toggles; Space with a modifier, and every other key, goes to QFrame as usual.
void TViewerPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    emit toggled();
    return;
  }
  QFrame::keyPressEvent(event);
}

// The frame is drawn first and the focus rectangle over it, inset 2 pixels within the contents,
// and only while the panel has focus.
void TViewerPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // Shown however the focus came (a page turned with Enter starts here),
  // not only after a Tab.
  focus.state |= QStyle::State_KeyboardFocusChange;
  focus.rect = contentsRect().adjusted(2, 2, -2, -2);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

// The window is centred on the primary screen when there is one; otherwise it keeps its default
// position.
TfrmPush::TfrmPush(QWidget* parent) : QWidget(parent) {
  InitPushResources();
  setObjectName("frmPush");
  // A plain window: single border, system menu and minimise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(kWindowCaption);
  setFixedSize(kWidth, kHeight);
  buildPages();
  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TfrmPush::~TfrmPush() = default;

void TfrmPush::buildPages() {
  // Each page() call appends a page, so a page's stack index equals its TPage value only because
  // the pages below are added in enum order; CurrentPage and ShowPage cast between the two.
  pgcWizard = new QStackedWidget(this);
  pgcWizard->setObjectName("pgcWizard");
  pgcWizard->setGeometry(0, 0, kWidth, kPageHeight);
  auto page = [this](TPage p) {
    auto* w = new QWidget;
    w->setObjectName(q(PageName(p)));
    pgcWizard->addWidget(w);
    return w;
  };
  auto wizardPicture = [](QWidget* parent, const char* name) {
    auto* box = new TPaintBox(parent);
    box->setObjectName(name);
    box->move(12, 12);
    vorrel::DrawWizardBitmap("STDWIZ", "FULLWIZ", box);
    return box;
  };

  // Intro.
  QWidget* intro = page(TPage::Intro);
  imgWizIntro = wizardPicture(intro, "imgWizIntro");
  // Each paragraph starts 16 pixels below the bottom of the previous one, whatever height its
  // wrapped text came to.
  int y = 20;
  for (const QString& text :
       {QString("To view information generated with Push Technology you need a browser capable of receiving "
                "continually updated information. Three of most common browsers capable of utilizing push "
                "technology are PointCast, Netscape (NetCaster) and Internet Explorer 4. "),
        QString::fromUtf8("Their way of implementing this technology is to use \u2018Channels\u2019. This Wizard "
                          "steps you through the process of creating and configuring ") +
            "\"add channel\"" +
            " buttons for the above three browsers and creating the link to the content that will be pushed to "
            "them.",
        QString("The content, and whether it is dynamic, is up to you.")}) {
    QLabel* label = Text(intro, text, kLeft, y, kTextWidth);
    y += label->height() + 16;
  }

  // The choice of clients.
  QWidget* main = page(TPage::Main);
  imgWizard = wizardPicture(main, "imgWizard");
  Text(main, QString("Select the Channel Viewer that you would like to define an ") + "\"Add  Channel\"" +
                 " button for.",
       kLeft, 20, kTextWidth);
  // The members are references to the window's own pointers, so assigning c.panel, c.tick and
  // c.cross in the loop sets the window's fields.
  struct Client {
    TViewerPanel*& panel;
    TPaintBox*& tick;
    TPaintBox*& cross;
    const char *panelName, *tickName, *crossName, *hint, *label;
  };
  Client clients[] = {
      {panIEDefined, imgIETick, imgIECross, "panIEDefined", "imgIETick", "imgIECross",
       "Produce CDF file and code for Internet Explorer", "Internet Explorer"},
      {panPointCast, imgPCTick, imgPCCross, "panPointCast", "imgPCTick", "imgPCCross",
       "Produce CDF file and code for  PointCast", "PointCast"},
      {panNetscape, imgNetscapeTick, imgNetscapeCross, "panNetscape", "imgNetscapeTick", "imgNetscapeCross",
       "Produce code for Netscape NetCaster", "Netscape Netcaster"},
  };
  // (360 - 10) / 3 = 116 in integer division, so the panels sit at x 145, 266 and 387 with 5
  // pixels between them, and the last one ends at 503.
  const int panelWidth = (kTextWidth - 10) / 3;
  for (int i = 0; i < 3; ++i) {
    Client& c = clients[i];
    c.panel = new TViewerPanel(main);
    c.panel->setObjectName(c.panelName);
    c.panel->setFrameShape(QFrame::StyledPanel);
    c.panel->setFrameShadow(QFrame::Raised);
    c.panel->setToolTip(c.hint);
    c.panel->setGeometry(kLeft + i * (panelWidth + 5), 80, panelWidth, 120);
    c.tick = new TPaintBox(c.panel);
    c.tick->setObjectName(c.tickName);
    c.cross = new TPaintBox(c.panel);
    c.cross->setObjectName(c.crossName);
    vorrel::DrawWizardBitmap("Tick", "Tick", c.tick);
    vorrel::DrawWizardBitmap("Cross", "Cross", c.cross);
    for (TPaintBox* box : {c.tick, c.cross}) {
      box->move((panelWidth - box->width()) / 2, 18);
      box->setCursor(Qt::PointingHandCursor);
      box->setToolTip(c.hint);
    }
    // Each client starts chosen: its tick is shown and its cross hidden, which is why Clients()
    // starts as all three.
    c.cross->hide();
    QLabel* label = Text(c.panel, c.label, 4, 70, panelWidth - 8, 40);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TPaintBox* tick = c.tick;
    TPaintBox* cross = c.cross;
    // A tick click unchooses and a cross click chooses. The panel's Space toggle tests isHidden
    // rather than isVisible, because a child of an unshown page is never visible even when it is
    // the one in use.
    connect(tick, &TPaintBox::clicked, this, [this, tick, cross] { SetChosen(tick, cross, false); });
    connect(cross, &TPaintBox::clicked, this, [this, tick, cross] { SetChosen(tick, cross, true); });
    connect(c.panel, &TViewerPanel::toggled, this, [this, tick, cross] { SetChosen(tick, cross, tick->isHidden()); });
  }
  Text(main, "Note : All fields have been filled in with default values for you to edit. ", kLeft, 230,
       kTextWidth);

  // Internet Explorer.
  QWidget* ie = page(TPage::IE);
  imgIEHead = HeaderPicture(ie, "imgIEHead", "IEUP");
  Heading(ie, "Internet Explorer Channel Properties");
  Text(ie, "The Filename of the Internet Explorer Channel File (.CDF) to store your channel settings :", 20, 76,
       480);
  // Holds a file URL; LoadFinalPage converts it to a plain path for the finish page.
  editIEFile = LineEdit(ie, "editIEFile", 20, 112, 450);
  btnIEChannel = new QPushButton("...", ie);
  btnIEChannel->setObjectName("btnIEChannel");
  btnIEChannel->setGeometry(474, 112, 26, 24);
  Text(ie, "The HTTP Location of the Icon (.ico) File to appear in the favorites menu for this channel :", 20,
       152, 480);
  cmbIEIcon = HistoryCombo(ie, "cmbIEIcon", "IEIcon", 20, 188, 480);
  Text(ie,
       "The HTTP Location of the Graphic (.gif, .jpg) File to appear on the channel button within Internet "
       "Explorer :",
       20, 228, 480);
  cmbIEPicture = HistoryCombo(ie, "cmbIEPicture", "IEPicture", 20, 264, 480);

  // PointCast.
  QWidget* pc = page(TPage::PointCast);
  imgPChead2 = HeaderPicture(pc, "imgPChead2", "PCUP");
  Heading(pc, "PointCast Channel Properties");
  Text(pc, "The Filename of the PointCast Channel File  (.CDF) to store your settings :", 20, 76, 480);
  editPCFile = LineEdit(pc, "editPCFile", 20, 96, 450);
  btnPCFile = new QPushButton("...", pc);
  btnPCFile->setObjectName("btnPCFile");
  btnPCFile->setGeometry(474, 96, 26, 24);
  Text(pc,
       "The location where you will upload the PointCast Channel File (.CDF) on your Web Server, once this "
       "Wizard has created the PointCast Channel file. ",
       20, 136, 480);
  cmbPCSelf = HistoryCombo(pc, "cmbPCSelf", "PCInfo", 20, 172, 480);
  Text(pc, QString("e.g. ") + kMakerSite + "/push/pcchannel.cdf", 20, 200, 480)->setEnabled(false);
  Text(pc, "Have the Channel Update  Every : ", 20, 240, 240, 24)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  editPCSchedule = NumberEdit(pc, "editPCSchedule", 744, 260, 240);
  Text(pc, "Hour(s)", 318, 240, 80, 24)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // Netscape Netcaster.
  QWidget* ns = page(TPage::Netscape);
  imgNetscapeHead = HeaderPicture(ns, "imgNetscapeHead", "NetscapeUp");
  Heading(ns, "Netscape NetCaster Channel Properties");
  auto rowLabel = [ns](const char* text, int y) {
    Text(ns, text, 20, y, 230, 24)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  };
  rowLabel("Display as:", 80);
  cmbNetscapeDisplay = new QComboBox(ns);
  cmbNetscapeDisplay->setObjectName("cmbNetscapeDisplay");
  cmbNetscapeDisplay->addItems({"webtop", "window", "full"});
  cmbNetscapeDisplay->setGeometry(250, 80, 140, 24);
  rowLabel("Download to Cache:", 116);
  editNetscapeDownload = NumberEdit(ns, "editNetscapeDownload", 99, 250, 116);
  Text(ns, "level(s) deep in site.", 308, 116, 200, 24)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  rowLabel("Have the Channel Update every:", 152);
  cmbNetscapeUpdate = new QComboBox(ns);
  cmbNetscapeUpdate->setObjectName("cmbNetscapeUpdate");
  cmbNetscapeUpdate->addItems({"30 Minutes", "Hour", "Day", "Week"});
  cmbNetscapeUpdate->setGeometry(250, 152, 140, 24);
  Text(ns, "The HTTP Location of the Icon (.ico) File to appear for this channel :", 20, 196, 480);
  cmbNetscapePicture = HistoryCombo(ns, "cmbNetscapePicture", "NetscapePicture", 20, 218, 480);

  // Common properties.
  QWidget* common = page(TPage::Common);
  imgCommonHead = HeaderPicture(common, "imgCommonHead", "CommonUP");
  Heading(common, "Common Channel Properties");
  Text(common, "The Title of the Webpage to be broadcast on your channel :", 20, 76, 480);
  editCommonTitle = LineEdit(common, "editCommonTitle", 20, 96, 480);
  Text(common, "The URL of the Webpage to be broadcast on your channel : ", 20, 140, 480);
  cmbCommonURL = HistoryCombo(common, "cmbCommonURL", "CommonURL", 20, 160, 480);
  Text(common, "The Description of the Webpage to be broadcast on your channel :", 20, 204, 480);
  editDescription = LineEdit(common, "editDescription", 20, 224, 480);

  // Finish.
  QWidget* finish = page(TPage::Finish);
  imgWizFinish = wizardPicture(finish, "imgWizFinish");
  Text(finish,
       "When you click the Finish Button, the Channel HTML code will be pasted into the current document in "
       "BrannicMax.",
       kLeft, 16, kTextWidth);
  lblFinish2 = Text(finish,
                    "The following channel file(s) will also be created, describing your channel. Before "
                    "previewing, these Channel Files must be uploaded, along with the current BrannicMax HTML "
                    "document.",
                    kLeft, 56, kTextWidth, 60);
  lblFinish2->setObjectName("lblFinish2");
  // lblIEFile and lblJava1 share the same top; LoadFinalPage shows only one of them and moves the
  // file labels to the tops the layout gives.
  lblIEFile = Text(finish, "Current Location of the Internet Explorer Channel File : ", kLeft, 124, kTextWidth, 16);
  lblIEFile->setObjectName("lblIEFile");
  editFinishIE = LineEdit(finish, "editFinishIE", kLeft, 140, kTextWidth);
  lblPCFile = Text(finish, "Current Location of the PointCast Channel File : ", kLeft, 174, kTextWidth, 16);
  lblPCFile->setObjectName("lblPCFile");
  editFinishPC = LineEdit(finish, "editFinishPC", kLeft, 190, kTextWidth);
  // Read-only, so FocusPageStart passes over them and the finish page starts on Next.
  for (QLineEdit* e : {editFinishIE, editFinishPC}) e->setReadOnly(true);
  lblNetscapeFile = Text(finish, "Note : Netscape Netcaster does not require a Channel file. ", kLeft, 228,
                         kTextWidth);
  lblNetscapeFile->setObjectName("lblNetscapeFile");
  lblJava1 = Text(finish,
                  "In order to add  Netscape Netcaster channels, Javascript will be inserted within the HEAD tag "
                  "of your current BrannicMax document.  ",
                  kLeft, 124, kTextWidth, 48);
  lblJava1->setObjectName("lblJava1");

  // The footer.
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(8, kPageHeight, kWidth - 16, 4);
  auto button = [this](const char* name, const char* caption, int x) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(x, kPageHeight + 12, 80, 28);
    // No footer button takes the default role from focus; only btnNext is made default below.
    b->setAutoDefault(false);
    return b;
  };
  btnCancel = button("btnCancel", "&Cancel", 10);
  btnHelp = button("btnHelp", "&Help", 95);
  btnBack = button("btnBack", "<< &Back", kWidth - 180);
  btnNext = button("btnNext", kNextCaption, kWidth - 95);
  btnBack->setEnabled(false);
  btnNext->setDefault(true);  // where the wizard starts, so Enter goes on

  // Each handler runs inside Guarded, so an exception thrown by the wizard's work becomes an error
  // box and the window stays usable.
  connect(btnNext, &QPushButton::clicked, this, [this] { Guarded([this] { btnNextClick(); }); });
  connect(btnBack, &QPushButton::clicked, this, [this] { Guarded([this] { btnBackClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { Guarded([this] { btnCancelClick(); }); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { btnHelpClick(); }); });
  connect(btnIEChannel, &QPushButton::clicked, this, [this] { Guarded([this] { btnIEChannelClick(); }); });
  connect(btnPCFile, &QPushButton::clicked, this, [this] { Guarded([this] { btnPCFileClick(); }); });
  // The window watches these five combos for focus-out, which is when a typed entry joins the
  // combo's history.
  for (vorrel::TVorrCombo* combo : {cmbCommonURL, cmbPCSelf, cmbIEIcon, cmbIEPicture, cmbNetscapePicture})
    combo->installEventFilter(this);
}

void TfrmPush::FormCreate() {
  // The stored histories replace the combos' lists; the defaults below set their texts.
  for (vorrel::TVorrCombo* combo : {cmbCommonURL, cmbPCSelf, cmbIEIcon, cmbIEPicture, cmbNetscapePicture})
    combo->Loaded();
  editPCSchedule->Loaded();
  editNetscapeDownload->Loaded();
  // If creation throws, HostObject stays null; GenerateChannels then receives a null host, and the
  // browse buttons open in the dialog's default folder.
  try {
    HostObject = platform::CreateOleObject(platform::kHostProgId);
  } catch (...) {
    // Without a host there is nothing to do: the program says why and ends.
    HostObject.reset();
    platform::ShowHandlerError();
  }

  // Indices 2 and 0 select "Day" and "webtop" from the item lists built in buildPages.
  cmbNetscapeUpdate->setCurrentIndex(2);
  cmbNetscapeDisplay->setCurrentIndex(0);
  cmbIEIcon->SetText(std::string(kMakerSite) + "/push/vorrel.ico");
  cmbNetscapePicture->SetText(std::string(kMakerSite) + "/push/vorrel.ico");
  cmbIEPicture->SetText(std::string(kMakerSite) + "/push/vorrel.gif");
  if (HostObject) {
    try {
      // The host's application folder is turned into a URL before the htmlfiles paths are joined
      // to it, so both file fields hold URLs as the browse buttons leave them.
      const std::string appUrl = vorrel::PathToURL(HostObject->call("GetAppPath", {}).toString());
      editPCFile->setText(q(vorrel::JoinPath(appUrl, "/htmlfiles/pcchannel.cdf")));
      editIEFile->setText(q(vorrel::JoinPath(appUrl, "/htmlfiles/iechannel.cdf")));
    } catch (const std::exception&) {
      // The file fields stay empty.
    }
  }
  cmbPCSelf->SetText("http://");
  editCommonTitle->setText("Vorrel Software");
  cmbCommonURL->SetText(std::string(kMakerSite) + "/");
  editDescription->setText("The makers of the BrannicMax Web Editor");
  // The window is not yet shown here, so ShowPage changes the page without moving the focus.
  ShowPage(TPage::Intro);
}

TPage TfrmPush::CurrentPage() const { return TPage(pgcWizard->currentIndex()); }

TClients TfrmPush::Clients() const {
  return {!imgIETick->isHidden(), !imgPCTick->isHidden(), !imgNetscapeTick->isHidden()};
}

// A fresh snapshot of every field is taken each time it is called; Finish reads the values as they
// are at that moment.
TPushFields TfrmPush::Fields() const {
  TPushFields f;
  f.ieFile = u(editIEFile->text());
  f.ieIcon = cmbIEIcon->Text();
  f.iePicture = cmbIEPicture->Text();
  f.pcFile = u(editPCFile->text());
  f.pcSelf = cmbPCSelf->Text();
  f.pcSchedule = editPCSchedule->Text();
  f.netscapeDisplay = u(cmbNetscapeDisplay->currentText());
  f.netscapeDownload = editNetscapeDownload->Text();
  f.netscapeUpdate = u(cmbNetscapeUpdate->currentText());
  f.netscapePicture = cmbNetscapePicture->Text();
  f.commonTitle = u(editCommonTitle->text());
  f.commonURL = cmbCommonURL->Text();
  f.description = u(editDescription->text());
  return f;
}

void TfrmPush::ShowPage(TPage page) {
  pgcWizard->setCurrentIndex(int(page));
  // Focus is moved only while the window is shown; ShowPage during construction just selects the
  // page.
  if (isVisible()) FocusPageStart();
}

void TfrmPush::FocusPageStart() {
  // The page's first control that takes input, in the order Tab visits
  // them; a page with none (the intro, the finish page's read-only paths)
  // starts on Next, so Enter goes on.
  QWidget* page = pgcWizard->currentWidget();
  platform::ArrangeKeyboard(this, false);
  // The walk follows the window's focus chain, which is the Tab order, and stops when it comes
  // back to the window itself. A control qualifies only if it is on the current page, takes Tab
  // focus, is visible and enabled, and is not a read-only line edit or a button.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || !w->isEnabled())
      continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) continue;
    if (qobject_cast<QPushButton*>(w)) continue;
    w->setFocus(Qt::TabFocusReason);
    return;
  }
  // Reached when no control on the page qualified.
  btnNext->setFocus(Qt::TabFocusReason);
}

void TfrmPush::keyPressEvent(QKeyEvent* event) {
  // Enter in a field (a text box, a list, a viewer) goes on, as the wizard's
  // default button does in a dialog; a focused button takes Enter itself.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && btnNext->isEnabled()) {
    // animateClick shows the pressed look briefly before the click is emitted, so the page changes
    // a moment later rather than at once.
    btnNext->animateClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmPush::SetChosen(TPaintBox* tick, TPaintBox* cross, bool chosen) {
  // The tick and the cross are always set opposite, so Clients() can read the choice from the tick
  // alone.
  tick->setHidden(!chosen);
  cross->setHidden(chosen);
}

void TfrmPush::btnNextClick() {
  const TMove move = NextMove(CurrentPage(), Clients());
  switch (move.step) {
    // TStep::Nothing leaves the page as it is, for example Next on the main page with no client
    // chosen.
    case TStep::Nothing: return;
    case TStep::EnableBack: btnBack->setEnabled(true); break;
    case TStep::ShowFinish:
      // The finish page is laid out for the current clients before it is shown, so ticks changed
      // after a Back are reflected.
      LoadFinalPage();
      btnNext->setText(kFinishCaption);
      break;
    case TStep::Generate:
      // On failure the window stays open; GenerateChannels may already have moved it to a field
      // through GoToField.
      if (GenerateChannels()) close();
      return;
    default: break;
  }
  ShowPage(move.page);
}

void TfrmPush::btnBackClick() {
  const TMove move = BackMove(CurrentPage(), Clients());
  switch (move.step) {
    case TStep::Nothing: return;
    case TStep::DisableBack: btnBack->setEnabled(false); break;
    // Leaving the finish page puts back the Next caption in place of the Finish caption.
    case TStep::LeaveFinish: btnNext->setText(kNextAgainCaption); break;
    default: break;
  }
  ShowPage(move.page);
}

void TfrmPush::btnCancelClick() { close(); }

void TfrmPush::btnHelpClick() {
  // The text after '>' is passed with the file name; the tests see channels.hlp as the file and
  // "concepch" as the caption. Context 1 is then opened in it.
  platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), "channels.hlp>concepch"));
  platform::HelpContext(1);
}

void TfrmPush::BrowseChannelFile(QLineEdit* edit) {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::SaveFile;
  request.caption = vorrel::ConvertFileFilter(kChannelFilter);
  request.defaultExt = "cdf";
  if (HostObject) {
    try {
      // The dialog opens in the host's application folder when the host answers; the chosen path
      // is stored as a URL, and a cancelled dialog leaves the field's text as it was.
      request.initial = HostObject->call("GetAppPath", {}).toString();
    } catch (const std::exception&) {
      // The dialog opens in its default folder.
    }
  }
  if (const auto chosen = platform::Dialogs().saveFile(request)) edit->setText(q(vorrel::PathToURL(*chosen)));
}

void TfrmPush::btnIEChannelClick() { BrowseChannelFile(editIEFile); }
void TfrmPush::btnPCFileClick() { BrowseChannelFile(editPCFile); }

void TfrmPush::LoadFinalPage() {
  // Each visibility flag and top comes from FinalPageLayout; with only the pointCast client, for
  // example, the PC label and field move up to 124 and 140, where the IE pair would otherwise sit.
  const TFinalPageLayout layout = FinalPageLayout(Clients());
  lblJava1->setVisible(layout.java1);
  lblFinish2->setVisible(layout.finish2);
  lblIEFile->setVisible(layout.ieFile);
  editFinishIE->setVisible(layout.ieFile);
  if (layout.ieFile) {
    lblIEFile->move(lblIEFile->x(), layout.ieLabelTop);
    editFinishIE->move(editFinishIE->x(), layout.ieEditTop);
    // The finish page shows the file as a plain path. The cursor is set to 0 so a long path shows
    // its beginning.
    editFinishIE->setText(q(vorrel::URLToPath(u(editIEFile->text()))));
    editFinishIE->setCursorPosition(0);
  }
  lblPCFile->setVisible(layout.pcFile);
  editFinishPC->setVisible(layout.pcFile);
  if (layout.pcFile) {
    lblPCFile->move(lblPCFile->x(), layout.pcLabelTop);
    editFinishPC->move(editFinishPC->x(), layout.pcEditTop);
    editFinishPC->setText(q(vorrel::URLToPath(u(editPCFile->text()))));
    editFinishPC->setCursorPosition(0);
  }
  lblNetscapeFile->setVisible(layout.netscapeFile);
}

bool TfrmPush::GenerateChannels() {
  // The window passes itself as the TFinishView, so the model can call GoToField,
  // MinimiseApplication and RestoreApplication on it.
  return push::GenerateChannels(HostObject.get(), Fields(), Clients(), *this);
}

QWidget* TfrmPush::FieldWidget(TField field) const {
  switch (field) {
    case TField::IEFile: return editIEFile;
    case TField::IEIcon: return cmbIEIcon;
    case TField::IEPicture: return cmbIEPicture;
    case TField::PCFile: return editPCFile;
    case TField::PCSelf: return cmbPCSelf;
    case TField::CommonURL: return cmbCommonURL;
    case TField::CommonTitle: return editCommonTitle;
    case TField::Description: return editDescription;
  }
  // Reached for any TField not listed above; GoToField then shows the page without moving the
  // focus.
  return nullptr;
}

void TfrmPush::GoToField(TPage page, TField field) {
  // A failed check always leaves the finish page, so the caption goes back to the Next caption
  // before the page changes.
  btnNext->setText(kNextAgainCaption);
  ShowPage(page);
  if (QWidget* w = FieldWidget(field)) w->setFocus(Qt::OtherFocusReason);
}

void TfrmPush::MinimiseApplication() { showMinimized(); }
void TfrmPush::RestoreApplication() { showNormal(); }

void TfrmPush::HistoryComboExit(vorrel::TVorrCombo* combo) {
  vorrel::StringList items = combo->Items();
  // The list is replaced only when AddToHistoryFront reports a change; the tests show that a blank
  // entry, or one equal in other letters, adds nothing.
  if (AddToHistoryFront(items, combo->Text())) combo->SetItems(items);
}

bool TfrmPush::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus lost to the combo's own popup list, or to another window, is not a real exit and adds
    // nothing. Every event is passed on unchanged.
    if (auto* combo = qobject_cast<vorrel::TVorrCombo*>(watched);
        combo && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      HistoryComboExit(combo);
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmPush::FormClose() {
  // The histories are written only here, at close, in this order: the tests show the registry
  // values appear only after Cancel.
  for (vorrel::TVorrCombo* combo : {cmbCommonURL, cmbPCSelf, cmbIEIcon, cmbIEPicture, cmbNetscapePicture})
    combo->SaveHistory();
}

void TfrmPush::closeEvent(QCloseEvent* event) {
  // closing_ ensures the histories are saved once, even if more than one close event arrives.
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  QWidget::closeEvent(event);
}

}  // namespace push

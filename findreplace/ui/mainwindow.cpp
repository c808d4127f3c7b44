/*
 * Builds the main find-and-replace window and the helper functions its page builders share. The
 * constructor creates the four-page tab control, lets each Build*Page function fill its page, adds
 * the roll-up caption button and sizes the window from markerLeft_. FormCreate then loads schemes,
 * glyphs and help contexts, and the first showEvent restores the saved state and lays the controls
 * out. markerLeft_ is the width that ShowForm, the roll-up handler and ArrangeControls all size
 * from: ShowForm widens the page control to reveal a side panel, and ArrangeControls recomputes
 * the controls with the arithmetic in arrange.h. One event filter handles context-help mode as
 * well as the lists' mouse, key and drop events.
 */
#include "findreplace/ui/mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "common/paths.h"
#include "common/text.h"
#include "common/ui/keyedglyph.h"
#include "common/ui/regstate.h"
#include "common/ui/whatsthis.h"
#include "platform/files.h"
#include "findreplace/ui/barbutton.h"
#include "findreplace/ui/widgets.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitQuarrexResources() {
  // A static local is initialized only once, so the resources are registered a single time however
  // many glyphs are loaded.
  static const bool done = [] {
    Q_INIT_RESOURCE(quarrex);
    return true;
  }();
  (void)done;
}

namespace findreplace {

namespace {

constexpr int kPageLeft = 4;
constexpr int kSidePanelWidth = 150;

QPixmap TransparentGlyph(const std::string& name) {
  InitQuarrexResources();
  return vorrel::LoadKeyedGlyph("QUARREX_" + name);
}

}  // namespace

// A null caption gives an icon-only button, as the Exit button gets. With a caption, the text sits
// beside the icon.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* hint, const char* caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromUtf8(hint));
  b->setIconSize(QSize(16, 16));
  if (caption) {
    b->setText(QString::fromUtf8(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  return b;
}

void SetGlyph(QToolButton* button, const std::string& name) {
  button->setIcon(QIcon(TransparentGlyph(name)));
}

// True only when the dialog returns Yes; any other result counts as No.
bool AskYesNo(const std::string& text, const std::string& title) {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::Message;
  r.text = text;
  r.caption = title;
  r.type = platform::MsgDlgType::Confirmation;
  r.buttons = platform::mbYesNo;
  return platform::Dialogs().messageBox(r) == platform::ModalResult::Yes;
}

// Reads the first three columns of every top-level row, in display order, into TListLine's three
// slots.
std::vector<TListLine> ListLines(const QTreeWidget* list) {
  std::vector<TListLine> lines;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = list->topLevelItem(i);
    lines.push_back({S(it->text(0)), S(it->text(1)), S(it->text(2))});
  }
  return lines;
}

QTreeWidgetItem* AddListLine(QTreeWidget* list, const TListLine& line) {
  auto* item = new QTreeWidgetItem({Q(line[0]), Q(line[1]), Q(line[2])});
  list->addTopLevelItem(item);
  return item;
}

// Clears the list first, so the result holds exactly the given lines in their given order.
void SetListLines(QTreeWidget* list, const std::vector<TListLine>& lines) {
  list->clear();
  for (const TListLine& line : lines) AddListLine(list, line);
}

// Object names join a fixed prefix and kind; for example, kind "What" gives pnlSchemeWhat,
// cmbSchemeWhat and btnSaveSchemeWhat. The panel starts hidden; ShowForm shows it.
TSchemePanel MakeSchemePanel(QWidget* page, const std::string& kind, const char* appendName) {
  TSchemePanel p;
  p.panel = new QGroupBox("Schemes", page);
  p.panel->setObjectName(Q("pnlScheme" + kind));
  p.panel->resize(150, 190);
  p.box = new QComboBox(p.panel);
  p.box->setObjectName(Q("cmbScheme" + kind));
  p.box->setGeometry(8, 20, 134, 22);
  // The pointers fill the panel's button fields in the same order as the captions below, and the
  // buttons stack 28 pixels apart.
  const std::pair<QToolButton**, const char*> buttons[] = {
      {&p.save, "SaveScheme"}, {&p.saveAs, "SaveAs"}, {&p.del, "DeleteScheme"}, {&p.use, "UseScheme"}};
  const char* captions[] = {"&Save Scheme", "&Save As", "&Delete Scheme", "&Use Scheme"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(p.panel);
    b->setObjectName(Q(std::string("btn") + buttons[i].second + kind));
    b->setText(QString::fromLatin1(captions[i]));
    b->setGeometry(8, 48 + i * 28, 134, 24);
    *buttons[i].first = b;
  }
  p.append = new QCheckBox("Append", p.panel);
  p.append->setObjectName(QString::fromLatin1(appendName));
  p.append->setGeometry(QRect(QPoint(8, 162), p.append->sizeHint()));
  p.panel->hide();
  return p;
}

TfrmMultiFile::TfrmMultiFile(QWidget* parent)
    : TGradientForm(parent, Qt::Window), reg_(kToolKey), store_(reg_) {
  setObjectName("frmMultiFile");
  setModal(false);
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu | vorrel::biHelp);
  SetCaption(kWindowCaption);

  QWidget* client = ClientArea();
  pgMFAR = new QTabWidget(client);
  pgMFAR->setObjectName("pgMFAR");
  tbTargets = new QWidget;
  tbTargets->setObjectName("tbTargets");
  tbWhere = new QWidget;
  tbWhere->setObjectName("tbWhere");
  tbSpecial = new QWidget;
  tbSpecial->setObjectName("tbSpecial");
  tbDoIt = new QWidget;
  tbDoIt->setObjectName("tbDoIt");
  pgMFAR->addTab(tbTargets, "What");
  pgMFAR->addTab(tbWhere, "Where");
  pgMFAR->addTab(tbSpecial, "Special");
  pgMFAR->addTab(tbDoIt, "Go !");
  btnExit = MakeSpeedButton(pgMFAR, "btnExit", "Exit this program");
  pgMFAR->setCornerWidget(btnExit, Qt::TopRightCorner);
  connect(btnExit, &QToolButton::clicked, this, [this] { btnExitClick(); });
  // Switching to the third or fourth page ("Special" or "Go !") closes any open side panel and
  // narrows the window to match.
  connect(pgMFAR, &QTabWidget::currentChanged, this, [this](int index) {
    // The side panels belong to the first two pages.
    if (index >= 2) platform::RunGuarded([this] { ShowForm(""); });
  });

  BuildWhatPage();
  BuildWherePage();
  BuildSpecialPage();
  BuildGoPage();

  // Created after the pages are built. The button's constructor accepts this window because it is
  // a gradient caption window.
  BarButton1 = new TBarButton(this);
  BarButton1->setObjectName("BarButton1");
  BarButton1->SetEnabled(true);
  BarButton1->OnRoller = [this](TBarButton&, int mode) { BarButton1Roller(mode); };

  // The width formula is the page offset, plus the marker, plus a 10-pixel margin, plus one frame
  // on each side. ShowForm uses the same formula.
  resize(kPageLeft + markerLeft_ + 10 + 2 * vorrel::FrameWidth(BorderStyle(), Metrics()), kNormalHeight);
  CentreOnScreen();
  FormCreate();
}

TfrmMultiFile::~TfrmMultiFile() {
  // The names of the last scheme lists, for the next start.
  platform::RunGuarded([this] {
    // Each name is stored as the combo box shows it. RestoreSettings looks it up again at the next
    // start.
    reg_.WriteString("", "Last Scheme", S(cmbSchemeWhat->currentText()));
    reg_.WriteString("", "Last Where Scheme", S(cmbSchemeWhere->currentText()));
  });
  EndContextHelp();
  // The lists go in QWidget's destructor, after this window's members, and
  // their models report a last reset then: it must not reach this window.
  for (QTreeWidget* list : {lvTerms, lvWhere}) {
    list->disconnect(this);
    list->model()->disconnect(this);
    list->selectionModel()->disconnect(this);
  }
}

// Each loader runs under its own guard, so a failure while reading schemes still lets the glyphs
// load. listsChanged_ starts true, so the first Replace does not take its files from an empty
// report.
void TfrmMultiFile::FormCreate() {
  lblStatus->clear();
  ProcessHints();
  platform::RunGuarded([this] {
    GetSchemes(kWhat);
    GetSchemes(kWhere);
  });
  platform::RunGuarded([this] { LoadGlyphs(); });
  platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), kHelpFileName) + ">" + kHelpWindow);
  SetHelpContexts();
  SetCaption(Caption() + " " + kProgramVersion);
  listsChanged_ = true;
}

// Only descendants of the client area are scanned. In each tooltip, every marker is replaced with
// CR LF.
void TfrmMultiFile::ProcessHints() {
  for (QWidget* w : ClientArea()->findChildren<QWidget*>()) {
    const QString hint = w->toolTip();
    if (hint.contains("#VBCRLF#")) w->setToolTip(QString(hint).replace("#VBCRLF#", "\r\n"));
  }
}

void TfrmMultiFile::LoadGlyphs() {
  const std::pair<QToolButton*, const char*> glyphs[] = {
      {btnAdd, "add"},           {btnDeleteTerm, "delete"},    {btnRemoveTargets, "delete"},
      {btnClear, "deleteall"},   {btnClearWhere, "deleteall"}, {btnSchemeWhat, "schemeout"},
      {btnSchemeWhere, "schemeout"}, {btnSpecial, "extrasout"}, {btnFind, "find"},
      {btnReplace, "replace"},   {btnAddFiles, "addfile"},     {btnBrowseSource, "browse"},
      {btnBrowseDest, "browse"}, {btnBrowseBackup, "browse"},  {btnExit, "exit"}};
  for (const auto& [button, name] : glyphs) SetGlyph(button, name);
}

// The numbers set here are help context tags. eventFilter reads them back through vorrel::Tag
// during context-help mode.
void TfrmMultiFile::SetHelpContexts() {
  for (QObject* c : std::initializer_list<QObject*>{lvTerms, txtFind, txtReplace}) vorrel::SetTag(c, 21);
  vorrel::SetTag(pnlSchemeWhat, 30);
  for (QObject* c : pnlSchemeWhat->findChildren<QWidget*>()) vorrel::SetTag(c, 30);
  vorrel::SetTag(cmbSpecial, 30);
  for (QObject* c : std::initializer_list<QObject*>{tbWhere, grpLocal, grpTargets}) vorrel::SetTag(c, 10);
  vorrel::SetTag(dirLocal, 24);
  vorrel::SetTag(fileLocal, 23);
  vorrel::SetTag(drvLocal, 25);
  vorrel::SetTag(cmbLocal, 26);
  vorrel::SetTag(lvWhere, 27);
  vorrel::SetTag(chkSubDirs, 27);
  vorrel::SetTag(grpBackup, 28);
  vorrel::SetTag(chkBackup, 28);
  vorrel::SetTag(rgFilenameCase, 31);
}

void TfrmMultiFile::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // shown_ limits the restore and the first layout to the first show, so hiding and showing the
  // window again keeps what the user changed.
  if (shown_) return;
  shown_ = true;
  platform::RunGuarded([this] { RestoreSettings(); });
  platform::RunGuarded([this] { ShowForm(""); });
  ArrangeControls();
}

void TfrmMultiFile::RestoreSettings() {
  const std::string lastScheme = reg_.ReadString("", "Last Scheme", "");
  // The stored scheme name must match exactly, including case. When there is no name or no match,
  // the terms list starts with a single new term.
  const int what = cmbSchemeWhat->findText(Q(lastScheme), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!lastScheme.empty() && what >= 0) {
    cmbSchemeWhat->setCurrentIndex(what);
    DisplayWhatScheme(lastScheme);
  } else {
    SetTermsFromList({NewTerm()});
  }
  const std::string lastWhere = reg_.ReadString("", "Last Where Scheme", "");
  const int where = cmbSchemeWhere->findText(Q(lastWhere), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!lastWhere.empty() && where >= 0) {
    cmbSchemeWhere->setCurrentIndex(where);
    DisplayWhereScheme(lastWhere);
  }
  updating_ = true;
  // The stored filter text is applied while updating_ is raised, and ApplyFilter runs explicitly
  // below.
  cmbLocal->setCurrentText(Q(reg_.ReadString("", "Last Filter", "HTM (*.htm)")));
  updating_ = false;
  const int filenameCase = reg_.ReadInteger("", "Filename Case", 0);
  // An id with no button leaves the filename-case choice as it was.
  if (QAbstractButton* b = filenameCaseButtons->button(filenameCase)) b->setChecked(true);
  std::string lastDir = reg_.ReadString("", "Last Dir", "");
  // A missing or vanished directory falls back to the user's home directory.
  if (lastDir.empty() || !platform::DirectoryExists(lastDir)) lastDir = QDir::homePath().toStdString();
  SetDirectory(lastDir);
  ApplyFilter();
  updating_ = true;
  chkNonZero->setChecked(vorrel::IsTrueText(reg_.ReadString("Options", "Show Successful Only", "No")));
  updating_ = false;
}

// panel selects one of three modes. An empty name closes the side panels and narrows the page
// control to markerLeft_. "NOSELECT" clears the term boxes and the selection without touching the
// layout. Any other name opens a panel, and a name that is neither scheme panel opens pnlSpecial.
// Updates stay off until the window is resized, to avoid intermediate repaints.
void TfrmMultiFile::ShowForm(const std::string& panel) {
  setUpdatesEnabled(false);
  const int panelTop = lvTerms->y();
  if (panel.empty()) {
    panelOpen_ = false;
    SetGlyph(btnSchemeWhat, "schemeout");
    SetGlyph(btnSchemeWhere, "schemeout");
    SetGlyph(btnSpecial, "extrasout");
    pgMFAR->resize(markerLeft_, pgMFAR->height());
    pnlSchemeWhat->hide();
    pnlSpecial->hide();
    pnlSchemeWhere->hide();
    pnlSchemeWhat->move(pnlSchemeWhat->x(), panelTop);
    pnlSpecial->move(pnlSpecial->x(), panelTop);
    // With no report rows, the Go page's header is reset to the current view's columns.
    if (pgMFAR->currentWidget() == tbDoIt && lvReport->topLevelItemCount() == 0) SetReportColumns(View());
  } else if (panel == "NOSELECT") {
    updating_ = true;
    txtFind->clear();
    txtReplace->clear();
    updating_ = false;
    SetTermBoxesEnabled(false);
    lvTerms->clearSelection();
    lvTerms->setCurrentItem(nullptr);
    currentTerm_ = nullptr;
  } else {
    QGroupBox* shown = panel == "SCHEMEWHAT" ? pnlSchemeWhat : panel == "SCHEMEWHERE" ? pnlSchemeWhere : pnlSpecial;
    panelOpen_ = true;
    SetGlyph(btnSchemeWhat, "schemein");
    SetGlyph(btnSchemeWhere, "schemein");
    SetGlyph(btnSpecial, "extrasin");
    // The What scheme panel and the Special panel share a position, so opening one hides the
    // other; the Where panel is not hidden.
    if (shown == pnlSchemeWhat) pnlSpecial->hide();
    if (shown == pnlSpecial) pnlSchemeWhat->hide();
    // The page control grows to 10 pixels past the panel's right edge, and the window follows at
    // the end.
    pgMFAR->resize(shown->x() + shown->width() + 10, pgMFAR->height());
    shown->show();
    shown->raise();
  }
  resize(kPageLeft + pgMFAR->width() + 10 + 2 * vorrel::FrameWidth(BorderStyle(), Metrics()), height());
  setUpdatesEnabled(true);
}

// Mode 1 saves the window's position and fills the screen. Mode 0 restores the saved position, the
// normal height and the normal marker. Both modes then lay out again and close the side panels.
void TfrmMultiFile::BarButton1Roller(int mode) {
  if (mode == 1) {
    vorrel::SaveFormPosition(reg_, this, "Main");
    FillScreen();
  } else {
    // A stored position that is no number is reported; the window unrolls anyway.
    platform::RunGuarded([this] { vorrel::LoadFormPosition(reg_, this, "Main"); });
    resize(width(), kNormalHeight);
    markerLeft_ = kNormalMarkerLeft;
  }
  ArrangeControls();
  ShowForm("");
}

// Room for one side panel is left at the right. Example: a 1920x1080 screen gives a width of 1920
// - 150 - 10 = 1760 and a height of 1040, and the marker moves to 1760.
void TfrmMultiFile::FillScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without any screen, an 800x600 area is assumed.
  const QRect area = s ? s->geometry() : QRect(0, 0, 800, 600);
  setWindowState(Qt::WindowNoState);
  move(0, 0);
  const int w = area.width() - kSidePanelWidth - 10;
  resize(w, area.height() - 40);
  markerLeft_ = w;
}

void TfrmMultiFile::ArrangeControls() {
  const int frame = vorrel::FrameWidth(BorderStyle(), Metrics());
  TArrangeInput in;
  in.markerLeft = markerLeft_;
  // The client width is taken from the marker, not from the window, because the side panels lie to
  // its right.
  in.clientWidth = markerLeft_;
  // The client height is the window height minus the caption and the top and bottom frames.
  in.clientHeight = height() - vorrel::CaptionHeight(BorderStyle(), Metrics()) - 2 * frame;
  in.pageTop = 0;
  in.tabBarHeight = pgMFAR->tabBar()->sizeHint().height() + 4;
  in.termsListTop = lvTerms->y();
  in.termsListWidth = markerLeft_ - 52;
  in.reportTop = lvReport->y();
  in.localFilesTop = grpLocal->y();
  in.localFilesWidth = markerLeft_ - 52;
  const TArrangement a = findreplace::ArrangeControls(in);

  pgMFAR->setGeometry(kPageLeft, in.pageTop, a.pageWidth, in.clientHeight - in.pageTop);
  const int buttonsLeft = markerLeft_ - 40;
  // The side panels are placed in page coordinates, so the page control's left offset and 6 more
  // pixels are taken off. The Where panel aligns with the local files group instead of the terms
  // list.
  for (QGroupBox* p : {pnlSchemeWhat, pnlSpecial}) p->move(a.sidePanelLeft - kPageLeft - 6, lvTerms->y());
  pnlSchemeWhere->move(a.sidePanelLeft - kPageLeft - 6, grpLocal->y());

  // "What"
  pnlTerms->setGeometry(0, 0, buttonsLeft - 2, a.pageHeight);
  lvTerms->setGeometry(8, lvTerms->y(), in.termsListWidth, a.termsListHeight);
  auto* lblFind = tbTargets->findChild<QLabel*>("lblFind");
  auto* lblReplace = tbTargets->findChild<QLabel*>("lblReplace");
  // Each box starts 20 pixels below the element above it, and its label sits 17 pixels above the
  // box.
  const int findTop = lvTerms->geometry().bottom() + 1 + 20;
  lblFind->move(8, findTop - 17);
  txtFind->setGeometry(8, findTop, in.termsListWidth, a.editHeight);
  lblReplace->move(8, txtFind->geometry().bottom() + 3);
  txtReplace->setGeometry(8, txtFind->geometry().bottom() + 20, in.termsListWidth, a.editHeight);
  chkCaseSensitive->move(8, txtReplace->geometry().bottom() + 6);
  lvTerms->setColumnWidth(0, a.findColumnWidth);
  lvTerms->setColumnWidth(1, a.replaceColumnWidth);
  lvTerms->setColumnWidth(2, a.matchCaseColumnWidth);
  int y = lvTerms->y();
  // The page's buttons stack in a column 30 pixels apart, starting level with the terms list.
  for (QToolButton* b : {btnAdd, btnDeleteTerm, btnClear, btnSchemeWhat, btnSpecial}) {
    b->move(buttonsLeft, y);
    y += 30;
  }

  // "Where"
  grpLocal->setGeometry(4, grpLocal->y(), in.localFilesWidth, a.localFilesHeight);
  // fileListLeft splits the local group: drive and directory on the left, files and filter on the
  // right, with the filter 22 pixels high at the bottom.
  const int half = a.fileListLeft;
  const int localBottom = a.localFilesHeight - 8;
  drvLocal->setGeometry(8, 18, half - 12, 22);
  dirLocal->setGeometry(8, 44, half - 12, localBottom - 44);
  fileLocal->setGeometry(half, 18, in.localFilesWidth - half - 8, localBottom - 18 - 26);
  cmbLocal->setGeometry(half, localBottom - 22, in.localFilesWidth - half - 8, 22);
  grpTargets->setGeometry(4, a.targetGroupTop, in.localFilesWidth, a.pageHeight - a.targetGroupTop - 4);
  const int tw = grpTargets->width(), th = grpTargets->height();
  // Sub Dirs, the graphics check box and its list of extensions in a row
  // below the targets when the group is wide enough; else Sub Dirs goes to
  // the right of the group's title, and when even then the row is too
  // narrow the extensions go on a line below their check box.
  auto* lblGraphics = tbWhere->findChild<QLabel*>("lblGraphics");
  const QSize sub = chkSubDirs->sizeHint(), avoid = chkAvoidGraphics->sizeHint(), ext = lblGraphics->sizeHint();
  // Example: a group 358 wide, Sub Dirs 70, the graphics box 120 and extensions 100:
  // 8+70+10+120+2+100 = 310, which is at most 350, so everything fits in one row.
  const bool subInRow = 8 + sub.width() + 10 + avoid.width() + 2 + ext.width() <= tw - 8;
  const int avoidLeft = subInRow ? 8 + sub.width() + 10 : 8, extLeft = avoidLeft + avoid.width() + 2;
  const bool oneRow = extLeft + ext.width() <= tw - 8;
  // The row sits 24 pixels above the group's bottom, and one label height higher when the
  // extensions wrap.
  const int rowTop = th - (oneRow ? 24 : 24 + ext.height());
  if (subInRow)
    chkSubDirs->setGeometry(8, rowTop, sub.width(), sub.height());
  else
    chkSubDirs->setGeometry(tw - 8 - sub.width(), 0, sub.width(), sub.height());
  chkAvoidGraphics->setGeometry(avoidLeft, rowTop, avoid.width(), avoid.height());
  if (oneRow)
    lblGraphics->setGeometry(extLeft, rowTop + (avoid.height() - ext.height()) / 2, ext.width(), ext.height());
  else
    lblGraphics->setGeometry(std::min(avoidLeft + style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                                      tw - 8 - ext.width()),
                             rowTop + avoid.height(), ext.width(), ext.height());
  // The targets list fills the space above the row and is never less than 20 pixels high.
  lvWhere->setGeometry(8, 18, tw - 16, std::max(20, rowTop - 18 - 2));
  y = grpLocal->y();
  for (QToolButton* b : {btnAddFiles, btnRemoveTargets, btnClearWhere, btnSchemeWhere}) {
    b->move(buttonsLeft, y);
    y += 30;
  }

  // "Go !"
  const int goWidth = markerLeft_ - 16;
  lvReport->setGeometry(8, lvReport->y(), goWidth, a.reportHeight);
  // Columns are refit only when the report has a count column.
  if (lvReport->columnCount() > 1) FitReportColumnWidths();
  pnlGo->setGeometry(8, a.goPanelTop, goWidth, 30);
  PlaceTotalsLabels();
  // The status line and the progress bar stretch to the list's right edge.
  lblStatus->resize(goWidth - lblStatus->x() + 8, lblStatus->height());
  prog->resize(goWidth - prog->x() + 8, prog->height());
}

void TfrmMultiFile::btnExitClick() { close(); }

// The caption's help button: the next click on a control shows its help
// context as a pop-up; a control without one shows its parent's.
void TfrmMultiFile::HelpButtonClick() {
  // A second press while help mode is active does nothing. The filter is installed
  // application-wide, so it sees clicks on every widget.
  if (contextHelp_) return;
  contextHelp_ = true;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  qApp->installEventFilter(this);
}

void TfrmMultiFile::EndContextHelp() {
  if (!contextHelp_) return;
  contextHelp_ = false;
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
}

// In help mode, Escape ends the mode. A press anywhere ends it too, and releases and double-clicks
// are swallowed so the clicked control does not act. The context is the first non-zero tag found
// walking up from the clicked widget to this window. A click outside this window shows no pop-up.
bool TfrmMultiFile::eventFilter(QObject* watched, QEvent* event) {
  if (contextHelp_ && watched->isWidgetType()) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      EndContextHelp();
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      auto* w = static_cast<QWidget*>(watched);
      int context = 0;
      for (QWidget* c = w; c && c != this && context == 0; c = c->parentWidget()) context = vorrel::Tag(c);
      EndContextHelp();
      if (isAncestorOf(w) && context > 0) platform::RunGuarded([context] { platform::HelpContextPopup(context); });
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) return true;
  }
  const QEvent::Type type = event->type();
  if (watched == lvTerms->viewport() && type == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    // Shift with the right button swaps the current term's texts. Any other press records whether
    // it landed right of the Find column.
    if (e->button() == Qt::RightButton && (e->modifiers() & Qt::ShiftModifier)) {
      SwapTerms();
      return true;
    }
    rightOfFind_ = e->position().x() > lvTerms->columnWidth(0);
  } else if ((watched == txtFind || watched == txtReplace) && type == QEvent::FocusIn) {
    // Focus selects the whole text and records which box was entered last.
    auto* edit = static_cast<QPlainTextEdit*>(watched);
    edit->selectAll();
    lastEntered_ = edit;
  } else if (watched == lvWhere->viewport() &&
             (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
    auto* e = static_cast<QDropEvent*>(event);
    QObject* source = e->source();
    // Only drags that come from the directory list or the file list are accepted. The targets are
    // added once, on the drop itself.
    if (source != dirLocal && source != fileLocal) {
      e->ignore();
      return true;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (type == QEvent::Drop) platform::RunGuarded([this, source] { DropOnTargets(source); });
    return true;
  } else if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
             (watched == lvWhere || watched == lvReport)) {
    // Delete is consumed on both lists, so the list's own key handling never sees it.
    if (watched == lvWhere) platform::RunGuarded([this] { RemoveSelectedItems(lvWhere); });
    else platform::RunGuarded([this] { lvReportDeleteKey(); });
    return true;
  } else if ((watched == dirLocal->viewport() || watched == fileLocal->viewport()) &&
             type == QEvent::MouseButtonPress) {
    // Records which local list was clicked last, the directory list or the file list.
    lastClicked_ = watched == dirLocal->viewport() ? static_cast<QObject*>(dirLocal) : fileLocal;
  }
  return TGradientForm::eventFilter(watched, event);
}

}  // namespace findreplace

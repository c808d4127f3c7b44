/*
 * The text-effects builder's main window: a tab per entry of EffectPages(), a speed edit linked
 * both ways to a scroll bar, a sample text with style and colour controls, and a row of commands.
 * The constructor builds every control, lets each TVorrEdit and the browser list load, and then
 * runs FormCreate for the glyphs, the class-file check and the host object. State lives in the
 * widgets: each page's "Tag" property holds its speed, btnBold's "Tag" holds the style code, and
 * textColour_ and backColour_ hold the sample colours. Settings() collects all of these into the
 * EffectSettings that both Compile and Preview turn into the effect tag.
 */
#include "textapplets/ui/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/brannic.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/vorredit.h"
#include "platform/automation.h"
#include "platform/closemessage.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "textapplets/model/effectfiles.h"
#include "textapplets/model/effects.h"
#include "textapplets/ui/appletsize.h"
#include "textapplets/ui/browseredit.h"
#include "textapplets/ui/fields.h"

namespace textapplets {
namespace {

// The length is passed explicitly, so embedded null bytes survive the conversion; S converts the
// other way through UTF-8.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// kFonts and kSampleFonts match by index: UpdateSampleStyle takes cmbFont's item number into
// kSampleFonts, so the two lists must keep the same length and order.
const char* const kFonts[] = {"Helvetica", "TimesRoman", "Courier", "Dialog", "DialogInput"};
// What the sample shows for each font of the list.
const char* const kSampleFonts[] = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "MS Sans Serif"};
// These texts are also parsed with toInt for the sample's point size, and "72" alone turns
// wrapping off.
const char* const kFontSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};
constexpr int kDefaultSizeItem = 5;  // "14"
// Bounds both the typing limit of txtSpeed and the bar's usual maximum; only the dreamsnake page
// lowers the bar to kDreamSnakeSpeedMax.
constexpr int kSpeedMax = 1000;
constexpr int kDreamSnakeSpeedMax = 50;
const char kSampleText[] = "Enter Sample Text Here";

// The labels of the effects' own fields.
const char* FieldLabel(const std::string& control) {
  // Searched in order; a control missing from this table gets an empty label.
  static const std::pair<const char*, const char*> labels[] = {
      {"txtBounceStartPos", "Start Position"}, {"txtBounceHorizontal", "Horizontal"},
      {"txtBounceVertical", "Vertical"},       {"txtCreditsSpeed", "Scroll Speed"},
      {"txtDreamSnakeVertical", "Vertical"},   {"txtJumpmanStep", "Jump Step"},
      {"txtJumpmanVertical", "Vertical"},      {"txtMexJumpHeight", "Jump Height"},
      {"txtMexVertical", "Vertical"},          {"txtSpreadDist", "Spread Distance"},
      {"txtT2Horizontal", "Horizontal"},       {"txtWarpChange", "Size Change"},
      {"txtWarpFocal", "Focal Size"},          {"txtWavyJumpHeight", "Jump Height"},
      {"txtWavyVertical", "Vertical"}};
  for (const auto& [name, label] : labels)
    if (control == name) return label;
  return "";
}

// Only the three colour channels are carried over; the QColor is always opaque.
QColor ToQColor(vorrel::TColor c) { return QColor(vorrel::GetRValue(c), vorrel::GetGValue(c), vorrel::GetBValue(c)); }

// The object name lets the button be found by name; the tooltip is its hint.
QToolButton* MakeButton(QWidget* parent, const char* name, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  b->setIconSize(QSize(20, 20));
  b->setAutoRaise(false);
  return b;
}

}  // namespace

TfrmQuesk::TfrmQuesk(TfrmAppletSize* appletSize, QWidget* parent)
    : TGradientForm(parent, Qt::Window), frmAppletSize(appletSize) {
  setObjectName("frmQuesk");
  setModal(false);
  SetCaption(kProgramTitle);
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu | vorrel::biMinimize | vorrel::biHelp);
  // Every control must exist before the sizing below, the Loaded calls and FormCreate, which sets
  // icons on these buttons.
  BuildControls();
  SetClientSize(417, 324);
  CentreOnScreen();

  // The browser list reads its settings as the window is made.
  for (vorrel::TVorrEdit* edit : findChildren<vorrel::TVorrEdit*>()) edit->Loaded();
  // The registry path is set before Loaded, because Loaded is where the list reads its settings.
  sb.SetRegPath(kBrowsersRegPath);
  sb.FindBrowsersOnCreate = true;
  platform::RunGuarded([this] { sb.Loaded(); });
  FormCreate();
}

TfrmQuesk::~TfrmQuesk() = default;

void TfrmQuesk::BuildControls() {
  QWidget* client = ClientArea();

  MainMenu = new QMenuBar(client);
  MainMenu->setObjectName("MainMenu");
  QMenu* help = MainMenu->addMenu("&Help");
  help->setObjectName("Help1");
  QAction* contents = help->addAction("&Contents");
  contents->setObjectName("Contents1");
  QAction* search = help->addAction("&Search");
  search->setObjectName("Search1");
  help->addSeparator();
  QAction* about = help->addAction("&About");
  about->setObjectName("About1");
  connect(contents, &QAction::triggered, this, [this] { Contents1Click(); });
  connect(search, &QAction::triggered, this, [this] { Search1Click(); });
  connect(about, &QAction::triggered, this, [this] { About1Click(); });

  tabEffects = new QTabWidget(client);
  tabEffects->setObjectName("tabEffects");
  tabEffects->setUsesScrollButtons(true);
  // The pages are built before txtSpeed and scrSpeed exist and before currentChanged is connected,
  // so adding tabs never runs tabEffectsChange on unmade controls.
  BuildPages();

  // Speed.
  auto* speedLabel = new QLabel("&Speed", client);
  txtSpeed = MakeDigitsEdit(client, "txtSpeed", kSpeedMax);
  txtSpeed->setFixedWidth(48);
  speedLabel->setBuddy(txtSpeed);
  lblLeftSpeed = new QLabel("Faster", client);
  lblLeftSpeed->setObjectName("lblLeftSpeed");
  lblRightSpeed = new QLabel("Slower", client);
  lblRightSpeed->setObjectName("lblRightSpeed");
  scrSpeed = new QScrollBar(Qt::Horizontal, client);
  scrSpeed->setObjectName("scrSpeed");
  scrSpeed->setRange(0, kSpeedMax);
  // Arrow keys move the speed by 10 and page clicks move it by 100, out of 0..1000.
  scrSpeed->setSingleStep(10);
  scrSpeed->setPageStep(100);
  // A scroll bar of its own, not a list's: the arrow keys move it.
  scrSpeed->setFocusPolicy(Qt::StrongFocus);
  // The bar and the edit update each other; the loop stops because setValue with the bar's current
  // value emits no valueChanged.
  connect(scrSpeed, &QScrollBar::valueChanged, this, [this] { scrSpeedChange(); });
  connect(txtSpeed, &QLineEdit::textChanged, this, [this] { txtSpeedChange(); });

  // The sample and its style.
  memText = new QPlainTextEdit(client);
  memText->setObjectName("memText");
  // The window filters memText's keys in eventFilter so that Return can be blocked outside the
  // Credits page.
  memText->installEventFilter(this);
  btnBold = MakeButton(client, "btnBold", "Display text as bold");
  // Only the checked state matters; UpdateSampleStyle reads it for both the font and the style
  // code.
  btnBold->setCheckable(true);
  btnItalic = MakeButton(client, "btnItalic", "Display text as italic");
  btnItalic->setCheckable(true);
  cmbFont = new QComboBox(client);
  cmbFont->setObjectName("cmbFont");
  cmbFont->setToolTip("Choose a font for the text");
  for (const char* f : kFonts) cmbFont->addItem(QString::fromLatin1(f));
  cmbFontSize = new QComboBox(client);
  cmbFontSize->setObjectName("cmbFontSize");
  cmbFontSize->setToolTip("Choose a font size for the text");
  for (const char* s : kFontSizes) cmbFontSize->addItem(QString::fromLatin1(s));
  btnTextColour = MakeButton(client, "btnTextColour", "Select the color for the text itself");
  btnBackColour = MakeButton(client, "btnBackColour", "Select a color for the background of the Text Effect");
  connect(btnBold, &QToolButton::clicked, this, [this] { btnBoldClick(); });
  connect(btnItalic, &QToolButton::clicked, this, [this] { btnItalicClick(); });
  // activated fires only on a user's choice, not on setCurrentIndex, so ResetEffect has to call
  // UpdateSampleStyle itself.
  connect(cmbFont, qOverload<int>(&QComboBox::activated), this, [this] { cmbFontClick(); });
  connect(cmbFontSize, qOverload<int>(&QComboBox::activated), this, [this] { cmbFontSizeClick(); });
  connect(btnTextColour, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnTextColourClick(); }); });
  connect(btnBackColour, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnBackColourClick(); }); });

  // Commands.
  btnAppletSize = MakeButton(client, "btnAppletSize", "Set the height and width for the entire Text Effect");
  btnNew = MakeButton(client, "btnNew", "Reset all parameters back to default values");
  btnCompile = MakeButton(client, "btnCompile", "Write HTML code back to your web page");
  btnPreview = MakeButton(client, "btnPreview", "See a preview of your text effect");
  btnExit = MakeButton(client, "btnExit", "Exit this program");
  // These five buttons get captions here, so FormCreate's one-letter fallback leaves them alone
  // when a glyph is missing.
  const std::pair<QToolButton*, const char*> captions[] = {
      {btnAppletSize, "Size"}, {btnNew, "New"}, {btnCompile, "Compile"}, {btnPreview, "Preview"}, {btnExit, "Exit"}};
  for (const auto& [button, caption] : captions) {
    button->setText(QString::fromLatin1(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(64);
  }
  connect(btnAppletSize, &QToolButton::clicked, this, [this] { btnAppletSizeClick(); });
  connect(btnNew, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnNewClick(); }); });
  connect(btnCompile, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnCompileClick(); }); });
  connect(btnPreview, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnPreviewClick(); }); });
  connect(btnExit, &QToolButton::clicked, this, [this] { btnExitClick(); });
  // Connected only after BuildPages, so the initial setCurrentIndex(0) does not reach this
  // handler.
  connect(tabEffects, &QTabWidget::currentChanged, this, [this] { tabEffectsChange(); });

  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(speedLabel);
  speedRow->addWidget(txtSpeed);
  speedRow->addWidget(lblLeftSpeed);
  speedRow->addWidget(scrSpeed, 1);
  speedRow->addWidget(lblRightSpeed);

  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(btnBold);
  styleRow->addWidget(btnItalic);
  styleRow->addWidget(cmbFont, 1);
  styleRow->addWidget(cmbFontSize);
  styleRow->addWidget(btnTextColour);
  styleRow->addWidget(btnBackColour);

  auto* commands = new QHBoxLayout;
  // The stretch pushes Exit to the far right, apart from the other four commands.
  for (QToolButton* b : {btnAppletSize, btnNew, btnCompile, btnPreview}) commands->addWidget(b);
  commands->addStretch(1);
  commands->addWidget(btnExit);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->setSpacing(4);
  // As the layout's menu bar it sits above everything and is not counted among the stacked
  // widgets.
  layout->setMenuBar(MainMenu);
  layout->addWidget(tabEffects);
  layout->addLayout(speedRow);
  layout->addLayout(styleRow);
  layout->addWidget(memText, 1);
  layout->addLayout(commands);
}

void TfrmQuesk::BuildPages() {
  for (const EffectPage& effect : EffectPages()) {
    auto* page = new QWidget(tabEffects);
    // The object name is "tab" followed by the caption with its spaces removed.
    page->setObjectName(Q("tab" + vorrel::ReplaceAll(effect.caption, " ", "", true)));
    // The hint names the applet's class; the Tag remembers the page's speed.
    page->setToolTip(Q(effect.className));
    page->setProperty("Tag", effect.startSpeed);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const EffectField& f : effect.fields) {
      // Named after its control, so Settings can find the edit with findChild; it has no typing
      // limit.
      vorrel::TVorrEdit* edit = MakeDigitsEdit(page, f.control.c_str());
      edit->setText(Q(f.startValue));
      edit->setFixedWidth(60);
      // Two fields share a grid row: field n goes to row n/2, with its label in column (n%2)*2 and
      // its edit in the next column. For example, the third field (n=2) lands in row 1, columns 0
      // and 1.
      grid->addWidget(new QLabel(QString::fromLatin1(FieldLabel(f.control)), page), row / 2, (row % 2) * 2);
      grid->addWidget(edit, row / 2, (row % 2) * 2 + 1);
      ++row;
    }
    if (effect.className == "credits") {
      chkCreditsCenter = new QCheckBox("Center each line", page);
      chkCreditsCenter->setObjectName(kCreditsCenter);
      // row/2 + row%2 is the first row below the fields: 3 fields give 1+1=2 and 2 fields give
      // 1+0=1. The box spans all four columns.
      grid->addWidget(chkCreditsCenter, row / 2 + (row % 2), 0, 1, 4);
    } else if (effect.className == "jumpman") {
      chkJumpmanRandom = new QCheckBox("&Random Jump", page);
      chkJumpmanRandom->setObjectName(kJumpmanRandom);
      chkJumpmanRandom->setChecked(true);
      grid->addWidget(chkJumpmanRandom, row / 2 + (row % 2), 0, 1, 4);
    }
    // The empty column 4 and row 3 take up spare space, keeping the fields packed at the top left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(3, 1);
    tabEffects->addTab(page, Q(effect.caption));
    pages_.push_back(page);
  }
  tabEffects->setCurrentIndex(0);
}

void TfrmQuesk::FormCreate() {
  // Pairs each button with its glyph name for LoadGlyph.
  const std::pair<QToolButton*, const char*> glyphs[] = {
      {btnBold, "bold"},           {btnItalic, "italic"},         {btnPreview, "preview"},
      {btnNew, "new"},             {btnCompile, "compile"},       {btnTextColour, "textcolour"},
      {btnBackColour, "backcolour"}, {btnAppletSize, "size"},     {btnExit, "exit"}};
  for (const auto& [button, name] : glyphs) {
    try {
      button->setIcon(QIcon(LoadGlyph(name)));
    } catch (const std::exception&) {
      // If a glyph fails to load, a button with no caption shows the first letter of its glyph
      // name, so "bold" becomes "B".
      if (button->text().isEmpty()) button->setText(QString::fromLatin1(name).left(1).toUpper());
    }
  }
  CheckEffectClassFiles(ClassesFolder());
  try {
    // If the host object cannot be made, the help file, the close-message hook and the version in
    // the caption are all left unset.
    vorrel::HostObject = platform::CreateOleObject(platform::kHostProgId);
  } catch (...) {
    // The rest of the creation is left undone, as an error leaving it would.
    vorrel::HostObject.reset();
    platform::ShowHandlerError();
    return;
  }
  platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), kHelpFile) + ">" + kHelpWindow);
  platform::InstallCloseMessageHook("Glyphery");
  // The caption becomes the program title, a space and kProgramVersion.
  SetCaption(Caption() + " " + kProgramVersion);
}

void TfrmQuesk::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // Only non-spontaneous shows, the ones the program asks for, reset the effect; a show sent by
  // the window system leaves the user's settings alone.
  if (!event->spontaneous()) platform::RunGuarded([this] { ResetEffect(); });
}

void TfrmQuesk::btnNewClick() { ResetEffect(); }

void TfrmQuesk::ResetEffect() {
  memText->setPlainText(kSampleText);
  textColour_ = vorrel::RGB(0, 0, 0);
  backColour_ = vorrel::RGB(255, 255, 255);
  btnBold->setChecked(false);
  btnItalic->setChecked(false);
  cmbFont->setCurrentIndex(0);
  cmbFontSize->setCurrentIndex(kDefaultSizeItem);
  // This also recomputes the style code in btnBold's Tag from the cleared bold and italic buttons.
  UpdateSampleStyle();
  // Through txtSpeedChange this becomes the active page's speed as well.
  txtSpeed->setText("100");
  // AppletSize{} puts the size window back to its default values.
  if (frmAppletSize) frmAppletSize->SetValues(AppletSize{});
}

void TfrmQuesk::MakeStyleCode() {
  // Settings reads the code back from this Tag, so every change to bold or italic has to pass
  // through here.
  btnBold->setProperty("Tag", textapplets::MakeStyleCode(btnBold->isChecked(), btnItalic->isChecked()));
}

void TfrmQuesk::UpdateSampleStyle() {
  QFont font = memText->font();
  font.setBold(btnBold->isChecked());
  font.setItalic(btnItalic->isChecked());
  MakeStyleCode();
  // The max guards against index -1, which currentIndex gives for an empty combo.
  const int item = std::max(0, cmbFont->currentIndex());
  font.setFamily(QString::fromLatin1(kSampleFonts[item]));
  font.setPointSize(cmbFontSize->currentText().toInt());
  memText->setFont(font);
  // At size 72 the sample gets both scroll bars and no wrapping instead of a wrapped view.
  const bool largest = cmbFontSize->currentText() == "72";
  memText->setHorizontalScrollBarPolicy(largest ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memText->setVerticalScrollBarPolicy(largest ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memText->setLineWrapMode(largest ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  SetSampleColours();
}

void TfrmQuesk::SetSampleColours() {
  QPalette p = memText->palette();
  p.setColor(QPalette::Text, ToQColor(textColour_));
  p.setColor(QPalette::Base, ToQColor(backColour_));
  memText->setPalette(p);
}

void TfrmQuesk::btnBoldClick() { UpdateSampleStyle(); }
void TfrmQuesk::btnItalicClick() { UpdateSampleStyle(); }
void TfrmQuesk::cmbFontClick() { UpdateSampleStyle(); }
void TfrmQuesk::cmbFontSizeClick() { UpdateSampleStyle(); }

void TfrmQuesk::btnTextColourClick() {
  platform::DialogRequest r;
  // QColor::rgb gives 0xAARRGGBB; the mask drops the alpha, so RGB(255,128,0) is passed as
  // 0xFF8000.
  r.context = int(ToQColor(textColour_).rgb() & 0xFFFFFF);
  if (auto c = platform::Dialogs().chooseColour(r)) {
    // The answer is split back into channels: 0xFF8000 becomes 255, 128 and 0.
    textColour_ = vorrel::RGB(int(*c >> 16) & 0xFF, int(*c >> 8) & 0xFF, int(*c) & 0xFF);
    SetSampleColours();
  }
}

void TfrmQuesk::btnBackColourClick() {
  platform::DialogRequest r;
  r.context = int(ToQColor(backColour_).rgb() & 0xFFFFFF);
  if (auto c = platform::Dialogs().chooseColour(r)) {
    backColour_ = vorrel::RGB(int(*c >> 16) & 0xFF, int(*c >> 8) & 0xFF, int(*c) & 0xFF);
    SetSampleColours();
  }
}

void TfrmQuesk::scrSpeedChange() {
  // speedFeedback_ is true only while tabEffectsChange changes the bar's range.
  if (speedFeedback_) return;
  txtSpeed->setText(QString::number(scrSpeed->value()));
}

void TfrmQuesk::txtSpeedChange() {
  bool ok = false;
  const int speed = txtSpeed->text().toInt(&ok);
  // Text that is not a number, such as an empty edit, stores speed 0 on the active page.
  if (QWidget* page = tabEffects->currentWidget()) page->setProperty("Tag", ok ? speed : 0);
  // The bar clamps to its range; its change handler then shows the clamped
  // number, which this handler, run again, remembers in place of the typed one.
  scrSpeed->setValue(ok ? speed : 0);
}

void TfrmQuesk::tabEffectsChange() {
  QWidget* page = tabEffects->currentWidget();
  if (!page) return;
  // Read before any change to the bar, which could otherwise overwrite it through the feedback.
  const int remembered = page->property("Tag").toInt();
  const bool dreamSnake = page->toolTip() == "dreamsnake";
  // The range first, with the bar's feedback off: a clamp on the way must not
  // become any page's speed.
  speedFeedback_ = true;
  // For example, leaving a page at 800 for the dreamsnake page clamps the bar to 50 and emits
  // valueChanged. With the guard on, scrSpeedChange returns, so the 50 does not reach the edit or
  // any page's Tag.
  scrSpeed->setMaximum(dreamSnake ? kDreamSnakeSpeedMax : kSpeedMax);
  speedFeedback_ = false;
  lblLeftSpeed->setText(dreamSnake ? "Slower" : "Faster");
  lblRightSpeed->setText(dreamSnake ? "Faster" : "Slower");
  // Through txtSpeedChange this moves the bar and stores the value again, clamped if it is beyond
  // the new maximum.
  txtSpeed->setText(QString::number(remembered));
}

bool TfrmQuesk::eventFilter(QObject* watched, QEvent* event) {
  // Only the Credits page takes several lines of sample text.
  if (watched == memText && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true swallows the key; every other key and every other object goes to the base
    // filter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ActiveEffect() != "credits") return true;
  }
  return TGradientForm::eventFilter(watched, event);
}

void TfrmQuesk::btnAppletSizeClick() {
  if (!frmAppletSize) return;
  // Beside the main window, without waiting for it.
  frmAppletSize->move(frameGeometry().right() + 1, frameGeometry().top());
  frmAppletSize->show();
  frmAppletSize->raise();
  frmAppletSize->activateWindow();
}

std::string TfrmQuesk::ActiveEffect() const {
  QWidget* page = tabEffects->currentWidget();
  // An empty class when no page is current.
  return page ? S(page->toolTip()) : std::string();
}

EffectSettings TfrmQuesk::Settings() const {
  EffectSettings s;
  s.className = ActiveEffect();
  if (frmAppletSize) s.size = frmAppletSize->Values();
  // Line breaks in the sample become CRLF pairs in the settings.
  s.text = vorrel::ReplaceAll(S(memText->toPlainText()), "\n", "\r\n", true);
  // Taken from the bar, so it is the clamped speed rather than the typed text.
  s.speed = scrSpeed->value();
  s.font = S(cmbFont->currentText());
  s.fontSize = S(cmbFontSize->currentText());
  s.styleCode = btnBold->property("Tag").toInt();
  s.textColour = textColour_;
  s.backColour = backColour_;
  for (const EffectPage& effect : EffectPages())
    for (const EffectField& f : effect.fields)
      if (auto* edit = tabEffects->findChild<QLineEdit*>(Q(f.control))) s.fields[f.control] = S(edit->text());
  s.creditsCenter = chkCreditsCenter->isChecked();
  s.jumpmanRandom = chkJumpmanRandom->isChecked();
  return s;
}

std::string TfrmQuesk::BuildEffectTag() const { return textapplets::BuildEffectTag(Settings()); }

void TfrmQuesk::btnCompileClick() { CompileEffect(BuildEffectTag(), ActiveEffect(), ClassesFolder()); }

void TfrmQuesk::btnPreviewClick() {
  const std::vector<std::string> items = sb.BrowserMenuItems();
  platform::DialogRequest r;
  r.items = items;
  r.hasPoint = true;
  const QPoint at = btnPreview->mapToGlobal(QPoint(0, btnPreview->height() + 10));
  r.x = at.x();
  r.y = at.y();
  const int chosen = platform::Dialogs().popupMenu(r);
  // Any index outside the menu means nothing was chosen.
  if (chosen < 0 || chosen >= int(items.size())) return;
  // The menu's last item opens the editor for the browser list rather than a browser.
  if (chosen == int(items.size()) - 1) {
    EditBrowsers(sb);
    return;
  }
  // "-" items are separators and start no preview.
  if (items[size_t(chosen)] == "-") return;
  ShowEffectPreview(items[size_t(chosen)]);
}

void TfrmQuesk::ShowEffectPreview(const std::string& browser) {
  // The preview page is written first; its path becomes a quoted URL for the chosen browser.
  const std::string page = WritePreviewPage(BuildEffectTag(), ClassesFolder());
  sb.SetService(browser);
  sb.ShowURL(vorrel::AddQuotes(vorrel::PathToURL(page)));
}

void TfrmQuesk::btnExitClick() { close(); }

// Help topic 1 is the contents.
void TfrmQuesk::Contents1Click() { platform::HelpContext(1); }

// The help file's index has no topic number: the file is opened without one.
void TfrmQuesk::Search1Click() { platform::HelpContext(0); }

// Shows the title followed by " v" and the version.
void TfrmQuesk::About1Click() { platform::ShowMessage(std::string(kProgramTitle) + " v" + kProgramVersion); }


}  // namespace textapplets

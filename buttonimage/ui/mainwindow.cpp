#include "buttonimage/ui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <sys/stat.h>
#include <unistd.h>

#include "buttonimage/ui/canvasview.h"
#include "common/fontfamilies.h"
#include "common/ui/mousetrackbar.h"
#include "common/ui/swatch.h"
#include "common/paths.h"
#include "common/ui/whatsthis.h"
#include "platform/dialogs.h"
#include "platform/pictures/picture.h"

namespace buttonimage {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

const char* const kHelpFile = "BevloHelp.hlp";

// A label that answers a click (the colour swatches), and Space or Enter
// once Tab has come to it.
class ClickLabel : public QLabel {
 public:
  explicit ClickLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }
  std::function<void()> onClick;
 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    if (e->modifiers() == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (onClick) onClick();
      return;
    }
    QLabel::keyPressEvent(e);
  }
};

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint, int tag) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  vorrel::SetTag(b, tag);
  b->setFixedSize(56, 40);
  return b;
}

std::int64_t FileSize(const std::string& fileName) {
  struct stat st;
  return ::stat(fileName.c_str(), &st) == 0 ? std::int64_t(st.st_size) : 0;
}

}  // namespace

template <class F> void TForm1::Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    vorrel::NormalCursor();
    platform::ShowMessage(e.what());
  }
}

TForm1::TForm1(QWidget* parent)
    : vorrel::TGradientForm(parent, Qt::Window), folder_(vorrel::GetTempDir()), history_(folder_) {
  workingFile_ = folder_ + "~ITtemp.bmp";
  setObjectName("Form1");
  SetCaption(kStartCaption);
  BuildWindow();
  SetToolsEnabled(false);
  SetClientSize(720, 560);
}

TForm1::~TForm1() = default;

const QImage& TForm1::CanvasPicture() const { return Image1_->Picture(); }

void TForm1::BuildWindow() {
  auto* outer = new QVBoxLayout(ClientArea());
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* menuBar = new QMenuBar(ClientArea());
  QMenu* file = menuBar->addMenu("&File");
  mnuOpen_ = file->addAction("&Open", this, [this] { Guard([this] { Open(); }); });
  mnuOpen_->setShortcut(QKeySequence("Ctrl+O"));
  mnuSave_ = file->addAction("&Save", this, [this] { btnSave1_->click(); });
  mnuSave_->setShortcut(QKeySequence("Ctrl+S"));
  mnuUndo_ = file->addAction("&Undo", this, [this] { Guard([this] { UndoLast(); }); });
  mnuUndo_->setShortcut(QKeySequence("Ctrl+Z"));
  file->addSeparator();
  file->addAction("E&xit", QKeySequence("Ctrl+Q"), this, [this] { close(); });
  mnuEffects_ = menuBar->addMenu("&Effects");
  mnuEffects_->setObjectName("mnuEffects");
  mnuEffects_->addAction("Cro&p", QKeySequence("Ctrl+P"), this, [this] { btnCrop1_->click(); });
  mnuEffects_->addAction("&Resize", QKeySequence("Ctrl+R"), this, [this] { btnResize1_->click(); });
  mnuEffects_->addAction("&Border Fade", QKeySequence("Ctrl+B"), this, [this] { btnBevel1_->click(); });
  mnuEffects_->addAction("&Text", QKeySequence("Ctrl+T"), this, [this] { btnText1_->click(); });
  menuBar->addAction("&Help", this, [this] { HelpContents(); });
  outer->addWidget(menuBar);

  auto* middle = new QHBoxLayout;
  auto* tools = new QVBoxLayout;
  btnLoad1_ = ToolButton(ClientArea(), "btnLoad1", "Open", "Open", 3);
  btnCrop1_ = ToolButton(ClientArea(), "btnCrop1", "Crop", "Crop", 2);
  btnResize1_ = ToolButton(ClientArea(), "btnResize1", "Resize", "Resize", 7);
  btnBevel1_ = ToolButton(ClientArea(), "btnBevel1", "Fade", "Border Fade", 5);
  btnText1_ = ToolButton(ClientArea(), "btnText1", "Text", "Add Text", 6);
  btnSave1_ = ToolButton(ClientArea(), "btnSave1", "Save", "Save", 8);
  btnRestore1_ = ToolButton(ClientArea(), "btnRestore1", "Undo", "Undo", 11);
  // One of them stays down, the last chosen; each stays a Tab stop (an
  // exclusive button group would keep only the checked one in the Tab order).
  tools_ = {btnCrop1_, btnResize1_, btnBevel1_, btnText1_, btnSave1_};
  for (QToolButton* b : tools_) {
    b->setCheckable(true);
    connect(b, &QToolButton::clicked, this, [this, b] { KeepToolDown(b); });
  }
  for (QToolButton* b : {btnLoad1_, btnCrop1_, btnResize1_, btnBevel1_, btnText1_, btnSave1_, btnRestore1_}) {
    tools->addWidget(b);
    b->installEventFilter(this);
  }
  tools->addStretch();
  connect(btnLoad1_, &QToolButton::clicked, this, [this] { Guard([this] { Open(); }); });
  connect(btnCrop1_, &QToolButton::clicked, this, [this] { Guard([this] { ChooseCrop(); }); });
  connect(btnResize1_, &QToolButton::clicked, this, [this] { Guard([this] { ChooseResize(); }); });
  connect(btnBevel1_, &QToolButton::clicked, this, [this] { Guard([this] { ChooseBorderFade(); }); });
  connect(btnText1_, &QToolButton::clicked, this, [this] { Guard([this] { ChooseAddText(); }); });
  connect(btnSave1_, &QToolButton::clicked, this, [this] { Guard([this] { btnSave1Click(); }); });
  connect(btnRestore1_, &QToolButton::clicked, this, [this] { Guard([this] { ShowRestoreMenu(); }); });
  middle->addLayout(tools);

  scrollBox_ = new QScrollArea(ClientArea());
  scrollBox_->setObjectName("ScrollBox1");
  scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollBox_->setWidgetResizable(false);
  Image1_ = new PictureCanvas;
  Image1_->setObjectName("Image1");
  Image1_->hide();
  scrollBox_->setWidget(Image1_);
  Shape1_ = new FrameShape(Image1_);
  Shape1_->setObjectName("Shape1");
  shape2_ = new FrameShape(Image1_);
  shape2_->setObjectName("shape2");
  shape2_->SetPen(FrameShape::Pen::Dotted);
  Image1_->onPress = [this](QMouseEvent* e) { CanvasPress(e); };
  Image1_->onMove = [this](QMouseEvent* e) { CanvasMove(e); };
  Image1_->onRelease = [this](QMouseEvent* e) { CanvasRelease(e); };
  shape2_->onPress = [this](QMouseEvent* e) { CropFramePress(e); };
  shape2_->onMove = [this](QMouseEvent* e) { CropFrameMove(e); };
  shape2_->onRelease = [this](QMouseEvent* e) { CropFrameRelease(e); };
  Shape1_->onPress = [this](QMouseEvent* e) { TextFramePress(e); };
  Shape1_->onMove = [this](QMouseEvent* e) { TextFrameMove(e); };
  Shape1_->onRelease = [this](QMouseEvent* e) { Guard([this, e] { TextFrameRelease(e); }); };
  middle->addWidget(scrollBox_, 1);
  outer->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  pages_ = new QStackedWidget(ClientArea());
  pages_->setObjectName("PageControl1");
  auto* blank = new QWidget;
  blank->setObjectName("TabSheet1");
  pages_->addWidget(blank);
  pages_->addWidget(BuildCropPage());
  pages_->addWidget(BuildResizePage());
  pages_->addWidget(BuildFadePage());
  pages_->addWidget(BuildTextPage());
  pages_->addWidget(BuildComprPage());
  pages_->setFixedHeight(150);
  // The tool pages stay centred in the bottom panel when the window is resized.
  bottom->addStretch();
  bottom->addWidget(pages_);
  bottom->addStretch();
  outer->addLayout(bottom);
}

QWidget* TForm1::BuildCropPage() {
  auto* page = new QWidget;
  page->setObjectName("Crop");
  auto* l = new QHBoxLayout(page);
  auto* group = new QGroupBox("Dimensions", page);
  auto* g = new QHBoxLayout(group);
  auto value = [&](const char* caption, const char* name) {
    g->addWidget(new QLabel(caption, group));
    auto* v = new QLabel("0", group);
    v->setObjectName(name);
    v->setMinimumWidth(32);
    g->addWidget(v);
    return v;
  };
  lblTop_ = value("Top:", "lblTop");
  lblLeft_ = value("Left:", "lblLeft");
  lblHeight_ = value("Height:", "lblHeight");
  lblWidth_ = value("Width:", "lblWidth");
  l->addWidget(group);
  btnCrop_ = new QPushButton("Crop", page);
  btnCrop_->setObjectName("btnCrop");
  btnCrop_->setEnabled(false);
  connect(btnCrop_, &QPushButton::clicked, this, [this] { Guard([this] { btnCropClick(); }); });
  l->addWidget(btnCrop_);
  return page;
}

QWidget* TForm1::BuildResizePage() {
  auto* page = new QWidget;
  page->setObjectName("Resize");
  auto* l = new QHBoxLayout(page);
  auto* group = new QGroupBox("Resize", page);
  auto* g = new QHBoxLayout(group);
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  txtHeight_ = new QLineEdit(group);
  txtHeight_->setObjectName("txtHeight");
  txtWidth_ = new QLineEdit(group);
  txtWidth_->setObjectName("txtWidth");
  for (QLineEdit* e : {txtHeight_, txtWidth_}) {
    e->setValidator(digits);
    e->setMaxLength(9);
    e->setFixedWidth(60);
  }
  g->addWidget(new QLabel("Height", group));
  g->addWidget(txtHeight_);
  g->addWidget(new QLabel("Width", group));
  g->addWidget(txtWidth_);
  chkProp_ = new QCheckBox("Proportional", group);
  chkProp_->setObjectName("chkProp");
  chkProp_->setChecked(true);
  g->addWidget(chkProp_);
  l->addWidget(group);
  // Only what the user types echoes into the other field.
  connect(txtHeight_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!chkProp_->isChecked() || t.isEmpty()) return;
    txtWidth_->setText(q(ProportionalWidth(u(t), ratioHeight_, ratioWidth_)));
  });
  connect(txtWidth_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!chkProp_->isChecked() || t.isEmpty()) return;
    txtHeight_->setText(q(ProportionalHeight(u(t), ratioHeight_, ratioWidth_)));
  });
  auto* resize = new QPushButton("Resize", page);
  resize->setObjectName("btnResize");
  resize->setDefault(true);
  connect(resize, &QPushButton::clicked, this, [this] { Guard([this] { btnResizeClick(); }); });
  connect(txtHeight_, &QLineEdit::returnPressed, resize, &QPushButton::click);
  connect(txtWidth_, &QLineEdit::returnPressed, resize, &QPushButton::click);
  l->addWidget(resize);
  return page;
}

QWidget* TForm1::BuildFadePage() {
  auto* page = new QWidget;
  page->setObjectName("Border Fade");
  auto* l = new QHBoxLayout(page);
  l->addWidget(new QLabel("Border Width", page));
  spnBevelWidth_ = new QSpinBox(page);
  spnBevelWidth_->setObjectName("spnBevelWidth");
  spnBevelWidth_->setRange(1, 40);
  spnBevelWidth_->setValue(8);
  if (auto* edit = spnBevelWidth_->findChild<QLineEdit*>()) edit->setReadOnly(true);  // arrows only
  vorrel::SetTag(spnBevelWidth_, 12);
  spnBevelWidth_->installEventFilter(this);
  l->addWidget(spnBevelWidth_);
  l->addWidget(new QLabel("Border Color", page));
  auto* swatch = new ClickLabel(page);
  swatch->setObjectName("lblBorderColor");
  swatch->setFixedSize(40, 20);
  vorrel::ShowSwatchColour(swatch, borderColour_);
  swatch->onClick = [this, swatch] {
    platform::DialogRequest r;
    r.context = int(borderColour_.rgb() & 0xFFFFFFu);
    if (auto c = platform::Dialogs().chooseColour(r)) {
      borderColour_ = QColor::fromRgb(*c);
      vorrel::ShowSwatchColour(swatch, borderColour_);
    }
  };
  lblBorderColor_ = swatch;
  l->addWidget(swatch);
  auto* fade = new QPushButton("Fade", page);
  fade->setObjectName("btnFade");
  connect(fade, &QPushButton::clicked, this, [this] { Guard([this] { btnFadeClick(); }); });
  l->addWidget(fade);
  return page;
}

QWidget* TForm1::BuildTextPage() {
  auto* page = new QWidget;
  page->setObjectName("Add Text");
  auto* v = new QVBoxLayout(page);
  auto* row1 = new QHBoxLayout;
  cmbFontList_ = new QComboBox(page);
  cmbFontList_->setObjectName("cmbFontList");
  for (const std::string& family : vorrel::InstalledFontFamilies()) cmbFontList_->addItem(q(family));
  cmbFontList_->setCurrentIndex(0);
  row1->addWidget(cmbFontList_);
  cmbFontSize_ = new QComboBox(page);
  cmbFontSize_->setObjectName("cmbFontSize");
  cmbFontSize_->setEditable(true);
  for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) cmbFontSize_->addItem(QString::number(s));
  cmbFontSize_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), this));
  cmbFontSize_->setCurrentText("20");
  row1->addWidget(cmbFontSize_);
  auto* swatch = new ClickLabel(page);
  swatch->setObjectName("lblColour");
  swatch->setFixedSize(40, 20);
  vorrel::SetTag(swatch, 21);
  swatch->installEventFilter(this);
  vorrel::ShowSwatchColour(swatch, textColour_);
  swatch->onClick = [this, swatch] {
    platform::DialogRequest r;
    r.context = int(textColour_.rgb() & 0xFFFFFFu);
    if (auto c = platform::Dialogs().chooseColour(r)) {
      textColour_ = QColor::fromRgb(*c);
      vorrel::ShowSwatchColour(swatch, textColour_);
      Guard([this] { drawtext(); });
    }
  };
  lblColour_ = swatch;
  row1->addWidget(swatch);
  auto style = [&](const char* name, const char* text, int tag) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    vorrel::SetTag(b, tag);
    b->installEventFilter(this);
    connect(b, &QToolButton::toggled, this, [this] { Guard([this] { drawtext(); }); });
    row1->addWidget(b);
    return b;
  };
  btnBold_ = style("btnBold", "B", 22);
  btnItalic_ = style("btnItalic", "I", 23);
  btnUnderline_ = style("btnUnderline", "U", 24);
  v->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  txtText_ = new QLineEdit(page);
  txtText_->setObjectName("txtText");
  vorrel::SetTag(txtText_, 14);
  txtText_->installEventFilter(this);
  row2->addWidget(txtText_, 1);
  v->addLayout(row2);
  auto* row3 = new QHBoxLayout;
  const struct { const char* name; const char* text; int tag; } kinds[] = {
      {"btnCentre", "Centre", 26}, {"btnCentreTop", "Centre Top", 25},
      {"btnCentreBottom", "Centre Bottom", 27}, {"btnCaption", "Caption", 28}};
  for (const auto& k : kinds) {
    auto* b = new QToolButton(page);
    b->setObjectName(k.name);
    b->setText(k.text);
    b->setCheckable(true);
    vorrel::SetTag(b, k.tag);
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, b] { PlacementClicked(b); });
    placements_.push_back(b);
    row3->addWidget(b);
  }
  v->addLayout(row3);
  connect(cmbFontList_, &QComboBox::currentTextChanged, this, [this] { Guard([this] { drawtext(); }); });
  connect(cmbFontSize_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) Guard([this] { drawtext(); });
  });
  connect(txtText_, &QLineEdit::textChanged, this, [this] {
    if (Image1_->isVisible()) Shape1_->show();
    Guard([this] { drawtext(); });
  });
  return page;
}

QWidget* TForm1::BuildComprPage() {
  auto* page = new QWidget;
  page->setObjectName("Compress");
  auto* l = new QHBoxLayout(page);
  formatPanels_ = new QStackedWidget(page);
  auto* jpegPanel = new QWidget;
  jpegPanel->setObjectName("pnlJPEG");
  auto* jl = new QVBoxLayout(jpegPanel);
  auto* sliderRow = new QHBoxLayout;
  sliderRow->addWidget(new QLabel("None", jpegPanel));
  MouseTrackBar1_ = new vorrel::TMouseTrackBar(Qt::Horizontal, jpegPanel);
  MouseTrackBar1_->setObjectName("MouseTrackBar1");
  MouseTrackBar1_->setRange(0, 95);
  MouseTrackBar1_->setPageStep(10);
  MouseTrackBar1_->setTickInterval(10);
  MouseTrackBar1_->setTickPosition(QSlider::TicksBelow);
  MouseTrackBar1_->setValue(0);
  vorrel::SetTag(MouseTrackBar1_, 29);
  MouseTrackBar1_->installEventFilter(this);
  sliderRow->addWidget(MouseTrackBar1_, 1);
  sliderRow->addWidget(new QLabel("Full", jpegPanel));
  jl->addLayout(sliderRow);
  // Every committed move runs the preview, so the quality saved is the one shown.
  auto preview = [this] { Guard([this] { compress(); }); };
  connect(MouseTrackBar1_, &vorrel::TMouseTrackBar::mouseUp, this, preview);
  connect(MouseTrackBar1_, &vorrel::TMouseTrackBar::keyUp, this, preview);
  connect(MouseTrackBar1_, &vorrel::TMouseTrackBar::wheelMoved, this, preview);
  // One line each: side by side, a six-digit original and a four-digit
  // preview size are wider than the panel.
  auto* sizes = new QGridLayout;
  sizes->addWidget(new QLabel("Original:", jpegPanel), 0, 0);
  lblOrigSize_ = new QLabel(jpegPanel);
  lblOrigSize_->setObjectName("lblOrigSize");
  sizes->addWidget(lblOrigSize_, 0, 1);
  sizes->addWidget(new QLabel("Compressed:", jpegPanel), 1, 0);
  lblCompSize_ = new QLabel(jpegPanel);
  lblCompSize_->setObjectName("lblCompSize");
  sizes->addWidget(lblCompSize_, 1, 1);
  sizes->setColumnStretch(1, 1);
  jl->addLayout(sizes);
  formatPanels_->addWidget(jpegPanel);
  auto* gifPanel = new QWidget;
  gifPanel->setObjectName("pnlGif");
  formatPanels_->addWidget(gifPanel);
  formatPanels_->setFixedWidth(300);
  l->addWidget(formatPanels_);

  auto* group = new QGroupBox("File Format", page);
  group->setObjectName("grpFileFormat");
  vorrel::SetTag(group, 31);
  group->installEventFilter(this);
  auto* gl = new QVBoxLayout(group);
  optJPEG_ = new QRadioButton("JPEG", group);
  optJPEG_->setObjectName("optJPEG");
  optJPEG_->setChecked(true);
  optGif_ = new QRadioButton("GIF", group);
  optGif_->setObjectName("optGif");
  gl->addWidget(optJPEG_);
  gl->addWidget(optGif_);
  connect(optJPEG_, &QRadioButton::clicked, this, [this] { Guard([this] { optJPEGClick(); }); });
  connect(optGif_, &QRadioButton::clicked, this, [this] { Guard([this] { optGifClick(); }); });
  l->addWidget(group);

  auto* saveCol = new QVBoxLayout;
  txtSaveFilename_ = new QLineEdit(page);
  txtSaveFilename_->setObjectName("txtSaveFilename");
  vorrel::SetTag(txtSaveFilename_, 30);
  txtSaveFilename_->installEventFilter(this);
  txtSaveFilename_->setMinimumWidth(200);
  saveCol->addWidget(txtSaveFilename_);
  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton("Save", page);
  save->setObjectName("btnSaveFile");
  connect(save, &QPushButton::clicked, this, [this] { Guard([this] { btnSaveFileClick(); }); });
  auto* saveAs = new QToolButton(page);
  saveAs->setObjectName("btnSaveAs");
  saveAs->setText("Save As");
  vorrel::SetTag(saveAs, 25);
  saveAs->installEventFilter(this);
  connect(saveAs, &QToolButton::clicked, this, [this] { Guard([this] { btnSaveAsClick(); }); });
  buttons->addWidget(save);
  buttons->addWidget(saveAs);
  saveCol->addLayout(buttons);
  l->addLayout(saveCol);
  return page;
}

void TForm1::SetToolsEnabled(bool enabled) {
  for (QToolButton* b : {btnCrop1_, btnResize1_, btnBevel1_, btnText1_, btnSave1_, btnRestore1_}) b->setEnabled(enabled);
  mnuSave_->setEnabled(enabled);
  mnuUndo_->setEnabled(enabled);
  mnuEffects_->menuAction()->setVisible(enabled);
}

void TForm1::ShowPage(const char* name) {
  if (auto* page = pages_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) pages_->setCurrentWidget(page);
}

std::string TForm1::ActivePageCaption() const { return u(pages_->currentWidget()->objectName()); }

// ---- Pictures and the canvas ------------------------------------------------

void TForm1::LoadWorking(const std::string& fileName) {
  const std::string bytes = vorrel::ReadFileToString(fileName);
  working_ = platform::DecodePicture(bytes);
}

void TForm1::WriteCanvas(const std::string& fileName, const QImage& picture) const {
  vorrel::WriteStringToFile(fileName, platform::EncodeBmp(picture));
}

void TForm1::SetCanvasSize(int width, int height) {
  QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  picture.fill(Qt::white);
  Image1_->SetPicture(picture);
  layout_.canvasWidth = picture.width();
  layout_.canvasHeight = picture.height();
}

void TForm1::ShowWorking() {
  QImage& canvas = Image1_->Picture();
  QPainter p(&canvas);
  const int pictureHeight = layout_.strip ? canvas.height() - layout_.stripHeight : canvas.height();
  p.drawImage(QRect(0, 0, canvas.width(), pictureHeight), working_);
  if (layout_.strip) p.fillRect(0, pictureHeight, canvas.width(), layout_.stripHeight, Qt::white);
  p.end();
  Image1_->Refresh();
}

void TForm1::TakeSizeIntoFields() {
  txtHeight_->setText(QString::number(layout_.canvasHeight));
  txtWidth_->setText(QString::number(layout_.canvasWidth));
  ratioHeight_ = layout_.canvasHeight;
  ratioWidth_ = layout_.canvasWidth;
}

void TForm1::ResetTextFrame() { Shape1_->setGeometry(0, 0, 1, 1); }

void TForm1::SetTextSilently(const std::string& text) {
  const QSignalBlocker block(txtText_);
  txtText_->setText(q(text));
}

void TForm1::ScrollIntoView(const QRect& r) { scrollBox_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1); }

// ---- Open -------------------------------------------------------------------

std::string OpenFilter() {
  std::string all;
  for (const std::string& mask : platform::PictureFileMasks()) all += (all.empty() ? "" : ";") + mask;
  return "All Image Files|" + all +
         "|Windows Bitmap Files|*.bmp|Gif Files|*.gif|JPEG Files|*.jpg;*.jpeg|ZSoft Paintbrush|*.pcx";
}

void TForm1::Open() {
  platform::DialogRequest r;
  r.text = "Open";
  r.caption = vorrel::QtFileFilter(OpenFilter());
  auto chosen = platform::Dialogs().openFile(r);
  if (!chosen) return;
  OpenFile(*chosen);
}

void TForm1::OpenFile(const std::string& fileName) {
  const std::string bytes = vorrel::ReadFileToString(fileName);
  QImage picture;
  try {
    const QSize size = platform::ProbePictureSize(bytes);
    if (!FitsEditor(size.width(), size.height())) {
      platform::MessageDlg(kTooLargeMessage, platform::MsgDlgType::Warning, platform::mbOK);
      return;
    }
    picture = platform::DecodePicture(bytes);
  } catch (const platform::EPictureError& e) {
    throw platform::EPictureError("The file " + fileName + " cannot be opened: " + e.what() + ".");
  }
  // The previous picture's steps go with it.
  history_.DropAll();
  working_ = picture;
  originalFile_ = fileName;
  layout_ = TextLayout{};
  ResetTextFrame();
  Shape1_->hide();
  shape2_->hide();
  SetCanvasSize(picture.width(), picture.height());
  Image1_->show();
  TakeSizeIntoFields();
  ShowWorking();
  SetToolsEnabled(true);
  txtSaveFilename_->setText(q(fileName));
  SetCaption(std::string(kProgramTitle) + " - " + vorrel::ExtractFileName(fileName));
}

// ---- Snapshots and undo -----------------------------------------------------

void TForm1::PageChange() {
  Shape1_->hide();
  shape2_->hide();
  Shape1_->SetPen(FrameShape::Pen::Clear);
  const QImage canvas = Image1_->Picture();
  history_.Snapshot(ActivePageCaption(), [&](const std::string& path) { WriteCanvas(path, canvas); });
}

void TForm1::ShowRestoreMenu() {
  platform::DialogRequest r;
  r.items = {"Original", "-"};
  for (int n = 1; n <= history_.Count(); ++n) r.items.push_back(history_.MenuCaption(n));
  const QPoint at = btnRestore1_->mapToGlobal(QPoint(btnRestore1_->width(), 0));
  r.hasPoint = true;
  r.x = at.x();
  r.y = at.y();
  const int chosen = platform::Dialogs().popupMenu(r);
  if (chosen == 0) RestoreOriginal();
  else if (chosen >= 2 && chosen < int(r.items.size())) UndoToStep(StepFromCaption(r.items[size_t(chosen)]));
}

void TForm1::UndoToStep(int step) {
  if (step < 1 || step > history_.Count()) return;
  LoadWorking(history_.SnapshotPath(step));
  MouseTrackBar1_->setValue(0);
  SetTextSilently("");
  layout_ = TextLayout{};
  ResetTextFrame();
  SetCanvasSize(working_.width(), working_.height());
  TakeSizeIntoFields();
  ShowWorking();
  history_.ClearActions(history_.Count() - step - 1);
}

void TForm1::RestoreOriginal() {
  LoadWorking(originalFile_);
  MouseTrackBar1_->setValue(0);
  SetTextSilently("");
  layout_ = TextLayout{};
  ResetTextFrame();
  SetCanvasSize(working_.width(), working_.height());
  TakeSizeIntoFields();
  ShowWorking();
  SetCaption(std::string(kProgramTitle) + " - " + vorrel::ExtractFileName(originalFile_));
  history_.DropAll();
}

void TForm1::UndoLast() {
  if (originalFile_.empty()) return;
  // Restoring step n - 1 already drops the newest step.
  if (history_.Count() > 1) UndoToStep(history_.Count() - 1);
  else RestoreOriginal();
}

// ---- Crop -------------------------------------------------------------------

void TForm1::ChooseCrop() {
  PageChange();
  ShowPage("Crop");
  cropArmed_ = true;
  cropDrawing_ = false;
  Image1_->setCursor(Qt::CrossCursor);
}

void TForm1::ShowCropLabels(const FrameRect& f) {
  lblTop_->setNum(f.top);
  lblLeft_->setNum(f.left);
  lblHeight_->setNum(f.height);
  lblWidth_->setNum(f.width);
}

void TForm1::CanvasPress(QMouseEvent* e) {
  if (!cropArmed_ || e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  lblTop_->setNum(p.y());
  lblLeft_->setNum(p.x());
  shape2_->setGeometry(p.x(), p.y(), 1, 1);
  shape2_->show();
  shape2_->raise();
  cropDrawing_ = true;
}

void TForm1::CanvasMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (cropDrawing_ && (e->buttons() & Qt::LeftButton)) {
    const QRect g = shape2_->geometry();
    const FrameRect f = GrowFrame({g.x(), g.y(), g.width(), g.height()}, p.x(), p.y(), layout_.canvasWidth,
                                  layout_.canvasHeight);
    shape2_->setGeometry(f.left, f.top, std::max(f.width, 1), std::max(f.height, 1));
    lblHeight_->setNum(f.height);
    lblWidth_->setNum(f.width);
  } else if (pages_->currentWidget()->objectName() == "Crop" && !shape2_->isVisible() && !cropDragging_) {
    lblTop_->setNum(p.y());
    lblLeft_->setNum(p.x());
  }
}

void TForm1::CanvasRelease(QMouseEvent*) {
  if (!cropArmed_ && !cropDrawing_) return;
  cropArmed_ = false;
  cropDrawing_ = false;
  Image1_->unsetCursor();
  btnCrop_->setEnabled(shape2_->isVisible());
}

void TForm1::CropFramePress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  cropDragging_ = true;
  cropStart_ = e->position().toPoint();
}

void TForm1::CropFrameMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QRect g = shape2_->geometry();
  if (!cropDragging_) cropZone_ = ZoneAt(p.x(), p.y(), g.width(), g.height());
  switch (cropZone_) {
    case CropZone::NW: case CropZone::SE: shape2_->setCursor(Qt::SizeFDiagCursor); break;
    case CropZone::NE: case CropZone::SW: shape2_->setCursor(Qt::SizeBDiagCursor); break;
    case CropZone::N: case CropZone::S: shape2_->setCursor(Qt::SizeVerCursor); break;
    case CropZone::W: case CropZone::E: shape2_->setCursor(Qt::SizeHorCursor); break;
    case CropZone::None: shape2_->setCursor(Qt::SizeAllCursor); break;
  }
  if (!cropDragging_) return;
  const FrameRect f = DragFrame({g.x(), g.y(), g.width(), g.height()}, cropZone_, p.x(), p.y(), cropStart_.x(),
                                cropStart_.y(), layout_.canvasWidth, layout_.canvasHeight);
  shape2_->setGeometry(f.left, f.top, f.width, f.height);
  if (cropZone_ == CropZone::None) ScrollIntoView(shape2_->geometry());
  ShowCropLabels(f);
}

void TForm1::CropFrameRelease(QMouseEvent*) { cropDragging_ = false; }

void TForm1::btnCropClick() {
  const QRect frame = shape2_->geometry().intersected(Image1_->Picture().rect());
  if (!shape2_->isVisible() || frame.isEmpty()) return;
  const QImage part = Image1_->Picture().copy(frame);
  WriteCanvas(workingFile_, part);
  SetTextSilently("");
  ResetTextFrame();
  LoadWorking(workingFile_);
  layout_ = TextLayout{};
  SetCanvasSize(frame.width(), frame.height());
  shape2_->hide();
  ShowWorking();
  scrollBox_->horizontalScrollBar()->setValue(0);
  scrollBox_->verticalScrollBar()->setValue(0);
  history_.MarkChanged();
  PageChange();
  btnCrop_->setEnabled(false);
}

// ---- Resize -----------------------------------------------------------------

void TForm1::ChooseResize() {
  TakeSizeIntoFields();
  PageChange();
  ShowPage("Resize");
}

void TForm1::btnResizeClick() {
  ResizeTarget target;
  try {
    target = ParseResize(u(txtHeight_->text()), u(txtWidth_->text()));
  } catch (const std::invalid_argument& e) {
    platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
    return;
  }
  txtHeight_->setText(QString::number(target.height));
  txtWidth_->setText(QString::number(target.width));
  const bool strip = layout_.strip;
  const int stripHeight = layout_.stripHeight;
  SetCanvasSize(target.width, target.height);
  layout_.strip = strip && stripHeight < target.height;
  layout_.stripHeight = layout_.strip ? stripHeight : 0;
  // A text frame that would reach past the new edges goes back to them; the
  // frame itself moves, since the text is drawn where the frame is.
  QPoint frame = Shape1_->pos();
  if (frame.y() + Shape1_->height() > target.height) frame.setY(0);
  if (frame.x() + Shape1_->width() > target.width) frame.setX(0);
  Shape1_->move(frame);
  layout_.frameLeft = frame.x();
  layout_.frameTop = frame.y();
  ShowWorking();
  drawtext();
}

// ---- Border fade ------------------------------------------------------------

void TForm1::ChooseBorderFade() {
  PageChange();
  ShowPage("Border Fade");
}

void TForm1::btnFadeClick() {
  ShowWorking();
  vorrel::HourglassCursor();
  const QImage& canvas = Image1_->Picture();
  const int pictureHeight = layout_.strip ? canvas.height() - layout_.stripHeight : canvas.height();
  WriteCanvas(workingFile_, canvas.copy(0, 0, canvas.width(), pictureHeight));
  LoadWorking(workingFile_);
  platform::BorderFade(working_, borderColour_.rgb(), spnBevelWidth_->value());
  ShowWorking();
  drawtext();
  vorrel::NormalCursor();
}

// ---- Text -------------------------------------------------------------------

void TForm1::ChooseAddText() {
  PageChange();
  ShowPage("Add Text");
  Shape1_->show();
  Shape1_->raise();
}

Placement TForm1::CurrentPlacement() const {
  static const Placement kinds[] = {Placement::Centre, Placement::CentreTop, Placement::CentreBottom, Placement::Caption};
  for (size_t i = 0; i < placements_.size(); ++i)
    if (placements_[i]->isChecked()) return kinds[i];
  return Placement::None;
}

void TForm1::KeepToolDown(QToolButton* tool) {
  for (QToolButton* b : tools_) b->setChecked(b == tool);
}

void TForm1::PlacementClicked(QToolButton* button) {
  // Like radio buttons, but all four may be up.
  if (button->isChecked())
    for (QToolButton* other : placements_)
      if (other != button) other->setChecked(false);
  Guard([this] { drawtext(); });
}

void TForm1::drawtext() {
  if (working_.isNull()) return;
  QFont font(cmbFontList_->currentText());
  font.setPixelSize(PointsToPixels(std::max(1, cmbFontSize_->currentText().toInt())));
  font.setBold(btnBold_->isChecked());
  font.setItalic(btnItalic_->isChecked());
  font.setUnderline(btnUnderline_->isChecked());
  const QString text = txtText_->text();
  const QFontMetrics metrics(font);
  const int tw = std::max(1, metrics.horizontalAdvance(text)), th = std::max(1, metrics.height());

  const TextLayout before = layout_;
  layout_.frameLeft = Shape1_->x();
  layout_.frameTop = Shape1_->y();
  layout_ = PlaceText(layout_, tw, th, CurrentPlacement(), text.isEmpty());
  if (layout_.canvasHeight != before.canvasHeight || layout_.canvasWidth != before.canvasWidth) {
    SetCanvasSize(layout_.canvasWidth, layout_.canvasHeight);
    layout_.canvasHeight = Image1_->Picture().height();
  }
  ShowWorking();
  Shape1_->setGeometry(layout_.frameLeft, layout_.frameTop, tw, th);
  QImage& canvas = Image1_->Picture();
  QPainter p(&canvas);
  p.setFont(font);
  p.setPen(textColour_);
  p.drawText(QRect(layout_.frameLeft, layout_.frameTop, tw, th), Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  Image1_->Refresh();
  history_.MarkChanged();
  ScrollIntoView(Shape1_->geometry());
  if (ActivePageCaption() != "Add Text") PageChange();
}

void TForm1::TextFramePress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  textDragging_ = true;
  textStart_ = e->position().toPoint();
  Shape1_->SetPen(FrameShape::Pen::Dashed);
}

void TForm1::TextFrameMove(QMouseEvent* e) {
  if (!textDragging_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint offset = e->position().toPoint() - textStart_;
  const QRect moved = Shape1_->geometry().translated(offset);
  if (moved.left() > 0 && moved.top() > 0 && moved.right() + 1 < layout_.canvasWidth &&
      moved.bottom() + 1 < layout_.canvasHeight) {
    Shape1_->move(moved.topLeft());
    ScrollIntoView(moved);
  }
}

void TForm1::TextFrameRelease(QMouseEvent*) {
  if (!textDragging_) return;
  textDragging_ = false;
  for (QToolButton* b : placements_) b->setChecked(false);
  Shape1_->SetPen(FrameShape::Pen::Clear);
  drawtext();
}

// ---- Compression and saving -------------------------------------------------

void TForm1::btnSave1Click() {
  PageChange();
  ShowPage("Compress");
  vorrel::HourglassCursor();
  const std::string bmp = folder_ + "cmprtemp.bmp", jpg = folder_ + "cmprtemp.jpg";
  WriteCanvas(bmp, Image1_->Picture());
  LoadWorking(bmp);
  quality_ = 100;
  vorrel::WriteStringToFile(jpg, platform::EncodeJpeg(working_, quality_));
  LoadWorking(jpg);
  // The canvas now is the picture, text and strip included.
  layout_.strip = false;
  layout_.stripHeight = 0;
  ShowWorking();
  lblOrigSize_->setText(q(OriginalSizeLabel(FileSize(jpg))));
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), optGif_->isChecked() ? ".gif" : ".jpg")));
  vorrel::NormalCursor();
  // A slider left away from "None" shows the quality it stands for.
  if (optJPEG_->isChecked() && MouseTrackBar1_->value() != 0) compress();
}

void TForm1::compress() {
  if (working_.isNull()) return;
  vorrel::HourglassCursor();
  quality_ = QualityFromPosition(MouseTrackBar1_->value());
  LoadWorking(folder_ + "cmprtemp.bmp");
  vorrel::WriteStringToFile(PreviewFile(), platform::EncodeJpeg(working_, quality_));
  LoadWorking(PreviewFile());
  ShowWorking();
  history_.MarkChanged();
  lblCompSize_->setText(q(CompressedSizeLabel(FileSize(PreviewFile()))));
  vorrel::NormalCursor();
}

void TForm1::optJPEGClick() {
  formatPanels_->setCurrentIndex(0);
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), ".jpg")));
  compress();
}

void TForm1::optGifClick() {
  formatPanels_->setCurrentIndex(1);
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), ".gif")));
  LoadWorking(folder_ + "cmprtemp.bmp");
  ShowWorking();
}

void TForm1::btnSaveFileClick() {
  vorrel::HourglassCursor();
  LoadWorking(folder_ + "cmprtemp.bmp");
  const bool gif = optGif_->isChecked();
  const std::string target = ReplaceSaveExtension(u(txtSaveFilename_->text()), gif ? ".gif" : ".jpg");
  const std::string bytes = gif ? platform::EncodeGif(working_) : platform::EncodeJpeg(working_, quality_);
  vorrel::WriteStringToFile(target, bytes);
  txtSaveFilename_->setText(q(target));
  SetTextSilently("");
  history_.DropAll();
  SetCaption(std::string(kProgramTitle) + " - " + vorrel::ExtractFileName(target));
  vorrel::NormalCursor();
}

void TForm1::btnSaveAsClick() {
  platform::DialogRequest r;
  r.text = "Choose Filename";
  const bool gif = optGif_->isChecked();
  // The chosen format's filter comes first, so the dialog starts on it.
  r.caption = vorrel::QtFileFilter(gif ? "Gif Files|*.GIF|Jpeg files|*.JPG" : kSaveAsFilter);
  r.initial = u(txtSaveFilename_->text());
  auto chosen = platform::Dialogs().saveFile(r);
  if (!chosen) return;
  txtSaveFilename_->setText(q(*chosen));
  btnSaveFileClick();
}

// ---- Closing and help -------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
  if (history_.Count() > 0) {
    const auto answer =
        platform::MessageDlg("Save file?", platform::MsgDlgType::Confirmation, platform::mbYesNoCancel);
    if (answer != platform::ModalResult::No) {
      event->ignore();
      if (answer == platform::ModalResult::Yes) {
        KeepToolDown(btnSave1_);
        Guard([this] { btnSave1Click(); });
      }
      return;
    }
  }
  for (const char* name : {"~ITtemp.bmp", "cmprtemp.bmp", "cmprtemp.jpg", "~ITtemp.jpg"})
    ::unlink((folder_ + name).c_str());
  history_.DropAll();
  event->accept();
}

std::string TForm1::HelpFileIn(const char* window) const {
  return vorrel::JoinPath(vorrel::AppDir(), kHelpFile) + ">" + window;
}

void TForm1::HelpContents() {
  platform::SetHelpFile(HelpFileIn("concepbv"));
  platform::HelpContext(1);
}

void TForm1::WhatsThis(QWidget* control, QPoint globalPos) {
  platform::DialogRequest menu;
  menu.items = {"What's This?"};
  menu.hasPoint = true;
  menu.x = globalPos.x() + 2;
  menu.y = globalPos.y() + 2;
  if (platform::Dialogs().popupMenu(menu) != 0) return;
  platform::SetHelpFile(HelpFileIn("howtobv"));
  platform::HelpContext(vorrel::Tag(control));
  platform::SetHelpFile(HelpFileIn("concepbv"));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    if (auto* w = qobject_cast<QWidget*>(watched); w && vorrel::Tag(w) != 0) {
      WhatsThis(w, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  return vorrel::TGradientForm::eventFilter(watched, event);
}

}  // namespace buttonimage

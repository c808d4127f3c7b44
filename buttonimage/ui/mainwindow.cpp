// The window: its menus and tool buttons, the canvas and the picture on it,
// the switching between the tool pages, undo, closing and help. Each page's
// controls and handlers are in its own file (croppage.cpp and so on).
#include "buttonimage/ui/mainwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"
#include "common/paths.h"
#include "common/ui/mousetrackbar.h"
#include "common/ui/whatsthis.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"

namespace buttonimage {
namespace {

// HelpFileIn joins this name to the application folder.
const char* const kHelpFile = "BevloHelp.hlp";

// The tag becomes the WhatsThis help context. All tool buttons share one fixed size.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint, int tag) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  vorrel::SetTag(b, tag);
  b->setFixedSize(56, 40);
  return b;
}

}  // namespace

// folder_ is declared before history_, so it is set first and history_ receives the temp folder.
// Tools stay disabled until OpenFile succeeds.
TForm1::TForm1(QWidget* parent)
    : vorrel::TGradientForm(parent, Qt::Window), folder_(vorrel::GetTempDir()), history_(folder_) {
  // closeEvent deletes this file.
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
  // Menu items click their tool buttons, so KeepToolDown and Guard run exactly as they do for a
  // mouse click.
  mnuSave_ = file->addAction("&Save", this, [this] { btnSave1_->click(); });
  mnuSave_->setShortcut(QKeySequence("Ctrl+S"));
  mnuUndo_ = file->addAction("&Undo", this, [this] { Guard([this] { UndoLast(); }); });
  mnuUndo_->setShortcut(QKeySequence("Ctrl+Z"));
  file->addSeparator();
  // Exit goes through close(), so closeEvent's save prompt applies to it too.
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
  // Open and Undo are left out of tools_, so they never stay down. All seven get the right-click
  // help filter.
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
  // The canvas keeps its picture's size, and the scroll area shows scrollbars instead of
  // stretching it.
  scrollBox_->setWidgetResizable(false);
  Image1_ = new PictureCanvas;
  Image1_->setObjectName("Image1");
  Image1_->hide();
  scrollBox_->setWidget(Image1_);
  // Both frames are children of the canvas, so their geometry is in picture pixels. btnCropClick
  // relies on this when it intersects the frame with the picture rectangle.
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
  // The blank page, added first, is the one shown at start. ShowPage finds the other pages by
  // their object names.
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

// Open is never disabled. The Effects menu is hidden, not merely greyed out.
void TForm1::SetToolsEnabled(bool enabled) {
  for (QToolButton* b : {btnCrop1_, btnResize1_, btnBevel1_, btnText1_, btnSave1_, btnRestore1_}) b->setEnabled(enabled);
  mnuSave_->setEnabled(enabled);
  mnuUndo_->setEnabled(enabled);
  mnuEffects_->menuAction()->setVisible(enabled);
}

void TForm1::KeepToolDown(QToolButton* tool) {
  for (QToolButton* b : tools_) b->setChecked(b == tool);
}

// A name that matches no page leaves the current page shown.
void TForm1::ShowPage(const char* name) {
  if (auto* page = pages_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) pages_->setCurrentWidget(page);
}

// This caption labels each undo snapshot, so it names the page being left.
std::string TForm1::ActivePageCaption() const { return u(pages_->currentWidget()->objectName()); }

// ---- Pictures and the canvas ------------------------------------------------

void TForm1::LoadWorking(const std::string& fileName) {
  // Every exchange of pictures between steps goes through files, which this decodes into working_.
  const std::string bytes = vorrel::ReadFileToString(fileName);
  working_ = platform::DecodePicture(bytes);
}

// Always writes BMP, whatever extension the name carries.
void TForm1::WriteCanvas(const std::string& fileName, const QImage& picture) const {
  vorrel::WriteStringToFile(fileName, platform::EncodeBmp(picture));
}

// A blank white canvas of at least 1x1. layout_ keeps its size for clamping the crop frame.
void TForm1::SetCanvasSize(int width, int height) {
  QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  picture.fill(Qt::white);
  Image1_->SetPicture(picture);
  layout_.canvasWidth = picture.width();
  layout_.canvasHeight = picture.height();
}

// Scales working_ into the area above the strip and paints the strip white. Example: a 200x150
// canvas with a 30-high strip gets the picture in 200x120 and white in rows 120 to 149.
void TForm1::ShowWorking() {
  QImage& canvas = Image1_->Picture();
  QPainter p(&canvas);
  const int pictureHeight = layout_.strip ? canvas.height() - layout_.stripHeight : canvas.height();
  p.drawImage(QRect(0, 0, canvas.width(), pictureHeight), working_);
  if (layout_.strip) p.fillRect(0, pictureHeight, canvas.width(), layout_.stripHeight, Qt::white);
  p.end();
  Image1_->Refresh();
}

// Centres on the rectangle, with half its size plus one as margins, so the whole rectangle comes
// into view where it fits.
void TForm1::ScrollIntoView(const QRect& r) { scrollBox_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1); }

// ---- Open -------------------------------------------------------------------

std::string OpenFilter() {
  // Joins the masks with ";". Example: "*.bmp" and "*.gif" give "*.bmp;*.gif".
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

// The size is probed before decoding, so an oversized picture is refused with a warning before it
// is decoded. A picture error is rethrown with the file name and reaches Guard's message box.
// State changes only after a successful decode, so a failed open keeps the current picture.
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
  // RestoreOriginal reloads from this, and UndoLast reads it as empty until a file has been
  // opened.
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

// The menu indices are 0 for "Original", 1 for the separator, then one per step. A step is found
// from its caption, not its index. The separator and any out-of-range result are ignored.
void TForm1::ShowRestoreMenu() {
  platform::DialogRequest r;
  r.items = {"Original", "-"};
  for (int n = 1; n <= history_.Count(); ++n) r.items.push_back(history_.MenuCaption(n));
  // The menu opens at the Undo button's top-right corner.
  const QPoint at = btnRestore1_->mapToGlobal(QPoint(btnRestore1_->width(), 0));
  r.hasPoint = true;
  r.x = at.x();
  r.y = at.y();
  const int chosen = platform::Dialogs().popupMenu(r);
  if (chosen == 0) RestoreOriginal();
  else if (chosen >= 2 && chosen < int(r.items.size())) UndoToStep(StepFromCaption(r.items[size_t(chosen)]));
}

// Out-of-range steps are ignored. The canvas takes the snapshot's size, and the slider and text
// are reset. Example: with 5 steps and step 3, ClearActions receives 1.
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

// Reloads the opened file from disk and drops every step.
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

// With no file opened this does nothing. With one step or none, it goes back to the original.
void TForm1::UndoLast() {
  if (originalFile_.empty()) return;
  // Restoring step n - 1 already drops the newest step.
  if (history_.Count() > 1) UndoToStep(history_.Count() - 1);
  else RestoreOriginal();
}

// ---- Closing and help -------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
  // Asks only when undo steps exist. Yes and Cancel both keep the window open, and Yes moves to
  // the Save page so the user can save from there. Only No falls through to the cleanup.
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
  // Removes the temporary working, compression and preview files from the temp folder.
  for (const char* name : {"~ITtemp.bmp", "cmprtemp.bmp", "cmprtemp.jpg", "~ITtemp.jpg"})
    platform::RemoveFile(folder_ + name);
  history_.DropAll();
  event->accept();
}

// The path, then ">", then the help window's name.
std::string TForm1::HelpFileIn(const char* window) const {
  return vorrel::JoinPath(vorrel::AppDir(), kHelpFile) + ">" + window;
}

void TForm1::HelpContents() {
  platform::SetHelpFile(HelpFileIn("concepbv"));
  platform::HelpContext(1);
}

// Only choosing the single menu item opens help. The control's topic is shown in "howtobv", then
// the help file is set back to "concepbv".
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

// A right-click on a watched widget with a nonzero tag shows WhatsThis and consumes the event.
// Everything else goes to the base form.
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

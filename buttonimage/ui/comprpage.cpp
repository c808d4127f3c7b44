// The Compress page: the JPEG quality slider with its preview and sizes,
// the file format, and saving the result.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <sys/stat.h>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"
#include "common/ui/mousetrackbar.h"
#include "platform/pictures/picture.h"

namespace buttonimage {

namespace {

// Returns the file's size in bytes from POSIX stat, or 0 when stat fails (for example, a missing
// file), so a size label shows 0 rather than raising an error.
std::int64_t FileSize(const std::string& fileName) {
  struct stat st;
  return ::stat(fileName.c_str(), &st) == 0 ? std::int64_t(st.st_size) : 0;
}

}  // namespace

// Lays the page out as three columns: the stacked format panels (JPEG at index 0, GIF at index 1,
// the indices optJPEGClick and optGifClick select), the format group, and the save column. The
// object name "Compress" is the name ShowPage looks up.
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
  // Position 0 is the "None" end. compress() turns the position into a quality through
  // QualityFromPosition, and btnSave1Click skips the preview while the slider sits at 0.
  MouseTrackBar1_->setRange(0, 95);
  MouseTrackBar1_->setPageStep(10);
  MouseTrackBar1_->setTickInterval(10);
  MouseTrackBar1_->setTickPosition(QSlider::TicksBelow);
  MouseTrackBar1_->setValue(0);
  // A nonzero tag makes eventFilter answer a right-click with WhatsThis, using this tag as the
  // help context.
  vorrel::SetTag(MouseTrackBar1_, 29);
  MouseTrackBar1_->installEventFilter(this);
  sliderRow->addWidget(MouseTrackBar1_, 1);
  sliderRow->addWidget(new QLabel("Full", jpegPanel));
  jl->addLayout(sliderRow);
  // Every committed move runs the preview, so the quality saved is the one shown.
  auto preview = [this] { Guard([this] { compress(); }); };
  // Only mouse-up, key-up and wheel signals run the preview, not every value change, so a drag
  // encodes once, when the mouse is released.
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
  // The value column takes the spare width, so the captions stay narrow.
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
  // JPEG starts checked, which matches the stacked widget's first panel, the one shown first.
  optJPEG_->setChecked(true);
  optGif_ = new QRadioButton("GIF", group);
  optGif_->setObjectName("optGif");
  gl->addWidget(optJPEG_);
  gl->addWidget(optGif_);
  // clicked fires only on user action, not on setChecked, so setting the buttons in code never
  // reruns these handlers.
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

// Snapshots the canvas under the page being left, then flattens the canvas (picture, text and
// strip) into cmprtemp.bmp. It encodes that at quality 100 into cmprtemp.jpg and reloads it, so
// working_ holds a full-quality JPEG decode. The "Original" size is the size of that JPEG, not of
// the opened file.
void TForm1::btnSave1Click() {
  PageChange();
  ShowPage("Compress");
  vorrel::HourglassCursor();
  const std::string bmp = folder_ + "cmprtemp.bmp", jpg = folder_ + "cmprtemp.jpg";
  // cmprtemp.bmp is the uncompressed baseline that compress, optGifClick and btnSaveFileClick all
  // reload from.
  WriteCanvas(bmp, Image1_->Picture());
  LoadWorking(bmp);
  // A Save with the slider left at 0 therefore writes JPEG at quality 100.
  quality_ = 100;
  vorrel::WriteStringToFile(jpg, platform::EncodeJpeg(working_, quality_));
  LoadWorking(jpg);
  // The canvas now is the picture, text and strip included.
  layout_.strip = false;
  layout_.stripHeight = 0;
  ShowWorking();
  lblOrigSize_->setText(q(OriginalSizeLabel(FileSize(jpg))));
  // The save name's extension follows the chosen format.
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), optGif_->isChecked() ? ".gif" : ".jpg")));
  vorrel::NormalCursor();
  // A slider left away from "None" shows the quality it stands for.
  if (optJPEG_->isChecked() && MouseTrackBar1_->value() != 0) compress();
}

// Does nothing before a picture is loaded. Each preview encodes from the baseline bitmap, not from
// the last preview, so moving the slider back and forth never piles up JPEG losses. The result is
// reloaded so the canvas shows the decoded artefacts, and its file size fills the "Compressed"
// label.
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

// Switching back to JPEG reruns the preview at the slider's current position, 0 included.
void TForm1::optJPEGClick() {
  formatPanels_->setCurrentIndex(0);
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), ".jpg")));
  compress();
}

// GIF has no preview: the canvas goes back to the uncompressed baseline, so no JPEG artefacts
// show. quality_ keeps its last value.
void TForm1::optGifClick() {
  formatPanels_->setCurrentIndex(1);
  txtSaveFilename_->setText(q(ReplaceSaveExtension(u(txtSaveFilename_->text()), ".gif")));
  LoadWorking(folder_ + "cmprtemp.bmp");
  ShowWorking();
}

// Encodes once from the baseline bitmap, never from the preview file, at quality_ (the last
// preview's quality, or 100). The extension is forced to match the chosen format, whatever the
// field held, and the corrected name is written back to the field.
void TForm1::btnSaveFileClick() {
  vorrel::HourglassCursor();
  LoadWorking(folder_ + "cmprtemp.bmp");
  const bool gif = optGif_->isChecked();
  const std::string target = ReplaceSaveExtension(u(txtSaveFilename_->text()), gif ? ".gif" : ".jpg");
  const std::string bytes = gif ? platform::EncodeGif(working_) : platform::EncodeJpeg(working_, quality_);
  vorrel::WriteStringToFile(target, bytes);
  txtSaveFilename_->setText(q(target));
  // The text is already part of the saved picture, so the text field is emptied.
  SetTextSilently("");
  // Drops the undo steps, which closeEvent counts when it decides whether to ask "Save file?".
  history_.DropAll();
  SetCaption(std::string(kProgramTitle) + " - " + vorrel::ExtractFileName(target));
  vorrel::NormalCursor();
}

// Opens the dialog on the current save name. Cancelling changes nothing. A chosen path is still
// given the format's extension by btnSaveFileClick.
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

}  // namespace buttonimage

// The Border Fade page: the border's width and colour, and the fade.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"
#include "common/ui/swatch.h"
#include "platform/pictures/picture.h"

namespace buttonimage {

// Border width runs from 1 to 40, starting at 8. The swatch's dialog starts from the current
// colour, and cancelling leaves the colour unchanged.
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
  auto* swatch = new vorrel::TSwatch(page);
  swatch->setObjectName("lblBorderColor");
  swatch->setFixedSize(40, 20);
  swatch->SetColour(borderColour_);
  connect(swatch, &vorrel::TSwatch::clicked, this, [this, swatch] {
    platform::DialogRequest r;
    // The mask keeps only the red, green and blue bytes of the QRgb and drops alpha.
    r.context = int(borderColour_.rgb() & 0xFFFFFFu);
    if (auto c = platform::Dialogs().chooseColour(r)) {
      borderColour_ = QColor::fromRgb(*c);
      swatch->SetColour(borderColour_);
    }
  });
  lblBorderColor_ = swatch;
  l->addWidget(swatch);
  auto* fade = new QPushButton("Fade", page);
  fade->setObjectName("btnFade");
  connect(fade, &QPushButton::clicked, this, [this] { Guard([this] { btnFadeClick(); }); });
  l->addWidget(fade);
  return page;
}

void TForm1::ChooseBorderFade() {
  PageChange();
  ShowPage("Border Fade");
}

// Repaints working_ first, then saves only the picture area above the strip. Example: a 200-high
// canvas with a 30-high strip saves 170 rows. The fade runs on that, and drawtext then draws the
// text again over the result.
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

}  // namespace buttonimage

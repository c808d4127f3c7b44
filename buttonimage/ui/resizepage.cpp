// The Resize page: the new height and width, kept in proportion on request.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <stdexcept>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"

namespace buttonimage {

// The page is built once: two digit-only size fields, a Proportional box and a Resize button, with
// the ratio edits wired both ways.
QWidget* TForm1::BuildResizePage() {
  auto* page = new QWidget;
  page->setObjectName("Resize");
  auto* l = new QHBoxLayout(page);
  auto* group = new QGroupBox("Resize", page);
  auto* g = new QHBoxLayout(group);
  // Both fields share one validator that admits only decimal digits or nothing; with at most 9
  // digits, a typed value stays at or below 999,999,999.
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
    // setText does not emit textEdited, so the echoed value never sets off the opposite handler.
    // An emptied field leaves the other unchanged. The ratio comes from ratioHeight_ and
    // ratioWidth_, not from the fields, so repeated edits do not drift.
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
  // Guard shows any std::exception from the click as a message and restores the normal cursor.
  connect(resize, &QPushButton::clicked, this, [this] { Guard([this] { btnResizeClick(); }); });
  // Return in either field clicks the button, so it takes the same guarded path.
  connect(txtHeight_, &QLineEdit::returnPressed, resize, &QPushButton::click);
  connect(txtWidth_, &QLineEdit::returnPressed, resize, &QPushButton::click);
  l->addWidget(resize);
  return page;
}

void TForm1::ChooseResize() {
  // The fields and the ratio must hold the current canvas size before the page is shown.
  TakeSizeIntoFields();
  PageChange();
  ShowPage("Resize");
}

void TForm1::TakeSizeIntoFields() {
  txtHeight_->setText(QString::number(layout_.canvasHeight));
  txtWidth_->setText(QString::number(layout_.canvasWidth));
  // The ratio is fixed here, and later proportional edits are scaled against this size.
  ratioHeight_ = layout_.canvasHeight;
  ratioWidth_ = layout_.canvasWidth;
}

void TForm1::btnResizeClick() {
  ResizeTarget target;
  try {
    target = ParseResize(u(txtHeight_->text()), u(txtWidth_->text()));
  } catch (const std::invalid_argument& e) {
    platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
    return;
  }
  // The fields are rewritten with the parsed numbers.
  txtHeight_->setText(QString::number(target.height));
  txtWidth_->setText(QString::number(target.width));
  // strip and stripHeight are read before SetCanvasSize and written back after it. The strip
  // survives only when it is shorter than the new height: a stripHeight of 20 with a new height of
  // 20 turns the strip off and sets stripHeight to 0.
  const bool strip = layout_.strip;
  const int stripHeight = layout_.stripHeight;
  SetCanvasSize(target.width, target.height);
  layout_.strip = strip && stripHeight < target.height;
  layout_.stripHeight = layout_.strip ? stripHeight : 0;
  // A text frame that would reach past the new edges goes back to them; the
  // frame itself moves, since the text is drawn where the frame is.
  QPoint frame = Shape1_->pos();
  // Each axis is checked on its own. For example, a frame at y 30 with height 15 on a new height
  // of 40 reaches 45, which is past 40, so y becomes 0 while x stays.
  if (frame.y() + Shape1_->height() > target.height) frame.setY(0);
  if (frame.x() + Shape1_->width() > target.width) frame.setX(0);
  Shape1_->move(frame);
  layout_.frameLeft = frame.x();
  layout_.frameTop = frame.y();
  // The text is redrawn on the resized canvas at the frame's new place.
  ShowWorking();
  drawtext();
}

}  // namespace buttonimage

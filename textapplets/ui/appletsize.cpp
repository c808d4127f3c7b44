/*
 * Builds a non-modal tool window that holds an applet's width, height, horizontal gap and vertical
 * gap as digit-only edits, plus a grid of alignment radio buttons, and converts between those
 * controls and an AppletSize value. Values reads the four texts and the checked alignment, and
 * SetValues writes them back. Every child widget sends its key presses through eventFilter to
 * FormKeyDown, so Escape hides the window from any control. The Close button, Escape and reject
 * all hide the window rather than destroy it.
 */
#include "textapplets/ui/appletsize.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/vorredit.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "textapplets/ui/fields.h"

namespace textapplets {

TfrmAppletSize::TfrmAppletSize(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint) {
  setObjectName("frmAppletSize");
  setWindowTitle("Applet Size Information");
  setModal(false);

  auto* sizeGroup = new QGroupBox("Applet Size", this);
  txtHorizontal = MakeDigitsEdit(sizeGroup, "txtHorizontal");
  txtVertical = MakeDigitsEdit(sizeGroup, "txtVertical");
  auto* sizeGrid = new QGridLayout(sizeGroup);
  sizeGrid->addWidget(new QLabel("Horizontal", sizeGroup), 0, 0);
  sizeGrid->addWidget(txtHorizontal, 0, 1);
  sizeGrid->addWidget(new QLabel("Vertical", sizeGroup), 1, 0);
  sizeGrid->addWidget(txtVertical, 1, 1);

  auto* gapGroup = new QGroupBox("Distance Between Applet and Surrounding Text", this);
  txtHorizontalGap = MakeDigitsEdit(gapGroup, "txtHorizontalGap");
  txtVerticalGap = MakeDigitsEdit(gapGroup, "txtVerticalGap");
  auto* gapGrid = new QGridLayout(gapGroup);
  gapGrid->addWidget(new QLabel("Horizontal Gap", gapGroup), 0, 0);
  gapGrid->addWidget(txtHorizontalGap, 0, 1);
  gapGrid->addWidget(new QLabel("Vertical Gap", gapGroup), 1, 0);
  gapGrid->addWidget(txtVerticalGap, 1, 1);

  rbAlign = new QGroupBox("Applet alignment to a single line of text", this);
  rbAlign->setObjectName("rbAlign");
  alignButtons_ = new QButtonGroup(this);
  auto* alignGrid = new QGridLayout(rbAlign);
  // Each caption's position in kAlignCaptions becomes its button id, which Values and SetValues
  // rely on to map ids back to captions. Buttons fill rows of three, so id 4 lands at row 1,
  // column 1.
  int i = 0;
  for (const char* caption : kAlignCaptions) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), rbAlign);
    alignButtons_->addButton(button, i);
    alignGrid->addWidget(button, i / 3, i % 3);
    ++i;
  }

  btnClose = new QPushButton("&Close", this);
  btnClose->setObjectName("btnClose");
  btnClose->setAutoDefault(false);
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sizeGroup);
  layout->addWidget(gapGroup);
  layout->addWidget(rbAlign);
  layout->addLayout(buttons);

  // Starts from a default-constructed AppletSize so every field holds a defined value before
  // Loaded is called on the edits.
  SetValues(AppletSize{});
  for (vorrel::TVorrEdit* e : {txtHorizontal, txtVertical, txtHorizontalGap, txtVerticalGap}) e->Loaded();
  // This runs after all children exist, because widgets created later would not get the filter.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  resize(254, 271);
  platform::FitTitle(*this);
}

AppletSize TfrmAppletSize::Values() const {
  AppletSize v;
  v.width = txtHorizontal->text().toStdString();
  v.height = txtVertical->text().toStdString();
  v.horizontalGap = txtHorizontalGap->text().toStdString();
  v.verticalGap = txtVerticalGap->text().toStdString();
  const int checked = alignButtons_->checkedId();
  // With no button checked, checkedId is -1, so the alignment falls back to kAlignNone instead of
  // indexing the caption list.
  v.align = checked >= 0 ? kAlignCaptions[checked] : kAlignNone;
  return v;
}

void TfrmAppletSize::SetValues(const AppletSize& v) {
  txtHorizontal->setText(QString::fromStdString(v.width));
  txtVertical->setText(QString::fromStdString(v.height));
  txtHorizontalGap->setText(QString::fromStdString(v.horizontalGap));
  txtVerticalGap->setText(QString::fromStdString(v.verticalGap));
  int id = 0;
  for (const char* caption : kAlignCaptions) {
    // An alignment that matches no caption leaves whatever button was already checked as it was.
    if (v.align == caption) alignButtons_->button(id)->setChecked(true);
    ++id;
  }
}

bool TfrmAppletSize::FormKeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  hide();
  return true;
}

void TfrmAppletSize::btnCloseClick() { hide(); }

bool TfrmAppletSize::eventFilter(QObject* watched, QEvent* event) {
  // Only a handled Escape is consumed; every other key press goes on to the control.
  if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
  return QDialog::eventFilter(watched, event);
}

// Escape on the window itself, and the window system's close, only hide it.
void TfrmAppletSize::reject() { hide(); }

}  // namespace textapplets

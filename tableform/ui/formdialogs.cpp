#include "tableform/ui/formdialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/vorredit.h"
#include "tableform/routines.h"

namespace tableform {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace

TFormElementDialog::TFormElementDialog(QWidget* parent, const char* name, const std::string& caption)
    : TGradientForm(parent) {
  setObjectName(QString::fromLatin1(name));
  SetCaption(caption);
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);

  QWidget* client = ClientArea();
  auto* main = new QWidget(client);
  main->setObjectName(QStringLiteral("pnlMain"));
  fields_ = new QGridLayout;
  fields_->setHorizontalSpacing(8);
  extra_ = new QVBoxLayout;
  auto* mainLayout = new QVBoxLayout(main);
  mainLayout->addLayout(fields_);
  mainLayout->addLayout(extra_);

  auto* bottom = new QWidget(client);
  bottom->setObjectName(QStringLiteral("pnlBottom"));
  btnOk = new QPushButton(QStringLiteral("&Ok"), bottom);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), bottom);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(main, 1);
  layout->addWidget(bottom);
}

vorrel::TVorrEdit* TFormElementDialog::AddEdit(const char* label, const char* name,
                                                std::string TElementValues::*value) {
  auto* edit = new vorrel::TVorrEdit(ClientArea(), vorrel::TVorrEditEdition::Edition14, DigitKeyFilter);
  edit->setObjectName(QString::fromLatin1(name));
  auto* caption = new QLabel(QString::fromLatin1(label), ClientArea());
  caption->setBuddy(edit);
  const int row = fields_->rowCount();
  fields_->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  fields_->addWidget(edit, row, 1);
  bindings_.push_back({[edit, value](const TElementValues& v) { edit->setText(Q(v.*value)); },
                       [edit, value](TElementValues& v) { v.*value = S(edit->text()); }});
  return edit;
}

TMemo* TFormElementDialog::AddMemo(const char* label, const char* name, std::string TElementValues::*value) {
  auto* memo = new TMemo(ClientArea());
  memo->setObjectName(QString::fromLatin1(name));
  memo->setTabChangesFocus(true);
  auto* caption = new QLabel(QString::fromLatin1(label), ClientArea());
  caption->setBuddy(memo);
  const int row = fields_->rowCount();
  fields_->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignTop);
  fields_->addWidget(memo, row, 1);
  bindings_.push_back({[memo, value](const TElementValues& v) { memo->SetText(v.*value); },
                       [memo, value](TElementValues& v) { v.*value = memo->Text(); }});
  return memo;
}

QCheckBox* TFormElementDialog::AddCheck(const char* caption, const char* name, bool TElementValues::*value) {
  auto* check = new QCheckBox(QString::fromLatin1(caption), ClientArea());
  check->setObjectName(QString::fromLatin1(name));
  fields_->addWidget(check, fields_->rowCount(), 1);
  bindings_.push_back({[check, value](const TElementValues& v) { check->setChecked(v.*value); },
                       [check, value](TElementValues& v) { v.*value = check->isChecked(); }});
  return check;
}

void TFormElementDialog::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    FormActivate();
    CentreOnScreen();
  }
  TGradientForm::showEvent(event);
}

void TFormElementDialog::FormActivate() {
  for (const Binding& b : bindings_) b.in(Values);
}

void TFormElementDialog::btnOkClick() {
  for (const Binding& b : bindings_) b.out(Values);
  accept();
}

TfrmFText::TfrmFText(QWidget* parent) : TFormElementDialog(parent, "frmFText", "Text Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editSize = AddEdit("Text Element Size  (Number of Characters In Length) : ", "editSize",
                     &TElementValues::ElementSize);
  editlength = AddEdit("Maximum Number of  Characters :", "editlength", &TElementValues::ElementMaxLength);
  editValue = AddEdit("Default Text To Appear :", "editValue", &TElementValues::ElementValue);
}

TfrmPassword::TfrmPassword(QWidget* parent) : TFormElementDialog(parent, "frmPassword", "Password Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editSize = AddEdit("Element Size  (In Characters) : ", "editSize", &TElementValues::ElementSize);
  editlength = AddEdit("Maximum Number of  Characters :", "editlength", &TElementValues::ElementMaxLength);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
}

TfrmTextArea::TfrmTextArea(QWidget* parent) : TFormElementDialog(parent, "frmTextArea", "Text Area Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editRows = AddEdit("Rows : ", "editRows", &TElementValues::ElementRows);
  editCols = AddEdit("Number of Characters Wide : ", "editCols", &TElementValues::ElementCols);
  memValue = AddMemo("Default Text To Appear :", "memValue", &TElementValues::ElementValue);
}

TfrmRadio::TfrmRadio(QWidget* parent) : TFormElementDialog(parent, "frmRadio", "Radio Button Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
  chkSelected = AddCheck("Selected", "chkSelected", &TElementValues::ElementChecked);
}

TfrmCheckbox::TfrmCheckbox(QWidget* parent) : TFormElementDialog(parent, "frmCheckbox", "CheckBox Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
  chkChecked = AddCheck("Checked", "chkChecked", &TElementValues::ElementChecked);
}

TfrmReset::TfrmReset(QWidget* parent) : TFormElementDialog(parent, "frmReset", "Reset Button Form Element") {
  editValue = AddEdit("Caption : ", "editValue", &TElementValues::ElementValue);
}

TfrmSubmit::TfrmSubmit(QWidget* parent) : TFormElementDialog(parent, "frmSubmit", "Submit Button Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Caption :", "editValue", &TElementValues::ElementValue);
}

TfrmHidden::TfrmHidden(QWidget* parent) : TFormElementDialog(parent, "frmHidden", "Hidden Box Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
}

TfrmEdit::TfrmEdit(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmEdit"));
  SetCaption("Edit Unknown Tag");
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* client = ClientArea();
  memEditTag = new TMemo(client);
  memEditTag->setObjectName(QStringLiteral("memEditTag"));
  memEditTag->SetBothScrollBars();
  btnOk = new QPushButton(QStringLiteral("&OK"), client);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), client);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  footer->addWidget(btnOk);
  footer->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(memEditTag, 1);
  layout->addLayout(footer);
  SetClientSize(420, 260);
  CentreOnScreen();
}

}  // namespace tableform

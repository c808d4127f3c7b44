/*
 * Builds the "Create a New Table" dialog, which has two count fields over OK and Cancel. Each
 * count field is a line edit paired with an up-down control limited to 1..100. Each showing resets
 * both fields to 1 and centres the dialog. OK checks the typed counts with TableSizeError, then
 * either warns and puts focus back on the field at fault or accepts; Size reads the counts through
 * ReadNewTableSize.
 */
#include "tableform/ui/newtable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "tableform/ui/updown.h"

namespace tableform {
namespace {

// Gives a widget its object name and hands the widget back, so it can be created and named in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TfrmNew::TfrmNew(QWidget* parent) : TGradientForm(parent, Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmNew"));
  SetCaption("Create a New Table");
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);

  QWidget* client = ClientArea();
  Label1 = Named(new QLabel(QStringLiteral("To create a new table, select the number of rows and columns, and "
                                           "press Ok. Press cancel if you do not wish to create a new table. "),
                            client),
                 "Label1");
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);

  // Builds one label, edit and up-down trio and stores it in the caller's members through the
  // reference parameters; the label's buddy makes its mnemonic move focus to the edit.
  auto numberField = [&](const char* labelName, const char* caption, const char* editName, const char* upDownName,
                         QLabel*& label, QLineEdit*& edit, TUpDown*& upDown) {
    label = Named(new QLabel(QString::fromLatin1(caption), client), labelName);
    edit = Named(new QLineEdit(QStringLiteral("1"), client), editName);
    edit->setFixedWidth(56);
    label->setBuddy(edit);
    upDown = Named(new TUpDown(client), upDownName);
    upDown->SetAssociate(edit);
    upDown->SetRange(1, 100);  // the control's usual upper limit
    upDown->SetPosition(1);
  };
  numberField("lblRows", "Number of Rows :", "editRows", "UDRows", lblRows, editRows, UDRows);
  numberField("lblColumns", "Number of Columns :", "editColumns", "UpDownColumns", lblColumns, editColumns,
              UpDownColumns);

  btnOk = Named(new QPushButton(QStringLiteral("&Ok"), client), "btnOk");
  btnOk->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("&Cancel"), client), "btnCancel");
  // Cancel never takes over the default role when focused, so Enter still presses OK.
  btnCancel->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, &TfrmNew::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(8);
  // The label goes right-aligned in column 0; the edit and its up-down sit side by side with no
  // gap in column 1.
  auto addRow = [&](int row, QLabel* label, QLineEdit* edit, TUpDown* upDown) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(edit);
    pair->addWidget(upDown);
    fields->addWidget(label, row, 0, Qt::AlignRight);
    fields->addLayout(pair, row, 1);
  };
  addRow(0, lblRows, editRows, UDRows);
  addRow(1, lblColumns, editColumns, UpDownColumns);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  auto* lower = new QHBoxLayout;
  lower->addSpacing(40);
  lower->addLayout(fields);
  lower->addStretch(1);
  lower->addLayout(buttons);
  lower->addSpacing(20);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(10, 8, 10, 10);
  layout->addWidget(Label1);
  layout->addStretch(1);
  layout->addLayout(lower);

  SetClientSize(421, 135);
}

TableSize TfrmNew::Size() const {
  return ReadNewTableSize(editRows->text().toStdString(), editColumns->text().toStdString());
}

// FormActivate runs before the base class handles the show, so the fields already hold 1 and 1
// when the dialog appears.
void TfrmNew::showEvent(QShowEvent* event) {
  FormActivate();
  CentreOnScreen();
  TGradientForm::showEvent(event);
}

void TfrmNew::FormActivate() {
  // Each showing starts from 1 and 1; earlier entries are not kept. (Only a
  // showing resets them: coming back from another window keeps what was typed.)
  UDRows->SetPosition(1);
  UpDownColumns->SetPosition(1);
  editRows->setText(QStringLiteral("1"));
  editColumns->setText(QStringLiteral("1"));
  editRows->setFocus();
  editRows->selectAll();
}

void TfrmNew::btnOkClick() {
  const std::string rows = editRows->text().toStdString();
  const std::string cols = editColumns->text().toStdString();
  const std::string error = TableSizeError(rows, cols);
  if (!error.empty()) {
    platform::MessageDlg(error, platform::MsgDlgType::Warning, platform::mbOK);
    // Finds the field at fault by checking the rows again with the columns set to "1": if that
    // passes, the columns are at fault, otherwise the rows. With rows "3" and columns "x",
    // TableSizeError("3", "1") is empty, so editColumns takes the focus.
    QLineEdit* offending = TableSizeError(rows, "1").empty() ? editColumns : editRows;
    offending->setFocus();
    offending->selectAll();
    // The dialog stays open so the count can be corrected.
    return;
  }
  accept();
}

}  // namespace tableform

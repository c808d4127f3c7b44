/*
 * Builds and shows the About dialog: a fixed-size dialog-style form with a centred, word-wrapped
 * purpose label above an OK button that accepts it.
 */
#include "tableform/ui/aboutbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tableform {

TfrmPre::TfrmPre(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmPre"));
  SetCaption("Vadaro Rerod Uvudez");
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);

  QWidget* client = ClientArea();
  lblPurpose = new QLabel(
      QStringLiteral("Builds and edits HTML tables and the form controls in their cells for the host editor."), client);
  lblPurpose->setObjectName(QStringLiteral("lblPurpose"));
  lblPurpose->setWordWrap(true);
  lblPurpose->setAlignment(Qt::AlignCenter);
  btnOK = new QPushButton(QStringLiteral("OK"), client);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  // The button is the default one, so Enter also triggers it, and a click ends a modal run as
  // accepted.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  // Stretches on both sides keep the button centred at any width.
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addWidget(lblPurpose, 1);
  layout->addLayout(buttons);
  SetClientSize(320, 110);
  CentreOnScreen();
}

void ShowAboutBox(QWidget* parent, const TModalRun& run) {
  // The box lives on the stack, so it is destroyed when this function returns, after run or
  // ShowModal has finished.
  TfrmPre box(parent);
  // An empty run falls back to the form's own modal loop.
  if (run)
    run(box);
  else
    box.ShowModal();
}

}  // namespace tableform

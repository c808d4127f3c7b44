/*
 * Builds the Insert Link dialog in code on a grid: font and size combos, style toggle buttons,
 * URL, description and frame edits, and OK and Cancel. OK copies the three edits into LinkURL,
 * LinkDescription and LinkTarget before accepting; the font and style controls are left for the
 * caller to read. The button beside the URL runs the link wizard on the current edit texts and
 * writes its results back only when the wizard ends with OK. Field help is attached to five
 * controls and given the host.
 */
#include "tableform/ui/linkdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "common/fontfamilies.h"
#include "platform/qtdialogs/desktop.h"
#include "tableform/ui/fieldhelp.h"
#include "tableform/ui/linkwizard.h"

namespace tableform {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.c_str(), qsizetype(s.size())); }

}  // namespace

TfrmLink::TfrmLink(QWidget* parent, platform::AutomationPtr host) : TGradientForm(parent) {
  setObjectName("frmLink");
  SetCaption("Insert Link");
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);
  SetClientSize(461, 295);

  auto* grid = new QGridLayout(ClientArea());
  auto label = [&](const char* text, const char* name, int row) {
    auto* l = new QLabel(text, ClientArea());
    l->setObjectName(name);
    grid->addWidget(l, row, 0);
    return l;
  };
  auto edit = [&](const char* name, int row, int span) {
    auto* e = new QLineEdit(ClientArea());
    e->setObjectName(name);
    grid->addWidget(e, row, 1, 1, span);
    return e;
  };
  auto speed = [&](const char* text, const char* name, const char* hint) {
    auto* b = new QToolButton(ClientArea());
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    return b;
  };

  lblFont = label("Font", "lblFont", 0);
  cmbFont = new QComboBox(ClientArea());
  cmbFont->setObjectName("cmbFont");
  cmbFont->setEditable(true);
  // The font list starts with no selection (index -1), so its editable text stays empty until the
  // caller sets it.
  for (const std::string& family : vorrel::InstalledFontFamilies()) cmbFont->addItem(QString::fromStdString(family));
  cmbFont->setCurrentIndex(-1);
  grid->addWidget(cmbFont, 0, 1, 1, 2);

  lblSize = label("Size", "lblSize", 1);
  cmbSize = new QComboBox(ClientArea());
  cmbSize->setObjectName("cmbSize");
  cmbSize->setEditable(true);
  // The size items run +1 to +7, then -1 to -7, then 1 to 7: 21 entries, with the relative sizes
  // before the absolute ones.
  for (const char* sign : {"+", "-", ""})
    for (int n = 1; n <= 7; ++n) cmbSize->addItem(QString(sign) + QString::number(n));
  cmbSize->setCurrentIndex(-1);
  grid->addWidget(cmbSize, 1, 1);

  auto* styles = new QHBoxLayout;
  btnBold = speed("B", "btnBold", "Bold");
  btnItalic = speed("I", "btnItalic", "Italic");
  // Small caps has no tooltip and is hidden, yet it stays in the style row and keeps its own
  // checked state.
  btnSmallCaps = speed("SC", "btnSmallCaps", "");
  btnSmallCaps->hide();
  btnSuperScript = speed("Sup", "btnSuperScript", "Superscript");
  btnSubscript = speed("Sub", "btnSubscript", "Subscript");
  for (QToolButton* b : {btnBold, btnItalic, btnSmallCaps, btnSuperScript, btnSubscript}) styles->addWidget(b);
  styles->addStretch();
  grid->addLayout(styles, 2, 1, 1, 2);
  // Pressing one of the two raises the other; pressing a down one raises it.
  connect(btnSuperScript, &QToolButton::toggled, this, [this](bool down) {
    if (down) btnSubscript->setChecked(false);
  });
  connect(btnSubscript, &QToolButton::toggled, this, [this](bool down) {
    if (down) btnSuperScript->setChecked(false);
  });

  label("URL", "Label1", 3);
  txtURL = edit("txtURL", 3, 1);
  SpeedButton1 = new QToolButton(ClientArea());
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip("Link Wizard");
  grid->addWidget(SpeedButton1, 3, 2);
  label("Description", "Label3", 4);
  txtDesc = edit("txtDesc", 4, 2);
  label("Frame Target", "Label2", 5);
  txtFrame = edit("txtFrame", 5, 2);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  butOK = new QPushButton("&OK", ClientArea());
  butOK->setObjectName("butOK");
  butOK->setDefault(true);
  butCancel = new QPushButton("&Cancel", ClientArea());
  butCancel->setObjectName("butCancel");
  btnHelp = new QPushButton("&Help", ClientArea());
  btnHelp->setObjectName("btnHelp");
  btnHelp->hide();
  buttons->addStretch();
  for (QPushButton* b : {butOK, butCancel, btnHelp}) buttons->addWidget(b);
  grid->addLayout(buttons, 7, 0, 1, 3);

  // The host is moved into the field help, which is the dialog's only use of it.
  help_ = new TFieldHelp(this, std::move(host));
  help_->Add(txtURL, kHelpRozazur, 21);
  help_->Add(txtDesc, kHelpBrannicConcep, 218);
  help_->Add(txtFrame, kHelpRozazur, 21);
  help_->Add(cmbFont, kHelpRozazur, 28);
  help_->Add(cmbSize, kHelpRozazur, 27);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
  connect(butCancel, &QPushButton::clicked, this, [this] { reject(); });
  CentreOnScreen();
}

void TfrmLink::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // Focus is set through a zero-delay timer so that it lands after the show has finished. The
  // timer is bound to txtURL, so it does nothing if the edit is gone.
  QTimer::singleShot(0, txtURL, [url = txtURL] { url->setFocus(); });
}

void TfrmLink::butOKClick() {
  LinkURL = txtURL->text().toStdString();
  LinkDescription = txtDesc->text().toStdString();
  LinkTarget = txtFrame->text().toStdString();
  accept();
}

void TfrmLink::SpeedButton1Click() {
  TfrmLinkWiz wizard(this);
  wizard.PlaceOver(*this);
  // PlaceOver runs first, while this dialog is still in view, so the wizard centres on where the
  // dialog stood. The OutOfSight guard then keeps the dialog hidden until this method returns.
  platform::OutOfSight away(*this);
  wizard.InitialURL = txtURL->text().toStdString();
  wizard.LinkDescription = txtDesc->text().toStdString();
  wizard.LinkTarget = txtFrame->text().toStdString();
  const platform::ModalResult result = RunDialog ? RunDialog(wizard) : wizard.ShowModal();
  // Any result other than OK, Cancel included, leaves the three edits untouched.
  if (result != platform::ModalResult::OK) return;
  txtURL->setText(q(wizard.LinkURL));
  txtDesc->setText(q(wizard.LinkDescription));
  txtFrame->setText(q(wizard.LinkTarget));
}

}  // namespace tableform

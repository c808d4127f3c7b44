/*
 * Builds the four-page link wizard in code: the kind list, up to three kind-specific fields,
 * description and frame, and an Advanced page with port and target. Next and Back move through the
 * stacked pages, and one picture label is moved onto whichever page is shown. On first showing,
 * ParseLink splits InitialURL into the fields and remembers that reading. Finish calls BuildLink,
 * which compares the fields with that reading to choose between returning InitialURL unchanged and
 * rebuilding the address, and then accepts the dialog.
 */
#include "tableform/ui/linkwizard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "common/ui/vorredit.h"
#include "common/ui/wizardbitmap.h"
#include "tableform/routines.h"

namespace tableform {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.c_str(), qsizetype(s.size())); }
std::string s(const QString& t) { return t.toStdString(); }

QLabel* WrappedLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// A page: the picture's place on the left, the page's own controls beside it.
QVBoxLayout* MakePage(QWidget* page) {
  // The row starts with only the content column. ShowPage later inserts the picture at index 0 of
  // this row, to the left of the content.
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(8, 8, 8, 8);
  auto* content = new QVBoxLayout;
  row->addLayout(content, 1);
  return content;
}

}  // namespace

TfrmLinkWiz::TfrmLinkWiz(QWidget* parent) : TGradientForm(parent) {
  setObjectName("frmLinkWiz");
  SetCaption("Insert Link Wizard");
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu | vorrel::biHelp);
  SetClientSize(416, 292);

  auto* outer = new QVBoxLayout(ClientArea());
  pageLink = new QStackedWidget(ClientArea());
  pageLink->setObjectName("pageLink");
  outer->addWidget(pageLink, 1);

  imgLink = new QLabel(ClientArea());
  imgLink->setObjectName("imgLink");
  imgLink->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  vorrel::DrawWizardBitmap("wizardGrey", "wizardColor", imgLink);

  // The welcome page with the kind list.
  tab1 = new QWidget;
  tab1->setObjectName("tab1");
  auto* p1 = MakePage(tab1);
  p1->addWidget(WrappedLabel(
      "This Wizard aids you in the creation of a hyperlink. A hyperlink is a word or image you can click on in "
      "your page to jump to another page.",
      tab1));
  p1->addWidget(WrappedLabel(
      "You can insert different kinds of links to other web pages, newsgroups or a link to your email address etc.",
      tab1));
  p1->addWidget(WrappedLabel("If you aren't sure which kind of link you want or are confused by all this "
                             "terminology, then press the HELP button. ",
                             tab1));
  p1->addWidget(new QLabel("Link Type:", tab1));
  cmbType = new QComboBox(tab1);
  cmbType->setObjectName("cmbType");
  // Items are added in TLinkKind order, so an item's index is its kind's value; butNextClick and
  // ParseLink rely on this.
  for (int k = 0; k < kLinkKindCount; ++k) cmbType->addItem(LinkKindText(TLinkKind(k)));
  p1->addWidget(cmbType);
  p1->addStretch();

  // The kind's fields.
  tab2 = new QWidget;
  tab2->setObjectName("tab2");
  auto* grid = new QGridLayout;
  auto* p2 = MakePage(tab2);
  p2->addLayout(grid);
  p2->addStretch();
  auto field = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName, int row) {
    label = new QLabel(tab2);
    label->setObjectName(labelName);
    edit = new QLineEdit(tab2);
    edit->setObjectName(editName);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
  };
  field(lblA, txtA, "lblA", "txtA", 0);
  field(lblB, txtB, "lblB", "txtB", 1);
  field(lblC, txtC, "lblC", "txtC", 2);

  // Description and frame.
  tab3 = new QWidget;
  tab3->setObjectName("tab3");
  auto* p3 = MakePage(tab3);
  p3->addWidget(WrappedLabel("The description is the text that will appear as the link.", tab3));
  p3->addWidget(new QLabel("Description:", tab3));
  txtDescription = new QLineEdit(tab3);
  txtDescription->setObjectName("txtDescription");
  p3->addWidget(txtDescription);
  p3->addWidget(WrappedLabel("The target frame is only useful if you are building pages with frames. If so, enter "
                             "the name of the frame you want the linked object to appear in.",
                             tab3));
  p3->addWidget(new QLabel("Target Frame:", tab3));
  txtFrame = new QLineEdit(tab3);
  txtFrame->setObjectName("txtFrame");
  p3->addWidget(txtFrame);
  butAdvanced = new QPushButton("&Advanced", tab3);
  butAdvanced->setObjectName("butAdvanced");
  p3->addWidget(butAdvanced, 0, Qt::AlignRight);
  p3->addStretch();

  // Port and target.
  tabAdvanced = new QWidget;
  tabAdvanced->setObjectName("tabAdvanced");
  auto* p4 = MakePage(tabAdvanced);
  lblPortDesc = WrappedLabel(
      "The port number relates to communication to Web Servers. You normally won't need to change this.",
      tabAdvanced);
  lblPortDesc->setObjectName("lblPortDesc");
  p4->addWidget(lblPortDesc);
  lblPort = new QLabel("Port Number:", tabAdvanced);
  lblPort->setObjectName("lblPort");
  p4->addWidget(lblPort);
  // The port edit takes digits only, through DigitKeyFilter and NumericOnly.
  txtPort = new vorrel::TVorrEdit(tabAdvanced, vorrel::TVorrEditEdition::Edition14, DigitKeyFilter);
  txtPort->setObjectName("txtPort");
  txtPort->NumericOnly = true;
  p4->addWidget(txtPort);
  lblTargetDesc = WrappedLabel(
      "The target will point the link to a particular placeholder within an HTML page. You will only need to change "
      "this if you are pointing to a particular part of a Web Page.",
      tabAdvanced);
  lblTargetDesc->setObjectName("lblTargetDesc");
  p4->addWidget(lblTargetDesc);
  lblTarget = new QLabel("Target:", tabAdvanced);
  lblTarget->setObjectName("lblTarget");
  p4->addWidget(lblTarget);
  txtTarget = new QLineEdit(tabAdvanced);
  txtTarget->setObjectName("txtTarget");
  p4->addWidget(txtTarget);
  p4->addStretch();

  for (QWidget* page : {tab1, tab2, tab3, tabAdvanced}) pageLink->addWidget(page);

  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  auto button = [&](const char* text, const char* name) {
    auto* b = new QPushButton(text, ClientArea());
    b->setObjectName(name);
    // With auto-default off on every button, none becomes the dialog's default button, so Enter in
    // an edit presses none of them.
    b->setAutoDefault(false);
    return b;
  };
  butHelp = button("&Help", "butHelp");
  butHelp->hide();
  butBack = button("&<< Back", "butBack");
  // Back starts disabled and Finish hidden because the wizard opens on the first page, and Finish
  // appears only on the description page.
  butBack->setEnabled(false);
  butFinish = button("&Finish", "butFinish");
  butFinish->hide();
  butNext = button("Next >&>", "butNext");
  butCancel = button("&Cancel", "butCancel");
  buttons->addStretch();
  for (QPushButton* b : {butHelp, butBack, butFinish, butNext, butCancel}) buttons->addWidget(b);

  connect(butNext, &QPushButton::clicked, this, [this] { butNextClick(); });
  connect(butBack, &QPushButton::clicked, this, [this] { butBackClick(); });
  connect(butAdvanced, &QPushButton::clicked, this, [this] { butAdvancedClick(); });
  connect(butFinish, &QPushButton::clicked, this, [this] { butFinishClick(); });
  connect(butCancel, &QPushButton::clicked, this, [this] { butCancelClick(); });

  ShowPage(tab1);
  // The first kind is selected here. On first showing, ParseLink replaces it with the kind read
  // from InitialURL.
  cmbType->setCurrentIndex(0);
  CentreOnScreen();
}

void TfrmLinkWiz::ShowPage(QWidget* page) {
  // One picture label serves all pages: it is moved to the new page and put first in that page's
  // row. Every page must therefore have a box layout, which MakePage gives it.
  imgLink->setParent(page);
  static_cast<QBoxLayout*>(page->layout())->insertWidget(0, imgLink, 0, Qt::AlignTop);
  imgLink->show();
  pageLink->setCurrentWidget(page);
}

void TfrmLinkWiz::PlaceOver(const QWidget& caller) {
  // The geometry, not the frame: a window's frame geometry can read 1x1
  // under the window manager.
  move(caller.geometry().center() - QPoint(width() / 2, height() / 2));
}

void TfrmLinkWiz::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // parsed_ stops the fields from being read again when the wizard is shown a second time, which
  // would overwrite the user's edits.
  if (!parsed_) ParseLink();
}

void TfrmLinkWiz::ParseLink() {
  parsed_ = true;
  LinkKind = LinkKindOf(InitialURL);
  cmbType->setCurrentIndex(int(LinkKind));
  txtDescription->setText(q(LinkDescription));
  txtFrame->setText(q(LinkTarget));
  const TLinkFields f = ReadLink(LinkKind, InitialURL);
  // The kind and fields read here are kept in parsedKind_ and parsedFields_, and BuildLink
  // compares against them to tell whether anything was edited.
  parsedKind_ = LinkKind;
  parsedFields_ = f;
  txtA->setText(q(f.A));
  txtB->setText(q(f.B));
  txtC->setText(q(f.C));
  txtPort->setText(q(f.Port));
  txtTarget->setText(q(f.Target));
}

TLinkFields TfrmLinkWiz::Fields() const {
  TLinkFields f;
  f.A = s(txtA->text());
  f.B = s(txtB->text());
  f.C = s(txtC->text());
  f.Port = s(txtPort->text());
  f.Target = s(txtTarget->text());
  // What no field shows stays with the kind it was read as.
  if (parsed_ && LinkKind == parsedKind_) f.Rest = parsedFields_.Rest;
  return f;
}

void TfrmLinkWiz::BuildLink() {
  // sameKind needs a non-empty InitialURL. With no address given there is nothing to keep, so the
  // link is always built from the fields.
  const bool sameKind = parsed_ && !InitialURL.empty() && LinkKind == parsedKind_;
  if (sameKind && Fields() == parsedFields_) {
    // Nothing edited: the address stays as it was given, also where the
    // fields cannot spell it (a relative address, a server without "/").
    LinkURL = InitialURL;
  } else {
    // Fields a kind does not show are left out, whatever they still hold.
    TLinkFields f = Fields();
    // A kind whose second or third label is empty does not show that field, so text still held
    // there from another kind is cleared. For example, with labels "A", "B" and "" for a kind, C
    // is cleared and A and B are kept. Field A is never cleared here.
    if (LinkFieldLabel(LinkKind, 1)[0] == '\0') f.B.clear();
    if (LinkFieldLabel(LinkKind, 2)[0] == '\0') f.C.clear();
    if (!LinkUsesPort(LinkKind)) f.Port.clear();
    if (!LinkUsesTarget(LinkKind)) f.Target.clear();
    // Fields left as they were read keep their spelling in the address.
    LinkURL = sameKind ? tableform::BuildLink(LinkKind, f, InitialURL) : tableform::BuildLink(LinkKind, f);
  }
  // The description and frame fields can only replace the caller's values, never erase them: an
  // empty field writes nothing.
  if (!txtDescription->text().isEmpty()) LinkDescription = s(txtDescription->text());
  if (!txtFrame->text().isEmpty()) LinkTarget = s(txtFrame->text());
}

void TfrmLinkWiz::PrepareFieldsPage(TLinkKind kind) {
  LinkKind = kind;
  QLabel* labels[] = {lblA, lblB, lblC};
  QLineEdit* edits[] = {txtA, txtB, txtC};
  for (int i = 0; i < 3; ++i) {
    const char* caption = LinkFieldLabel(kind, i);
    labels[i]->setText(caption);
    // A field with an empty label is hidden along with its edit, but its text stays. BuildLink
    // clears B and C by the same empty-label test.
    labels[i]->setVisible(caption[0] != '\0');
    edits[i]->setVisible(caption[0] != '\0');
  }
  // The third field is the Telnet password there.
  txtC->setEchoMode(kind == TLinkKind::Telnet ? QLineEdit::Password : QLineEdit::Normal);
  // Advanced is disabled for Email and News. For other kinds, butAdvancedClick shows only the port
  // and target parts that the kind uses.
  butAdvanced->setEnabled(kind != TLinkKind::Email && kind != TLinkKind::News);
  ShowPage(tab2);
}

void TfrmLinkWiz::ShowFinishButton() { butFinish->show(); }

void TfrmLinkWiz::butNextClick() {
  QWidget* page = pageLink->currentWidget();
  if (page == tab1) {
    // The list index is cast straight to TLinkKind, which relies on the list order set in the
    // constructor.
    PrepareFieldsPage(TLinkKind(cmbType->currentIndex()));
  } else if (page == tab2) {
    ShowPage(tab3);
    ShowFinishButton();
  }
  // From the description or Advanced page, Next changes no page. Back is enabled after any Next,
  // since every page but the first has a page before it.
  butBack->setEnabled(true);
}

void TfrmLinkWiz::butBackClick() {
  QWidget* page = pageLink->currentWidget();
  // From Advanced, Back returns to the description page with Finish still shown. Leaving the
  // description page hides Finish, and reaching the first page disables Back again.
  if (page == tabAdvanced) {
    ShowPage(tab3);
  } else if (page == tab3) {
    ShowPage(tab2);
    butFinish->hide();
  } else if (page == tab2) {
    ShowPage(tab1);
    butFinish->hide();
    butBack->setEnabled(false);
  }
}

void TfrmLinkWiz::butAdvancedClick() {
  const bool target = LinkUsesTarget(LinkKind);
  // Each of the two groups, target and port, is shown or hidden as a whole, by whether the kind
  // uses a target or a port.
  for (QWidget* w : {static_cast<QWidget*>(lblTargetDesc), static_cast<QWidget*>(lblTarget),
                     static_cast<QWidget*>(txtTarget)})
    w->setVisible(target);
  const bool port = LinkUsesPort(LinkKind);
  for (QWidget* w : {static_cast<QWidget*>(lblPortDesc), static_cast<QWidget*>(lblPort),
                     static_cast<QWidget*>(txtPort)})
    w->setVisible(port);
  ShowPage(tabAdvanced);
}

void TfrmLinkWiz::butFinishClick() {
  // The address is built before accepting, so LinkURL is set whenever the wizard ends with OK
  // through Finish.
  BuildLink();
  accept();
}

// LinkDescription and LinkTarget keep what the caller set, since only BuildLink writes them.
void TfrmLinkWiz::butCancelClick() { reject(); }

}  // namespace tableform

/*
 * Builds the "Insert Text" and "Insert Image :" dialogs and the editors that carry a text, link or
 * picture object's values into a dialog and back. Each editor creates its dialog in an inner
 * block, fills it from the object and shows it through editing.Show; on OK it writes the fields
 * back. The dialog is destroyed before the editor decides whether to delete the object, and the
 * editor returns true exactly when it did. Link values pass through TLinkValues, and
 * EditContentObject picks the editor by the object's class.
 */
#include "tableform/ui/contenteditors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/fontfamilies.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "tableform/html/picturefiles.h"
#include "tableform/model/controls.h"
#include "tableform/model/fontsizes.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/url.h"
#include "tableform/routines.h"
#include "tableform/ui/fieldhelp.h"
#include "tableform/ui/formdialogs.h"
#include "tableform/ui/linkdialog.h"
#include "tableform/ui/linkwizard.h"
#include "tableform/ui/propertydialog.h"

namespace tableform {
namespace {

// Converts as UTF-8 in both directions; the explicit length keeps any embedded NUL bytes.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

QToolButton* ToggleButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromLatin1(text));
  // An empty hint gives no tooltip, as for the small-caps button.
  if (*hint) b->setToolTip(QString::fromLatin1(hint));
  b->setCheckable(true);
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromLatin1(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// A digits field gets DigitKeyFilter and is set to accept whole numbers only, with no decimal
// part.
vorrel::TVorrEdit* Edit(QWidget* parent, const char* name, bool digits) {
  auto* e = digits ? new vorrel::TVorrEdit(parent, vorrel::TVorrEditEdition::Edition14, DigitKeyFilter)
                   : new vorrel::TVorrEdit(parent, vorrel::TVorrEditEdition::Edition14);
  e->setObjectName(QString::fromLatin1(name));
  if (digits) {
    e->NumericOnly = true;
    e->SetAllowDecimal(false);
    e->DecimalPlaces = 0;
  }
  return e;
}

std::string Text(const QLineEdit& e) { return S(e.text()); }

// The font of a text or link after its dialog: size, face and styles.
void ShowFont(QWidget& w, const std::string& face, int points, bool bold, bool italic, bool underline) {
  // Starts from the widget's current font, so an empty face keeps the family, while size and
  // styles are always replaced.
  QFont f = w.font();
  f.setPointSize(points);
  if (!face.empty()) f.setFamily(Q(face));
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  w.setFont(f);
}

// Superscript and subscript: pressing one down lets the other up.
void OneOf(QToolButton* a, QToolButton* b) {
  // Only a button going down unchecks the other. The resulting toggled(false) does nothing, so the
  // pair cannot loop. Each connection is tied to the button it changes.
  QObject::connect(a, &QToolButton::toggled, b, [b](bool on) {
    if (on) b->setChecked(false);
  });
  QObject::connect(b, &QToolButton::toggled, a, [a](bool on) {
    if (on) a->setChecked(false);
  });
}

void FillStyleButtons(QToolButton* sup, QToolButton* sub, bool isSup, bool isSub) {
  // Subscript wins when the object has both flags: with isSup and isSub both true, only the
  // subscript button is checked.
  sub->setChecked(isSub);
  sup->setChecked(!isSub && isSup);
}

}  // namespace

int FontPointsOf(const std::string& sizeText, int emptyPoints) {
  return sizeText.empty() ? emptyPoints : HTMLSizeToPoints(sizeText);
}

void SetComboText(QComboBox& combo, const std::string& text) {
  const QString t = Q(text);
  // The first case-insensitive match is selected, so "arial" selects an "Arial" item.
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).compare(t, Qt::CaseInsensitive) == 0) {
      combo.setCurrentIndex(i);
      return;
    }
  // With no match the selection is cleared first, which also empties the edit line; the text is
  // then written into the edit line unchanged.
  combo.setCurrentIndex(-1);
  combo.setEditText(t);
}

// ---- the text dialog ------------------------------------------------------------

TTextform::TTextform(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("Textform"));
  SetCaption("Insert Text");
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* c = ClientArea();

  cmbFont = new QComboBox(c);
  cmbFont->setObjectName(QStringLiteral("cmbFont"));
  cmbFont->setEditable(true);
  for (const std::string& family : vorrel::InstalledFontFamilies()) cmbFont->addItem(QString::fromStdString(family));
  cmbSize = new QComboBox(c);
  cmbSize->setObjectName(QStringLiteral("cmbSize"));
  cmbSize->setEditable(true);
  // Fills 21 sizes: +1 to +7, then -1 to -7, then 1 to 7.
  for (const char* sign : {"+", "-", ""})
    for (int n = 1; n <= 7; ++n) cmbSize->addItem(QString::fromLatin1(sign) + QString::number(n));
  // No item is selected until the editor sets one, so an object without a face or size shows an
  // empty field.
  cmbFont->setCurrentIndex(-1);
  cmbSize->setCurrentIndex(-1);
  // Wide enough for a size of three characters whatever the font.
  cmbSize->setMinimumContentsLength(3);
  cmbSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  editColor = new TColourSwatch(c);
  editColor->setObjectName(QStringLiteral("editColor"));
  btnColor = new QToolButton(c);
  btnColor->setObjectName(QStringLiteral("btnColor"));
  btnColor->setText(QStringLiteral("..."));
  btnColor->setToolTip(QStringLiteral("Color"));
  SpeedButton1 = new QToolButton(c);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("X"));
  connect(btnColor, &QToolButton::clicked, this, [this] { btnColorClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  btnBold = ToggleButton(c, "btnBold", "B", "Bold");
  btnItalic = ToggleButton(c, "btnItalic", "I", "Italic");
  btnUnderline = ToggleButton(c, "btnUnderline", "U", "Underline");
  btnSuperScript = ToggleButton(c, "btnSuperScript", "Sup", "Superscript");
  btnSubscript = ToggleButton(c, "btnSubscript", "Sub", "Subscript");
  btnSmallCaps = ToggleButton(c, "btnSmallCaps", "SC", "");
  // The small-caps button is hidden but still carries the object's flag in and out of the dialog.
  btnSmallCaps->hide();
  OneOf(btnSuperScript, btnSubscript);

  memText = new TMemo(c);
  memText->setObjectName(QStringLiteral("memText"));
  memText->SetBothScrollBars();

  butOK = Button(c, "butOK", "&OK");
  butOK->setDefault(true);
  butCancel = Button(c, "butCancel", "&Cancel");
  butCancel->setAutoDefault(false);
  connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
  connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* fonts = new QGridLayout;
  fonts->addWidget(new QLabel(QStringLiteral("Font"), c), 0, 0);
  fonts->addWidget(cmbFont, 1, 0);
  fonts->addWidget(new QLabel(QStringLiteral("Size"), c), 0, 1);
  fonts->addWidget(cmbSize, 1, 1);
  fonts->setColumnStretch(0, 1);
  auto* styles = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{editColor, btnColor, SpeedButton1, btnBold, btnItalic,
                                                    btnUnderline, btnSuperScript, btnSubscript, btnSmallCaps})
    styles->addWidget(w);
  styles->addStretch(1);
  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  footer->addWidget(butOK);
  footer->addWidget(butCancel);
  auto* layout = new QVBoxLayout(c);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(fonts);
  layout->addLayout(styles);
  layout->addWidget(memText, 1);
  layout->addLayout(footer);
  SetClientSize(400, 260);
  CentreOnScreen();
}

void TTextform::btnColorClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::Colour;
  // The colour dialog opens on the current colour as 0xRRGGBB with the alpha bits masked off, or
  // on 0 when no colour is set.
  r.context = editColor->IsSet() ? int(ToQColor(editColor->Colour()).rgb() & 0xFFFFFF) : 0;
  // A cancelled dialog returns nothing and leaves the swatch as it was. The answer is unpacked
  // byte by byte, so 0x336699 picks RGB(51, 102, 153).
  if (auto c = platform::Dialogs().chooseColour(r))
    editColor->Pick(vorrel::RGB(int(*c >> 16) & 0xFF, int(*c >> 8) & 0xFF, int(*c) & 0xFF));
}

void TTextform::SpeedButton1Click() { editColor->Remove(); }

void TTextform::butOKClick() {
  // The memo text is kept before the dialog closes; an empty one makes ShowTextEditor remove the
  // text object.
  EditedText = memText->Text();
  accept();
}

void TTextform::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // Focus goes to the memo only after the base class has shown the form.
  memText->setFocus();
}

// ---- the picture dialog --------------------------------------------------------------

TfrmImage::TfrmImage(QWidget* parent, platform::AutomationPtr host) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmImage"));
  SetCaption("Insert Image :");
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* c = ClientArea();

  txtImgFileName = Edit(c, "txtImgFileName", false);
  spdImgFile = new QToolButton(c);
  spdImgFile->setObjectName(QStringLiteral("spdImgFile"));
  spdImgFile->setText(QStringLiteral("..."));
  txtImgDesc = Edit(c, "txtImgDesc", false);
  txtImgHeight = Edit(c, "txtImgHeight", true);
  txtImgWidth = Edit(c, "txtImgWidth", true);
  editBorderWidth = Edit(c, "editBorderWidth", true);
  cmbAlignment = new QComboBox(c);
  cmbAlignment->setObjectName(QStringLiteral("cmbAlignment"));
  // The list is editable so an alignment outside the five items still shows and comes back as
  // typed.
  cmbAlignment->setEditable(true);
  cmbAlignment->addItems({"Top", "Middle", "Bottom", "Left", "Right"});
  cmbAlignment->setCurrentIndex(-1);
  txtImgURL = Edit(c, "txtImgURL", false);
  SpeedButton1 = new QToolButton(c);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("..."));
  btnWizard = new QToolButton(c);
  btnWizard->setObjectName(QStringLiteral("btnWizard"));
  btnWizard->setText(QStringLiteral("Wizard"));
  pmiPreview = new TImageControl(c);
  pmiPreview->setObjectName(QStringLiteral("pmiPreview"));
  butOK = Button(c, "butOK", "&OK");
  butOK->setDefault(true);
  butCancel = Button(c, "butCancel", "&Cancel");
  butCancel->setAutoDefault(false);

  connect(spdImgFile, &QToolButton::clicked, this, [this] { spdImgFileClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(btnWizard, &QToolButton::clicked, this, [this] { btnWizardClick(); });
  connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
  connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  int row = 0;
  // Each call fills the next row: the label goes in column 0, the field in column 1 and the
  // optional extras in columns 2 and 3. Column 1 takes the spare width.
  auto add = [&](const char* label, QWidget* field, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), c), row, 0);
    grid->addWidget(field, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    if (extra2) grid->addWidget(extra2, row, 3);
    ++row;
  };
  add("Image Filename :", txtImgFileName, spdImgFile);
  add("Image Description :", txtImgDesc);
  add("Height :", txtImgHeight);
  add(" Width :", txtImgWidth);
  add("Border Width :", editBorderWidth);
  add("Alignment :", cmbAlignment);
  add("Document To Launch:", txtImgURL, SpeedButton1, btnWizard);
  grid->setColumnStretch(1, 1);
  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  footer->addWidget(butOK);
  footer->addWidget(butCancel);
  auto* layout = new QVBoxLayout(c);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(grid);
  layout->addWidget(pmiPreview, 1, Qt::AlignCenter);
  layout->addLayout(footer);

  // The field help is owned by the dialog. It maps each field to a help file and topic used on
  // focus and on right click.
  help_ = new TFieldHelp(this, std::move(host));
  help_->Add(txtImgFileName, kHelpBrannicConcep, 186);
  help_->Add(txtImgDesc, kHelpBrannicConcep, 186);
  help_->Add(txtImgURL, kHelpRozazur, 15);
  help_->Add(editBorderWidth, kHelpRozazur, 16);
  help_->Add(txtImgHeight, kHelpRozazur, 17);
  help_->Add(txtImgWidth, kHelpRozazur, 18);
  help_->Add(cmbAlignment, kHelpRozazur, 19);
  SetClientSize(440, 330);
  CentreOnScreen();
}

void TfrmImage::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  // The wizard hides and re-shows this dialog, so this guard limits FormShow to the first show.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmImage::FormShow() {
  // A picture whose file is gone shows the broken picture.
  if (!InitialSrc.empty()) ShowPictureFile(*pmiPreview, ImageFile);
}

void TfrmImage::spdImgFileClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = AnyCaseFilter("Graphic files |*.GIF;*.JPG|GIF (*.GIF)|*.GIF|JPEG(*.JPG)|*.JPG");
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  if (!file) return;
  // ImageFile takes the chosen file even when it fails to load. Height and width are filled only
  // from a picture that loaded, in its pixel size.
  const bool loaded = ShowPictureFile(*pmiPreview, *file);
  ImageFile = *file;
  // The field shows the file as PictureReference makes it against DocumentFile, not as the full
  // path.
  txtImgFileName->setText(Q(PictureReference(*file, DocumentFile)));
  if (loaded) {
    txtImgHeight->setText(QString::number(pmiPreview->Picture().height()));
    txtImgWidth->setText(QString::number(pmiPreview->Picture().width()));
  }
}

void TfrmImage::SpeedButton1Click() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = AnyCaseFilter("HTML files |*.HTM;*.HTML|HTM (*.HTM)|*.HTM|HTML(*.HTML)|*.HTML");
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  // Cancel leaves the URL field unchanged.
  if (file) txtImgURL->setText(Q(PictureReference(*file, DocumentFile)));
}

void TfrmImage::btnWizardClick() {
  const bool wasVisible = isVisible();
  {
    // The wizard lives in this block so it is destroyed before the dialog is shown again. It is
    // placed over the dialog before the dialog hides.
    TfrmLinkWiz wizard(this);
    wizard.PlaceOver(*this);
    hide();
    wizard.InitialURL = Text(*txtImgURL);
    // RunDialog, when set, replaces the modal run so tests can script the wizard. Only OK writes
    // the wizard's URL back.
    const platform::ModalResult result = RunDialog ? RunDialog(wizard) : wizard.ShowModal();
    if (result == platform::ModalResult::OK) txtImgURL->setText(Q(wizard.LinkURL));
  }
  // The dialog is shown again only if it was visible before, so a dialog driven while hidden stays
  // hidden.
  if (wasVisible) show();
}

void TfrmImage::butOKClick() {
  // Empty fields are skipped. The first field that SizeFieldValue rejects with EConvertError is
  // reported, focused and selected, and the dialog stays open.
  for (vorrel::TVorrEdit* field : {txtImgHeight, txtImgWidth, editBorderWidth}) {
    const std::string t = Text(*field);
    if (t.empty()) continue;
    try {
      SizeFieldValue(t);
    } catch (const vorrel::EConvertError& e) {
      platform::MessageDlg(e.what(), platform::MsgDlgType::Error, platform::mbOK);
      field->setFocus();
      field->selectAll();
      return;
    }
  }
  // ImageFile becomes the filename field's text, so clearing that field makes ShowImageEditor
  // remove the picture on OK.
  ImageFile = Text(*txtImgFileName);
  accept();
}

// ---- the editors ---------------------------------------------------------------------

bool ShowTextEditor(THTMLText& text, bool isNew, const TObjectEditing& editing) {
  bool ok = false;
  std::string edited;
  {
    // The dialog is destroyed at the end of this block, before the text object may be deleted.
    TTextform dialog(editing.Parent);
    dialog.memText->SetText(text.Caption());
    SetComboText(*dialog.cmbFont, text.GetFace());
    SetComboText(*dialog.cmbSize, text.GetHTMLSize());
    dialog.editColor->SetColourText(text.GetHTMLColor());
    dialog.btnBold->setChecked(text.GetBold());
    dialog.btnItalic->setChecked(text.GetItalic());
    dialog.btnUnderline->setChecked(text.GetUnderline());
    dialog.btnSmallCaps->setChecked(text.GetSmallCaps());
    FillStyleButtons(dialog.btnSuperScript, dialog.btnSubscript, text.GetSup(), text.GetSub());
    ok = editing.Show(dialog) == platform::ModalResult::OK;
    if (ok && !dialog.EditedText.empty()) {
      text.SetCaption(dialog.EditedText);
      text.SetFace(S(dialog.cmbFont->currentText()));
      const std::string size = S(dialog.cmbSize->currentText());
      text.SetHTMLSize(size);
      // A colour the user neither picked nor removed keeps its text (a name too).
      const std::string colour = dialog.editColor->ColourText();
      // Only a changed colour text also resets the font colour; a removed colour falls back to
      // clBtnText.
      if (colour != text.GetHTMLColor()) {
        text.SetHTMLColor(colour);
        text.SetFontColor(dialog.editColor->IsSet() ? dialog.editColor->Colour() : vorrel::clBtnText);
      }
      text.SetBold(dialog.btnBold->isChecked());
      text.SetItalic(dialog.btnItalic->isChecked());
      text.SetUnderline(dialog.btnUnderline->isChecked());
      text.SetSmallCaps(dialog.btnSmallCaps->isChecked());
      text.SetSup(dialog.btnSuperScript->isChecked());
      text.SetSub(dialog.btnSubscript->isChecked());
      // The canvas shows the text at the point size of its SIZE text, or 11 when the size is
      // empty.
      ShowFont(text, text.GetFace(), FontPointsOf(size, 11), text.GetBold(), text.GetItalic(), text.GetUnderline());
    }
    // The memo text is copied out before the dialog is destroyed, for the removal test below.
    edited = dialog.EditedText;
  }
  // OK with an empty memo removes any text, and Cancel removes only a new one. An existing text
  // that was cancelled is left untouched and false is returned.
  if ((ok && edited.empty()) || (!ok && isNew)) {
    delete &text;
    return true;
  }
  return false;
}

TLinkValues LinkValuesOf(const TURL& link) {
  TLinkValues f;
  f.URL = link.GetHref();
  f.Description = link.GetLinkText();
  f.Target = link.GetTarget();
  f.Font = link.GetFace();
  f.Size = link.GetHTMLSize();
  f.Bold = link.GetBold();
  f.Italic = link.GetItalic();
  f.Sub = link.GetSub();
  // Sup is cleared when Sub is set, the same precedence FillStyleButtons uses.
  f.Sup = !link.GetSub() && link.GetSup();
  return f;
}

bool ApplyLinkValues(TURL& link, const TLinkValues& f) {
  // If both fields are blank after trimming, for example two fields of spaces, the link is left
  // untouched.
  if (vorrel::Trim(f.URL).empty() && vorrel::Trim(f.Description).empty()) return false;
  link.SetHref(f.URL);
  // An empty description makes the URL the link text: URL "a.htm" with no description shows
  // "a.htm". The caption then mirrors that link text.
  link.SetLinkText(f.Description.empty() ? f.URL : f.Description);
  link.SetTarget(f.Target);
  link.SetCaption(link.GetLinkText());
  link.SetFace(f.Font);
  link.SetHTMLSize(f.Size);
  link.SetBold(f.Bold);
  link.SetItalic(f.Italic);
  link.SetSup(f.Sup);
  link.SetSub(f.Sub);
  // Links are always drawn underlined, at 12 points when the size is empty.
  ShowFont(link, f.Font, FontPointsOf(f.Size, 12), f.Bold, f.Italic, true);
  return true;
}

bool ShowImageEditor(THTMLImage& image, const TObjectEditing& editing) {
  // A negative value is shown as an empty field.
  auto number = [](int v) { return v >= 0 ? QString::number(v) : QString(); };
  bool ok = false, blankAtStart = false, removed = false;
  {
    TfrmImage dialog(editing.Parent, editing.Host);
    dialog.DocumentFile = editing.TableFile;
    dialog.RunDialog = editing.Run;
    dialog.ImageFile = image.GetLocalFile();
    dialog.InitialSrc = image.GetSrc();
    dialog.txtImgFileName->setText(Q(image.GetSrc()));
    dialog.txtImgDesc->setText(Q(image.GetAlt()));
    dialog.txtImgHeight->setText(number(image.GetImgHeight()));
    dialog.txtImgWidth->setText(number(image.GetImgWidth()));
    dialog.editBorderWidth->setText(number(image.GetBorder()));
    dialog.cmbAlignment->setEditText(Q(image.GetImgAlign()));
    dialog.txtImgURL->setText(Q(image.GetHref()));
    // Cancel removes a picture that opened with nothing set (a dropped one),
    // whatever was browsed meanwhile.
    blankAtStart = vorrel::Trim(dialog.ImageFile).empty() && vorrel::Trim(image.GetAlt()).empty() &&
                   image.GetImgHeight() < 0 && image.GetImgWidth() < 0 &&
                   vorrel::Trim(image.GetImgAlign()).empty();
    ok = editing.Show(dialog) == platform::ModalResult::OK;
    // OK with an empty filename field removes the picture, whatever the other fields hold.
    if (ok && dialog.ImageFile.empty()) {
      removed = true;
    } else if (ok) {
      auto integer = [](const vorrel::TVorrEdit& e) { return SizeFieldValue(Text(e)); };  // checked by OK
      image.SetSrc(Text(*dialog.txtImgFileName));
      // The SRC is resolved against the table's file to the local file that the canvas loads and
      // the image stores.
      const std::string file = PictureFile(image.GetSrc(), editing.TableFile);
      ShowPictureFile(image, file);
      image.SetLocalFile(file);
      image.SetAlt(Text(*dialog.txtImgDesc));
      image.SetImgHeight(integer(*dialog.txtImgHeight));
      image.SetImgWidth(integer(*dialog.txtImgWidth));
      image.SetBorder(integer(*dialog.editBorderWidth));
      // currentText keeps an alignment the user typed outside the list.
      image.SetImgAlign(S(dialog.cmbAlignment->currentText()));
      image.SetHref(Text(*dialog.txtImgURL));
    }
  }
  // The object is deleted only after the dialog's block has ended, and true reports that it is now
  // freed.
  if (removed || (!ok && blankAtStart)) {
    delete &image;
    return true;
  }
  return false;
}

bool EditContentObject(QWidget* object, bool isNew, const TObjectEditing& editing) {
  // qobject_cast picks the editor by class and gives null for a null object, which falls through
  // to false. The picture editor takes no isNew and relies on its own blank-at-start test.
  if (auto* text = qobject_cast<THTMLText*>(object)) return ShowTextEditor(*text, isNew, editing);
  if (auto* link = qobject_cast<TURL*>(object)) return ShowURLEditor(*link, isNew, editing);
  if (auto* image = qobject_cast<THTMLImage*>(object)) return ShowImageEditor(*image, editing);
  return false;
}

}  // namespace tableform

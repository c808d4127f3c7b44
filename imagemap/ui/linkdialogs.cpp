/*
 * Builds the editor's link dialogs and map options dialog from Qt widgets on a gradient form,
 * along with small helpers that they and the main window share. Help contexts live in a dynamic
 * widget property, and HelpContextOf looks it up through the parent chain, so F1 finds the nearest
 * value that is set. TLinkDialog creates the URL combo, the browse button, the target combo and
 * the OK and Cancel buttons. Each subclass adds its own labels, arranges everything with
 * LayOutLinkDialog, and connects OK to its own btnOkClick, which can refuse to close.
 * TfrmMapOptions filters keys on its numeric fields in its own eventFilter, using BorderKeyPasses.
 */
#include "imagemap/ui/linkdialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/registry.h"

namespace imagemap {
namespace {

// Converts between UTF-8 std::string and QString; passing the size means no terminator is needed.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string U(const QString& s) { return s.toUtf8().toStdString(); }

// Sets the object name and returns the same pointer, so creation, naming and assignment fit one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// An editable combo offering the standard frame target names. NoInsert keeps typed text out of the
// list, and the edit text is cleared afterwards so the dialog opens with no target chosen, even
// though adding items selected the first one.
QComboBox* TargetCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* t : {"_blank", "_parent", "_self", "_top"}) combo->addItem(QString::fromLatin1(t));
  combo->setEditText(QString());
  return combo;
}

}  // namespace

// GuardedValue wraps the read so that, as the declaration states, an unreadable settings store is
// reported and answers empty instead of throwing out of a dialog's constructor.
std::string ReadDocumentDir(const char* key) {
  return platform::GuardedValue([key] { return platform::TRegIniFile(key).ReadString("", "DocumentDir", ""); });
}

// Walks from the widget up through its parents and returns the first nonzero helpContext. An unset
// property (an invalid QVariant) and an explicit 0 are both skipped, so a child set to 0 falls
// through to its parent. Example: a field with no property inside a form carrying 5 yields 5.
int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property("helpContext");
    if (v.isValid() && v.toInt() != 0) return v.toInt();
  }
  return 0;
}

// A dynamic property rather than a member, so any QWidget can carry it and HelpContextOf needs no
// casts.
void SetHelpContext(QWidget* widget, int context) { widget->setProperty("helpContext", context); }

std::string QtFileFilter(const std::string& filter) {
  vorrel::StringList parts;
  vorrel::SplitByDelimiter(filter, "|", parts);
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + vorrel::ReplaceAll(parts[i + 1], ";", " ", true) + ")";
  }
  return out;
}

// Only ASCII digits and backspace pass, so a minus sign, a space or a decimal point typed into
// these fields is refused.
bool BorderKeyPasses(char32_t typed) { return (typed >= U'0' && typed <= U'9') || typed == U'\b'; }

// ---- link dialogs ------------------------------------------------------------------

TLinkDialog::TLinkDialog(QWidget* parent) : TGradientForm(parent) {
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* client = ClientArea();
  // Editable with NoInsert, so free text can be typed without being added to the drop-down. Help
  // context 21 matches the main window's URL field, and 20 below matches its Target field.
  cmbURL = Named(new QComboBox(client), "cmbURL");
  cmbURL->setEditable(true);
  cmbURL->setInsertPolicy(QComboBox::NoInsert);
  SetHelpContext(cmbURL, 21);
  // With autoDefault off, Enter with the browse or Cancel button focused still presses OK rather
  // than the focused button.
  btnOpen = Named(new QPushButton(QStringLiteral("..."), client), "btnOpen");
  btnOpen->setFixedWidth(28);
  btnOpen->setAutoDefault(false);
  txtTarget = Named(TargetCombo(client), "txtTarget");
  SetHelpContext(txtTarget, 20);
  btnOk = Named(new QPushButton(QStringLiteral("&Ok"), client), "btnOk");
  btnOk->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("&Cancel"), client), "btnCancel");
  btnCancel->setAutoDefault(false);
  // Cancel goes straight to reject, but OK is left unconnected here: each subclass connects it to
  // its own btnOkClick, which can check the fields before calling accept.
  connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Read once, when the dialog is built; each browse starts in this folder.
  documentDir_ = ReadDocumentDir(kDialogDirectoriesKey);
}

// The label is parented to the client area so the layout can place it later; the object name is
// set only when one is given.
QLabel* TLinkDialog::MakeLabel(const char* text, const char* name) {
  auto* label = new QLabel(QString::fromUtf8(text), ClientArea());
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Both return the current edit text of an editable combo, whether typed or picked, so they are
// empty when nothing was entered.
std::string TLinkDialog::URL() const { return U(cmbURL->currentText()); }
std::string TLinkDialog::Target() const { return U(txtTarget->currentText()); }

// Opens the platform file dialog on HTML files in the document folder. Cancelling leaves the URL
// as typed; a chosen path replaces the edit text.
void TLinkDialog::btnOpenClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  request.caption = QtFileFilter(kHTMLFilter);
  request.initial = documentDir_;
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  if (file) cmbURL->setEditText(Q(*file));
}

// Shared layout for both link dialogs. The explanation sits on top, then the optional note, then a
// grid of the URL row (combo stretched beside the browse button), the Target row and an optional
// third row, then OK and Cancel pushed to the right. Only extraLabel is tested, so a label must
// come with its field.
static void LayOutLinkDialog(TLinkDialog& d, QLabel* explanation, QWidget* extraLabel, QWidget* extraField,
                             QLabel* note) {
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(6);
  auto* urlRow = new QHBoxLayout;
  urlRow->setSpacing(2);
  urlRow->addWidget(d.cmbURL, 1);
  urlRow->addWidget(d.btnOpen);
  auto* urlLabel = new QLabel(QStringLiteral("URL :"), d.ClientArea());
  urlLabel->setBuddy(d.cmbURL);
  auto* targetLabel = new QLabel(QStringLiteral("Target :"), d.ClientArea());
  targetLabel->setBuddy(d.txtTarget);
  fields->addWidget(urlLabel, 0, 0, Qt::AlignRight);
  fields->addLayout(urlRow, 0, 1);
  fields->addWidget(targetLabel, 1, 0, Qt::AlignRight);
  fields->addWidget(d.txtTarget, 1, 1);
  if (extraLabel) {
    fields->addWidget(extraLabel, 2, 0, Qt::AlignRight);
    fields->addWidget(extraField, 2, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(d.btnOk);
  buttons->addWidget(d.btnCancel);
  // Giving the top layout the client area as parent makes the sub-layouts added to it its
  // children.
  auto* layout = new QVBoxLayout(d.ClientArea());
  layout->setContentsMargins(10, 8, 10, 10);
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignHCenter);
  layout->addWidget(explanation);
  if (note) {
    note->setAlignment(Qt::AlignHCenter);
    layout->addWidget(note);
  }
  layout->addLayout(fields);
  // The stretch sits above the buttons, so any extra height goes between the fields and the
  // buttons, and the buttons stay at the bottom.
  layout->addStretch(1);
  layout->addLayout(buttons);
}

// Adds a status bar text row to the shared layout; its OK insists on a URL before the dialog
// closes.
TfrmHotSpot::TfrmHotSpot(QWidget* parent) : TLinkDialog(parent) {
  setObjectName(QStringLiteral("frmHotSpot"));
  SetCaption("Add Hotspot URL");
  txtAlt = Named(new QLineEdit(ClientArea()), "txtAlt");
  QLabel* explanation = MakeLabel(
      "Enter the URL that this hotspot links to. A link to another web page must be a full web address "
      "(http://...). The target names the frame in which the link opens.",
      "lblExplain");
  LayOutLinkDialog(*this, explanation, MakeLabel("Status Bar Text", "lblAlt"), txtAlt, nullptr);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  // setFixedSize takes the current size, so it has to come after SetClientSize; together they make
  // the dialog a fixed size.
  SetClientSize(400, 190);
  setFixedSize(size());
  CentreOnScreen();
  cmbURL->setFocus();
}

std::string TfrmHotSpot::StatusText() const { return U(txtAlt->text()); }

// The dialog runs modally on the stack, and its three values are returned only on OK; Cancel or
// closing gives nullopt.
std::optional<THotSpotLink> AskHotSpot(QWidget* owner) {
  TfrmHotSpot dialog(owner);
  if (dialog.ShowModal() != platform::ModalResult::OK) return std::nullopt;
  return THotSpotLink{dialog.URL(), dialog.Target(), dialog.StatusText()};
}

// An empty URL keeps the dialog open and shows a message. A URL of spaces passes, because isEmpty
// does not trim.
void TfrmHotSpot::btnOkClick() {
  if (cmbURL->currentText().isEmpty()) {
    platform::ShowMessage(kEnterURLMessage);
    return;
  }
  accept();
}

// The same fields as the hotspot dialog, without the status text row and with a note line under
// the explanation.
TfrmDefaultHotSpot::TfrmDefaultHotSpot(QWidget* parent) : TLinkDialog(parent) {
  setObjectName(QStringLiteral("frmDefaultHotSpot"));
  SetCaption("Add Default URL");
  QLabel* explanation = MakeLabel(
      "Clicks outside every hotspot go to the default URL. A link to another web page must be a full web "
      "address (http://...). The target names the frame in which the link opens.",
      "lblExplain");
  QLabel* note = MakeLabel("(Note: The default tag only works in Netscape)", "lblNote");
  LayOutLinkDialog(*this, explanation, nullptr, nullptr, note);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  SetClientSize(400, 190);
  setFixedSize(size());
  CentreOnScreen();
  cmbURL->setFocus();
}

// Unlike the hotspot dialog, OK accepts an empty URL here, which the caller takes as an empty
// default link.
void TfrmDefaultHotSpot::btnOkClick() { accept(); }

// ---- map options -----------------------------------------------------------------

TfrmMapOptions::TfrmMapOptions(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmMapOptions"));
  SetCaption("Viver Eva Options");
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* client = ClientArea();
  // Makes a named line edit carrying its help context; it captures client by reference and is used
  // only inside this constructor.
  auto edit = [&](const char* name, int context) {
    auto* e = Named(new QLineEdit(client), name);
    SetHelpContext(e, context);
    return e;
  };
  txtMapName = edit("txtMapName", 22);
  txtAltDesc = edit("txtAltDesc", 23);
  txtBorderWidth = edit("txtBorderWidth", 24);
  txtHoriz = edit("txtHoriz", 25);
  txtVert = edit("txtVert", 26);
  // Only the three numeric fields are filtered, and this form's eventFilter sees their key presses
  // before they do.
  for (QLineEdit* e : {txtBorderWidth, txtHoriz, txtVert}) e->installEventFilter(this);
  cmbAlign = Named(new QComboBox(client), "cmbAlign");
  cmbAlign->setEditable(true);
  cmbAlign->setInsertPolicy(QComboBox::NoInsert);
  // Editable, so an alignment that is not in the list can still be typed. It is cleared so nothing
  // is chosen until the user picks a value or the caller fills one in.
  for (const char* a : {"TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT"}) cmbAlign->addItem(QString::fromLatin1(a));
  cmbAlign->setEditText(QString());
  SetHelpContext(cmbAlign, 27);
  btnOk = Named(new QPushButton(QStringLiteral("Ok"), client), "btnOk");
  btnOk->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), client), "btnCancel");
  btnCancel->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* explanation = new QLabel(
      QStringLiteral("Each map in a document needs a unique name. The other fields describe the picture "
                     "that shows the map."),
      client);
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignHCenter);
  auto* fields = new QGridLayout;
  int row = 0;
  // Each call puts a right-aligned label, buddied to its field, and the field itself on the next
  // grid row.
  auto add = [&](const char* caption, QWidget* field) {
    auto* label = new QLabel(QString::fromLatin1(caption), client);
    label->setBuddy(field);
    fields->addWidget(label, row, 0, Qt::AlignRight);
    fields->addWidget(field, row, 1);
    ++row;
  };
  add("Viver Eva Name", txtMapName);
  add("Alternate Description (for text-only browsers)", txtAltDesc);
  add("Border Width", txtBorderWidth);
  add("Horizontal spacing from text", txtHoriz);
  add("Vertical spacing from text", txtVert);
  add("Alignment", cmbAlign);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(10, 8, 10, 10);
  layout->addWidget(explanation);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons);
  SetClientSize(460, 260);
  setFixedSize(size());
  CentreOnScreen();
}

// Focus is set on each show, after the base class has handled it, so typing starts in the map
// name.
void TfrmMapOptions::showEvent(QShowEvent* event) {
  TGradientForm::showEvent(event);
  txtMapName->setFocus();
}

bool TfrmMapOptions::eventFilter(QObject* watched, QEvent* event) {
  // txtBorderWidthKeyPress: digits and backspace pass; dialog keys
  // (Enter, Escape, Tab) and Delete are not typed characters and go on to the dialog.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool dialogKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                           key->key() == Qt::Key_Delete;
    // Keys that produce no text, such as arrows, Home or Shift, pass untouched. Example: typing
    // "a" gives the text "a", which is not a digit, so true is returned and the edit never sees
    // it. Backspace gives "\b" and passes.
    if (!text.isEmpty() && !dialogKey) {
      // Text holding several characters is judged by its first one only.
      const char32_t typed = text.toUcs4().value(0);
      if (!BorderKeyPasses(typed)) return true;
    }
  }
  return TGradientForm::eventFilter(watched, event);
}

// Only the map name is required; the other fields may stay empty.
void TfrmMapOptions::btnOkClick() {
  if (txtMapName->text().isEmpty()) {
    platform::ShowMessage(kEnterMapNameMessage);
    return;
  }
  accept();
}

}  // namespace imagemap

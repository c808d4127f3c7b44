/*
 * Implements a modal editor over a registry-backed browser list, where each list entry is a
 * section name and its program path and DDE name are values in that section. Selecting an entry
 * sets shown_ and loads the two fields from its section. Leaving a field, selecting another entry
 * or closing the dialog writes the field back to shown_'s section. Adding writes a marker value to
 * create a section, deleting erases it, and Auto Find rescans through a separate TVorrBrowser and
 * reloads the list. Signals are blocked whenever the code moves the selection itself, so
 * lstBrowsersClick does not reload the fields.
 */
#include "textapplets/ui/browseredit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/paths.h"
#include "platform/asciicase.h"
#include "platform/dialogs.h"
#include "textapplets/model/browserlist.h"

namespace textapplets {
namespace {

// UTF-8 conversions used for every string passed between the Qt widgets and the registry.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace

TfrmEdit::TfrmEdit(platform::TRegIniFile& reg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), reg_(reg) {
  setObjectName("frmEdit");
  setWindowTitle("Edit Browsers");

  lstBrowsers = new QListWidget(this);
  lstBrowsers->setObjectName("lstBrowsers");
  btnAdd = new QPushButton("&Add Browser", this);
  btnAdd->setObjectName("btnAdd");
  btnDelete = new QPushButton("&Delete Browser", this);
  btnDelete->setObjectName("btnDelete");
  txtExe = new QLineEdit(this);
  txtExe->setObjectName("txtExe");
  btnBrowseEXE = new QPushButton("...", this);
  btnBrowseEXE->setObjectName("btnBrowseEXE");
  btnBrowseEXE->setFixedWidth(28);
  txtDDE = new QLineEdit(this);
  txtDDE->setObjectName("txtDDE");
  btnAutoFind = new QPushButton("Auto &Find", this);
  btnAutoFind->setObjectName("btnAutoFind");
  btnClose = new QPushButton("Close", this);
  btnClose->setObjectName("btnClose");
  for (QPushButton* b : {btnAdd, btnDelete, btnBrowseEXE, btnAutoFind, btnClose}) b->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lstBrowsers, 0, 0, 4, 1);
  grid->addWidget(btnAdd, 0, 1);
  grid->addWidget(btnDelete, 1, 1);
  grid->addWidget(btnAutoFind, 2, 1);
  grid->setRowStretch(3, 1);
  grid->addWidget(new QLabel("Location Of Browser Program", this), 4, 0, 1, 2);
  auto* exeRow = new QHBoxLayout;
  exeRow->addWidget(txtExe, 1);
  exeRow->addWidget(btnBrowseEXE);
  grid->addLayout(exeRow, 5, 0, 1, 2);
  grid->addWidget(new QLabel("DDE Name (e.g NETSCAPE or IEXPLORE)", this), 6, 0, 1, 2);
  grid->addWidget(txtDDE, 7, 0);
  grid->addWidget(btnClose, 7, 1);

  // A browser is chosen once it is selected; the list's focus alone only marks an entry.
  connect(lstBrowsers, &QListWidget::itemSelectionChanged, this, [this] { lstBrowsersClick(); });
  connect(btnBrowseEXE, &QPushButton::clicked, this, [this] { btnBrowseEXEClick(); });
  connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  connect(btnAutoFind, &QPushButton::clicked, this, [this] { btnAutoFindClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  txtExe->installEventFilter(this);
  txtDDE->installEventFilter(this);

  ClearFields();
  resize(316, 236);
}

void TfrmEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only show requests made by the program refill the list; re-shows sent by the window system,
  // such as restoring from minimized, do not.
  if (!event->spontaneous()) FormShow();
}

void TfrmEdit::FormShow() { FillList(); }

void TfrmEdit::FillList() {
  lstBrowsers->blockSignals(true);
  lstBrowsers->clear();
  for (const auto& name : BrowserNames(reg_)) lstBrowsers->addItem(Q(name));
  lstBrowsers->setCurrentRow(-1);
  lstBrowsers->blockSignals(false);
}

void TfrmEdit::EnableFields(bool enabled) {
  txtExe->setEnabled(enabled);
  txtDDE->setEnabled(enabled);
  btnDelete->setEnabled(enabled);
}

void TfrmEdit::ClearFields() {
  txtExe->clear();
  txtDDE->clear();
  shown_.clear();
  lstBrowsers->blockSignals(true);
  lstBrowsers->setCurrentRow(-1);
  lstBrowsers->clearSelection();
  lstBrowsers->blockSignals(false);
  // With shown_ cleared and the fields disabled, WriteField ignores them, so a later focus-out
  // cannot write empty text to any section.
  EnableFields(false);
}

QListWidgetItem* TfrmEdit::ChosenItem() const {
  const auto selected = lstBrowsers->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void TfrmEdit::lstBrowsersClick() {
  QListWidgetItem* item = ChosenItem();
  if (!item) return;
  // A field being left while another browser is chosen still belongs to the one it shows.
  if (txtExe->hasFocus()) WriteField(txtExe);
  if (txtDDE->hasFocus()) WriteField(txtDDE);
  shown_ = S(item->text());
  EnableFields(true);
  txtExe->setText(Q(reg_.ReadString(shown_, kExeName, "")));
  txtDDE->setText(Q(reg_.ReadString(shown_, kDdeName, "")));
}

void TfrmEdit::WriteField(QLineEdit* edit) {
  // Nothing is written while no browser is shown or the field is disabled, which covers the
  // cleared state after a delete or before any selection.
  if (shown_.empty() || !edit->isEnabled()) return;
  reg_.WriteString(shown_, edit == txtExe ? kExeName : kDdeName, S(edit->text()));
}

void TfrmEdit::txtExeExit() { WriteField(txtExe); }
void TfrmEdit::txtDDEExit() { WriteField(txtDDE); }

bool TfrmEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtExe) txtExeExit();
    else if (watched == txtDDE) txtDDEExit();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmEdit::done(int result) {
  // Closing with the focus in a field still writes it, as leaving it would.
  if (txtExe->hasFocus()) txtExeExit();
  if (txtDDE->hasFocus()) txtDDEExit();
  QDialog::done(result);
}

void TfrmEdit::btnBrowseEXEClick() {
  if (shown_.empty()) return;
  platform::DialogRequest r;
  // Programs here have no extension: the dialog opens on every file.
  r.caption = "All Files (*);;Executable Programs (*.exe *.com)";
  const std::string current = S(txtExe->text());
  if (!current.empty()) r.initial = vorrel::ExtractFilePath(current);
  if (auto chosen = platform::Dialogs().openFile(r)) {
    txtExe->setText(Q(*chosen));
    // Focus moves to txtExe so that leaving it later writes the new path through the focus-out
    // filter; setText alone writes nothing.
    txtExe->setFocus();
  }
}

void TfrmEdit::btnAddClick() {
  const std::string name = platform::InputBox(
      "Please enter a descriptive name for the browser (e.g. Netscape, Internet Explorer)", "Browser Name", "");
  // An empty name is dropped here; RefusedBrowserName returns a non-empty message when it rejects
  // a name.
  if (name.empty()) return;
  if (const std::string refused = RefusedBrowserName(name); !refused.empty()) {
    platform::ShowMessage(refused);
    return;
  }
  // Names are compared ignoring ASCII case, so "Opera" is refused when "OPERA" is already listed.
  for (int i = 0; i < lstBrowsers->count(); ++i) {
    if (platform::ascii::Same(S(lstBrowsers->item(i)->text()), name)) {
      platform::ShowMessage("That name has already been used.  Please choose another name.");
      return;
    }
  }
  // Writing a marker value gives the new browser a section even if both of its fields stay empty.
  reg_.WriteString(name, kCreated, "Manually");
  lstBrowsers->addItem(Q(name));
  // ClearFields resets shown_ and disables the fields, so the lines below select the new row
  // silently and enable the fields by hand.
  ClearFields();
  lstBrowsers->blockSignals(true);
  lstBrowsers->setCurrentRow(lstBrowsers->count() - 1);
  lstBrowsers->blockSignals(false);
  shown_ = name;
  EnableFields(true);
  txtExe->setFocus();
}

void TfrmEdit::btnDeleteClick() {
  QListWidgetItem* item = ChosenItem();
  if (!item) return;
  const std::string name = S(item->text());
  if (!vorrel::ConfirmYesNo("Are you sure you wish to remove " + name + " from the list ?")) return;
  reg_.EraseSection(name);
  // shown_ is cleared right after the erase so that no later field write can recreate the section.
  shown_.clear();
  delete lstBrowsers->takeItem(lstBrowsers->row(item));
  ClearFields();
}

void TfrmEdit::btnAutoFindClick() {
  TVorrBrowser finder;
  // The finder is set to skip searching on creation and pointed at the same registry file, then
  // searched explicitly; FillList afterwards reloads whatever sections the search left.
  finder.FindBrowsersOnCreate = false;
  finder.SetRegPath(reg_.fileName());
  finder.Loaded();
  finder.FindBrowsers(true);
  FillList();
  ClearFields();
}

void TfrmEdit::btnCloseClick() { close(); }

void EditBrowsers(TVorrBrowser& browsers) {
  platform::TRegIniFile* reg = browsers.Registry();
  // A browser list with no registry object has nothing to edit, so no dialog is shown.
  if (!reg) return;
  TfrmEdit dialog(*reg);
  dialog.exec();
}

}  // namespace textapplets

// The "What" page: the terms list, its edit boxes, the special texts, and
// the scheme commands both list pages share.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

#include "common/text.h"
#include "findreplace/ui/mainwindow.h"
#include "findreplace/ui/widgets.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"

namespace findreplace {

namespace {

// What the Find and Replace boxes show while no term is chosen.
constexpr const char* kChooseATerm = "Choose a term in the list above, or press Add, to type here.";

// btnUseSpecialCharClick shows this when [BETWEEN] is to go into Replace while Find holds none.
constexpr const char* kBetweenRule =
    "The [BETWEEN] variable can only be placed in the 'Replace' box if the 'Find' box also contains one.";

// The name typed into the scheme name box; empty when cancelled or left empty.
std::string AskSchemeName() { return platform::InputBox("Scheme Name ?", "Scheme Name ?", ""); }

}  // namespace

// Builds the What controls on tbTargets and wires them up, and most handlers run through
// platform::RunGuarded. SetTermBoxesEnabled touches both edit boxes, so it must come after both
// are made.
void TfrmMultiFile::BuildWhatPage() {
  QWidget* page = tbTargets;
  // The terms list, its boxes and Case Sensitive stand in a column left of
  // the buttons; Tab goes down the column before it comes to the buttons.
  pnlTerms = new QWidget(page);
  pnlTerms->setObjectName("pnlTerms");
  lvTerms = new QTreeWidget(pnlTerms);
  lvTerms->setObjectName("lvTerms");
  lvTerms->setRootIsDecorated(false);
  lvTerms->setHeaderLabels({"Find", "Replace", "Match Case"});
  lvTerms->setSelectionMode(QAbstractItemView::SingleSelection);
  lvTerms->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvTerms->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvTerms->setGeometry(8, 8, 350, 64);
  lvTerms->viewport()->installEventFilter(this);
  // A click hands rightOfFind_ on to lvTermsClick, which uses it to choose which box gets the
  // focus.
  connect(lvTerms, &QTreeWidget::itemClicked, this,
          [this] { platform::RunGuarded([this] { lvTermsClick(rightOfFind_); }); });
  // A term chosen with the arrow keys or Space shows in the boxes as a
  // clicked one does; the focus stays in the list. The line under the list's
  // cursor is the one chosen (Tab into the list puts it on the first line).
  connect(lvTerms, &QTreeWidget::itemSelectionChanged, this, [this] { platform::RunGuarded([this] { lvTermsSelect(); }); });
  // Moving the current line, as the arrow keys do, selects it. That selection change reaches
  // lvTermsSelect, which shows the line in the boxes.
  connect(lvTerms, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* now) {
    if (now && !now->isSelected()) now->setSelected(true);
  });

  auto* lblFind = new QLabel("Find", pnlTerms);
  lblFind->setObjectName("lblFind");
  txtFind = new QPlainTextEdit(pnlTerms);
  txtFind->setObjectName("txtFind");
  auto* lblReplace = new QLabel("Replace", pnlTerms);
  lblReplace->setObjectName("lblReplace");
  txtReplace = new QPlainTextEdit(pnlTerms);
  txtReplace->setObjectName("txtReplace");
  SetTermBoxesEnabled(false);
  for (QPlainTextEdit* e : {txtFind, txtReplace}) {
    // Tab leaves the box instead of typing a tab character.
    e->setTabChangesFocus(true);
    e->installEventFilter(this);
  }
  // Both handlers write the box text into the current term's cell, except while ShowTerm is
  // filling the boxes.
  connect(txtFind, &QPlainTextEdit::textChanged, this, [this] { txtFindChange(); });
  connect(txtReplace, &QPlainTextEdit::textChanged, this, [this] { txtReplaceChange(); });
  chkCaseSensitive = new QCheckBox("&Case Sensitive", pnlTerms);
  chkCaseSensitive->setObjectName("chkCaseSensitive");
  connect(chkCaseSensitive, &QCheckBox::clicked, this, [this] { chkCaseSensitiveClick(); });

  btnAdd = MakeSpeedButton(page, "btnAdd", "Add a Find and/or Replace term");
  btnDeleteTerm = MakeSpeedButton(page, "btnDeleteTerm", "Remove the current term from the list");
  btnClear = MakeSpeedButton(page, "btnClear", "Clear all the terms");
  btnSchemeWhat = MakeSpeedButton(page, "btnSchemeWhat", "Show or hide the term schemes");
  btnSpecial = MakeSpeedButton(page, "btnSpecial", "Show or hide the special texts");
  connect(btnAdd, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnAddClick(); }); });
  connect(btnDeleteTerm, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnDeleteTermClick(); }); });
  connect(btnClear, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnClearClick(); }); });
  // Acts as a toggle: ShowForm gets an empty name while panelOpen_ is set, and SCHEMEWHAT
  // otherwise.
  connect(btnSchemeWhat, &QToolButton::clicked, this, [this] {
    platform::RunGuarded([this] { ShowForm(panelOpen_ ? "" : "SCHEMEWHAT"); });
  });
  connect(btnSpecial, &QToolButton::clicked, this, [this] {
    platform::RunGuarded([this] { ShowForm(pnlSpecial->isVisible() ? "" : "SPECIAL"); });
  });

  // MakeSchemePanel builds the shared scheme controls. Its parts are kept in the What members, and
  // its append box becomes chkAppend, which DisplayWhatScheme reads.
  const TSchemePanel scheme = MakeSchemePanel(page, kWhat, "chkAppend");
  pnlSchemeWhat = scheme.panel;
  cmbSchemeWhat = scheme.box;
  btnSaveSchemeWhat = scheme.save;
  btnSaveAsWhat = scheme.saveAs;
  btnDeleteSchemeWhat = scheme.del;
  btnUseSchemeWhat = scheme.use;
  chkAppend = scheme.append;
  // The doubled ampersand shows as one literal & instead of marking a shortcut key.
  pnlSpecial = new QGroupBox("Special Chars && Commands", page);
  pnlSpecial->setObjectName("pnlSpecial");
  pnlSpecial->resize(150, 100);
  cmbSpecial = new QComboBox(pnlSpecial);
  cmbSpecial->setObjectName("cmbSpecial");
  cmbSpecial->addItems({kSpecialTab, kSpecialEndOfLine, kSpecialBetween});
  // No special text is chosen at first, so Use It does nothing until one is picked.
  cmbSpecial->setCurrentIndex(-1);
  cmbSpecial->setGeometry(8, 20, 134, 22);
  btnUseSpecialChar = new QToolButton(pnlSpecial);
  btnUseSpecialChar->setObjectName("btnUseSpecialChar");
  btnUseSpecialChar->setText("Use &It");
  btnUseSpecialChar->setGeometry(8, 50, 134, 24);
  // A click must not take the focus, so the edit box last entered keeps its
  // caret; Tab comes to the button (the box keeps its caret all the same).
  btnUseSpecialChar->setFocusPolicy(Qt::TabFocus);
  pnlSpecial->hide();
  connect(btnUseSpecialChar, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnUseSpecialCharClick(); }); });

  ConnectListChanges(lvTerms);
}

// Points every change signal of the list's model, and its selection changes, at one lambda that
// sets listsChanged_. Edits made through txtFindChange and its siblings raise dataChanged, so
// typing in a box sets the flag too.
void TfrmMultiFile::ConnectListChanges(QTreeWidget* list) {
  // Any change the list reports, the selection included, makes the next
  // Replace build its file list again.
  QAbstractItemModel* model = list->model();
  auto set = [this] { listsChanged_ = true; };
  connect(model, &QAbstractItemModel::rowsInserted, this, set);
  connect(model, &QAbstractItemModel::rowsRemoved, this, set);
  connect(model, &QAbstractItemModel::dataChanged, this, set);
  connect(model, &QAbstractItemModel::modelReset, this, set);
  connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, set);
}

std::vector<TTerm> TfrmMultiFile::Terms() const { return ListItems<TTerm>(lvTerms); }

void TfrmMultiFile::SetTermsFromList(const std::vector<TTerm>& terms) {
  // ShowForm("NOSELECT") runs before the old lines are replaced, in the same order btnClearClick
  // uses before clearing.
  ShowForm("NOSELECT");
  SetListItems(lvTerms, terms);
}

void TfrmMultiFile::ShowTerm(QTreeWidgetItem* item) {
  // currentTerm_ is set first, so later box edits go to this line. updating_ is held while the
  // boxes are filled, so their textChanged handlers do not write the text back into the line. Any
  // non-empty Match Case cell checks the box.
  currentTerm_ = item;
  updating_ = true;
  txtFind->setPlainText(item->text(0));
  txtReplace->setPlainText(item->text(1));
  chkCaseSensitive->setChecked(!item->text(2).isEmpty());
  updating_ = false;
  SetTermBoxesEnabled(true);
}

void TfrmMultiFile::SetTermBoxesEnabled(bool enabled) {
  // Until a term is chosen the boxes take no text, and say so.
  const QString unchosen = enabled ? QString() : QString(kChooseATerm);
  for (QPlainTextEdit* e : {txtFind, txtReplace}) {
    e->setEnabled(enabled);
    e->setPlaceholderText(unchosen);
  }
}

void TfrmMultiFile::btnAddClick() {
  // Making the new line current selects it, so lvTermsSelect may already show it. ShowTerm is then
  // called directly as well, and the focus ends in txtFind.
  QTreeWidgetItem* item = AddListLine(lvTerms, ListLine(NewTerm()));
  lvTerms->setCurrentItem(item);
  lvTerms->setFocus();
  ShowTerm(item);
  txtFind->setFocus();
}

void TfrmMultiFile::lvTermsClick(bool rightOfFind) {
  QTreeWidgetItem* item = lvTerms->currentItem();
  // Nothing changes when no line is current or the current line is not selected.
  if (!item || !item->isSelected()) return;
  ShowTerm(item);
  (rightOfFind ? txtReplace : txtFind)->setFocus();
}

void TfrmMultiFile::lvTermsSelect() {
  const QList<QTreeWidgetItem*> chosen = lvTerms->selectedItems();
  // Acts only on exactly one chosen line that is not already shown. A repeated signal for the same
  // line therefore does not refill the boxes and reset their caret.
  if (chosen.size() == 1 && chosen.front() != currentTerm_) ShowTerm(chosen.front());
}

void TfrmMultiFile::txtFindChange() {
  if (updating_ || !currentTerm_) return;
  // Each keystroke rewrites column 0 of the line, and the model's dataChanged then sets
  // listsChanged_.
  currentTerm_->setText(0, txtFind->toPlainText());
}

void TfrmMultiFile::txtReplaceChange() {
  if (updating_ || !currentTerm_) return;
  currentTerm_->setText(1, txtReplace->toPlainText());
}

void TfrmMultiFile::chkCaseSensitiveClick() {
  if (updating_ || !currentTerm_) return;
  // Match Case is stored as "Yes" or empty, and ShowTerm reads any non-empty text as checked.
  currentTerm_->setText(2, chkCaseSensitive->isChecked() ? "Yes" : "");
}

void TfrmMultiFile::SwapTerms() {
  // Swaps Find and Replace on every line and leaves Match Case as it is.
  for (int i = 0; i < lvTerms->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = lvTerms->topLevelItem(i);
    const QString find = it->text(0);
    it->setText(0, it->text(1));
    it->setText(1, find);
  }
  // Shows the current line again so the boxes hold the swapped texts. ShowTerm's updating_ guard
  // keeps the boxes from writing back.
  if (currentTerm_) ShowTerm(currentTerm_);
}

bool TfrmMultiFile::RemoveSelectedItems(QTreeWidget* list) {
  // Returns false and removes nothing when no line is selected or the user answers no.
  if (list->selectedItems().isEmpty()) return false;
  if (!AskYesNo("Are you sure you want to remove the selected items(s) ?", "Removing From List"))
    return false;
  // Walks from the last line down, so a deletion does not move the lines still to visit. Deleting
  // the current term clears currentTerm_, so the box handlers stop writing to it.
  for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* it = list->topLevelItem(i);
    if (!it->isSelected()) continue;
    if (it == currentTerm_) currentTerm_ = nullptr;
    delete it;
  }
  return true;
}

void TfrmMultiFile::btnDeleteTermClick() {
  if (RemoveSelectedItems(lvTerms)) ShowForm("NOSELECT");
}

void TfrmMultiFile::btnClearClick() {
  if (!AskYesNo("Clear all the find and replace terms in the list ?", "Clearing ZUREZ Values"))
    return;
  ShowForm("NOSELECT");
  lvTerms->clear();
  // With nothing chosen, a later Save asks for a name instead of overwriting the scheme that was
  // shown.
  cmbSchemeWhat->setCurrentIndex(-1);
}

void TfrmMultiFile::btnUseSpecialCharClick() {
  // Nothing happens until a box has been entered and a special text chosen.
  if (!lastEntered_ || cmbSpecial->currentIndex() < 0) return;
  const std::string special = S(cmbSpecial->currentText());
  // [BETWEEN] may go into Replace only when Find already holds it in any letter case. The check
  // runs on a lower-cased copy of Find.
  if (special == kSpecialBetween && lastEntered_ == txtReplace &&
      vorrel::AnsiLowerCase(S(txtFind->toPlainText())).find("[between]") == std::string::npos) {
    platform::ShowMessage(kBetweenRule);
    return;
  }
  InsertSpecial(special);
}

// Inserts at the caret; a selection is first collapsed to its end, so
// nothing is overwritten.
void TfrmMultiFile::InsertSpecial(const std::string& text) {
  QTextCursor c = lastEntered_->textCursor();
  c.setPosition(c.selectionEnd());
  c.insertText(Q(text));
  // Setting the cursor back leaves the caret just after the inserted text.
  lastEntered_->setTextCursor(c);
}

// ---- schemes ----------------------------------------------------------------

QComboBox* TfrmMultiFile::SchemeBox(const std::string& kind) const {
  // Any kind but kWhat, kReport included, gives the Where box.
  return kind == kWhat ? cmbSchemeWhat : cmbSchemeWhere;
}

void TfrmMultiFile::GetSchemes(const std::string& kind) {
  QComboBox* box = SchemeBox(kind);
  box->clear();
  for (const std::string& name : store_.GetSchemes(kind)) box->addItem(Q(name));
  box->setCurrentIndex(-1);
}

bool TfrmMultiFile::SaveScheme(const std::string& name, const std::string& kind) {
  // Each kind saves its own data: the terms, the targets, or the files of the report rows. A
  // failed write returns false and leaves the boxes as they were.
  bool written = false;
  if (kind == kWhat) written = store_.SaveWhatScheme(name, Terms());
  else if (kind == kWhere) written = store_.SaveWhereScheme(name, Targets());
  else written = store_.SaveReportScheme(name, RowFiles(ReportListRows()));
  if (!written) return false;
  // Report schemes are listed with the Where schemes, so saving kReport refills the Where box.
  const std::string shownIn = kind == kWhat ? kWhat : kWhere;
  GetSchemes(shownIn);
  QComboBox* box = SchemeBox(shownIn);
  // Chooses the saved name by exact, case-sensitive text. If the name is absent, findText gives -1
  // and nothing is chosen.
  box->setCurrentIndex(box->findText(Q(name), Qt::MatchFixedString | Qt::MatchCaseSensitive));
  return true;
}

void TfrmMultiFile::btnSaveSchemeClick(const std::string& kind) {
  QComboBox* box = SchemeBox(kind);
  // With a scheme chosen, Save overwrites it under its name. Otherwise it asks for a name, as Save
  // As does.
  if (box->currentIndex() >= 0) SaveScheme(S(box->currentText()), kind);
  else btnSaveAsClick(kind);
}

void TfrmMultiFile::btnSaveAsClick(const std::string& kind) {
  const std::string name = AskSchemeName();
  if (name.empty()) return;  // cancelled, or no name: nothing to save under
  SaveScheme(name, kind);
}

void TfrmMultiFile::btnUseSchemeClick(const std::string& kind) {
  const std::string name = S(SchemeBox(kind)->currentText());
  // Every kind other than kWhat loads into the targets list.
  if (kind == kWhat) DisplayWhatScheme(name);
  else DisplayWhereScheme(name);
}

bool TfrmMultiFile::DisplayWhatScheme(const std::string& name) {
  // The store receives the current terms and the append flag and fills the vector it is given. The
  // list is set only when the store reports success.
  std::vector<TTerm> terms = Terms();
  if (!store_.DisplayWhatScheme(name, terms, chkAppend->isChecked())) return false;
  SetTermsFromList(terms);
  return true;
}

bool TfrmMultiFile::DisplayWhereScheme(const std::string& name) {
  std::vector<TTarget> targets = Targets();
  if (!store_.DisplayWhereScheme(name, targets, chkAppendWhere->isChecked())) return false;
  SetTargetsFromList(targets);
  return true;
}

void TfrmMultiFile::btnDeleteSchemeClick(const std::string& kind) {
  QComboBox* box = SchemeBox(kind);
  if (box->currentIndex() < 0) return;
  if (!AskYesNo("Are you sure you want to delete the current scheme ?", "Deleting Scheme"))
    return;
  // The name is read before the line leaves the box. The box is then left with nothing chosen, and
  // the store deletes the scheme.
  const std::string name = S(box->currentText());
  box->removeItem(box->currentIndex());
  box->setCurrentIndex(-1);
  store_.DeleteScheme(kind, name);
}

void TfrmMultiFile::btnCreateSchemeClick() {
  // A report scheme needs at least one report line; with none, a message shows and no name is
  // asked for.
  if (lvReport->topLevelItemCount() == 0) {
    platform::ShowMessage("There must be at least one file listed in the report above before building a scheme.");
    return;
  }
  const std::string name = AskSchemeName();
  if (name.empty()) return;
  // Once saved as kReport, the new scheme shows in the Where box.
  SaveScheme(name, kReport);
}

}  // namespace findreplace

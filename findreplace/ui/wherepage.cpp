// The "Where" page (local files and the targets list) and the "Special"
// page (publishing, file name case, backups).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStorageInfo>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "common/paths.h"
#include "common/text.h"
#include "findreplace/ui/mainwindow.h"
#include "platform/files.h"
#include "findreplace/ui/widgets.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"

namespace findreplace {

namespace {

// Item data role under which each folder-list line keeps the full path it stands for, so the
// indented caption never has to be parsed back into a path.
constexpr int kPathRole = Qt::UserRole;

// Entries of a folder, not hidden, in name order: its subfolders or its files.
QStringList Entries(const std::string& folder, QDir::Filters filter) {
  // The folder comes in as UTF-8 text and is turned into a QString for QDir.
  QDir dir(Q(folder));
  // NoDotAndDotDot leaves out "." and "..". IgnoreCase sorts "alpha", "Beta" and "gamma" in that
  // order rather than putting capitals first.
  return dir.entryList(filter | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

void TfrmMultiFile::BuildWherePage() {
  QWidget* page = tbWhere;
  grpLocal = new QGroupBox("Local Files", page);
  grpLocal->setObjectName("grpLocal");
  grpLocal->setGeometry(4, 4, 350, 190);
  drvLocal = new QComboBox(grpLocal);
  drvLocal->setObjectName("drvLocal");
  dirLocal = new QListWidget(grpLocal);
  dirLocal->setObjectName("dirLocal");
  fileLocal = new QListWidget(grpLocal);
  fileLocal->setObjectName("fileLocal");
  // Several files can be selected at once, and btnAddFilesClick adds every selected file.
  fileLocal->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (QListWidget* l : {dirLocal, fileLocal}) {
    l->setDragEnabled(true);
    l->setDragDropMode(QAbstractItemView::DragOnly);
    // The filter goes on the viewport, where the items are drawn and mouse events arrive, so the
    // window's own event filter sees them rather than only the list's frame.
    l->viewport()->installEventFilter(this);
  }
  cmbLocal = new QComboBox(grpLocal);
  cmbLocal->setObjectName("cmbLocal");
  cmbLocal->setEditable(true);
  // Typed text is not added as a new item; Return sends it through ApplyFilter like a chosen item.
  cmbLocal->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kFilterItems) cmbLocal->addItem(QString::fromLatin1(item));
  // activated is emitted only on a user choice, not when code sets the index.
  connect(cmbLocal, qOverload<int>(&QComboBox::activated), this,
          [this] { platform::RunGuarded([this] { ApplyFilter(); }); });
  connect(cmbLocal->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { platform::RunGuarded([this] { ApplyFilter(); }); });
  // The item data holds the root path, because FillDrives stores each root as both caption and
  // data. An index below zero or a change made while updating_ is set is ignored.
  connect(drvLocal, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (updating_ || index < 0) return;
    const std::string root = S(drvLocal->itemData(index).toString());
    platform::RunGuarded([this, root] { SetDirectory(root); });
  });
  // The path is copied into a string before SetDirectory runs, because SetDirectory clears
  // dirLocal and so deletes this item.
  connect(dirLocal, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const std::string folder = S(item->data(kPathRole).toString());
    platform::RunGuarded([this, folder] { SetDirectory(folder); });
  });
  connect(fileLocal, &QListWidget::itemActivated, this,
          [this] { platform::RunGuarded([this] { fileLocalDblClick(); }); });

  // A single "&" would mark a mnemonic in a group box title; "&&" shows one ampersand.
  grpTargets = new QGroupBox("Target Files && Directories", page);
  grpTargets->setObjectName("grpTargets");
  grpTargets->setGeometry(4, 200, 350, 100);
  lvWhere = new QTreeWidget(grpTargets);
  lvWhere->setObjectName("lvWhere");
  // The targets are a flat list, so no expand indicators are drawn.
  lvWhere->setRootIsDecorated(false);
  lvWhere->setHeaderLabels({"Target", "Type", "Do Subdirectories"});
  // Type and Do Subdirectories as wide as their headings and values; the
  // targets take the rest, a long one shortened in the middle, so that every
  // column stays in view.
  lvWhere->setTextElideMode(Qt::ElideMiddle);
  lvWhere->header()->setStretchLastSection(false);
  lvWhere->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvWhere->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lvWhere->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  lvWhere->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvWhere->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Cells change only through code such as chkSubDirsClick, never by in-place editing.
  lvWhere->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Drops must be accepted on both the list and its viewport, since drag and drop events arrive at
  // the viewport; the filters on both let the window handle them.
  lvWhere->setAcceptDrops(true);
  lvWhere->viewport()->setAcceptDrops(true);
  lvWhere->viewport()->installEventFilter(this);
  lvWhere->installEventFilter(this);
  connect(lvWhere, &QTreeWidget::itemClicked, this, [this] { platform::RunGuarded([this] { lvWhereClick(); }); });
  connect(lvWhere, &QTreeWidget::itemActivated, this,
          [this] { platform::RunGuarded([this] { lvWhereDblClick(); }); });
  chkSubDirs = new QCheckBox("Sub Dirs", grpTargets);
  chkSubDirs->setObjectName("chkSubDirs");
  // Stays disabled until the first click on the targets list, where lvWhereClick enables it.
  chkSubDirs->setEnabled(false);
  connect(chkSubDirs, &QCheckBox::clicked, this, [this] { platform::RunGuarded([this] { chkSubDirsClick(); }); });
  chkAvoidGraphics = new QCheckBox("Do not process graphics files", grpTargets);
  chkAvoidGraphics->setObjectName("chkAvoidGraphics");
  // Ticked by default; Options copies this state into avoidGraphics.
  chkAvoidGraphics->setChecked(true);
  auto* lblGraphics = new QLabel("(gif,jpg,png,tif)", page);
  lblGraphics->setObjectName("lblGraphics");
  lblGraphics->setParent(grpTargets);

  btnAddFiles = MakeSpeedButton(page, "btnAddFiles", "Add the current directory or file(s) to the target list");
  btnRemoveTargets = MakeSpeedButton(page, "btnRemoveTargets", "Remove the current target from the target list");
  btnClearWhere = MakeSpeedButton(page, "btnClearWhere", "Clear the target list");
  btnSchemeWhere = MakeSpeedButton(page, "btnSchemeWhere", "Show or hide the target schemes");
  connect(btnAddFiles, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnAddFilesClick(); }); });
  connect(btnRemoveTargets, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnRemoveTargetsClick(); }); });
  connect(btnClearWhere, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnClearWhereClick(); }); });
  connect(btnSchemeWhere, &QToolButton::clicked, this, [this] {
    // An empty name is passed while panelOpen_ is set, and "SCHEMEWHERE" otherwise, so the one
    // button both shows and hides the panel.
    platform::RunGuarded([this] { ShowForm(panelOpen_ ? "" : "SCHEMEWHERE"); });
  });

  // The panel's widgets are named after the kind; the struct's pointers are copied into the
  // window's members.
  const TSchemePanel scheme = MakeSchemePanel(page, kWhere, "chkAppendWhere");
  pnlSchemeWhere = scheme.panel;
  cmbSchemeWhere = scheme.box;
  btnSaveSchemeWhere = scheme.save;
  btnSaveAsWhere = scheme.saveAs;
  btnDeleteSchemeWhere = scheme.del;
  btnUseSchemeWhere = scheme.use;
  chkAppendWhere = scheme.append;

  // Both pages' scheme buttons exist from here on.
  for (const char* kind : {kWhat, kWhere}) {
    // The kind is copied into a std::string, so each handler owns its text instead of pointing
    // into the loop.
    const std::string k = kind;
    auto wire = [this, k](const char* name, std::function<void()> f) {
      // Finds the button by object name, which is the given prefix followed by the kind's text.
      auto* b = findChild<QToolButton*>(QString::fromLatin1(name) + Q(k));
      // f is captured by value because wire's parameter ends when wire returns, while the
      // connection lasts.
      connect(b, &QToolButton::clicked, this, [f] { platform::RunGuarded(f); });
    };
    wire("btnSaveScheme", [this, k] { btnSaveSchemeClick(k); });
    wire("btnSaveAs", [this, k] { btnSaveAsClick(k); });
    wire("btnDeleteScheme", [this, k] { btnDeleteSchemeClick(k); });
    wire("btnUseScheme", [this, k] { btnUseSchemeClick(k); });
  }
  ConnectListChanges(lvWhere);
  // Runs last, once drvLocal exists, to list the mounted volumes.
  FillDrives();
}

// Unlike the Where page's fixed geometry, this page stacks its parts in a vertical layout, with a
// stretch at the end that keeps them at the top.
void TfrmMultiFile::BuildSpecialPage() {
  QWidget* page = tbSpecial;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);

  chkPublish = new QCheckBox("Publish To A Different Directory", page);
  chkPublish->setObjectName("chkPublish");
  grpPublish = new QGroupBox(page);
  grpPublish->setObjectName("grpPublish");
  // Disabled until chkPublish is ticked; chkPublishClick keeps the group's state in step with the
  // box.
  grpPublish->setEnabled(false);
  auto* pub = new QGridLayout(grpPublish);
  pub->setContentsMargins(6, 4, 6, 4);
  pub->setVerticalSpacing(2);
  txtPublishSourceDir = new QLineEdit(grpPublish);
  txtPublishSourceDir->setObjectName("txtPublishSourceDir");
  txtPublishDestDir = new QLineEdit(grpPublish);
  txtPublishDestDir->setObjectName("txtPublishDestDir");
  btnBrowseSource = MakeSpeedButton(grpPublish, "btnBrowseSource", "Browse for the Root Source Directory");
  btnBrowseDest = MakeSpeedButton(grpPublish, "btnBrowseDest", "Browse for the Root Destination Directory");
  chkPublishAll = new QCheckBox("Publish all files including those not affected by changes", grpPublish);
  chkPublishAll->setObjectName("chkPublishAll");
  // Each label spans both columns, above a row holding its field and its browse button.
  pub->addWidget(new QLabel("Root Source Directory", grpPublish), 0, 0, 1, 2);
  pub->addWidget(txtPublishSourceDir, 1, 0);
  pub->addWidget(btnBrowseSource, 1, 1);
  pub->addWidget(new QLabel("Root Destination Directory", grpPublish), 2, 0, 1, 2);
  pub->addWidget(txtPublishDestDir, 3, 0);
  pub->addWidget(btnBrowseDest, 3, 1);
  pub->addWidget(chkPublishAll, 4, 0, 1, 2);

  rgFilenameCase = new QGroupBox("Filename Case", page);
  rgFilenameCase->setObjectName("rgFilenameCase");
  auto* cases = new QHBoxLayout(rgFilenameCase);
  cases->setContentsMargins(6, 2, 6, 2);
  filenameCaseButtons = new QButtonGroup(rgFilenameCase);
  const char* caseItems[] = {"No Change", "UPPER CASE", "lower case"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(caseItems[i]), rgFilenameCase);
    b->setObjectName(QString("rgFilenameCase%1").arg(i));
    // Button ids 0 to 2 follow caseItems. rgFilenameCaseClick stores the id and Options casts it
    // to TFilenameCase, so the order here fixes those values.
    filenameCaseButtons->addButton(b, i);
    cases->addWidget(b);
  }
  // Starts on No Change, so checkedId has a valid id from the outset.
  filenameCaseButtons->button(0)->setChecked(true);

  chkBackup = new QCheckBox("Make &Backups", page);
  chkBackup->setObjectName("chkBackup");
  // Ticked, with grpBackup left enabled, which matches chkBackupClick's rule that the group
  // follows the box.
  chkBackup->setChecked(true);
  grpBackup = new QGroupBox(page);
  grpBackup->setObjectName("grpBackup");
  auto* backup = new QGridLayout(grpBackup);
  backup->setContentsMargins(6, 2, 6, 2);
  txtBackupDir = new QLineEdit(grpBackup);
  txtBackupDir->setObjectName("txtBackupDir");
  btnBrowseBackup = MakeSpeedButton(grpBackup, "btnBrowseBackup", "Browse for the Backup Directory");
  backup->addWidget(new QLabel("Backup Directory (optional)", grpBackup), 0, 0, 1, 2);
  backup->addWidget(txtBackupDir, 1, 0);
  backup->addWidget(btnBrowseBackup, 1, 1);

  layout->addWidget(chkPublish);
  layout->addWidget(grpPublish);
  layout->addWidget(rgFilenameCase);
  layout->addWidget(chkBackup);
  layout->addWidget(grpBackup);
  layout->addStretch(1);

  connect(chkPublish, &QCheckBox::clicked, this, [this] { platform::RunGuarded([this] { chkPublishClick(); }); });
  connect(chkBackup, &QCheckBox::clicked, this, [this] { chkBackupClick(); });
  connect(txtPublishSourceDir, &QLineEdit::editingFinished, this,
          [this] { platform::RunGuarded([this] { txtPublishSourceDirExit(); }); });
  connect(txtPublishDestDir, &QLineEdit::editingFinished, this,
          [this] { platform::RunGuarded([this] { txtPublishDestDirExit(); }); });
  connect(filenameCaseButtons, &QButtonGroup::idClicked, this,
          [this] { platform::RunGuarded([this] { rgFilenameCaseClick(); }); });
  // Each browse button, the value name under "Default Dirs" that remembers its folder, and the
  // field it fills.
  const std::tuple<QToolButton*, const char*, QLineEdit*> browse[] = {
      {btnBrowseSource, "Publish Source Dir", txtPublishSourceDir},
      {btnBrowseDest, "Publish Destination Dir", txtPublishDestDir},
      {btnBrowseBackup, "Publish Backup Dir", txtBackupDir}};
  for (const auto& [button, value, field] : browse) {
    // Copied because C++17 lambdas cannot capture structured bindings. The name also becomes a
    // std::string that the handler owns.
    QLineEdit* f = field;
    const std::string v = value;
    connect(button, &QToolButton::clicked, this, [this, f, v] {
      platform::RunGuarded([this, f, v] {
        const std::string folder = BrowseForDir(v, S(f->text()));
        // BrowseForDir gives an empty string on cancel, so the field then keeps its text.
        if (!folder.empty()) f->setText(Q(folder));
      });
    });
  }
}

// ---- targets ----------------------------------------------------------------

std::vector<TTarget> TfrmMultiFile::Targets() const { return ListItems<TTarget>(lvWhere); }

void TfrmMultiFile::SetTargetsFromList(const std::vector<TTarget>& targets) {
  // Replaces every line of the targets list with these targets, in their order.
  SetListItems(lvWhere, targets);
}

// Adds only valid, ready volumes, each root once. "/" is added if absent, so the box always has at
// least one root. A plain sort puts "/" before "/boot" and "/home".
void TfrmMultiFile::FillDrives() {
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
  if (!roots.contains("/")) roots << "/";
  std::sort(roots.begin(), roots.end());
  // Set while refilling, so the drive box's handler ignores the changes.
  updating_ = true;
  drvLocal->clear();
  for (const QString& r : roots) drvLocal->addItem(r, r);
  updating_ = false;
}

void TfrmMultiFile::SetDirectory(const std::string& folder) {
  // The folder is made absolute and loses a trailing slash. A folder that does not exist changes
  // nothing, not even "Last Dir".
  const std::string path = platform::WithoutTrailingSlash(platform::AbsolutePath(folder));
  if (!platform::DirectoryExists(path)) return;
  directory_ = path;
  FillFolderList();
  FillFileList();
  // The drive box shows the volume the folder is on: the longest mount root that holds it.
  int best = -1;
  int bestLength = -1;
  for (int i = 0; i < drvLocal->count(); ++i) {
    const std::string root = S(drvLocal->itemData(i).toString());
    if (platform::LiesWithin(path, root) && int(root.size()) > bestLength) {
      best = i;
      bestLength = int(root.size());
    }
  }
  updating_ = true;
  drvLocal->setCurrentIndex(best);
  updating_ = false;
  // Stored in the root section, so the folder can be recalled later.
  reg_.WriteString("", "Last Dir", directory_);
}

// The folder list: the current folder's path, one line a folder from the
// root down, then its subfolders.
void TfrmMultiFile::FillFolderList() {
  dirLocal->clear();
  std::vector<std::string> chain;
  // Each pass prepends the parent of the last path, so the chain runs from the root down to the
  // current folder. It stops at "/" or at an empty path.
  for (std::string p = directory_;; p = platform::WithoutTrailingSlash(vorrel::ExtractFilePath(p))) {
    chain.insert(chain.begin(), p);
    if (p == "/" || p.empty()) break;
  }
  int depth = 0;
  QListWidgetItem* current = nullptr;
  for (const std::string& p : chain) {
    const std::string name = p == "/" ? "/" : vorrel::ExtractFileName(p);
    // Indented two spaces per level: with a three-line chain, the current folder has 4 spaces and
    // its subfolders, one level deeper, have 6.
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + Q(name), dirLocal);
    item->setData(kPathRole, Q(p));
    current = item;
    ++depth;
  }
  for (const QString& sub : Entries(directory_, QDir::Dirs)) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, dirLocal);
    // Subfolder lines keep the joined full path, so activating one opens it through SetDirectory.
    item->setData(kPathRole, Q(vorrel::JoinPath(directory_, S(sub))));
  }
  // Selects the current folder's line, the last one in the chain, not a subfolder.
  dirLocal->setCurrentItem(current);
}

void TfrmMultiFile::FillFileList() {
  fileLocal->clear();
  // Only names that match mask_ are shown; hidden files and folders are left out by Entries.
  for (const QString& name : Entries(directory_, QDir::Files))
    if (vorrel::MatchesMask(S(name), mask_)) fileLocal->addItem(name);
}

void TfrmMultiFile::ApplyFilter() {
  const std::string text = S(cmbLocal->currentText());
  // For "Web pages (*.htm)", the text between the brackets becomes the mask; text without "(",
  // such as "*.txt", is used whole.
  mask_ = text.find('(') != std::string::npos ? vorrel::TextBetween(text, "(", ")") : text;
  FillFileList();
  // A filter applied while updating_ is set is not written back as "Last Filter".
  if (!updating_) reg_.WriteString("", "Last Filter", text);
}

void TfrmMultiFile::btnAddFilesClick() {
  // The list clicked last decides what is added. A folder becomes a Dir target of its path joined
  // with mask_. Selected files each become a File target. If neither list was clicked last,
  // nothing is added.
  if (lastClicked_ == dirLocal) {
    QListWidgetItem* item = dirLocal->currentItem();
    // With no current line, the folder being shown is used.
    const std::string folder = item ? S(item->data(kPathRole).toString()) : directory_;
    AddToList(vorrel::JoinPath(folder, mask_), kTypeDir);
  } else if (lastClicked_ == fileLocal) {
    for (int i = 0; i < fileLocal->count(); ++i)
      if (fileLocal->item(i)->isSelected())
        AddToList(vorrel::JoinPath(directory_, S(fileLocal->item(i)->text())), kTypeFile);
  }
}

bool TfrmMultiFile::DropOnTargets(QObject* source) {
  // Drags from any other widget return false and are left to the caller.
  if (source != dirLocal && source != fileLocal) return false;
  // Setting lastClicked_ to the source makes the drop add exactly what a click on that list
  // followed by Add would add.
  lastClicked_ = source;
  btnAddFilesClick();
  return true;
}

void TfrmMultiFile::fileLocalDblClick() {
  if (QListWidgetItem* item = fileLocal->currentItem())
    AddToList(vorrel::JoinPath(directory_, S(item->text())), kTypeFile);
}

// File names tell case apart here, so only exactly the same text is a repeat.
void TfrmMultiFile::AddToList(const std::string& target, const std::string& type) {
  std::vector<TTarget> targets = Targets();
  // Works on a copy of the targets. Only when findreplace::AddToList reports an append is the new
  // last entry shown as a line, so the list and the vector stay in step.
  if (findreplace::AddToList(targets, target, type))
    AddListLine(lvWhere, ListLine(targets.back()));
}

void TfrmMultiFile::lvWhereClick() {
  const QList<QTreeWidgetItem*> selected = lvWhere->selectedItems();
  // Enabled on any click, even one that leaves nothing selected.
  chkSubDirs->setEnabled(true);
  if (selected.isEmpty()) return;
  // Counts the selected rows whose "Do Subdirectories" cell reads as yes. With 3 rows selected and
  // 1 yes, the box turns grey.
  const auto yes = std::count_if(selected.begin(), selected.end(),
                                 [](const QTreeWidgetItem* it) { return IsYes(S(it->text(2))); });
  // Guards chkSubDirsClick against the state changes made just below.
  updating_ = true;
  if (yes == selected.size()) {
    chkSubDirs->setTristate(false);
    chkSubDirs->setCheckState(Qt::Checked);
  } else if (yes == 0) {
    chkSubDirs->setTristate(false);
    chkSubDirs->setCheckState(Qt::Unchecked);
  } else {
    chkSubDirs->setTristate(true);
    chkSubDirs->setCheckState(Qt::PartiallyChecked);
  }
  updating_ = false;
}

void TfrmMultiFile::chkSubDirsClick() {
  if (updating_) return;
  // A click on the grey box ticks it; the grey state only shows a mixed selection.
  if (chkSubDirs->checkState() == Qt::PartiallyChecked) chkSubDirs->setCheckState(Qt::Checked);
  chkSubDirs->setTristate(false);
  const QString value = chkSubDirs->isChecked() ? "Yes" : "";
  // Only Dir rows take the value, "Yes" or empty; File rows keep their cell.
  for (QTreeWidgetItem* it : lvWhere->selectedItems())
    if (S(it->text(1)) == kTypeDir) it->setText(2, value);
}

void TfrmMultiFile::btnRemoveTargetsClick() { RemoveSelectedItems(lvWhere); }

void TfrmMultiFile::btnClearWhereClick() {
  if (!AskYesNo("Clear all the targets from the list ?", "Clearing Target List"))
    return;
  lvWhere->clear();
  // Clears the scheme choice, so no saved scheme shows as chosen for the emptied list.
  cmbSchemeWhere->setCurrentIndex(-1);
}

void TfrmMultiFile::lvWhereDblClick() {
  QTreeWidgetItem* item = lvWhere->currentItem();
  if (!item) return;
  // Opens the folder part of the target's text in the local lists. SetDirectory ignores it if that
  // folder does not exist.
  SetDirectory(vorrel::ExtractFilePath(S(item->text(0))));
}

// ---- options ----------------------------------------------------------------

void TfrmMultiFile::chkPublishClick() {
  const bool on = chkPublish->isChecked();
  grpPublish->setEnabled(on);
  if (!on) return;
  // An empty source field takes the folder of the first target. A field that is already filled is
  // left as it is.
  if (txtPublishSourceDir->text().isEmpty() && lvWhere->topLevelItemCount() > 0)
    txtPublishSourceDir->setText(Q(vorrel::ExtractFilePath(S(lvWhere->topLevelItem(0)->text(0)))));
  if (txtPublishDestDir->text().isEmpty())
    txtPublishDestDir->setText(Q(reg_.ReadString("Default Dirs", "Publish Destination Dir", "")));
}

void TfrmMultiFile::chkBackupClick() { grpBackup->setEnabled(chkBackup->isChecked()); }

void TfrmMultiFile::txtPublishSourceDirExit() {
  const std::string text = S(txtPublishSourceDir->text());
  // The source is remembered only if it names an existing folder. The destination below is
  // remembered whenever it is not empty.
  if (!text.empty() && platform::DirectoryExists(text)) reg_.WriteString("Default Dirs", "Publish Source Dir", text);
}

void TfrmMultiFile::txtPublishDestDirExit() {
  const std::string text = S(txtPublishDestDir->text());
  if (!text.empty()) reg_.WriteString("Default Dirs", "Publish Destination Dir", text);
}

std::string TfrmMultiFile::BrowseForDir(const std::string& valueName, const std::string& current) {
  // The dialog opens at the stored value for valueName. If none is stored, it opens at the current
  // field if that folder exists, otherwise at the process's working folder.
  const std::string fallback = platform::DirectoryExists(current) ? current : QDir::currentPath().toStdString();
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::BrowseFolder;
  r.text = "Browse for Folder";
  r.initial = reg_.ReadString("Default Dirs", valueName, fallback);
  const std::optional<std::string> chosen = platform::Dialogs().browseFolder(r);
  // Cancel or an empty answer returns an empty string and leaves the stored value unchanged.
  if (!chosen || chosen->empty()) return {};
  reg_.WriteString("Default Dirs", valueName, *chosen);
  return *chosen;
}

void TfrmMultiFile::rgFilenameCaseClick() {
  reg_.WriteInteger("", "Filename Case", filenameCaseButtons->checkedId());
}

void TfrmMultiFile::chkNonZeroClick() {
  // Ignores changes made while updating_ is set, so only a user's click is stored.
  if (updating_) return;
  reg_.WriteString("Options", "Show Successful Only", chkNonZero->isChecked() ? "Yes" : "No");
}

TRunOptions TfrmMultiFile::Options() const {
  TRunOptions o;
  o.nonZero = chkNonZero->isChecked();
  // std::max turns a checkedId of -1, meaning no button checked, into 0, the first case.
  o.filenameCase = static_cast<TFilenameCase>(std::max(0, filenameCaseButtons->checkedId()));
  o.backup = chkBackup->isChecked();
  o.backupDir = S(txtBackupDir->text());
  o.publish = chkPublish->isChecked();
  o.publishSourceDir = S(txtPublishSourceDir->text());
  o.publishDestDir = S(txtPublishDestDir->text());
  o.publishAll = chkPublishAll->isChecked();
  o.avoidGraphics = chkAvoidGraphics->isChecked();
  return o;
}

}  // namespace findreplace

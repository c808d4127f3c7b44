/*
 * Shows the host's browser entries in a two-column table of name and program, lets the user add,
 * remove, reorder and pick program files for rows, and hands the rows back through browsers().
 * Every row is made by addRow, which gives both cells an item, so later code reads and sets cells
 * without null checks; moveRow swaps items rather than text to keep that true. Pressing OK runs
 * each non-blank row through platform::CheckBrowser and keeps the dialog open on the first reason
 * given.
 */
#include "host/ui/browsersdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"

namespace host {
namespace {

// Returns the cell's text with surrounding whitespace trimmed, or an empty string when the cell
// has no item, so a cell of only spaces counts as blank.
std::string cellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text().trimmed().toStdString() : std::string();
}

}  // namespace

BrowsersDialog::BrowsersDialog(const std::vector<platform::HostBrowser>& browsers, QWidget* parent)
    : QDialog(parent), grid_(new QTableWidget(0, 2, this)) {
  setWindowTitle("Browsers");
  setObjectName("frmBrowsers");
  grid_->setObjectName("gridBrowsers");
  grid_->setHorizontalHeaderLabels({"Name", "Program"});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->horizontalHeader()->resizeSection(0, 160);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows appear in the order given, and browsers() reads them back top to bottom.
  for (const auto& b : browsers) addRow(b);

  auto* add = new QPushButton("&Add", this);
  auto* remove = new QPushButton("&Remove", this);
  auto* up = new QPushButton("Move &Up", this);
  auto* down = new QPushButton("Move &Down", this);
  auto* browse = new QPushButton("&Program...", this);
  add->setObjectName("btnAdd");
  remove->setObjectName("btnRemove");
  up->setObjectName("btnUp");
  down->setObjectName("btnDown");
  browse->setObjectName("btnBrowse");
  // A new row is blank, selected and opened for typing its name; if it is left blank, browsers()
  // drops it.
  connect(add, &QPushButton::clicked, this, [this] {
    addRow({"", ""});
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    grid_->editItem(grid_->item(grid_->rowCount() - 1, 0));
  });
  connect(remove, &QPushButton::clicked, this, &BrowsersDialog::removeRow);
  connect(up, &QPushButton::clicked, this, [this] { moveRow(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveRow(1); });
  connect(browse, &QPushButton::clicked, this, &BrowsersDialog::browseProgram);

  auto* side = new QVBoxLayout;
  for (QPushButton* b : {add, remove, up, down, browse}) side->addWidget(b);
  side->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(grid_, 1);
  row->addLayout(side);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &BrowsersDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &BrowsersDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel("The tools preview pages in these browsers. Each program is started with the page as "
                          "its one argument.", this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  layout->addLayout(row, 1);
  layout->addWidget(buttons);
  resize(560, 300);
}

std::vector<platform::HostBrowser> BrowsersDialog::browsers() const {
  std::vector<platform::HostBrowser> out;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    platform::HostBrowser b{cellText(grid_, r, 0), cellText(grid_, r, 1)};
    if (!b.name.empty() || !b.program.empty()) out.push_back(b);  // a blank row is no entry
  }
  return out;
}

void BrowsersDialog::accept() {
  for (const auto& b : browsers()) {
    // Stops at the first entry CheckBrowser gives a reason for, shows that reason and returns
    // without closing, leaving the rows for the user to correct.
    if (std::string why = platform::CheckBrowser(b); !why.empty()) {
      platform::MessageDlg(why, platform::MsgDlgType::Warning, platform::mbOK);
      return;
    }
  }
  QDialog::accept();
}

void BrowsersDialog::addRow(const platform::HostBrowser& b) {
  const int r = grid_->rowCount();
  grid_->insertRow(r);
  grid_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(b.name)));
  grid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(b.program)));
}

void BrowsersDialog::removeRow() {
  const int r = grid_->currentRow();
  if (r >= 0) grid_->removeRow(r);
}

void BrowsersDialog::moveRow(int by) {
  const int r = grid_->currentRow();
  const int to = r + by;
  // Nothing happens with no current row or when the move would leave the table; for example, Move
  // Up on row 0 gives to = -1.
  if (r < 0 || to < 0 || to >= grid_->rowCount()) return;
  for (int c = 0; c < 2; ++c) {
    // Taking both items out before setting them back swaps whole items, so each cell keeps a
    // non-null item; the selection then follows the moved row.
    QTableWidgetItem* a = grid_->takeItem(r, c);
    QTableWidgetItem* b = grid_->takeItem(to, c);
    grid_->setItem(r, c, b);
    grid_->setItem(to, c, a);
  }
  grid_->setCurrentCell(to, grid_->currentColumn());
}

void BrowsersDialog::browseProgram() {
  int r = grid_->currentRow();
  // With no current row, the chosen program goes into a new blank row at the end.
  if (r < 0) {
    addRow({"", ""});
    r = grid_->rowCount() - 1;
  }
  platform::DialogRequest req;
  req.kind = platform::DialogRequest::Kind::OpenFile;
  req.text = "Browser program";
  req.initial = cellText(grid_, r, 1).empty() ? "/usr/bin" : cellText(grid_, r, 1);
  if (auto file = platform::Dialogs().openFile(req)) {
    grid_->item(r, 1)->setText(QString::fromStdString(*file));
    if (cellText(grid_, r, 0).empty()) {
      // The name defaults to the last part of the path: "/usr/bin/firefox" gives "firefox". With
      // no '/', rfind gives npos, and npos plus one wraps to 0, so the whole string is used.
      std::string name = file->substr(file->rfind('/') + 1);
      grid_->item(r, 0)->setText(QString::fromStdString(name));
    }
  }
}

}  // namespace host

// The "Go !" page: the Find and Replace commands, the status line and
// progress bar, and the report list with its views, sorting, clipboard
// copy and file opening.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "common/paths.h"
#include "common/text.h"
#include "findreplace/publish.h"
#include "findreplace/ui/mainwindow.h"
#include "findreplace/ui/runsink.h"
#include "findreplace/ui/widgets.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/launcher.h"

namespace findreplace {

namespace {

// Normal cursor and an empty status line when a command ends, however it ends.
struct TCommandEnd {
  // The destructor runs on a normal return, on an early return and while an exception leaves the
  // command. Each of those paths therefore gets the normal cursor back and an empty status line.
  TfrmMultiFile& window;
  ~TCommandEnd() {
    vorrel::NormalCursor();
    window.Status("");
  }
};

// A cancelled run (Escape, or a log-out's signal) ends its command here, shown
// as the default error box shows it, and the report is not displayed; the
// exception goes no further than the command. False when it was cancelled.
template <class Run>
bool UnlessCancelled(Run&& run) {
  // Only ECancelled is caught here. Any other exception leaves the command and reaches the
  // RunGuarded wrapper around the button handler.
  try {
    run();
    return true;
  } catch (const ECancelled&) {
    platform::ShowHandlerError();
    return false;
  }
}

}  // namespace

// The controls get fixed starting positions here; ArrangeControls later moves and resizes most of
// them to the window's size. Every handler is wrapped in platform::RunGuarded, so an exception in
// a command stops at its signal.
void TfrmMultiFile::BuildGoPage() {
  QWidget* page = tbDoIt;
  btnFind = MakeSpeedButton(page, "btnFind", "Look for \"Find\" terms", "Find");
  btnReplace = MakeSpeedButton(page, "btnReplace", "Run the Search and Replace operation", "Replace");
  btnFind->setGeometry(8, 6, 78, 26);
  btnReplace->setGeometry(90, 6, 84, 26);
  connect(btnFind, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnFindClick(); }); });
  connect(btnReplace, &QToolButton::clicked, this, [this] { platform::RunGuarded([this] { btnReplaceClick(); }); });
  lblStatus = new QLabel(page);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setGeometry(182, 4, 210, 16);
  prog = new QProgressBar(page);
  prog->setObjectName("prog");
  prog->setRange(0, 100);
  prog->setValue(0);
  prog->setTextVisible(false);
  prog->setGeometry(182, 22, 210, 10);

  grpReport = new QGroupBox("Report Details", page);
  grpReport->setObjectName("grpReport");
  grpReport->setGeometry(8, 36, 250, 40);
  auto* views = new QHBoxLayout(grpReport);
  views->setContentsMargins(6, 0, 6, 2);
  rbReportLow = new QRadioButton("Low", grpReport);
  rbReportLow->setObjectName("rbReportLow");
  rbReportLow->setToolTip("Show total hits in each target file");
  rbReportHigh = new QRadioButton("High", grpReport);
  rbReportHigh->setObjectName("rbReportHigh");
  rbReportHigh->setToolTip("Show hits per search term in each file");
  rbNoReport = new QRadioButton("Message Only", grpReport);
  rbNoReport->setObjectName("rbNoReport");
  rbNoReport->setToolTip("Show results in a simple message - no report is generated");
  rbReportLow->setChecked(true);
  for (QRadioButton* b : {rbReportLow, rbReportHigh, rbNoReport}) views->addWidget(b);
  // Only Low and High are connected. Picking Message Only reformats nothing at once; View reads it
  // at the next DisplayReport.
  connect(rbReportLow, &QRadioButton::clicked, this, [this] { platform::RunGuarded([this] { FormatReport(0); }); });
  connect(rbReportHigh, &QRadioButton::clicked, this, [this] { platform::RunGuarded([this] { FormatReport(1); }); });
  chkNonZero = new QCheckBox("Show Successful Search Results Only", page);
  chkNonZero->setObjectName("chkNonZero");
  chkNonZero->move(8, 80);
  connect(chkNonZero, &QCheckBox::clicked, this, [this] { platform::RunGuarded([this] { chkNonZeroClick(); }); });

  lvReport = new QTreeWidget(page);
  lvReport->setObjectName("lvReport");
  lvReport->setRootIsDecorated(false);
  lvReport->setUniformRowHeights(true);
  // A path too long for the list keeps its start and its file name.
  lvReport->setTextElideMode(Qt::ElideMiddle);
  lvReport->setSelectionMode(QAbstractItemView::SingleSelection);
  lvReport->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvReport->setGeometry(8, 102, 390, 150);
  lvReport->setHeaderLabels({"Filename", kChangesCaption});
  lvReport->header()->setSectionsClickable(true);
  lvReport->header()->setSortIndicatorShown(false);
  // The filter sends the Delete key on this list to lvReportDeleteKey through eventFilter.
  lvReport->installEventFilter(this);
  connect(lvReport->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { platform::RunGuarded([this, column] { lvReportColumnClick(column); }); });
  connect(lvReport, &QTreeWidget::itemActivated, this,
          [this] { platform::RunGuarded([this] { lvReportDblClick(); }); });

  pnlGo = new QWidget(page);
  pnlGo->setObjectName("pnlGo");
  auto* bottom = new QHBoxLayout(pnlGo);
  bottom->setContentsMargins(0, 2, 0, 2);
  btnClipboard = MakeSpeedButton(pnlGo, "btnClipboard", "Copy this report to the clipboard", "To Clipboard");
  btnCreateScheme = MakeSpeedButton(pnlGo, "btnCreateScheme", "Builds a \"Where\" scheme from report", "Build Scheme");
  // The totals are placed by PlaceTotalsLabels: in this panel's row when they fit there.
  lblItems = new QLabel("Items : 0", page);
  lblItems->setObjectName("lblItems");
  lblChanges = new QLabel("Found : 0", page);
  lblChanges->setObjectName("lblChanges");
  bottom->addWidget(btnClipboard);
  bottom->addWidget(btnCreateScheme);
  bottom->addStretch(1);
  connect(btnClipboard, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnClipboardClick(); }); });
  connect(btnCreateScheme, &QToolButton::clicked, this,
          [this] { platform::RunGuarded([this] { btnCreateSchemeClick(); }); });
}

// The checks run in order, so Low is the answer both when Low is checked and when no button is
// checked.
TReportView TfrmMultiFile::View() const {
  if (rbReportHigh->isChecked()) return TReportView::High;
  if (rbNoReport->isChecked()) return TReportView::MessageOnly;
  return TReportView::Low;
}

void TfrmMultiFile::Status(const std::string& text) {
  // An empty text is not measured. Any other text is shortened to fit the label's current width.
  const std::string fitted = text.empty() ? text : vorrel::FitTextWidth(text, lblStatus->width(), lblStatus->fontMetrics());
  // An unchanged text costs no repaint. repaint() paints at once instead of waiting for the event
  // loop.
  if (S(lblStatus->text()) == fitted) return;
  lblStatus->setText(Q(fitted));
  lblStatus->repaint();
}

void TfrmMultiFile::btnFindClick() {
  vorrel::HourglassCursor();
  TCommandEnd end{*this};
  // The old records, the list rows and the count column's caption are all reset before the run, so
  // a cancelled Find leaves an empty report.
  report_.ClearReport();
  lvReport->clear();
  countCaption_ = kOccurrencesCaption;
  lvReport->headerItem()->setText(lvReport->columnCount() - 1, Q(countCaption_));
  // A cancelled run returns here, so it skips DisplayReport, and listsChanged_ keeps its old
  // value.
  if (!UnlessCancelled([&] {
        TWindowRunSink sink(*this);
        RunFind(Terms(), Targets(), Options(), sink);
      }))
    return;
  DisplayReport();
  // The report now matches the current term and target lists, so the next Replace can limit itself
  // to the files shown with hits.
  listsChanged_ = false;
}

void TfrmMultiFile::btnReplaceClick() {
  vorrel::HourglassCursor();
  TCommandEnd end{*this};
  // Targets and options are read once; the same values feed both the path check and the run.
  const std::vector<TTarget> targets = Targets();
  const TRunOptions options = Options();
  {
    // The sink lives only in this block, so it is gone before the run makes its own. When the
    // check fails, the command ends before the registry or the report is touched.
    TWindowRunSink sink(*this);
    if (!CheckPublishPaths(targets, options, sink)) return;
  }
  reg_.WriteInteger("", "Last Operation", 0);
  countCaption_ = kChangesCaption;
  // The caption is changed only when the list has a count column beyond the file names.
  if (lvReport->columnCount() > 1) lvReport->headerItem()->setText(lvReport->columnCount() - 1, Q(countCaption_));
  // Unless the lists changed since the last Find, Replace works on the files
  // the report shows with hits.
  std::optional<vorrel::StringList> files;
  // Each list row gives its file and its last cell as the count. A row with a single cell gives an
  // empty count. When the lists changed, or no list is shown, files stays empty and RunReplace
  // receives nullptr.
  if (!listsChanged_ && View() != TReportView::MessageOnly) {
    std::vector<TReportRow> rows;
    for (const TReportLine& line : ReportListRows())
      rows.push_back(TReportRow{line.file(), line.cells.size() > 1 ? line.cells.back() : std::string()});
    files = FilesFromReport(rows);
  }
  // The rows were already copied out of the list widget above, so clearing the records now loses
  // nothing the file list needs.
  report_.ClearReport();
  if (!UnlessCancelled([&] {
        TWindowRunSink sink(*this);
        RunReplace(Terms(), targets, options, sink, files ? &*files : nullptr);
      }))
    return;
  DisplayReport();
}

// An empty column list leaves the list's columns and widths as they were.
void TfrmMultiFile::SetReportColumns(TReportView view) {
  const std::vector<std::string> columns = ReportColumns(view, countCaption_);
  if (columns.empty()) return;
  QStringList labels;
  for (const std::string& c : columns) labels << Q(c);
  lvReport->setColumnCount(labels.size());
  lvReport->setHeaderLabels(labels);
  FitReportColumnWidths();
}

void TfrmMultiFile::PlaceTotalsLabels() {
  // The panel's layout is activated first, so the Build Scheme button's geometry is current. Its
  // right edge is then turned into page coordinates by adding the panel's x, plus one because
  // QRect::right() is inclusive.
  pnlGo->layout()->activate();
  const QSize items = lblItems->sizeHint(), found = lblChanges->sizeHint();
  const int height = std::max(items.height(), found.height());
  const TTotalsPlace p =
      PlaceTotals(pnlGo->geometry().right() + 1, pnlGo->y(), pnlGo->height(),
                  pnlGo->x() + btnCreateScheme->geometry().right() + 1, grpReport->y() + 4, items.width(),
                  found.width(), height);
  lblItems->setGeometry(p.itemsLeft, p.itemsTop, items.width(), height);
  lblChanges->setGeometry(p.foundLeft, p.foundTop, found.width(), height);
}

// Column widths come from the caption widths (at least 60 each), from what each column's contents
// want, and from the room inside the list. FitReportColumns then settles them. Example: wanted
// {300, 80}, captions {60, 70}, room 340: the total of 380 is 40 too wide, so the first column
// drops to 260.
void TfrmMultiFile::FitReportColumnWidths() {
  const int n = lvReport->columnCount();
  const bool rows = lvReport->topLevelItemCount() > 0;
  // Laid out first, so the room left by a vertical scroll bar is known.
  if (rows) lvReport->doItemsLayout();
  std::vector<int> wanted, captions;
  for (int i = 0; i < n; ++i) {
    // With no rows, each column wants 0, which leaves its caption width to decide.
    captions.push_back(std::max(60, lvReport->header()->sectionSizeHint(i)));
    // The last column stretches to the list's edge; it wants more than its
    // caption only for a file not processed, whose cell says why.
    if (rows) {
      lvReport->resizeColumnToContents(i);
      wanted.push_back(lvReport->columnWidth(i));
    } else {
      wanted.push_back(0);
    }
  }
  int available = lvReport->viewport()->width();
  QScrollBar* down = lvReport->verticalScrollBar();
  // The scroll bar has a range but is not shown yet, so it will take room once it appears; its
  // width is taken off now so the count column does not end up under it.
  if (down->maximum() > down->minimum() && !down->isVisibleTo(lvReport))
    available -= lvReport->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, down);
  const std::vector<int> widths = FitReportColumns(wanted, captions, available);
  for (int i = 0; i < n; ++i) lvReport->setColumnWidth(i, widths[i]);
}

// All items are built first and added in one call, instead of one insertion per row.
void TfrmMultiFile::FillReportList(const std::vector<TReportLine>& rows) {
  lvReport->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const TReportLine& row : rows) {
    QStringList cells;
    for (const std::string& c : row.cells) cells << Q(c);
    items << new QTreeWidgetItem(cells);
  }
  lvReport->addTopLevelItems(items);
}

// Reads the list as it is shown now, after any sorting or Delete removals, as text for every
// column. The stored records are not used.
std::vector<TReportLine> TfrmMultiFile::ReportListRows() const {
  std::vector<TReportLine> rows;
  const int columns = lvReport->columnCount();
  for (int i = 0; i < lvReport->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = lvReport->topLevelItem(i);
    TReportLine line;
    for (int c = 0; c < columns; ++c) line.cells.push_back(S(it->text(c)));
    rows.push_back(std::move(line));
  }
  return rows;
}

// The Show Successful Only box is reloaded from the registry on every display, with updating_
// raised as for the other programmatic edits.
void TfrmMultiFile::DisplayReport() {
  vorrel::HourglassCursor();
  lvReport->clear();
  updating_ = true;
  chkNonZero->setChecked(vorrel::IsTrueText(reg_.ReadString("Options", "Show Successful Only", "No")));
  updating_ = false;
  const TReportView view = View();
  const TReportTotals totals = ReportTotals(report_.Records());
  // In Message Only view the list stays empty and no columns are set; the totals are still updated
  // and a message box shows them.
  if (view != TReportView::MessageOnly) {
    SetReportColumns(view);
    FillReportList(ReportRows(report_.Records(), view));
    FitReportColumnWidths();
  }
  vorrel::NormalCursor();
  prog->setValue(0);
  lblItems->setText(Q(ItemsLabel(totals)));
  lblChanges->setText(Q(FoundLabel(totals)));
  PlaceTotalsLabels();
  if (view == TReportView::MessageOnly) platform::ShowMessage(ReportMessage(totals, countCaption_));
}

// Any view number other than 0 or 1 removes every column. When rows exist, DisplayReport rebuilds
// them for the new view.
void TfrmMultiFile::FormatReport(int view) {
  if (view != 0 && view != 1) {
    lvReport->setColumnCount(0);
    return;
  }
  SetReportColumns(static_cast<TReportView>(view));
  if (lvReport->topLevelItemCount() > 0) DisplayReport();
}

void TfrmMultiFile::lvReportColumnClick(int column) {
  // A single flag serves all columns, so every header click reverses the direction, even when the
  // column is a different one.
  sortAscending_ = !sortAscending_;
  std::vector<TReportLine> rows = ReportListRows();
  // The first column holds names; every other column counts (the
  // term columns of High compare as equal, so their rows keep their order).
  SortReportRows(rows, column, sortAscending_);
  FillReportList(rows);
}

// Only the list row is removed; the stored records keep it. Clipboard copy and Replace read the
// list, so they no longer see the row.
void TfrmMultiFile::lvReportDeleteKey() {
  QTreeWidgetItem* item = lvReport->currentItem();
  if (!item || !item->isSelected()) return;
  if (!vorrel::ConfirmYesNo("Are you sure you want to remove " + S(item->text(0)) + " ?")) return;
  delete item;
}

// Runs on activation (a double-click or Enter) and opens the file named in the first column of the
// current row.
void TfrmMultiFile::lvReportDblClick() {
  QTreeWidgetItem* item = lvReport->currentItem();
  if (!item) return;
  OpenInTextEditor(S(item->text(0)));
}

// Clock()'s date in the system locale's short format, followed by its time in the long format.
std::string TfrmMultiFile::Moment() const {
  const QDateTime now = Clock();
  const QLocale locale = QLocale::system();
  return S(locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::LongFormat));
}

void TfrmMultiFile::btnClipboardClick() {
  // Built from the list rows as shown, so rows that were sorted or removed appear the way the list
  // has them.
  const std::string text = ClipboardText(Moment(), Terms(), Targets(), ReportListRows());
  QGuiApplication::clipboard()->setText(Q(text));
  platform::ShowMessage("The report has been pasted into the clipboard.");
}

}  // namespace findreplace

/*
 * Builds and drives the image-weight wizard, an eight-page stacked window. The pages are created
 * in a fixed order, so the index constants and the page numbers in NextButtClick and BackButtClick
 * depend on that order. The chosen pages (pages_), their folder (base_) and the picture list
 * (list_) are filled on page 1 and read by Settings and StartRun, which create a BustRun for each
 * run. The run calls back into Processing and Rewriting while it works. ButtonsWait disables the
 * navigation buttons and shows the hourglass for the length of each blocking step.
 */
#include "imageweight/ui/wizard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/mousetrackbar.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/wizardbitmap.h"
#include "imageweight/model/outputpaths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "platform/registry.h"

// The wizard's pictures live in assets/skellet.qrc, compiled into the assets
// library; a static archive keeps them only when their initialiser is called.
static void InitSkelletResources() {
  // The lambda runs once, the first time the function is called, because a function-local static
  // is initialised only once. Q_INIT_RESOURCE has to be used outside any namespace, which is why
  // this helper sits above namespace imageweight.
  static const bool done = [] {
    Q_INIT_RESOURCE(skellet);
    return true;
  }();
  (void)done;
}

namespace imageweight {
namespace {

// Passing the explicit size converts the whole UTF-8 buffer, including any embedded null bytes,
// without a strlen.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A custom item-data role that holds an Entry's Mark as an int. RefreshList and
// lstFilestoBustClick write it, and EntryDelegate reads it. Starting above Qt::UserRole keeps it
// clear of Qt's own roles.
constexpr int kMarkRole = Qt::UserRole + 1;
constexpr int kResultsPage = 6;  // the second-to-last page
// The processing page is the last in the stack, after the results, so it is only ever reached by a
// direct ShowPage call and never by stepping with Next.
constexpr int kProcessingPage = 7;
// While pages are rewritten the window paints at most this often (ms).
constexpr qint64 kRewritePaintInterval = 40;
constexpr const char* kHelpFile = "skelwiz.hlp";

// Rows of the picture list: a check for a checked picture, grey text for a
// missing file, bold text for a page.
class EntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints each row by hand: the background, a two-stroke tick for checked entries, and then the
  // text indented 16 px so that it clears the tick.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto mark = Mark(index.data(kMarkRole).toInt());
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    if (mark == Mark::Checked) {
      // The tick box is 11 by 11 and centred vertically. For example, a row at top 0 with height
      // 21 gives a box at x 2, y 5, which spans x 2 to 12.
      const QRect box(option.rect.left() + 2, option.rect.top() + (option.rect.height() - 11) / 2, 11, 11);
      p->setPen(QPen(selected ? option.palette.highlightedText().color() : QColor(0, 128, 0), 2));
      p->drawLine(box.left() + 1, box.center().y(), box.left() + 4, box.bottom() - 1);
      p->drawLine(box.left() + 4, box.bottom() - 1, box.right(), box.top() + 1);
    }
    QFont font = option.font;
    font.setBold(mark == Mark::Page);
    p->setFont(font);
    QColor colour = mark == Mark::Missing ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black);
    // Selection overrides both the grey and the black, so a selected missing file reads the same
    // as any other selected row.
    if (selected) colour = option.palette.highlightedText().color();
    p->setPen(colour);
    p->drawText(option.rect.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    p->restore();
  }
};

// Makes a word-wrapped label owned by the given parent.
QLabel* Text(QWidget* parent, const char* text) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

TSkellet::TSkellet(QWidget* parent) : vorrel::TGradientForm(parent, Qt::Window) {
  // Must run before BuildWindow, because NewPage draws the wizard bitmaps from these resources.
  InitSkelletResources();
  setObjectName("Skellet");
  SetCaption(kWizardCaption);
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  BuildWindow();
  ShowPage(0);
  SetClientSize(640, 420);
}

TSkellet::~TSkellet() = default;

// Returns the page's content widget rather than the page itself. Callers add widgets to its
// layout. Each call appends a page to the stack, so the order of calls fixes the page indices.
QWidget* TSkellet::NewPage(const char* name, bool picture) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* row = new QHBoxLayout(page);
  if (picture) {
    auto* box = new QLabel(page);
    box->setObjectName(QString(name) + "Picture");
    try {
      // The picture label is created only for pages that ask for it. Any std::exception from
      // drawing is swallowed, so the page is still added.
      vorrel::DrawWizardBitmap("STDWIZ", "FULLWIZ", box);
    } catch (const std::exception&) {
      // A build without the pictures shows the page without one.
    }
    row->addWidget(box, 0, Qt::AlignTop);
  }
  auto* content = new QWidget(page);
  content->setObjectName(QString(name) + "Content");
  // Constructing the layout with content as parent installs it as content's layout. The
  // static_casts of c->layout() to QVBoxLayout in BuildWindow depend on this.
  new QVBoxLayout(content);
  row->addWidget(content, 1);
  pages_control_->addWidget(page);
  return content;
}

void TSkellet::BuildWindow() {
  auto* outer = new QVBoxLayout(ClientArea());
  pages_control_ = new QStackedWidget(ClientArea());
  pages_control_->setObjectName("PageControl1");
  outer->addWidget(pages_control_, 1);

  // 1: welcome
  QWidget* c = NewPage("TabSheet1", true);
  auto* welcome = Text(c, "Welcome to Skellet");
  QFont big = welcome->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  welcome->setFont(big);
  c->layout()->addWidget(welcome);
  c->layout()->addWidget(Text(c, "Skellet weighs the pictures of the web pages you choose, estimates how long the "
                                 "pages take to download, and writes lighter copies of the pictures and the pages "
                                 "into a folder of your choice. Your pages and pictures are never changed."));
  c->layout()->addWidget(Text(c, "Click NEXT to continue..."));
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  // 2: pages and pictures
  c = NewPage("TabSheet2", true);
  c->layout()->addWidget(Text(c, "Please choose the web page(s) you want to bust:"));
  auto* buttons = new QHBoxLayout;
  btnLoadFiles_ = new QPushButton("Select Files", c);
  btnLoadFiles_->setObjectName("btnLoadFiles");
  btnClear_ = new QPushButton("Remove All", c);
  btnClear_->setObjectName("btnClear");
  btnDelete_ = new QPushButton("Remove File", c);
  btnDelete_->setObjectName("btnDelete");
  // Both remove buttons stay off until LoadPages has a list to act on.
  btnClear_->setEnabled(false);
  btnDelete_->setEnabled(false);
  for (QPushButton* b : {btnLoadFiles_, btnClear_, btnDelete_}) buttons->addWidget(b);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(buttons);
  lblBaseDir_ = Text(c, "Base Directory:");
  lblBaseDir_->setObjectName("lblBaseDir");
  c->layout()->addWidget(lblBaseDir_);
  lstFilestoBust_ = new QListWidget(c);
  lstFilestoBust_->setObjectName("lstFilestoBust");
  lstFilestoBust_->setItemDelegate(new EntryDelegate(lstFilestoBust_));
  c->layout()->addWidget(lstFilestoBust_);
  c->layout()->addWidget(Text(c, "Only images marked with a check mark will be modified. "));
  c->layout()->addWidget(Text(c, "Greyed out image files could not be found."));
  connect(btnLoadFiles_, &QPushButton::clicked, this, [this] { btnLoadFilesClick(); });
  connect(btnClear_, &QPushButton::clicked, this, [this] { btnClearClick(); });
  connect(btnDelete_, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  // The clicked row is passed on as an entry index. This works because RefreshList creates exactly
  // one item per entry, in the same order.
  connect(lstFilestoBust_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lstFilestoBustClick(lstFilestoBust_->row(item)); });

  // 3: threshold, output folder, totals
  c = NewPage("TabSheet3", true);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(Text(c, "Bust images larger than (KB):"));
  txtMinSize_ = new QSpinBox(c);
  txtMinSize_->setObjectName("txtMinSize");
  // Values are in KB, so the default of 20 becomes 20 × 1024 = 20480 bytes in Settings.
  txtMinSize_->setRange(1, 500);
  txtMinSize_->setValue(20);
  sizeRow->addWidget(txtMinSize_);
  sizeRow->addStretch();
  static_cast<QVBoxLayout*>(c->layout())->addLayout(sizeRow);
  c->layout()->addWidget(Text(c, "Save the busted files in:"));
  auto* dirRow = new QHBoxLayout;
  txtBustedFileDirectory_ = new QLineEdit(c);
  txtBustedFileDirectory_->setObjectName("txtBustedFileDirectory");
  auto* browse = new QPushButton("...", c);
  browse->setObjectName("btnSaveBustedFiles");
  browse->setFixedWidth(32);
  connect(browse, &QPushButton::clicked, this, [this] { btnSaveBustedFilesClick(); });
  dirRow->addWidget(txtBustedFileDirectory_);
  dirRow->addWidget(browse);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(dirRow);
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(Text(c, "Total size:"));
  lblTotalSize_ = new QLabel(c);
  lblTotalSize_->setObjectName("lblTotalSize");
  totalRow->addWidget(lblTotalSize_, 1);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(totalRow);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(Text(c, "Download time for 28.8K modem user:"));
  lblDownTime_ = new QLabel(c);
  lblDownTime_->setObjectName("lblDownTime");
  timeRow->addWidget(lblDownTime_, 1);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(timeRow);
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  // 4: mode
  c = NewPage("TabSheet4", true);
  // Radio buttons that share a parent widget are mutually exclusive. The mode buttons here and the
  // auto/manual buttons on the next page therefore form two independent groups without a
  // QButtonGroup.
  optLowSrc_ = new QRadioButton("Insert image as LOWSRC", c);
  optLowSrc_->setObjectName("optLowSrc");
  optLowSrc_->setChecked(true);
  optReplace_ = new QRadioButton("Replace Images", c);
  optReplace_->setObjectName("optReplace");
  optRemove_ = new QRadioButton("Remove all images", c);
  optRemove_->setObjectName("optRemove");
  for (QRadioButton* r : {optLowSrc_, optReplace_, optRemove_}) c->layout()->addWidget(r);
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  // 5: automatic or manual
  c = NewPage("TabSheet5", true);
  optAuto_ = new QRadioButton("Automatic Busting of images.", c);
  optAuto_->setObjectName("optAuto");
  optAuto_->setChecked(true);
  optManual_ = new QRadioButton("Manual control over Busting of images.", c);
  optManual_->setObjectName("optManual");
  c->layout()->addWidget(optAuto_);
  c->layout()->addWidget(optManual_);
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  // 6: manual busting
  c = NewPage("TabSheet6", false);
  auto* manual = new QHBoxLayout;
  auto* scroll = new QScrollArea(c);
  pmImg_ = new QLabel;
  pmImg_->setObjectName("pmImg");
  scroll->setWidget(pmImg_);
  manual->addWidget(scroll, 1);
  auto* sliderCol = new QVBoxLayout;
  sliderCol->addWidget(Text(c, "Full"));
  TrackBar1_ = new vorrel::TMouseTrackBar(Qt::Vertical, c);
  TrackBar1_->setObjectName("TrackBar1");
  // compress uses 100 minus the slider value as the quality, so 0 to 95 maps to 100 down to 5.
  // With inverted appearance, 0 sits at the top beside the "Full" label.
  TrackBar1_->setRange(0, 95);
  TrackBar1_->setPageStep(10);
  TrackBar1_->setTickInterval(10);
  TrackBar1_->setTickPosition(QSlider::TicksRight);
  TrackBar1_->setInvertedAppearance(true);
  sliderCol->addWidget(TrackBar1_, 1);
  sliderCol->addWidget(Text(c, "None"));
  manual->addLayout(sliderCol);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(manual, 1);
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(Text(c, "Original file size:"));
  lblOrigSize_ = new QLabel(c);
  lblOrigSize_->setObjectName("lblOrigSize");
  sizes->addWidget(lblOrigSize_);
  sizes->addWidget(Text(c, "Current file size:"));
  lblCurrSize_ = new QLabel(c);
  lblCurrSize_->setObjectName("lblCurrSize");
  sizes->addWidget(lblCurrSize_);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(sizes);
  c->layout()->addWidget(Text(c, "Use the sliding bar to change the compression level"));
  auto preview = [this] { compress(); };
  // Previews are recompressed only on these three signals, not on every change of value, so a drag
  // costs one compression when the mouse is released.
  connect(TrackBar1_, &vorrel::TMouseTrackBar::mouseUp, this, preview);
  connect(TrackBar1_, &vorrel::TMouseTrackBar::keyUp, this, preview);
  connect(TrackBar1_, &vorrel::TMouseTrackBar::wheelMoved, this, preview);

  // 7: results
  c = NewPage("TabSheet7", true);
  auto* origRow = new QHBoxLayout;
  origRow->addWidget(Text(c, "Original Size:"));
  lblOrig_ = new QLabel(c);
  lblOrig_->setObjectName("lblOrig");
  origRow->addWidget(lblOrig_, 1);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(origRow);
  auto* bustRow = new QHBoxLayout;
  bustRow->addWidget(Text(c, "Busted Size:"));
  lblBustedSize_ = new QLabel(c);
  lblBustedSize_->setObjectName("lblBustedSize");
  bustRow->addWidget(lblBustedSize_, 1);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(bustRow);
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  // 8: processing
  c = NewPage("TabSheet8", false);
  c->layout()->addWidget(Text(c, "Processing Images. Please Wait."));
  auto* procRow = new QHBoxLayout;
  procRow->addWidget(Text(c, "Processing: "));
  lblCurrImg_ = new QLabel(c);
  lblCurrImg_->setObjectName("lblCurrImg");
  procRow->addWidget(lblCurrImg_, 1);
  static_cast<QVBoxLayout*>(c->layout())->addLayout(procRow);
  static_cast<QVBoxLayout*>(c->layout())->addStretch();

  auto* row = new QHBoxLayout;
  btnHelp_ = new QPushButton("&Help", ClientArea());
  btnHelp_->setObjectName("btnHelp");
  CancelButt_ = new QPushButton("&Cancel", ClientArea());
  CancelButt_->setObjectName("CancelButt");
  BackButt_ = new QPushButton("&<< Back", ClientArea());
  BackButt_->setObjectName("BackButt");
  BackButt_->setEnabled(false);
  NextButt_ = new QPushButton("Next >&>", ClientArea());
  NextButt_->setObjectName("NextButt");
  NextButt_->setDefault(true);  // where the wizard starts, so Enter goes on
  FinishButt_ = new QPushButton("&Finish", ClientArea());
  FinishButt_->setObjectName("FinishButt");
  // Finish stays hidden until AfterNext reaches the results page.
  FinishButt_->hide();
  row->addWidget(btnHelp_);
  row->addStretch();
  for (QPushButton* b : {CancelButt_, BackButt_, NextButt_, FinishButt_}) row->addWidget(b);
  outer->addLayout(row);
  // Wraps a member handler so that any std::exception it throws becomes a message box instead of
  // leaving the slot. Cancel and Finish only close the window and are not wrapped.
  auto guard = [this](auto f) {
    return [this, f] {
      try {
        (this->*f)();
      } catch (const std::exception& e) {
        // Puts the cursor back to normal in case the failed handler left the hourglass showing.
        vorrel::NormalCursor();
        platform::ShowMessage(e.what());
      }
    };
  };
  connect(btnHelp_, &QPushButton::clicked, this, guard(&TSkellet::btnHelpClick));
  connect(CancelButt_, &QPushButton::clicked, this, [this] { close(); });
  connect(FinishButt_, &QPushButton::clicked, this, [this] { close(); });
  connect(BackButt_, &QPushButton::clicked, this, guard(&TSkellet::BackButtClick));
  connect(NextButt_, &QPushButton::clicked, this, guard(&TSkellet::NextButtClick));
}

int TSkellet::PageIndex() const { return pages_control_->currentIndex(); }

void TSkellet::ShowPage(int index) { pages_control_->setCurrentIndex(index); }

// ---- Page flow --------------------------------------------------------------

void TSkellet::AfterNext() {
  // Runs after every Next that is not rejected. On the results page, Finish replaces Next.
  // Otherwise Next is disabled only on page 1 while the list is empty, and LoadPages turns it back
  // on.
  if (PageIndex() == kResultsPage) {
    NextButt_->hide();
    FinishButt_->show();
    // The last page ends on Finish: it takes the focus and Enter.
    FinishButt_->setDefault(true);
    FinishButt_->setFocus(Qt::TabFocusReason);
  } else {
    NextButt_->setEnabled(PageIndex() != 1 || !list_.Entries().empty());
  }
}

// Pages 0 to 2 step forward one at a time, with page 2 checked first. On page 3, Remove mode skips
// straight to the results, because no picture needs recompressing. Page 4 starts the run, either
// automatically on the processing page or by hand on page 5. On page 5, each Next commits the
// current picture and moves to the next heavy one.
void TSkellet::NextButtClick() {
  const int page = PageIndex();
  if (page <= 2) {
    if (page == 2) {
      const std::string typed = txtBustedFileDirectory_->text().toStdString();
      platform::DialogRequest r;
      r.type = platform::MsgDlgType::Error;
      r.buttons = platform::mbOK;
      // A box holding only spaces counts as empty.
      if (vorrel::Trim(typed).empty()) {
        r.text = "Please enter a destination directory for the busted files.";
        r.caption = "No directory specified";
        platform::Dialogs().messageBox(r);
        return;
      }
      // Both sides are compared as absolute paths without trailing slashes. For example, a typed
      // "/a/b/" and a base of "/a/b" both become "/a/b" and are rejected as the same folder.
      const auto folder = [](const std::string& path) {
        return platform::WithoutTrailingSlash(platform::AbsolutePath(path));
      };
      // A folder typed into the box is used as the chosen one is, and shown
      // as the whole folder it names.
      const std::string out = folder(typed);
      // The normalised path is written back before the base comparison, so even a rejected entry
      // shows what it resolved to.
      txtBustedFileDirectory_->setText(q(out));
      if (out == folder(base_)) {
        r.text = "Please choose a destination directory other than the Base Directory.";
        platform::Dialogs().messageBox(r);
        return;
      }
    }
    ShowPage(page + 1);
    BackButt_->setEnabled(true);
  } else if (page == 3) {
    if (optRemove_->isChecked()) {
      StartRun();
      ShowResults();
    } else {
      ShowPage(4);
    }
  } else if (page == 4) {
    StartRun();
    if (optAuto_->isChecked()) {
      ShowPage(kProcessingPage);
      {
        // The scope re-enables the buttons before ShowResults, which waits again. processEvents
        // lets the processing page paint before AutoProcess blocks.
        const ButtonsWait wait(*this);
        QApplication::processEvents();
        run_->AutoProcess();
      }
      ShowResults();
      CancelButt_->hide();
      BackButt_->setEnabled(false);
    } else {
      // Back is disabled on the manual page because that page is not reached by stepping from its
      // neighbour.
      BackButt_->setEnabled(false);
      ShowPage(5);
      // NextHeavy reports whether another picture remains. When none does, the run goes straight
      // to the results.
      if (run_->NextHeavy()) ShowCurrentPicture();
      else FinishManual();
    }
  } else if (page == 5) {
    // The slider is reset to 0, which is full quality, before FinishCurrent, so the next picture
    // starts uncompressed.
    TrackBar1_->setValue(0);
    run_->FinishCurrent();
    if (run_->NextHeavy()) ShowCurrentPicture();
    else FinishManual();
  }
  AfterNext();
}

void TSkellet::BackButtClick() {
  // From the results, back to the mode page, so the run can be made again.
  const int page = PageIndex();
  // From the results, Back goes to the mode page so that a fresh run can be started. Elsewhere it
  // steps back one page, and std::max keeps it at 0 on the first page.
  ShowPage(page == kResultsPage ? 3 : std::max(page - 1, 0));
  NextButt_->setEnabled(true);
  NextButt_->show();
  NextButt_->setDefault(true);
  // Focus moves to Next before Finish is hidden, so the focus does not fall to an arbitrary widget
  // and Enter still means Next.
  if (FinishButt_->hasFocus()) NextButt_->setFocus(Qt::TabFocusReason);
  FinishButt_->hide();
  CancelButt_->show();
  BackButt_->setEnabled(PageIndex() > 0);
}

void TSkellet::btnHelpClick() {
  // The help file is looked up in the application's folder, and context 1 is then shown.
  platform::SetHelpFile(vorrel::JoinPath(vorrel::AppDir(), kHelpFile) + ">concepsk");
  platform::HelpContext(1);
}

// ---- Pages and pictures -----------------------------------------------------

void TSkellet::btnLoadFilesClick() {
  platform::DialogRequest r;
  r.text = "Select Files";
  r.caption = vorrel::QtFileFilter(kPagesFilter);
  // The dialog starts in the folder read from the registry, or with no initial folder if that
  // value is absent.
  r.initial = platform::TRegIniFile("Software\\Vorrel\\Brannic").ReadString("Options\\Directories", "DocumentDir", "");
  auto chosen = platform::Dialogs().openFiles(r);
  // A cancelled or empty selection leaves the current list untouched.
  if (!chosen || chosen->empty()) return;
  LoadPages(*chosen);
}

void TSkellet::LoadPages(std::vector<std::string> pages) {
  // Sorting is required for std::unique to drop every duplicate. For example, b.htm, a.htm, a.htm
  // becomes a.htm, b.htm.
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  pages_ = std::move(pages);
  list_.Clear();
  if (pages_.empty()) {
    btnClearClick();
    return;
  }
  // The base folder is taken from the first page after sorting, and every page row is named
  // relative to it.
  std::string folder = vorrel::ExtractFilePath(pages_.front());
  // One trailing slash is removed, but a lone "/" is kept.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  base_ = folder;
  lblBaseDir_->setText(q("Base Directory: " + base_));
  for (const std::string& page : pages_) {
    list_.AddPage(vorrel::ExtractFileName(page));
    std::string text;
    try {
      text = vorrel::ReadFileToString(page);
    } catch (const std::exception&) {
      continue;  // its entry is marked missing below
    }
    // Each readable page is scanned for three attributes, and the picture references found are
    // added to list_.
    for (const char* name : {"background", "src", "lowsrc"}) list_.ParseFile(text, name);
  }
  ShowTotals(list_.GetSizes(base_, true));
  NextButt_->setEnabled(true);
  btnClear_->setEnabled(true);
  btnDelete_->setEnabled(true);
  RefreshList();
}

void TSkellet::RefreshList() {
  // The selected row is remembered and restored only if it still exists after the rebuild.
  const int row = lstFilestoBust_->currentRow();
  lstFilestoBust_->clear();
  for (const Entry& e : list_.Entries()) {
    auto* item = new QListWidgetItem(q(e.text), lstFilestoBust_);
    item->setData(kMarkRole, int(e.mark));
  }
  if (row >= 0 && row < lstFilestoBust_->count()) lstFilestoBust_->setCurrentRow(row);
}

void TSkellet::ShowTotals(std::int64_t total) {
  lblTotalSize_->setText(q(TotalSizeText(total)));
  lblDownTime_->setText(q(DownloadTimeText(total)));
}

void TSkellet::lstFilestoBustClick(int row) {
  // The row doubles as the entry index. Only Checked and None entries toggle, so page rows and
  // missing files keep their marks.
  if (row < 0 || row >= int(list_.Entries().size())) return;
  Entry& e = list_.Entries()[size_t(row)];
  if (e.mark == Mark::Checked) e.mark = Mark::None;
  else if (e.mark == Mark::None) e.mark = Mark::Checked;
  if (auto* item = lstFilestoBust_->item(row)) item->setData(kMarkRole, int(e.mark));
  lstFilestoBust_->viewport()->update();
  ShowTotals(list_.GetSizes(base_, false));
}

void TSkellet::btnClearClick() {
  // base_ and the base-folder label are left as they were, and the next LoadPages sets them again.
  pages_.clear();
  list_.Clear();
  lstFilestoBust_->clear();
  NextButt_->setEnabled(false);
  btnClear_->setEnabled(false);
  btnDelete_->setEnabled(false);
}

void TSkellet::btnDeleteClick() {
  const int row = lstFilestoBust_->currentRow();
  if (row < 0 || row >= int(list_.Entries().size())) return;
  const Entry& e = list_.Entries()[size_t(row)];
  // Only page rows can be removed, and clicks on picture rows are ignored. LoadPages then rebuilds
  // the list, marks and totals from the remaining pages, and an empty remainder clears everything.
  if (e.IsPicture()) return;
  const std::string page = base_ + "/" + e.text;
  std::vector<std::string> rest;
  for (const std::string& p : pages_)
    if (p != page) rest.push_back(p);
  LoadPages(rest);
}

void TSkellet::btnSaveBustedFilesClick() {
  platform::DialogRequest r;
  r.text = "Save the busted files in";
  r.initial = base_;
  auto chosen = platform::Dialogs().browseFolder(r);
  if (!chosen) return;
  std::string folder = *chosen;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  txtBustedFileDirectory_->setText(q(folder));
}

// ---- Busting ----------------------------------------------------------------

BustSettings TSkellet::Settings() const {
  // Settings take a snapshot of the widgets at run start. Remove takes priority over Replace, and
  // LowSrc is used when neither is checked.
  BustSettings s;
  s.baseFolder = base_;
  s.outputFolder = txtBustedFileDirectory_->text().toStdString();
  s.thresholdBytes = std::int64_t(txtMinSize_->value()) * 1024;
  s.mode = optRemove_->isChecked() ? BustMode::Remove : optReplace_->isChecked() ? BustMode::Replace : BustMode::LowSrc;
  return s;
}

void TSkellet::StartRun() {
  // A new BustRun replaces any earlier one, so going back and running again uses the current
  // settings. Passing this makes the wizard the sink that receives the progress callbacks.
  run_ = std::make_unique<BustRun>(Settings(), list_, pages_, platform::CurrentJpegEncoder(), this);
}

// Called for each picture. processEvents repaints the label while the run blocks the event loop.
void TSkellet::Processing(const std::string& reference) {
  lblCurrImg_->setText(q(reference));
  QApplication::processEvents();
}

void TSkellet::Rewriting(const std::string& page) {
  // Thousands of pages go by in a second: the name shown and the painting
  // follow them every few tens of milliseconds.
  if (rewriteClock_.isValid() && rewriteClock_.elapsed() < kRewritePaintInterval) return;
  lblCurrImg_->setText(q(page));
  QApplication::processEvents();
  // The clock restarts after painting, so the interval is counted from when the last paint
  // finished.
  rewriteClock_.start();
}

// States are saved in the order Buttons() returns them, and the destructor restores them by the
// same index, so both depend on Buttons() returning the same list in the same order.
TSkellet::ButtonsWait::ButtonsWait(TSkellet& wizard) : wizard_(wizard) {
  // The window paints while the run works; its buttons wait for the end.
  for (QPushButton* b : wizard.Buttons()) {
    enabled_.push_back(b->isEnabled());
    b->setEnabled(false);
  }
  vorrel::HourglassCursor();
}

TSkellet::ButtonsWait::~ButtonsWait() {
  vorrel::NormalCursor();
  size_t i = 0;
  for (QPushButton* b : wizard_.Buttons()) b->setEnabled(enabled_[i++]);
}

// Finish is not included, so ButtonsWait never changes it.
std::vector<QPushButton*> TSkellet::Buttons() const { return {btnHelp_, CancelButt_, BackButt_, NextButt_}; }

void TSkellet::ShowResults() {
  ShowPage(kProcessingPage);
  {
    const ButtonsWait wait(*this);
    // Invalidating the clock makes the first page of this run always show.
    rewriteClock_.invalidate();
    run_->RewritePages();
  }
  ShowPage(kResultsPage);
  lblOrig_->setText(lblTotalSize_->text());
  // Integer division rounds down to whole KB. For example, 153600 bytes shows "150 Kb" and 1023
  // bytes shows "0 Kb".
  lblBustedSize_->setText(QString::number(run_->BustedSize() / 1024) + " Kb");
  const std::string report = run_->SkippedReport();
  // Any report of skipped pictures is shown only after the results page is up.
  if (!report.empty()) platform::ShowMessage(report);
}

void TSkellet::FinishManual() {
  ShowResults();
}

void TSkellet::ShowCurrentPicture() {
  // The label is resized to the preview so that the scroll area scrolls over the whole image.
  pmImg_->setPixmap(QPixmap::fromImage(run_->Preview()));
  pmImg_->resize(run_->Preview().size());
  lblOrigSize_->setNum(double(run_->OriginalSize()));
  lblCurrSize_->setNum(double(run_->CurrentSize()));
}

void TSkellet::compress() {
  // Does nothing without a run or away from the manual page. Otherwise a slider value of 30, for
  // example, compresses at quality 70.
  if (!run_ || PageIndex() != 5) return;
  vorrel::HourglassCursor();
  run_->Compress(100 - TrackBar1_->value());
  ShowCurrentPicture();
  vorrel::NormalCursor();
}

}  // namespace imageweight

#include "tableform/ui/quicktable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "tableform/ui/pickerlogic.h"

namespace tableform {
namespace {

constexpr int kBevel = 2;         // Panel1's two bevels
constexpr int kPanel2Height = 25;

// A panel with a lowered outer and a raised inner bevel.
class TBevelPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    auto bevel = [&](QRect r, const QColor& tl, const QColor& br) {
      p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
      p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
      p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
      p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    };
    bevel(rect(), pal.color(QPalette::Dark), pal.color(QPalette::Light));
    bevel(rect().adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
  }
};

}  // namespace

// ---- TPickerGrid ------------------------------------------------------------

TPickerGrid::TPickerGrid(QWidget* parent) : QWidget(parent) {}

void TPickerGrid::SetCounts(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  update();
}

void TPickerGrid::SetSelection(int cols, int rows) {
  if (selection_ == QSize(cols, rows)) return;
  selection_ = QSize(cols, rows);
  update();
}

void TPickerGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Mid));  // the grid lines
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const bool selected = c < selection_.width() && r < selection_.height();
      p.fillRect(QRect(c * kPickerStep, r * kPickerStep, kPickerCell, kPickerCell),
                 selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    }
}

// ---- TfrmQuickTable ---------------------------------------------------------

TfrmQuickTable::TfrmQuickTable(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmQuickTable"));
  setMouseTracking(true);

  Panel1 = new TBevelPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // The picker itself takes every mouse event: it holds the pointer while it
  // is open, so positions are worked out from the picker's own coordinates.
  Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);

  grdTable = new TPickerGrid(Panel1);
  grdTable->setObjectName(QStringLiteral("grdTable"));
  grdTable->setFocusPolicy(Qt::NoFocus);

  Panel2 = new QLabel(QStringLiteral("(1x1)"), Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);

  setFocusPolicy(Qt::StrongFocus);
  resize(5 * kPickerStep + 2 * kBevel, 4 * kPickerStep + kPanel2Height + 2 * kBevel);  // 114 by 117
}

TfrmQuickTable::~TfrmQuickTable() { ReleaseClip(); }

platform::ModalResult TfrmQuickTable::ShowAt(QPoint screenPoint) {
  move(screenPoint);
  // The place is the program's own, so the window manager keeps it rather
  // than placing the picker by its own rules.
  winId();
  if (QWindow* w = windowHandle()) w->setPosition(screenPoint);
  return exec() == QDialog::Accepted ? platform::ModalResult::OK : platform::ModalResult::Cancel;
}

std::string TfrmQuickTable::MakeTable() const { return tableform::MakeTable(TableRows, TableCols); }

bool TfrmQuickTable::CanGrowDown() const {
  const QScreen* sc = screen();
  if (!sc || grdTable->RowCount() >= kMaxNewTableSize) return false;
  const QRect s = sc->geometry();
  return CanGrow(s.top(), s.height(), y(), height());
}

bool TfrmQuickTable::CanGrowRight() const {
  const QScreen* sc = screen();
  if (!sc || grdTable->ColCount() >= kMaxNewTableSize) return false;
  const QRect s = sc->geometry();
  return CanGrow(s.left(), s.width(), x(), width());
}

QRect TfrmQuickTable::GridRect() const {
  return QRect(kBevel, kBevel, width() - 2 * kBevel, height() - 2 * kBevel - kPanel2Height);
}

QRect TfrmQuickTable::PanelRect() const {
  return QRect(kBevel, height() - kBevel - kPanel2Height, width() - 2 * kBevel, kPanel2Height);
}

void TfrmQuickTable::LayoutPanels() {
  Panel1->setGeometry(rect());
  grdTable->setGeometry(GridRect());
  Panel2->setGeometry(PanelRect());
}

void TfrmQuickTable::FormResize() {
  platform::Dialogs().clipCursor(nullptr);
  platform::Dialogs().clipCursor(this);
  clipped_ = true;
}

void TfrmQuickTable::ReleaseClip() {
  if (!clipped_) return;
  clipped_ = false;
  platform::Dialogs().clipCursor(nullptr);
}

void TfrmQuickTable::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LayoutPanels();
  // Opened from a mouse press on the New button, the picker takes the mouse
  // over from that button at once, and again once the window system has
  // mapped it (a pointer grab needs a viewable window).
  FormResize();
  activateWindow();
  setFocus();
  if (QWindow* w = windowHandle()) w->installEventFilter(this);
}

bool TfrmQuickTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && isVisible())
    FormResize();
  return QDialog::eventFilter(watched, event);
}

void TfrmQuickTable::hideEvent(QHideEvent* event) {
  ReleaseClip();
  QDialog::hideEvent(event);
}

void TfrmQuickTable::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutPanels();
  if (isVisible()) FormResize();
}

void TfrmQuickTable::done(int result) {
  ReleaseClip();
  QDialog::done(result);
}

void TfrmQuickTable::grdTableMouseMove(int col, int row) {
  if (row == grdTable->RowCount() - 1 && CanGrowDown()) {
    grdTable->SetCounts(grdTable->ColCount(), grdTable->RowCount() + 1);
    resize(width(), height() + kPickerStep);
  }
  if (col == grdTable->ColCount() - 1 && CanGrowRight()) {
    grdTable->SetCounts(grdTable->ColCount() + 1, grdTable->RowCount());
    resize(width() + kPickerStep, height());
  }
  grdTable->SetSelection(col + 1, row + 1);
  Panel2->setText(QStringLiteral("(%1 x %2)").arg(col + 1).arg(row + 1));
  TableRows = row + 1;
  TableCols = col + 1;
}

void TfrmQuickTable::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TfrmQuickTable::mouseMoveEvent(QMouseEvent* event) {
  const PickerHit hit = HitTestPicker(event->position().toPoint(), GridRect(), PanelRect(),
                                      grdTable->ColCount(), grdTable->RowCount());
  if (hit.area == PickerHit::Area::Grid) grdTableMouseMove(hit.col, hit.row);
  else if (hit.area == PickerHit::Area::Panel) Panel2->setText(QStringLiteral("Cancel"));
  event->accept();
}

void TfrmQuickTable::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const PickerHit hit = HitTestPicker(event->position().toPoint(), GridRect(), PanelRect(),
                                      grdTable->ColCount(), grdTable->RowCount());
  if (hit.area == PickerHit::Area::Grid) {
    // The size is the one shown; a release that no move over the grid came
    // before takes the cell under it rather than an empty table.
    if (TableRows == 0 || TableCols == 0) {
      TableRows = hit.row + 1;
      TableCols = hit.col + 1;
    }
    ReleaseClip();
    TableHTML = MakeTable();
    accept();
  } else if (hit.area == PickerHit::Area::Panel) {
    ReleaseClip();
    reject();
  }
  // A release elsewhere (such as over the New button that opened the picker)
  // leaves it open.
}

void TfrmQuickTable::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    ReleaseClip();
    reject();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The size shown, as a release over the grid takes it.
    TableCols = grdTable->Selection().width();
    TableRows = grdTable->Selection().height();
    ReleaseClip();
    TableHTML = MakeTable();
    accept();
    return;
  }
  // The arrow keys grow and shrink the block by a column or a row, as the
  // mouse does over the grid (which grows with it towards its edges).
  int col = grdTable->Selection().width() - 1, row = grdTable->Selection().height() - 1;
  switch (key) {
    case Qt::Key_Left: col = std::max(col - 1, 0); break;
    case Qt::Key_Right: col = std::min(col + 1, grdTable->ColCount() - 1); break;
    case Qt::Key_Up: row = std::max(row - 1, 0); break;
    case Qt::Key_Down: row = std::min(row + 1, grdTable->RowCount() - 1); break;
    default: QWidget::keyPressEvent(event); return;
  }
  grdTableMouseMove(col, row);
}

}  // namespace tableform

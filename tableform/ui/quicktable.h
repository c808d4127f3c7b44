#pragma once
// The quick-table picker: dropped down under the New button, it lets the
// user drag out the size of a new table on a small grid that grows towards
// the right and the bottom, and writes the empty table's text. From the
// keyboard the arrow keys size the block, Enter takes it, Escape cancels.
#include <QDialog>
#include <string>

#include "platform/dialogs.h"

class QLabel;

namespace tableform {

// The picker's grid: cells 20 pixels square with 2-pixel lines; the selected
// block runs from the top-left cell.
class TPickerGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TPickerGrid(QWidget* parent = nullptr);
  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }
  void SetCounts(int cols, int rows);
  // Columns and rows of the selected block.
  QSize Selection() const { return selection_; }
  void SetSelection(int cols, int rows);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int cols_ = 5;
  int rows_ = 4;
  QSize selection_{1, 1};
};

class TfrmQuickTable : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmQuickTable(QWidget* parent = nullptr);
  ~TfrmQuickTable() override;

  // Puts the picker's top-left corner at the screen point and shows it
  // modally: OK when a size was picked, Cancel otherwise.
  platform::ModalResult ShowAt(QPoint screenPoint);

  // The table text of the size picked so far.
  std::string MakeTable() const;

  bool CanGrowDown() const;
  bool CanGrowRight() const;

  int TableRows = 0;
  int TableCols = 0;
  std::string TableHTML;  // handed to the caller on OK

  QWidget* Panel1 = nullptr;
  TPickerGrid* grdTable = nullptr;
  QLabel* Panel2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  // Every way of closing releases the pointer first.
  void done(int result) override;

 private:
  void FormResize();  // confines the pointer to the picker again
  void ReleaseClip();
  void grdTableMouseMove(int col, int row);
  void LayoutPanels();
  QRect GridRect() const;
  QRect PanelRect() const;

  bool clipped_ = false;
};

}  // namespace tableform

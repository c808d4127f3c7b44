#pragma once
// A row of the sixteen standard colours to pick one from with a click (the
// colour grids of the main window's toolbar). It keeps the colour last
// clicked; none is chosen at first. Tab comes to it (a click leaves the
// focus where it was); the arrow keys, Home and End then move a mark over
// the colours and Space or Enter chooses the marked one as a click does.
#include <QColor>
#include <QWidget>
#include <array>

namespace tableform {

class TColorGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TColorGrid(QWidget* parent = nullptr);

  static const std::array<QColor, 16>& Colours();

  // The colour last clicked, or an invalid colour when none was.
  QColor ForegroundColor() const;
  int ForegroundIndex() const { return chosen_; }
  // Chooses the colour at index (0 to 15) as a click does, without the signal.
  void SetForegroundIndex(int index);
  // The index of the colour at a point of the grid, or -1.
  int IndexAt(QPoint pos) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // A click chose a colour.
  void clicked(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QRect CellRect(int index) const;
  void Choose(int index);
  int chosen_ = -1;
  int marked_ = 0;  // the colour the keys are on
};

}  // namespace tableform

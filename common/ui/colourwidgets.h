#pragma once
// The small controls of the colour picker window: the 16 x 16 palette grid,
// a custom colour swatch, the triangular spectrum marker and an image that
// reports the mouse.
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "common/colours.h"

namespace vorrel {

// 16 columns x 16 rows of 11 x 11 cells with 2-pixel lines; each cell keeps a
// colour and that colour's text in r,g,b form. Entry n sits at column n mod 16,
// row n div 16.
class TPaletteGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TPaletteGrid(QWidget* parent = nullptr);
  static constexpr int kCell = 11, kPitch = 13;

  void SetCell(int index, TColor colour);
  TColor CellColour(int index) const { return colours_[size_t(index)]; }
  const std::string& CellText(int index) const { return texts_[size_t(index)]; }
  const std::array<TColor, 256>& Colours() const { return colours_; }
  // What the cell shows now (during a fade it may differ from its colour).
  TColor ShownColour(int index) const { return shown_[size_t(index)]; }
  void SetShownColour(int index, TColor colour) { shown_[size_t(index)] = colour; }

  int Selected() const { return selected_; }
  // Selects a cell (0 to 255) and runs OnSelectCell.
  void SelectCell(int index);
  QRect CellRect(int index) const;

  std::function<void(int index)> OnSelectCell;
  std::function<void()> OnDblClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int CellAt(QPoint p) const;
  std::array<TColor, 256> colours_{};
  std::array<TColor, 256> shown_{};
  std::array<std::string, 256> texts_;
  int selected_ = 0;
};

// A custom colour swatch: white when empty. Of a row of them, each is a Tab
// stop (a click leaves the focus where it was); Space or Enter is a click,
// the arrow keys take the focus to the swatch before or after it, and the
// Menu key or Shift+F10 opens its menu. The one with the focus is framed in
// the highlight colour.
class TColourSwatch : public QWidget {
  Q_OBJECT
 public:
  TColourSwatch(QWidget* parent, int tag);
  int Tag() const { return tag_; }
  TColor Colour() const { return colour_; }
  void SetColour(TColor c);
  std::function<void(TColourSwatch&)> OnClick;
  std::function<void(TColourSwatch&, QPoint global)> OnContextMenu;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  int tag_;
  TColor colour_ = RGB(255, 255, 255);
};

// A filled triangle pointing down (Horizontal) or right, drawn with a pen
// and a brush; it reports the mouse to its owner for dragging.
class TTriangle : public QWidget {
  Q_OBJECT
 public:
  explicit TTriangle(QWidget* parent = nullptr);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool h);
  QPen Pen() const { return pen_; }
  void SetPen(const QPen& pen);
  QBrush Brush() const { return brush_; }
  void SetBrush(const QBrush& brush);
  int Low = 0, High = 0;  // the allowed left (horizontal) or top (vertical)

  std::function<void(TTriangle&, QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool horizontal_ = true;
  QPen pen_;
  QBrush brush_;
};

// An image drawn at its own size that reports the mouse.
class TImageBox : public QWidget {
  Q_OBJECT
 public:
  explicit TImageBox(QWidget* parent = nullptr);
  QImage Picture;
  void SetPicture(const QImage& image);
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

}  // namespace vorrel

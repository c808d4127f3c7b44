#pragma once
// A colour swatch: a label filled with a colour and framed in the desktop's
// text colour, so that its edge shows on a light desktop and on a dark one,
// whatever the colour (a black line colour on a dark window included). It
// answers a left click, and Space or Enter once Tab has come to it; one that
// has the keyboard focus is framed wider in the highlight colour.
#include <QColor>
#include <QLabel>

namespace vorrel {

class TSwatch : public QLabel {
  Q_OBJECT
 public:
  // Tab and a click give it the focus; a window whose tool bar buttons take
  // the focus only from Tab sets Qt::TabFocus as theirs.
  explicit TSwatch(QWidget* parent = nullptr);

  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);

 signals:
  // A left click on it, or Space or Enter while it has the focus.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace vorrel

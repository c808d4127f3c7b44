#pragma once
// An up-down control bound to an edit: its arrows (and the Up and Down keys
// in the edit) step the whole number in the edit between Min and Max.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tableform {

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  explicit TUpDown(QWidget* parent = nullptr);

  // The edit whose text shows the position; not owned.
  void SetAssociate(QLineEdit* edit);
  QLineEdit* Associate() const { return associate_; }

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  int Position() const { return position_; }
  // Stores the position (held to the range) and shows it in the edit.
  void SetPosition(int position);

  // One step up (+1) or down (-1), from the number in the edit when it holds
  // one, else from the last position.
  void Step(int delta);

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* associate_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  bool wrap_ = false;
};

}  // namespace tableform

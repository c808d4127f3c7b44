/*
 * A spin control beside a line edit: two stacked auto-repeating arrow buttons step a whole-number
 * position by one, stopping at the range's ends or, when wrap_ is set, jumping to the other end,
 * and write it into the associated edit. Up and Down keys pressed in that edit are caught by an
 * event filter and step the same way.
 */
#include "tableform/ui/updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "tableform/ui/pickerlogic.h"

namespace tableform {

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto makeArrow = [&](Qt::ArrowType arrow, int delta) {
    auto* b = new QToolButton(this);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    // A part of this control, which takes no focus: the Up and Down keys in
    // the edit do what the arrows do.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFocusProxy(this);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFixedWidth(17);
    b->setIconSize(QSize(7, 7));
    connect(b, &QToolButton::clicked, this, [this, delta] { Step(delta); });
    layout->addWidget(b);
    return b;
  };
  up_ = makeArrow(Qt::UpArrow, 1);
  down_ = makeArrow(Qt::DownArrow, -1);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TUpDown::SetAssociate(QLineEdit* edit) {
  if (associate_) associate_->removeEventFilter(this);
  associate_ = edit;
  if (associate_) associate_->installEventFilter(this);
}

// Swapped bounds are accepted, so SetRange(10, 1) gives 1..10, and the current position is pulled
// inside without touching the edit text.
void TUpDown::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (associate_) associate_->setText(QString::number(position_));
}

void TUpDown::Step(int delta) {
  // The edit accepts any text: a number typed there is where the step starts.
  if (associate_)
    if (const auto typed = ReadWholeNumber(associate_->text().toStdString())) position_ = std::clamp(*typed, min_, max_);
  // Widened so a position at the int maximum plus one cannot overflow before the checks; with max
  // 5, stepping up from 5 stays 5, or gives min when wrapping.
  long long next = (long long)position_ + delta;
  if (next > max_) next = wrap_ ? min_ : max_;
  if (next < min_) next = wrap_ ? max_ : min_;
  SetPosition(int(next));
}

QSize TUpDown::sizeHint() const {
  // The height follows the edit so the arrows match it, 22 without one.
  const int h = associate_ ? associate_->sizeHint().height() : 22;
  return {17, h};
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == associate_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // Consumed, so the edit does not also act on the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tableform

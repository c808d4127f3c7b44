/*
 * Implements the roll-up caption button. The constructor checks that the owner is a gradient
 * caption window and adds the button to that window's caption bar. A click flips Roller through
 * SetRoller, which notifies OnRoller and repaints the caption. Paint draws an up arrow and a down
 * arrow over the base button's face. While the button is enabled both arrows are black; while it
 * is disabled each arrow is drawn twice, first one pixel down and right in white, then in place in
 * the palette's dark colour, which gives an embossed look.
 */
#include "findreplace/ui/barbutton.h"

#include <QPainter>
#include <QPolygon>

namespace findreplace {

namespace {

// This runs inside the base-class initializer, so a wrong owner throws before any part of the
// button exists; it also makes the unchecked static_cast in the constructor body valid.
vorrel::TGradientForm* OwnerForm(QObject* owner) {
  auto* form = qobject_cast<vorrel::TGradientForm*>(owner);
  if (!form) throw EOwnerError();
  return form;
}

}  // namespace

TBarButton::TBarButton(QObject* owner) : vorrel::TCaptionButton(OwnerForm(owner)) {
  vorrel::TCaptionButton::SetEnabled(false);
  static_cast<vorrel::TGradientForm*>(owner)->AddCaptionButton(this);
}

void TBarButton::SetRoller(bool roller) {
  if (!Enabled() || roller_ == roller) return;
  roller_ = roller;
  if (OnRoller) OnRoller(*this, roller ? 1 : 0);
  RepaintCaption();
}

void TBarButton::Click() { SetRoller(!roller_); }

void TBarButton::Paint(QPainter& painter, const QRect& rect, bool pressed) {
  vorrel::TCaptionButton::Paint(painter, rect, pressed);
  if (Enabled()) {
    DrawArrow(painter, rect, true, 0, Qt::black, Qt::black, pressed, !roller_);
    DrawArrow(painter, rect, false, 0, Qt::black, Qt::black, pressed, roller_);
  } else {
    DrawArrow(painter, rect, true, 1, Qt::white, Qt::white, pressed, !roller_);
    DrawArrow(painter, rect, false, 1, Qt::white, Qt::white, pressed, roller_);
    const QColor shadow = Form() ? Form()->palette().color(QPalette::Dark) : QColor(128, 128, 128);
    DrawArrow(painter, rect, true, 0, shadow, Qt::darkGray, pressed, !roller_);
    DrawArrow(painter, rect, false, 0, shadow, Qt::darkGray, pressed, roller_);
  }
}

// The up arrow points at the top, the down arrow at the bottom; the one that
// shows the state to come is filled, the other drawn as two lines.
void TBarButton::DrawArrow(QPainter& p, QRect r, bool up, int shift, const QColor& pen, const QColor& brush,
                           bool pressed, bool filled) {
  // A pressed button draws its arrows one extra pixel down and right, on top of the one-pixel
  // shift used for the disabled white copy.
  r.translate(shift + (pressed ? 1 : 0), shift + (pressed ? 1 : 0));
  const int left = r.left() + 1;
  const int right = r.right() + 1 - 3;  // the rectangle's right edge is exclusive in the formula
  const int top = r.top(), bottom = r.bottom() + 1;
  const int y1 = up ? (top + bottom) / 2 - 2 : (top + bottom) / 2;
  const int y2 = up ? top + 2 : bottom - 4;
  const QPoint a(left + 3, y1), tip((left + right) / 2, y2), b(right - 3, y1);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(pen);
  if (filled) {
    p.setBrush(brush);
    p.drawPolygon(QPolygon({a, tip, b}));
  } else {
    p.drawLine(a, tip);
    p.drawLine(tip, b);
  }
  p.restore();
}

}  // namespace findreplace

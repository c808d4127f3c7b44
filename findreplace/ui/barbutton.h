#pragma once
// The roll-up button: a two-state button in the caption bar of a gradient
// caption window, left of the window's own buttons. A press shows it pushed
// while the pointer stays on it; releasing on it toggles Roller and reports
// the new state through OnRoller (mode 1 when it became true, 0 when false).
#include <functional>

#include "common/ui/gradientform.h"
#include "platform/errors.h"

namespace findreplace {

// Raised when the roll-up button's owner is not a gradient caption window.
struct EOwnerError : vorrel::Exception {
  EOwnerError() : vorrel::Exception("Class of the owner is not a TForm!") {}
};

class TBarButton : public vorrel::TCaptionButton {
  Q_OBJECT
 public:
  // The owner must be a TGradientForm (else EOwnerError); the button joins
  // its caption bar and goes with it.
  explicit TBarButton(QObject* owner);

  // Disabled at creation: drawn greyed, clicks ignored.
  bool Enabled() const { return vorrel::TCaptionButton::Enabled(); }
  void SetEnabled(bool enabled) { vorrel::TCaptionButton::SetEnabled(enabled); }
  bool Visible() const { return vorrel::TCaptionButton::Visible(); }
  void SetVisible(bool visible) { vorrel::TCaptionButton::SetVisible(visible); }
  bool Roller() const { return roller_; }
  // Does nothing while disabled or when the value does not change; else
  // fires OnRoller with the new mode and repaints.
  void SetRoller(bool roller);

  using TRollerNotifyEvent = std::function<void(TBarButton& sender, int mode)>;
  TRollerNotifyEvent OnRoller;

  void Paint(QPainter& painter, const QRect& rect, bool pressed) override;

 protected:
  void Click() override;

 private:
  void DrawArrow(QPainter& painter, QRect rect, bool up, int shift, const QColor& pen, const QColor& brush,
                 bool pressed, bool filled);
  bool roller_ = false;
};

}  // namespace findreplace

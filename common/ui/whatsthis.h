#pragma once
// TWhatsThis gives any control a right-click "What's This ?" menu that opens
// the control's help topic. A control's topic is its Tag, a widget property:
// a positive number is shown as a context pop-up, a negative number -n opens
// topic n in the help window; 0 means the parent's Tag is used.
//
// Using it: a window keeps one TWhatsThis, gives its controls their topics
// with SetTag(control, 42), sets the help file with platform::SetHelpFile
// ("folder/file.hlp>window"), and calls ShowWhatsThis(control, button) from
// each control's mouse-press handling (or lets WatchControl install that).
// The menu and the help requests go through platform/dialogs.h.
#include <QObject>
#include <string>

class QWidget;

namespace vorrel {

// The help topic a control carries; 0 when none.
int Tag(const QObject* control);
void SetTag(QObject* control, int tag);

class TWhatsThis : public QObject {
  Q_OBJECT

 public:
  explicit TWhatsThis(QObject* owner = nullptr);

  std::string Version() const { return "1.01"; }
  // The topic of the control last right-clicked.
  int HelpContext() const { return helpContext_; }

  // Only the right button does anything: a menu with "&What's This ?" at the
  // pointer (2 pixels right and down) for the control's topic, or the
  // parent's when the control has none; nothing when neither has one.
  void ShowWhatsThis(QWidget* sender, Qt::MouseButton button);
  // Calls ShowWhatsThis for every mouse press on the control.
  void WatchControl(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int helpContext_ = 0;
};

}  // namespace vorrel

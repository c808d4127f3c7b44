#pragma once
// The field help of the editor's property dialogs. Entering a field asks the
// host for its folder, makes the field's help file below it the
// application's help file and stores the field's topic in lblHelp's Tag;
// "What's This?" in a field's pop-up menu shows the stored topic as a context
// pop-up, then sets the general help file and the topic 0 again.
#include <map>
#include <string>

#include <QObject>

#include "platform/automation.h"

class QLabel;
class QPoint;
class QWidget;

namespace tableform {

// The help files below the host's folder.
inline constexpr const char* kHelpRozazur = "help/rozazur.hlp";
inline constexpr const char* kHelpBrannicConcep = "help/brannic.hlp>concep";

class TFieldHelp : public QObject {
  Q_OBJECT
 public:
  // The label is made hidden on the dialog; host may be empty.
  TFieldHelp(QWidget* dialog, platform::AutomationPtr host);

  // Gives a field its help file and topic, and its "What's This?" menu.
  void Add(QWidget* field, const std::string& helpFile, int topic);
  // What entering a field does. A failing host call shows nothing (each
  // return of the focus would ask again): the topic is still stored and
  // the help file stays as it was.
  void Enter(const std::string& helpFile, int topic);
  // The menu item.
  void WhatsThisClick();
  // Opens a field's pop-up menu through the dialogs seam (at a screen
  // point, or at the pointer).
  void PopupHelp(const QPoint* at = nullptr);

  int Topic() const;
  QLabel* lblHelp = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct FieldTopic {
    std::string file;
    int topic = 0;
  };
  // The host folder, or nothing when the host cannot say.
  bool HostFolder(std::string& folder) const;

  platform::AutomationPtr host_;
  std::map<QObject*, FieldTopic> fields_;
};

}  // namespace tableform

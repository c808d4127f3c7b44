/*
 * Hooks context help onto dialog fields through an event filter. When a field gains focus, the
 * help file is pointed at the host's folder and the field's topic is stored as the tag of a hidden
 * label. A right click offers "What's This?", which pops up that topic and then resets the file
 * and the topic. Topic reads the current topic from that label's tag.
 */
#include "tableform/ui/fieldhelp.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "common/paths.h"
#include "common/ui/whatsthis.h"
#include "platform/dialogs.h"

namespace tableform {

TFieldHelp::TFieldHelp(QWidget* dialog, platform::AutomationPtr host) : QObject(dialog), host_(std::move(host)) {
  // The label is never shown; it only carries the tag, which starts at 0 for no topic.
  lblHelp = new QLabel("The Help Context Id Tag Storer. ", dialog);
  lblHelp->setObjectName("lblHelp");
  lblHelp->hide();
  vorrel::SetTag(lblHelp, 0);
}

void TFieldHelp::Add(QWidget* field, const std::string& helpFile, int topic) {
  // Adding a field again replaces its file and topic.
  fields_[field] = FieldTopic{helpFile, topic};
  field->installEventFilter(this);
  // An editable combo's own edit takes the right clicks.
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
    fields_[combo->lineEdit()] = FieldTopic{helpFile, topic};
    combo->lineEdit()->installEventFilter(this);
  }
}

bool TFieldHelp::HostFolder(std::string& folder) const {
  if (!host_) return false;
  try {
    // folder is written only when the call returns. A missing host or a thrown exception leaves it
    // unchanged and answers false.
    folder = host_->call("GetAppPath", {}).toString();
    return true;
  } catch (const vorrel::Exception&) {
    return false;
  }
}

void TFieldHelp::Enter(const std::string& helpFile, int topic) {
  std::string folder;
  // The help file changes only when the host gives its folder; the topic is stored either way.
  if (HostFolder(folder)) platform::SetHelpFile(vorrel::JoinPath(folder, helpFile));
  vorrel::SetTag(lblHelp, topic);
}

void TFieldHelp::WhatsThisClick() {
  platform::HelpContextPopup(Topic());
  std::string folder;
  if (HostFolder(folder)) platform::SetHelpFile(vorrel::JoinPath(folder, kHelpBrannicConcep));
  vorrel::SetTag(lblHelp, 0);
}

void TFieldHelp::PopupHelp(const QPoint* at) {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::PopupMenu;
  request.items = {"What's This?"};
  if (at) {
    request.hasPoint = true;
    request.x = at->x();
    request.y = at->y();
  }
  // The only item has index 0; any other answer, such as a dismissed menu, does nothing.
  if (platform::Dialogs().popupMenu(request) == 0) WhatsThisClick();
}

int TFieldHelp::Topic() const { return vorrel::Tag(lblHelp); }

bool TFieldHelp::eventFilter(QObject* watched, QEvent* event) {
  const auto it = fields_.find(watched);
  if (it != fields_.end()) {
    if (event->type() == QEvent::FocusIn) {
      Enter(it->second.file, it->second.topic);
    } else if (event->type() == QEvent::ContextMenu) {
      const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
      PopupHelp(&at);
      // The right click is consumed so the field's own context menu does not open; focus events
      // still pass on.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tableform

/*
 * Keeps a help topic number on any control as its "Tag" property. TWhatsThis watches controls for
 * mouse presses and offers a one-item menu beside the cursor on a right click. Choosing the item
 * opens the topic of the control, or of its parent when the control has none: a negative tag opens
 * the help window and a positive one a popup.
 */
#include "common/ui/whatsthis.h"

#include <QCursor>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

#include "platform/dialogs.h"

namespace vorrel {

// A null control and an unset property both read as 0, meaning no topic.
int Tag(const QObject* control) { return control ? control->property("Tag").toInt() : 0; }
void SetTag(QObject* control, int tag) { control->setProperty("Tag", tag); }

TWhatsThis::TWhatsThis(QObject* owner) : QObject(owner) {}

void TWhatsThis::ShowWhatsThis(QWidget* sender, Qt::MouseButton button) {
  if (button != Qt::RightButton || !sender) return;
  int context = Tag(sender);
  if (context == 0) context = Tag(sender->parentWidget());
  if (context == 0) return;
  helpContext_ = context;
  platform::DialogRequest menu;
  menu.items = {"&What's This ?"};
  menu.hasPoint = true;
  const QPoint at = QCursor::pos() + QPoint(2, 2);
  menu.x = at.x();
  menu.y = at.y();
  // Any answer other than 0, including a dismissed menu, ends here without help.
  if (platform::Dialogs().popupMenu(menu) != 0) return;
  // A negative topic, such as -7, opens topic 7 in the help window.
  if (helpContext_ < 0) platform::HelpContext(-helpContext_);
  else platform::HelpContextPopup(helpContext_);
}

void TWhatsThis::WatchControl(QWidget* control) { control->installEventFilter(this); }

bool TWhatsThis::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
    ShowWhatsThis(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->button());
  return QObject::eventFilter(watched, event);
}

}  // namespace vorrel

#include "platform/qtdialogs/desktop.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/dialogs.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/keyboard.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "platform/qtdialogs/windowposition.h"

namespace platform {
namespace {

bool IsDialog(const QWidget* w) {
  return w->isWindow() && (qobject_cast<const QDialog*>(w) || w->windowType() == Qt::Dialog ||
                           w->windowType() == Qt::Sheet);
}

// Windows that never own a dialog: menus, tool tips, splash screens.
bool CanOwn(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// The last top-level window that was active, kept for boxes shown while
// no window is (the desktop gives the focus back late, or a frameless
// window is not made active by the window manager).
QPointer<QWidget>& LastActive() {
  static QPointer<QWidget> last;
  return last;
}

// A dialog being shown keeps its place centred over its owner until the
// event loop turns: a box settles its size in its own show handler, after
// this filter has seen the show.
constexpr const char* kCentreOver = "vorrelCentreOver";
// Where a dialog was centred: shown again there, it is centred again.
constexpr const char* kPlacedAt = "vorrelPlacedAt";
// A window shown and not yet placed and framed by the window manager.
constexpr const char* kFitWhenPlaced = "vorrelFitWhenPlaced";
// A window the program keeps out of sight (OutOfSight): not brought back
// onto the screen.
constexpr const char* kOutOfSight = "vorrelOutOfSight";

// With VORREL_WINDOW_LOG naming a file, each top-level window shown adds a
// line there: its title, the title the window system shows, its owner's
// (or "-"), "modal" or "modeless", and its icon's fingerprint (or "none"),
// separated by tabs. Tests and scripts see from outside what a program shows.
// The line is written once an event loop runs after the show (the box's own,
// or the main loop for a window shown before it), so that a reader knows the
// program waits in a loop by then.
void LogShownWindow(QWidget* w) {
  static const QByteArray log = qgetenv("VORREL_WINDOW_LOG");
  if (log.isEmpty()) return;
  const QWidget* owner = IsDialog(w) ? OwnerOf(w) : nullptr;
  const bool modal = w->isModal() || QApplication::activeModalWidget() == w;
  const QString line = QStringList{w->windowTitle(), WindowSystemTitle(w->windowTitle()),
                                   owner ? WindowSystemTitle(owner->windowTitle()) : QString("-"),
                                   modal ? QString("modal") : QString("modeless"), IconFingerprint(w->windowIcon())}
                           .join('\t') +
                       '\n';
  QTimer::singleShot(0, qApp, [line] {
    QFile f(QString::fromLocal8Bit(log));
    if (f.open(QIODevice::Append)) f.write(line.toUtf8());
  });
}

// With VORREL_PLACE_LOG naming a file, the program keeps there a line for
// each visible top-level window, a tenth of a second old at most: its window
// system id, title, class, and where it believes it stands (the screen point
// of its top-left corner, mapToGlobal), then the rectangle in the window of
// each of its controls named in VORREL_PLACE_CONTROLS (names separated by
// commas) as "name=x,y,width,height". Fields are separated by tabs. Tests
// compare this with what the window system says.
void ReportPlaces() {
  static const QString log = QString::fromLocal8Bit(qgetenv("VORREL_PLACE_LOG"));
  static const QStringList names = QString::fromLocal8Bit(qgetenv("VORREL_PLACE_CONTROLS")).split(',', Qt::SkipEmptyParts);
  QString text;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->handle()) continue;
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    QStringList fields{QString::number(w->winId()), w->windowTitle(), w->metaObject()->className(),
                       QString::number(at.x()), QString::number(at.y())};
    for (const QString& name : names) {
      // A control drawn by its window (a caption button) tells its own place.
      const QObject* named = w->findChild<QObject*>(name);
      const auto* control = qobject_cast<const QWidget*>(named);
      if (control && !control->isVisible()) continue;
      const QRect r = control ? QRect(control->mapTo(w, QPoint(0, 0)), control->size())
                      : named ? named->property("rectInWindow").toRect()
                              : QRect();
      if (r.isEmpty()) continue;
      fields << QString("%1=%2,%3,%4,%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    text += fields.join('\t') + '\n';
  }
  QSaveFile f(log);
  if (f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size()) f.commit();
}

void StartReportingPlaces() {
  static QPointer<QTimer> timer;
  if (timer || qEnvironmentVariableIsEmpty("VORREL_PLACE_LOG")) return;
  timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, &ReportPlaces);
  timer->start(100);
}

class PlacementWatcher : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    switch (event->type()) {
      case QEvent::WindowActivate:
        if (CanOwn(w)) LastActive() = w;
        break;
      case QEvent::Show:
        if (!w->isWindow()) break;
        if (IsDialog(w)) Place(w);
        if (CanOwn(w)) {
          FitOnScreen(w);
          w->setProperty(kFitWhenPlaced, true);
        }
        LogShownWindow(w);
        break;
      case QEvent::ShowToParent:
        // After the window's own show handling, which may lay it out: the
        // first field is the first one where the controls stand.
        if (w->isWindow() && !KeyboardArranged(w) && CanOwn(w) && !KeepsQtKeyboard(w)) ArrangeKeyboard(w);
        break;
      case QEvent::KeyPress:
        return !KeepsQtKeyboard(w->window()) && HandleSharedKey(w, static_cast<QKeyEvent*>(event));
      case QEvent::Resize:
        if (w->isWindow() && w->property(kCentreOver).isValid())
          Centre(w, qobject_cast<QWidget*>(w->property(kCentreOver).value<QObject*>()));
        // The program made a shown window larger: it still fits. (A person
        // resizing or moving it is left alone.)
        if (w->isWindow() && w->isVisible() && !event->spontaneous() && CanOwn(w) && !w->property(kOutOfSight).toBool())
          FitOnScreen(w);
        break;
      case QEvent::Move:
        if (!w->isWindow() || !w->isVisible() || !CanOwn(w) || w->property(kOutOfSight).toBool()) break;
        // The program moved a shown window (a place stored on a larger
        // screen), or the window manager placed and framed it: it still fits.
        if (!event->spontaneous()) {
          FitOnScreen(w);
        } else if (w->property(kFitWhenPlaced).toBool()) {
          w->setProperty(kFitWhenPlaced, QVariant());
          FitOnScreen(w);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void Place(QWidget* dialog) {
    QWidget* owner = OwnerOf(dialog);
    if (owner == dialog) owner = nullptr;
    dialog->winId();  // makes its window, so that it can name its owner
    if (QWindow* handle = dialog->windowHandle(); owner && handle && owner->windowHandle() && !handle->transientParent())
      handle->setTransientParent(owner->windowHandle());
    // A dialog the program placed itself (a remembered position), or one the
    // user moved since it was centred, stays where it is.
    if (dialog->testAttribute(Qt::WA_Moved) && dialog->property(kPlacedAt) != QVariant(dialog->pos())) return;
    dialog->setProperty(kCentreOver, QVariant::fromValue<QObject*>(owner));
    Centre(dialog, owner);
    QPointer<QWidget> guard(dialog);
    QTimer::singleShot(0, dialog, [guard] {
      if (guard) guard->setProperty(kCentreOver, QVariant());
    });
  }
  // The position stays one the program set (WA_Moved), so that the window
  // manager keeps it rather than placing the dialog by its own rules.
  // With no window shown yet (a box before the main window), the middle
  // of the screen.
  static void Centre(QWidget* dialog, const QWidget* owner) {
    CentreOver(dialog, owner ? owner : dialog);
    dialog->setProperty(kPlacedAt, dialog->pos());
  }
};

}  // namespace

QWidget* DialogOwner(const QWidget* except) {
  const auto good = [except](QWidget* w) { return w && w != except && CanOwn(w); };
  if (QWidget* modal = QApplication::activeModalWidget(); good(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); good(active)) return active;
  if (QWidget* last = LastActive(); good(last)) return last;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (good(w) && w->windowType() == Qt::Window) return w;
  return nullptr;
}

QWidget* OwnerOf(const QWidget* dialog) {
  if (QWidget* parent = dialog->parentWidget()) return parent->window();
  return DialogOwner(dialog);
}

void CentreOver(QWidget* window, const QWidget* owner) {
  const QScreen* screen = owner->screen();
  const QRect frame = owner != window ? owner->frameGeometry() : screen ? screen->availableGeometry() : QRect();
  const QSize outer = window->frameGeometry().size().expandedTo(window->size());
  QPoint topLeft = frame.center() - QPoint(outer.width() / 2, outer.height() / 2);
  if (screen) {
    const QRect area = screen->availableGeometry();
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() - outer.width() + 1)));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() - outer.height() + 1)));
  }
  window->move(topLeft);
}

void FitOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = window->frameGeometry().size() - window->size();  // the window manager's frame
  const QSize fitting = window->size().boundedTo(area.size() - frame).expandedTo(window->minimumSize());
  if (fitting != window->size()) window->resize(fitting);
  const QRect outer(window->frameGeometry().topLeft(), window->size() + frame);
  QPoint topLeft = outer.topLeft();
  topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() - outer.width() + 1)));
  topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() - outer.height() + 1)));
  if (topLeft != outer.topLeft()) window->move(topLeft);
}

QString IconFingerprint(const QIcon& icon) {
  if (icon.isNull()) return "none";
  const QImage picture = icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) return "none";
  return QString::number(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())), 16);
}

QString WindowSystemTitle(const QString& title) {
  // Qt's rule for the title it hands the window system.
  const QString shown = QGuiApplication::applicationDisplayName();
  if (shown == QCoreApplication::applicationName() || title.endsWith(shown)) return title;
  return title.isEmpty() ? shown : title + QStringLiteral(" \u2014 ") + shown;
}

namespace {
QPointer<PlacementWatcher>& Watcher() {
  static QPointer<PlacementWatcher> watcher;
  return watcher;
}
}  // namespace

void WatchDialogPlacement() {
  if (Watcher() || !qApp) return;
  Watcher() = new PlacementWatcher;
  Watcher()->setParent(qApp);
  qApp->installEventFilter(Watcher());
  KeepWindowPositionsTrue();
  StartReportingPlaces();
}

void StopWatchingDialogPlacement() {
  delete Watcher();
  LastActive() = nullptr;
}

OutOfSight::OutOfSight(QWidget& window)
    : window_(window), pos_(window.pos()), opacity_(window.windowOpacity()),
      fades_(QGuiApplication::platformName() != "offscreen") {
  window_.setProperty(kOutOfSight, true);
  if (fades_) window_.setWindowOpacity(0.0);
  window_.move(-32000, -32000);
}

OutOfSight::~OutOfSight() {
  window_.setProperty(kOutOfSight, QVariant());
  window_.move(pos_);
  if (fades_) window_.setWindowOpacity(opacity_);
}

void StartDesktopProgram(const QString& name, const std::string& title, const QIcon& icon) {
  QApplication::setApplicationName(name);
  SetApplicationTitle(title);
  QApplication::setWindowIcon(icon);
  WatchDialogPlacement();
  UseQtDialogs();
  PrepareProgram();
}

}  // namespace platform

#include "platform/qtdialogs/windowposition.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

namespace platform {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply, or nullptr when the window is gone (the error is taken here, so
// that it does not reach Qt's error log).
template <typename Reply, typename Cookie, typename Fetch>
ReplyPtr<Reply> Take(xcb_connection_t* c, Cookie cookie, Fetch fetch) {
  xcb_generic_error_t* error = nullptr;
  Reply* reply = fetch(c, cookie, &error);
  std::free(error);
  return ReplyPtr<Reply>(reply, &std::free);
}

// Where the server has a window, in the screen's pixels.
struct ServerPlace {
  QPoint position;
  quint16 width = 0, height = 0, border = 0;
  bool overrideRedirect = false;
};

// The window's place now; nothing while it is not viewable (a window inside
// a frame not yet mapped stands nowhere yet) or when it is gone.
std::optional<ServerPlace> AskServer(xcb_connection_t* c, xcb_window_t window) {
  const auto attributes = Take<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes(c, window),
                                                                   xcb_get_window_attributes_reply);
  const auto geometry = Take<xcb_get_geometry_reply_t>(c, xcb_get_geometry(c, window), xcb_get_geometry_reply);
  if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  const auto translated = Take<xcb_translate_coordinates_reply_t>(
      c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), xcb_translate_coordinates_reply);
  if (!translated) return std::nullopt;
  return ServerPlace{{translated->dst_x, translated->dst_y}, geometry->width, geometry->height,
                     geometry->border_width, attributes->override_redirect != 0};
}

// The top-level Qt window of this X window, if it is one (child windows
// stand relative to their parent and are left to Qt).
QWindow* TopLevelOf(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && w->winId() == id) return w;
  return nullptr;
}

class PositionKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  PositionKeeper(xcb_connection_t* c, QObject* parent) : QObject(parent), c_(c) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool synthetic = event->response_type & 0x80;
    switch (event->response_type & ~0x80) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (e->event != e->window || !TopLevelOf(e->window)) break;
        // What Qt takes from this event: the position it carries when a
        // window manager sent it, else the server's answer now (Qt asks
        // right after this filter).
        if (synthetic) {
          told_[e->window] = QPoint(e->x, e->y);
        } else if (const auto place = AskServer(c_, e->window)) {
          told_[e->window] = place->position;
        } else {
          told_.remove(e->window);
        }
        break;
      }
      case XCB_MAP_NOTIFY:
        Check(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
        break;
      case XCB_EXPOSE:
        if (reinterpret_cast<const xcb_expose_event_t*>(event)->count == 0)
          Check(reinterpret_cast<const xcb_expose_event_t*>(event)->window);
        break;
      case XCB_FOCUS_IN:
        Check(reinterpret_cast<const xcb_focus_in_event_t*>(event)->event);
        break;
      case XCB_ENTER_NOTIFY:
        Check(reinterpret_cast<const xcb_enter_notify_event_t*>(event)->event);
        break;
      case XCB_DESTROY_NOTIFY:
        told_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Tells Qt the window's true position when it differs from the one Qt
  // was given last (or, before any configure event, from Qt's own idea).
  void Check(xcb_window_t id) {
    QWindow* window = TopLevelOf(id);
    if (!window) return;
    const std::optional<ServerPlace> place = AskServer(c_, id);
    if (!place) return;
    const auto told = told_.constFind(id);
    const bool wrong = told != told_.cend()
                           ? *told != place->position
                           : LogicalWindowPosition(*window, place->position) != window->geometry().topLeft();
    if (!wrong) return;
    told_[id] = place->position;
    Tell(id, *place);
  }

  void Tell(xcb_window_t id, const ServerPlace& place) {
    // The server copies 32 bytes, more than the event's structure holds.
    char buffer[32] = {};
    auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(buffer);
    e->response_type = XCB_CONFIGURE_NOTIFY;
    e->event = id;
    e->window = id;
    e->above_sibling = XCB_NONE;
    e->x = qint16(place.position.x());
    e->y = qint16(place.position.y());
    e->width = place.width;
    e->height = place.height;
    e->border_width = place.border;
    e->override_redirect = place.overrideRedirect;
    // No event mask: the event goes to the window's own client only.
    xcb_send_event(c_, 0, id, XCB_EVENT_MASK_NO_EVENT, buffer);
    xcb_flush(c_);
  }

  xcb_connection_t* c_;
  // The position (in the screen's pixels) Qt was last given for a window.
  QHash<xcb_window_t, QPoint> told_;
};

}  // namespace

QPoint LogicalWindowPosition(const QWindow& window, const QPoint& native) {
  // Qt keeps a screen's origin in the screen's pixels and scales what lies
  // beyond it, rounding as QPoint's product does.
  const qreal factor = window.devicePixelRatio();
  const QScreen* screen = window.screen();
  if (!screen || factor == 1.0) return native;
  const QPoint origin = screen->geometry().topLeft();
  return (native - origin) * (qreal(1) / factor) + origin;
}

void KeepWindowPositionsTrue() {
  // Kept by the application, so that an application made later gets one too.
  static QPointer<PositionKeeper> keeper;
  if (keeper || !qApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  keeper = new PositionKeeper(x11->connection(), qApp);
  qApp->installNativeEventFilter(keeper);
}

}  // namespace platform

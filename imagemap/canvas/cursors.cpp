/*
 * Builds the custom screen cursors once from resource pictures, falling back to standard Qt shapes
 * when a picture cannot be read. One program-wide cursor is set through Qt's override-cursor
 * stack, and g_screen remembers it so that setting the same cursor again does nothing.
 */
#include "imagemap/canvas/cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <map>

#include "common/paths.h"

static void InitImageMapResources() {
  // The static initializer runs the resource registration only once.
  static const bool done = [] {
    Q_INIT_RESOURCE(zonara);
    return true;
  }();
  (void)done;
}

namespace imagemap {
namespace {

std::map<int, QCursor>& Slots() {
  static std::map<int, QCursor> table;
  return table;
}

TScreenCursor g_screen = TScreenCursor::Default;

}  // namespace

void SetUpCursors() {
  // A filled table means the cursors were already built.
  if (!Slots().empty()) return;
  vorrel::RegisterResources();
  InitImageMapResources();
  struct Entry { TScreenCursor slot; const char* name; int hx, hy; Qt::CursorShape fallback; };
  // Hot spots as make_zonara_pictures.py draws the pictures.
  const Entry entries[] = {
      {TScreenCursor::MoveRegion, "MOVEREGION", 15, 15, Qt::SizeAllCursor},
      {TScreenCursor::DrawRect, "DRAWRECT", 8, 8, Qt::CrossCursor},
      {TScreenCursor::DrawCircle, "DRAWCIRCLE", 8, 8, Qt::CrossCursor},
      {TScreenCursor::DrawPoly, "DRAWPOLY", 8, 8, Qt::CrossCursor},
      {TScreenCursor::ResizeRect, "RESIZERECT", 15, 15, Qt::SizeFDiagCursor},
      {TScreenCursor::ResizeCircle, "RESIZECIRCLE", 15, 15, Qt::SizeHorCursor},
      {TScreenCursor::ResizePoly, "RESIZEPOLY", 15, 15, Qt::SizeAllCursor},
  };
  for (const Entry& e : entries) {
    const QPixmap picture = QPixmap::fromImage(vorrel::ReadResourceImage(vorrel::ResourcePath(e.name, "CURSOR")));
    // A picture that fails to load gives the fallback shape; otherwise (hx, hy) is the cursor's
    // hot spot.
    Slots()[int(e.slot)] = picture.isNull() ? QCursor(e.fallback) : QCursor(picture, e.hx, e.hy);
  }
}

QCursor CursorOf(TScreenCursor cursor) {
  // Standard shapes need no resources.
  switch (cursor) {
    case TScreenCursor::Default: return QCursor(Qt::ArrowCursor);
    case TScreenCursor::SizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case TScreenCursor::SizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case TScreenCursor::SizeNS: return QCursor(Qt::SizeVerCursor);
    case TScreenCursor::SizeWE: return QCursor(Qt::SizeHorCursor);
    case TScreenCursor::Hourglass: return QCursor(Qt::WaitCursor);
    default: break;
  }
  SetUpCursors();
  const auto it = Slots().find(int(cursor));
  // A cursor with no entry shows as the arrow.
  return it == Slots().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

void SetScreenCursor(TScreenCursor cursor) {
  if (cursor == g_screen) return;
  // Default pops every override pushed, leaving the stack empty.
  if (cursor == TScreenCursor::Default) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  } else if (g_screen == TScreenCursor::Default || !QGuiApplication::overrideCursor()) {
    QGuiApplication::setOverrideCursor(CursorOf(cursor));
  } else {
    QGuiApplication::changeOverrideCursor(CursorOf(cursor));
  }
  g_screen = cursor;
}

TScreenCursor ScreenCursor() { return g_screen; }

}  // namespace imagemap

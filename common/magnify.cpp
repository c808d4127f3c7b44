/*
 * Computes the screen rectangle that the magnifier copies: the view size divided by the clamped
 * zoom, centred on a point, pushed back inside the screen, and refused when it overlaps the
 * magnifier's own window.
 */
#include "common/magnify.h"

#include <algorithm>

namespace vorrel {

std::optional<QRect> MagnifySource(QSize viewSize, int zoom, QPoint point, const QRect& screen,
                                   const QRect& ownWindow) {
  zoom = std::clamp(zoom, 1, 16);
  // A 160 x 120 view at zoom 4 copies 40 x 30 screen pixels.
  const int w = std::max(viewSize.width(), 0) / zoom, h = std::max(viewSize.height(), 0) / zoom;
  // At least the screen's left, at most its right edge less the width.
  const int left = std::max(std::min(point.x() - w / 2, screen.left() + screen.width() - w), screen.left());
  const int top = std::max(std::min(point.y() - h / 2, screen.top() + screen.height() - h), screen.top());
  const QRect source(left, top, w, h);
  if (source.intersects(ownWindow)) return std::nullopt;
  return source;
}

QRect MagnifiedArea(const QRect& source) { return source.adjusted(1, 1, -1, -1); }

}  // namespace vorrel

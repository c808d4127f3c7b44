#pragma once
// Which screen rectangle the magnifier copies: the view's size divided by
// the zoom, centred on a screen point and kept inside the screen.
#include <QRect>
#include <optional>

namespace vorrel {

// The source for a view of viewSize at zoom (1 to 16), centred on point
// (screen coordinates) and kept inside screen. Nothing when that source
// overlaps ownWindow, so the magnifier never magnifies itself.
std::optional<QRect> MagnifySource(QSize viewSize, int zoom, QPoint point, const QRect& screen,
                                   const QRect& ownWindow);
// The part of a source that is drawn enlarged: without its outermost pixel on
// each side.
QRect MagnifiedArea(const QRect& source);

}  // namespace vorrel

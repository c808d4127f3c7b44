/*
 * Wraps the base style so that the two tool bar extension icons come from an icon engine. That
 * engine asks the base style for the real icon only when Qt first paints, sizes or queries it.
 * Every other standard icon passes straight through QProxyStyle.
 */
#include "common/ui/lazyiconstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace vorrel {
namespace {

// One of the base style's icons, asked for when it is first needed.
class TLazyStandardIcon : public QIconEngine {
 public:
  TLazyStandardIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  // A clone starts unmade and asks the style again for itself.
  QIconEngine* clone() const override { return new TLazyStandardIcon(style_, which_); }

 private:
  // Builds the icon on the first call and caches it. made_ prevents a second request even when the
  // style is gone, because the QPointer is then null; in that case an empty QIcon is kept, and
  // isNull reports it.
  const QIcon& Icon() {
    if (!made_) {
      if (style_) icon_ = style_->standardIcon(which_);
      made_ = true;
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool made_ = false;
};

}  // namespace

QIcon TLazyIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
    return QIcon(new TLazyStandardIcon(baseStyle(), which));
  return QProxyStyle::standardIcon(which, option, widget);
}

void UseLazyIconStyle() { QApplication::setStyle(new TLazyIconStyle); }

}  // namespace vorrel

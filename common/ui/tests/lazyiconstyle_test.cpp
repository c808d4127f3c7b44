/*
 * Checks that TLazyIconStyle's standard icons cannot be told apart from its base style's, for both
 * toolbar extension icons and one ordinary dialog icon. For each icon it compares the available
 * sizes, and at 8, 16 and 32 pixels it compares the actual size and the rendered normal and
 * disabled pixmaps.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "common/ui/lazyiconstyle.h"

using vorrel::TLazyIconStyle;

// The extension icons draw as the base style's do; the other icons are the
// base style's own.
TEST(LazyIconStyle, ExtensionIconsMatchTheBaseStyle) {
  TLazyIconStyle style;
  QStyle* base = style.baseStyle();
  ASSERT_NE(base, nullptr);
  for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                       QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(int(which));
    const QIcon lazy = style.standardIcon(which);
    const QIcon own = base->standardIcon(which);
    ASSERT_FALSE(lazy.isNull());
    // Matching sizes and matching images at three sides in two modes mean a caller asking for
    // pixmaps sees no difference from the base style.
    EXPECT_EQ(lazy.availableSizes(), own.availableSizes());
    for (const int side : {8, 16, 32}) {
      const QSize size(side, side);
      EXPECT_EQ(lazy.actualSize(size), own.actualSize(size));
      EXPECT_EQ(lazy.pixmap(size).toImage(), own.pixmap(size).toImage());
      EXPECT_EQ(lazy.pixmap(size, QIcon::Disabled).toImage(), own.pixmap(size, QIcon::Disabled).toImage());
    }
  }
}

#pragma once
// The desktop's style, except that the tool bar extension icons are read
// when first drawn. Every menu bar makes one for the button it shows when the
// window is too narrow for its menus; reading it at once made Qt ask each of
// its image plugins whether it reads the picture, loading them all (and the
// libraries they need) at every start.
#include <QProxyStyle>

namespace vorrel {

class TLazyIconStyle : public QProxyStyle {
 public:
  // The base style is the one the application would use (the desktop's, or
  // the one asked for with -style or QT_STYLE_OVERRIDE).
  TLazyIconStyle() = default;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Makes the style above the application's; call before the first window is made.
void UseLazyIconStyle();

}  // namespace vorrel

#include "common/colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdio>

#include "platform/errors.h"
#include "common/paths.h"
#include "common/text.h"

namespace vorrel {
namespace {

struct SystemColour { QPalette::ColorGroup group; QPalette::ColorRole role; };

// The desktop's palette role that stands for each system colour element.
bool SystemColourRole(unsigned element, SystemColour& out) {
  using P = QPalette;
  static const SystemColour kRoles[] = {
      {P::Active, P::Button},           // 0 scroll bar
      {P::Active, P::Dark},             // 1 desktop
      {P::Active, P::Highlight},        // 2 active caption
      {P::Inactive, P::Mid},            // 3 inactive caption
      {P::Active, P::Window},           // 4 menu
      {P::Active, P::Base},             // 5 window
      {P::Active, P::Shadow},           // 6 window frame
      {P::Active, P::WindowText},       // 7 menu text
      {P::Active, P::Text},             // 8 window text
      {P::Active, P::HighlightedText},  // 9 caption text
      {P::Active, P::Button},           // 10 active border
      {P::Inactive, P::Button},         // 11 inactive border
      {P::Active, P::Dark},             // 12 application workspace
      {P::Active, P::Highlight},        // 13 highlight
      {P::Active, P::HighlightedText},  // 14 highlighted text
      {P::Active, P::Button},           // 15 button face
      {P::Active, P::Dark},             // 16 button shadow
      {P::Disabled, P::Text},           // 17 grey text
      {P::Active, P::ButtonText},       // 18 button text
      {P::Inactive, P::WindowText},     // 19 inactive caption text
      {P::Active, P::Light},            // 20 button highlight
      {P::Active, P::Shadow},           // 21 3D dark shadow
      {P::Active, P::Midlight},         // 22 3D light
      {P::Active, P::ToolTipText},      // 23 tooltip text
      {P::Active, P::ToolTipBase},      // 24 tooltip background
      {P::Active, P::Button},           // 25 (unused)
      {P::Active, P::Link},             // 26 hot-tracked item
      {P::Active, P::Highlight},        // 27 active caption gradient
      {P::Inactive, P::Mid},            // 28 inactive caption gradient
      {P::Active, P::Highlight},        // 29 menu highlight
      {P::Active, P::Window},           // 30 menu bar
  };
  if (element >= std::size(kRoles)) return false;
  out = kRoles[element];
  return true;
}

std::string HexPiece(int value) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", value & 0xFF);
  return buf;
}

int HexByte(const std::string& piece) { return StrToInt("$" + piece) & 0xFF; }

}  // namespace

TColor ColorToRGB(TColor c) {
  if (!(c & clSystemColor)) return c;
  SystemColour sc;
  if (!SystemColourRole(c & 0xFFu, sc)) return 0;  // an unknown element reads as black
  const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::palette()
                               : QPalette();
  const QColor q = palette.color(sc.group, sc.role);
  return RGB(q.red(), q.green(), q.blue());
}

TColor HexToColor(const std::string& text) {
  const int red = HexByte(LeftStr(text, 2));
  const int green = HexByte(MidStr(text, 3, 2));
  const int blue = HexByte(RightStr(text, 2));
  return RGB(red, green, blue);
}

std::string ColorToHex(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return HexPiece(GetRValue(rgb)) + HexPiece(GetGValue(rgb)) + HexPiece(GetBValue(rgb));
}

std::string ColorToRGBText(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return std::to_string(GetRValue(rgb)) + "," + std::to_string(GetGValue(rgb)) + "," +
         std::to_string(GetBValue(rgb));
}

TColor RGBTextToColor(const std::string& text) {
  StringList items;
  SplitByDelimiter(text, ",", items);
  if (items.size() < 3) throw EConvertError("'" + text + "' is not a valid colour (red,green,blue)");
  return RGB(StrToInt(items[0]) & 0xFF, StrToInt(items[1]) & 0xFF, StrToInt(items[2]) & 0xFF);
}

void ColorToRGBTriple(TColor c, TRGBTriple& triple) {
  const TColor rgb = ColorToRGB(c);
  triple.rgbtBlue = std::uint8_t(GetBValue(rgb));
  triple.rgbtGreen = std::uint8_t(GetGValue(rgb));
  triple.rgbtRed = std::uint8_t(GetRValue(rgb));
}

}  // namespace vorrel

#pragma once
// Colour values and the suite's two colour texts ("RRGGBB" and "r,g,b").
#include <cstdint>
#include <string>

namespace vorrel {

// Explicit colour: red in the low byte, green next, blue third. A system
// colour has the top bit set and its element number in the low byte.
using TColor = std::uint32_t;
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBtnFace = clSystemColor | 15u;
constexpr TColor clWindow = clSystemColor | 5u;
constexpr TColor clWindowText = clSystemColor | 8u;
constexpr TColor clBtnText = clSystemColor | 18u;

inline TColor RGB(int r, int g, int b) {
  return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
inline int GetRValue(TColor c) { return int(c & 0xFF); }
inline int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
inline int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

struct TRGBTriple { std::uint8_t rgbtBlue, rgbtGreen, rgbtRed; };

// A system colour becomes the explicit colour the desktop gives that element now.
TColor ColorToRGB(TColor c);
TColor HexToColor(const std::string& text);
std::string ColorToHex(TColor c);
std::string ColorToRGBText(TColor c);
TColor RGBTextToColor(const std::string& text);
void ColorToRGBTriple(TColor c, TRGBTriple& triple);

}  // namespace vorrel

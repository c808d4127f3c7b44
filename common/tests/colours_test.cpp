/*
 * Tests the colour conversions between TColor and hex "RRGGBB" text, decimal "R,G,B" text and
 * TRGBTriple, including system colours resolved through the application palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "common/colours.h"
#include "platform/errors.h"

using namespace vorrel;

TEST(HexToColor, ReadsRedGreenBlue) {
  EXPECT_EQ(HexToColor("FF8000"), RGB(255, 128, 0));
  EXPECT_EQ(HexToColor("ff8000"), RGB(255, 128, 0));
  EXPECT_EQ(HexToColor("0000FF"), RGB(0, 0, 255));
  // With "ABC", red comes from "AB", green from the remaining "C" and blue from the last two
  // characters, "BC".
  EXPECT_EQ(HexToColor("ABC"), RGB(0xAB, 0xC, 0xBC));       // blue always from the last two
  EXPECT_EQ(HexToColor("1234567890"), RGB(0x12, 0x34, 0x90));
  // A leading "#", a text of fewer than three characters, non-hex letters and blanks are all
  // rejected.
  for (const char* bad : {"#FF8000", "", "A", "red", "GG0000", "12 456"})
    EXPECT_THROW(HexToColor(bad), EConvertError) << bad;
}

TEST(ColorTexts, HexAndDecimal) {
  const TColor c = RGB(255, 0, 128);
  EXPECT_EQ(ColorToHex(c), "FF0080");
  EXPECT_EQ(ColorToHex(RGB(1, 2, 3)), "010203");
  EXPECT_EQ(ColorToRGBText(c), "255,0,128");
  EXPECT_EQ(ColorToRGBText(0), "0,0,0");
  EXPECT_EQ(RGBTextToColor("255,0,128"), c);
  // 300 mod 256 = 44.
  EXPECT_EQ(RGBTextToColor("300,0,0"), RGB(44, 0, 0));  // the low byte of 300
  // "$FF" reads as hex 255, and values after the third are ignored.
  EXPECT_EQ(RGBTextToColor("$FF,16,1,99"), RGB(255, 16, 1));
  for (const char* bad : {"255,0", "", "a,b,c", "255, 0, 128", "1,,2"})
    EXPECT_THROW(RGBTextToColor(bad), EConvertError) << bad;
  // Hex and decimal texts both convert back to the same colour.
  for (TColor v : {TColor(0), RGB(12, 200, 7), RGB(255, 255, 255)}) {
    EXPECT_EQ(HexToColor(ColorToHex(v)), v);
    EXPECT_EQ(RGBTextToColor(ColorToRGBText(v)), v);
  }
}

TEST(ColorTexts, RGBTripleIsBlueGreenRed) {
  TRGBTriple t{};
  ColorToRGBTriple(RGB(10, 20, 30), t);
  EXPECT_EQ(t.rgbtRed, 10);
  EXPECT_EQ(t.rgbtGreen, 20);
  EXPECT_EQ(t.rgbtBlue, 30);
  // The triple must be packed into exactly 3 bytes.
  static_assert(sizeof(TRGBTriple) == 3);
}

TEST(ColorTexts, SystemColoursResolveToTheCurrentDesktopColours) {
  const QPalette saved = QApplication::palette();
  QPalette p = saved;
  p.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
  p.setColor(QPalette::Active, QPalette::Base, QColor(0xFE, 0xDC, 0xBA));
  QApplication::setPalette(p);
  // clBtnFace maps to the palette's Button colour and clWindow to Base, each read when the
  // conversion runs.
  EXPECT_EQ(ColorToHex(clBtnFace), "123456");
  EXPECT_EQ(ColorToRGBText(clWindow), "254,220,186");
  TRGBTriple t{};
  ColorToRGBTriple(clBtnFace, t);
  EXPECT_EQ(t.rgbtBlue, 0x56);
  p.setColor(QPalette::Active, QPalette::Button, QColor(0xAA, 0xBB, 0xCC));
  QApplication::setPalette(p);
  EXPECT_EQ(ColorToHex(clBtnFace), "AABBCC");
  // The saved palette is restored so later tests see the normal desktop colours.
  QApplication::setPalette(saved);
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));  // explicit colours stay
  // A system colour index with no matching element gives 0.
  EXPECT_EQ(ColorToRGB(clSystemColor | 200u), 0u);    // no such element
}

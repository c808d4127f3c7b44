#pragma once
// The colour spectrum of the colour picker: a bitmap of six bands of hues,
// each row running from black through the pure hue to white; the gradient
// rows it is drawn from; reading its pixels; finding a colour in it; and the
// geometry of the two markers that point at the chosen pixel.
#include <QImage>
#include <QPoint>
#include <optional>

#include "common/colours.h"

namespace vorrel {

// 256 entries as a bitmap row (blue, green, red) and the same as colour values.
struct TGradientRow {
  TRGBTriple triples[256]{};
  TColor colours[256]{};
};

// Fills entries first to last: entry first holds atFirst, entry last atLast,
// each channel stepping by integer division truncated toward zero. Nothing
// when last < first; indices are kept within 0 to 255.
void FillGradientRow(TGradientRow& row, int first, int last, TColor atLast, TColor atFirst);

// The six base hues, red to purple, in band order.
TColor SpectrumHue(int band);
// Draws the spectrum into bitmap (its width W, at most 256, is kept; its
// height becomes 6 x bandHeight, bandHeight at most 255): 24-bit.
void DrawSpectrumBitmap(QImage& bitmap, int bandHeight);
// The grey ramp: a row from black to white (entry width - 1) stretched to size.
QImage DrawGreyBitmap(int width, int height);
// The colour of a pixel; negative coordinates count as 0, past the right or
// bottom edge gives black.
TColor PixelColorAt(const QImage& bitmap, int x, int y);

// Where a colour sits in the spectrum: white at the right end of the middle
// row, black at its left end; otherwise columns from the right, rows from the
// second-last up, the first equal pixel; with nearest, the nearest pixel by
// ColourDistance when none is equal. Nothing when not found.
std::optional<QPoint> LocateInSpectrum(const QImage& spectrum, TColor colour, bool nearest);

// Marker geometry of the spectrum panel: the image sits at (kSpectrumLeft,
// kSpectrumTop) of its panel; marker positions are panel coordinates, points
// are image coordinates.
constexpr int kSpectrumLeft = 14, kSpectrumTop = 11;
constexpr int kSpectrumWidth = 91, kSpectrumBand = 65;
constexpr int kSpectrumLayoutHeight = 384;  // the image height the markers' range is made for
constexpr int kMarkerLong = 17, kMarkerShort = 9;
struct MarkerRange { int low, high; };
// The horizontal marker's allowed left, the vertical marker's allowed top.
MarkerRange HorizontalMarkerRange(int imageLeft, int imageWidth);
MarkerRange VerticalMarkerRange(int imageTop, int imageHeight);
// PlaceMarkers: the marker positions that point at image point (x, y).
int HorizontalMarkerLeftFor(int x);
int VerticalMarkerTopFor(int y);
// The point a marker position selects.
int PointXOfHorizontalMarker(int left);
int PointYOfVerticalMarker(int top);

}  // namespace vorrel

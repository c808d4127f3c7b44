/*
 * Builds the colour picker's spectrum and grey bitmaps out of 256-entry gradient rows, reads
 * pixels back, searches the spectrum for a colour, and converts between marker positions and image
 * points. FillGradientRow is the one primitive. DrawSpectrumBitmap calls it once for each band's
 * column of hues, then for each row to build the black-to-hue and hue-to-white halves.
 * DrawGreyBitmap calls it for its single ramp. LocateInSpectrum reads pixels through PixelColorAt
 * and ranks near misses with ColourDistance.
 */
#include "common/huebands.h"

#include <algorithm>
#include <climits>

#include "common/palette.h"

namespace vorrel {

void FillGradientRow(TGradientRow& row, int first, int last, TColor atLast, TColor atFirst) {
  first = std::max(first, 0);
  last = std::min(last, 255);
  if (last < first) return;
  const int n = last - first;
  const int cr = GetRValue(atFirst), cg = GetGValue(atFirst), cb = GetBValue(atFirst);
  const int br = GetRValue(atLast), bg = GetGValue(atLast), bb = GetBValue(atLast);
  for (int i = last; i >= first; --i) {
    // Each channel is interpolated from the atFirst end: with cr 255, br 0 and n 6, entry d 3 gets
    // 255 - 765/6 = 255 - 127 = 128.
    const int d = i - first;
    // C++ division truncates toward zero; n is 0 only when first == last.
    const int r = n ? cr - (cr - br) * d / n : cr;
    const int g = n ? cg - (cg - bg) * d / n : cg;
    const int b = n ? cb - (cb - bb) * d / n : cb;
    row.triples[i] = {std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)};
    row.colours[i] = RGB(r, g, b);
  }
}

TColor SpectrumHue(int band) {
  static const TColor kHues[6] = {RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
                                  RGB(0, 255, 255), RGB(0, 0, 255),   RGB(128, 0, 128)};
  // The double modulo maps any int, negatives included, onto 0..5: band 6 is red again and band -1
  // is purple, so the last band can blend back into red.
  return kHues[((band % 6) + 6) % 6];
}

void DrawSpectrumBitmap(QImage& bitmap, int bandHeight) {
  const int w = std::clamp(bitmap.width(), 1, 256);
  const int h = std::clamp(bandHeight, 1, 255);
  bitmap = QImage(w, 6 * h, QImage::Format_RGB888);
  const int m = (w - 1) / 2;
  const TColor black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  for (int k = 5; k >= 0; --k) {
    TGradientRow column;
    // The column has h + 1 entries, running from hue k at 0 to hue k + 1 at h. Only rows 0 to h -
    // 1 are drawn, so each band stops one step short of the hue that the next band starts with.
    FillGradientRow(column, 0, h, SpectrumHue(k + 1), SpectrumHue(k));
    for (int r = h - 1; r >= 0; --r) {
      const TColor hue = column.colours[r];
      TGradientRow buf;
      FillGradientRow(buf, 0, 6, hue, black);
      // Entry 0 stays black. The 0..6 ramp only supplies entry 1 (255/6 = 42 for a full channel),
      // and from there entries 1 to m climb to the pure hue at the middle column m.
      FillGradientRow(buf, 1, m, hue, buf.colours[1]);
      // Of this ramp only entry 254 is drawn, five sixths of the way from the hue to white. It
      // becomes the colour at column w - 2, and the last column is then set to pure white.
      FillGradientRow(buf, 249, 255, white, hue);
      FillGradientRow(buf, m, w - 2, buf.colours[254], hue);
      buf.colours[w - 1] = white;
      uchar* line = bitmap.scanLine(k * h + r);
      for (int x = 0; x < w; ++x) {
        line[3 * x] = uchar(GetRValue(buf.colours[x]));
        line[3 * x + 1] = uchar(GetGValue(buf.colours[x]));
        line[3 * x + 2] = uchar(GetBValue(buf.colours[x]));
      }
    }
  }
}

QImage DrawGreyBitmap(int width, int height) {
  width = std::clamp(width, 1, 256);
  TGradientRow row;
  FillGradientRow(row, 0, width - 1, RGB(255, 255, 255), RGB(0, 0, 0));
  QImage line(width, 1, QImage::Format_RGB888);
  for (int x = 0; x < width; ++x)
    line.setPixel(x, 0, qRgb(GetRValue(row.colours[x]), GetGValue(row.colours[x]), GetBValue(row.colours[x])));
  return line.scaled(width, std::max(height, 1));
}

TColor PixelColorAt(const QImage& bitmap, int x, int y) {
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (x >= bitmap.width() || y >= bitmap.height()) return RGB(0, 0, 0);
  const QRgb p = bitmap.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

std::optional<QPoint> LocateInSpectrum(const QImage& spectrum, TColor colour, bool nearest) {
  const int w = spectrum.width(), h = spectrum.height();
  if (w <= 0 || h <= 0) return std::nullopt;
  if (colour == RGB(255, 255, 255)) return QPoint(w - 1, h / 2);
  if (colour == RGB(0, 0, 0)) return QPoint(0, h / 2);
  int best = INT_MAX;
  std::optional<QPoint> near;
  for (int x = w - 1; x >= 0; --x)
    for (int y = h - 2; y >= 0; --y) {
      const TColor p = PixelColorAt(spectrum, x, y);
      if (p == colour) return QPoint(x, y);
      if (nearest) {
        const int d = ColourDistance(p, colour, best);
        if (d < best) {
          best = d;
          near = QPoint(x, y);
        }
      }
    }
  return nearest ? near : std::nullopt;
}

// Marker and point differ by fixed offsets: left = x + 6 (9/2 is 4) and x = left - 6 (17/2 is 8);
// top = y + 3 and y = top - 3. With imageLeft 14 and width 91, the range 6..96 selects points
// 0..90.
MarkerRange HorizontalMarkerRange(int imageLeft, int imageWidth) {
  return {imageLeft - 8, imageLeft + imageWidth - 9};
}
MarkerRange VerticalMarkerRange(int imageTop, int imageHeight) { return {imageTop - 8, imageTop + imageHeight - 9}; }
int HorizontalMarkerLeftFor(int x) { return x + kMarkerShort / 2 + 2; }
int VerticalMarkerTopFor(int y) { return y + kMarkerShort / 2 - 1; }
int PointXOfHorizontalMarker(int left) { return left - kMarkerLong / 2 + 2; }
int PointYOfVerticalMarker(int top) { return top - kMarkerLong / 2 + 5; }

}  // namespace vorrel

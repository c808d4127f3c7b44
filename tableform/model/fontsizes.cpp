/*
 * Turns a SIZE attribute text into an HTML size 1..7, then into points through FontSizePoints.
 */
#include "tableform/model/fontsizes.h"

#include <algorithm>
#include <charconv>

namespace tableform {

namespace {

// Accepts only whole text; an optional '+' is skipped, and from_chars also takes a '-'.
bool ParseDecimal(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last) return false;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

}  // namespace

int HTMLFontSize(const std::string& sizeText) {
  int n = 3;
  int number = 0;
  // "+2" gives 5, "+10" gives 13 held to 7, "--1" gives 4.
  if (!sizeText.empty() && (sizeText[0] == '+' || sizeText[0] == '-')) {
    if (ParseDecimal(sizeText.substr(1), number)) n = sizeText[0] == '+' ? 3 + number : 3 - number;
  } else if (ParseDecimal(sizeText, number)) {
    n = number;
  }
  return std::clamp(n, 1, 7);
}

int HTMLSizeToPoints(const std::string& sizeText) {
  // The index is safe because HTMLFontSize is held to 1..7; "-1" gives size 2, 9 points.
  return FontSizePoints[HTMLFontSize(sizeText) - 1];
}

}  // namespace tableform

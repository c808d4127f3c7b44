#pragma once
// HTML font sizes and the point sizes the canvas shows them in.
#include <string>

namespace tableform {

// Point sizes of the HTML font sizes 1 to 7.
inline constexpr int FontSizePoints[7] = {7, 9, 11, 14, 18, 24, 30};

// The HTML size 1 to 7 of a SIZE text: "+n" is 3 + n, "-n" is 3 - n, else the
// number itself; a text that is no decimal number is size 3. Held within 1..7.
int HTMLFontSize(const std::string& sizeText);
// The point size of a SIZE text (11 points when empty or not a number).
int HTMLSizeToPoints(const std::string& sizeText);

}  // namespace tableform

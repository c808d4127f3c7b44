/*
 * Gives the reset settings, the strip's height for a frame count, the largest frame size, and a
 * caption field's text with each line break turned into one blank.
 */
#include "animator/model/animation.h"

#include <algorithm>

namespace animator {

TAnimSettings ResetSettings() {
  TAnimSettings s;
  // Reset picks the first font and style items, where the defaults hold -1 for no item.
  s.FontName = 0;
  s.FontStyle = 0;
  return s;
}

int StripHeight(int frameCount) { return frameCount < 7 ? 72 : 86; }

std::pair<int, int> FitSize(const std::vector<TFrameInfo>& frames) {
  int w = 0, h = 0;
  for (const TFrameInfo& f : frames) {
    w = std::max(w, f.Width);
    h = std::max(h, f.Height);
  }
  return {w, h};
}

std::string CaptionFromField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A CR followed by LF is skipped as one break, so "a\r\nb" gives "a b".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else if (text[i] == '\n') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace animator

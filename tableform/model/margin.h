#pragma once
// One grid edge of a cell: the grid column (X margins) or row (Y margins),
// counted from 0. Derived from the row order and the spans, never read from HTML.

namespace tableform {

struct TMargin {
  int X = 0;
  int Y = 0;
};

}  // namespace tableform

// Reduction with a separable Lanczos-3 filter: every result pixel is a
// weighted average of all the source pixels under it and around it, so fine
// detail averages out instead of turning into moire and grain, and edges stay
// sharp. Used for every picture made smaller; enlargements keep
// StretchBilinear.
//
// Integer weights of 14 bits, rows first and then columns, with the rows'
// result rounded to bytes between the passes.
#pragma once

#include "pictures/bitmap.h"

namespace zarvenna {

// The part of one axis of the source that the result's axis covers, in source
// pixels (pixel i spans i to i + 1). A result pixel whose centre falls outside
// [inside_begin, inside_end) lies beyond the picture and is black; the others
// take only pixels of the source.
struct ReduceWindow {
  double start = 0;
  double length = 0;
  double inside_begin = 0;
  double inside_end = 0;
};

// Fills `target`, whose size the caller has set, from the window of `source`.
// The result pixel centres are spread evenly over the window, centred in it.
// REQUIRES: source and target are not empty; each window is no shorter than
// the target's side (a reduction), or the filter is applied at scale 1.
void ReduceLanczos(const Bitmap& source, ReduceWindow x, ReduceWindow y, Bitmap& target);

}  // namespace zarvenna

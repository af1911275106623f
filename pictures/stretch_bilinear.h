// Bilinear scaling in 16.16 fixed point, the pipeline's one way of changing a
// picture's size. The arithmetic is fixed to the last bit, so that a picture
// made again from the same source is the same file:
//   xs = MulDiv(Ws - 1, 65536, Wt), ys = MulDiv(Hs - 1, 65536, Ht)
//   target row y samples from sy = y * ys, column x from sx = x * xs
//   row weights wT = 65536 - fy and wB = fy + 1 (they add up to 65537)
//   a = MulDiv(fx, wT, 65536), b = MulDiv(fx, wB, 65536)
//   value = (TL (wT - a) + TR a + BL (wB - b) + BR b) >> 16, unsigned 32-bit
// where the pixel right of the last column is the last column itself and the
// row below the last row is the last row itself.
#pragma once

#include "pictures/bitmap.h"

namespace zarvenna {

// Fills `target`, whose size the caller has set, from `source`. Equal sizes
// copy the pixels unchanged.
// REQUIRES: source is not empty, or target is empty too.
void StretchBilinear(const Bitmap& source, Bitmap& target);

}  // namespace zarvenna

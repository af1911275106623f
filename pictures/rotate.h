// Rotations by a quarter, half and three quarters of a turn. Each gives a new
// bitmap and leaves the source as it was. For a source of W x H, the source
// pixel at column x, row y goes to:
//   Rotate90  (counter-clockwise)  H x W   column y,         row W - 1 - x
//   Rotate180                      W x H   column W - 1 - x, row H - 1 - y
//   Rotate270 (clockwise)          H x W   column H - 1 - y, row x
#pragma once

#include "pictures/bitmap.h"

namespace zarvenna {

Bitmap Rotate90(const Bitmap& source);
Bitmap Rotate180(const Bitmap& source);
Bitmap Rotate270(const Bitmap& source);

}  // namespace zarvenna

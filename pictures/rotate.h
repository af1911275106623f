// Rotations by a quarter, half and three quarters of a turn. Each gives a new
// bitmap and leaves the source as it was. For a source of W x H, the source
// pixel at column x, row y goes to:
//   Rotate90  (counter-clockwise)  H x W   column y,         row W - 1 - x
//   Rotate180                      W x H   column W - 1 - x, row H - 1 - y
//   Rotate270 (clockwise)          H x W   column H - 1 - y, row x
#pragma once

#include <string>

#include "pictures/bitmap.h"

namespace zarvenna {

// The turns a picture can take: 0, 90 (counter-clockwise), 180 and 270
// (clockwise) degrees.
bool IsQuarterTurn(int angle);
// "A picture turns by 0, 90, 180 or 270 degrees, not %d".
std::string NotAQuarterTurnText(int angle);

Bitmap Rotate90(const Bitmap& source);
Bitmap Rotate180(const Bitmap& source);
Bitmap Rotate270(const Bitmap& source);

}  // namespace zarvenna

// Fitting a picture into a box while keeping its proportions.
#pragma once

#include <string_view>

namespace zarvenna {

// Fits a picture of picture_width x picture_height into width x height: for a
// picture wider than high the height follows the width, otherwise the width
// follows the height, rounded to the nearest integer with ties to even.
// Returns the resulting width when `side` is "w", else the height.
// A picture with a side of 0 or less has no proportions: the box is returned as
// it is.
int ProportionalSide(int picture_width, int picture_height, int width, int height,
                     std::string_view side);

}  // namespace zarvenna

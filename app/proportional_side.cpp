#include "app/proportional_side.h"

#include <cstdint>

namespace zarvenna {
namespace {

// a * b / c rounded to the nearest integer, ties to even, without the error a
// floating-point quotient could bring to an exact tie.
int MulDivTiesToEven(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t quotient = product / c;
  std::int64_t remainder = product % c;
  if (remainder < 0) {  // floor division, so the remainder lies in [0, c)
    remainder += c;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > c || (twice == c && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

}  // namespace

int ProportionalSide(int picture_width, int picture_height, int width, int height,
                     std::string_view side) {
  if (picture_width > 0 && picture_height > 0) {
    if (picture_width > picture_height) {
      height = MulDivTiesToEven(width, picture_height, picture_width);
    } else {
      width = MulDivTiesToEven(height, picture_width, picture_height);
    }
  }
  return side == "w" ? width : height;
}

}  // namespace zarvenna

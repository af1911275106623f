/*
 * Integer roundings: MulDiv rounds halves away from zero through a 64-bit product, and both
 * half-to-even roundings start from a floor and look at what is left over.
 */
#include "pictures/pixel_math.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace zarvenna {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(product));
  const std::uint64_t divisor = static_cast<std::uint64_t>(std::llabs(static_cast<std::int64_t>(c)));
  // Rounding the magnitude and then putting the sign back sends halves away from zero: 15 / 2
  // gives (15 + 1) / 2 = 8, and -15 / 2 gives -8.
  const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
  if (rounded > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return -1;
  const int result = static_cast<int>(rounded);
  return negative ? -result : result;
}

long long RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;
  long double result = below;
  // 2.5 has floor 2, which is even, so it stays 2; -0.5 has floor -1, which is odd, so it goes to
  // 0.
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2.0L) != 0.0L)) result += 1.0L;
  return static_cast<long long>(result);
}

long long RoundHalfEvenQuotient(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  long long remainder = numerator % denominator;
  if (remainder < 0) {  // make the remainder 0..denominator - 1, the quotient a floor
    remainder += denominator;
    quotient -= 1;
  }
  const long long twice = 2 * remainder;
  // For -7 / 2 the quotient becomes -4 and the remainder 1, and the tie keeps the even -4.
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

}  // namespace zarvenna

// The two roundings of the picture pipeline, kept apart because they differ on
// ties: sizes round half to even, fixed-point weights half away from zero.
#pragma once

#include <cstdint>

namespace zarvenna {

// a x b / c with a 64-bit intermediate, rounded to the nearest integer with
// halves away from zero. Like the platform's multiply-divide it gives -1 when c
// is 0 or the result does not fit an int.
int MulDiv(int a, int b, int c);

// The nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -0.5 -> 0), whatever the floating-point environment's rounding mode.
// REQUIRES: the result fits a long long.
long long RoundHalfEven(long double value);

// numerator / denominator rounded to the nearest integer, ties to the even
// neighbour, computed exactly.
// REQUIRES: denominator > 0.
long long RoundHalfEvenQuotient(long long numerator, long long denominator);

}  // namespace zarvenna

/*
 * Checks the integer helpers for pixel work. MulDiv computes a x b / c and rounds halves away from
 * zero, giving -1 for a zero divisor or an int overflow. The two RoundHalfEven functions send
 * exact ties to the even neighbour, one from a long double and one from an integer quotient.
 */
#include "pictures/pixel_math.h"

#include <climits>

#include <gtest/gtest.h>

namespace zarvenna {
namespace {

// The first row is 65536 / 3 = 21845.33, so 21845. The INT_MAX row shows the product is not formed
// in 32 bits, since INT_MAX x 2 would overflow before the division by 2.
TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  } const cases[] = {
      {1, 65536, 3, 21845},   // 21845.33
      {2, 65536, 3, 43691},   // 43690.67
      {1, 1, 2, 1},           // 0.5
      {5, 1, 2, 3},           // 2.5: away from zero, not to even
      {-5, 1, 2, -3},         // -2.5
      {7, -3, 2, -11},        // -10.5
      {5, -1, -2, 3},         // two negatives make a positive 2.5
      {21845, 65536, 65536, 21845},
      {21845, 1, 65536, 0},   // 0.33
      {43690, 1, 65536, 1},   // 0.67
      {0, 65536, 7, 0},
      {INT_MAX, 2, 2, INT_MAX},  // the 64-bit intermediate keeps it exact
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " x " << c.b << " / " << c.c;
  }
}

// The second call gives -1 because INT_MAX x 2 / 1 is beyond int, even though the product itself
// was exact.
TEST(MulDiv, GivesMinusOneForNoDivisorOrOverflow) {
  EXPECT_EQ(MulDiv(3, 4, 0), -1);
  EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
}

// Only exact ties go to the even neighbour: 2.5 gives 2 and -2.5 gives -2, while 0.50001 gives 1
// and 0.49999 gives 0.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  struct Case {
    long double value;
    long long expected;
  } const cases[] = {
      {0.5L, 0},      {1.5L, 2},       {2.5L, 2},       {73.5L, 74},    {55.5L, 56},
      {1687.5L, 1688}, {-0.5L, 0},     {-1.5L, -2},     {-2.5L, -2},    {2666.67L, 2667},
      {1365.33L, 1365}, {0.49999L, 0}, {0.50001L, 1},   {7.0L, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << double(c.value);
}

// Same rule on an exact fraction: 147 / 2 = 73.5 goes to the even 74, 5 / 2 goes to 2, and -2 / 3
// = -0.67 is no tie, so it goes to the nearest, -1.
TEST(RoundHalfEven, ExactQuotientsRoundTheSameWay) {
  struct Case {
    long long numerator, denominator, expected;
  } const cases[] = {
      {147, 2, 74},    // 49 x 1.5 = 73.5
      {111, 2, 56},    // 74 x 0.75 = 55.5
      {5, 2, 2},       {7, 2, 4},      {-5, 2, -2},   {-7, 2, -4},
      {1520, 3, 507},  // 760 x 2 / 3 = 506.67
      {4576, 4, 1144}, {1, 3, 0},      {2, 3, 1},     {-1, 3, 0},   {-2, 3, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEvenQuotient(c.numerator, c.denominator), c.expected)
        << c.numerator << " / " << c.denominator;
  }
}

}  // namespace
}  // namespace zarvenna

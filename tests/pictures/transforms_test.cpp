// Rotations, bilinear scaling and centred cuts on tiny bitmaps whose every
// pixel is known, so each expected value can be worked out by hand.
#include <vector>

#include <gtest/gtest.h>

#include "pictures/cut_centered.h"
#include "pictures/picture_error.h"
#include "pictures/rotate.h"
#include "pictures/stretch_bilinear.h"
#include "tests/pictures/picture_fixtures.h"

namespace zarvenna {
namespace {

using testing::Filled;
using testing::Numbered;
using testing::PixelAt;
using testing::Rgb;
using testing::SetPixel;

// A row of gray pixels (all channels alike).
Bitmap GrayRow(const std::vector<int>& values) {
  Bitmap bitmap(static_cast<int>(values.size()), 1);
  for (int x = 0; x < bitmap.width(); ++x) {
    const auto v = static_cast<std::uint8_t>(values[x]);
    SetPixel(bitmap, x, 0, {v, v, v});
  }
  return bitmap;
}

std::vector<int> GrayValues(const Bitmap& bitmap, int y = 0) {
  std::vector<int> values;
  for (int x = 0; x < bitmap.width(); ++x) values.push_back(PixelAt(bitmap, x, y).r);
  return values;
}

// --- Rotations ---------------------------------------------------------------

struct RotationCase {
  const char* name;
  Bitmap (*rotate)(const Bitmap&);
  bool swaps_sides;
  // Where the source pixel (x, y) of a W x H source lands.
  void (*destination)(int w, int h, int x, int y, int& to_x, int& to_y);
};

TEST(Rotate, EverySourcePixelLandsWhereTheTableSays) {
  const RotationCase cases[] = {
      {"Rotate90", &Rotate90, true,
       [](int w, int, int x, int y, int& tx, int& ty) { tx = y, ty = w - 1 - x; }},
      {"Rotate180", &Rotate180, false,
       [](int w, int h, int x, int y, int& tx, int& ty) { tx = w - 1 - x, ty = h - 1 - y; }},
      {"Rotate270", &Rotate270, true,
       [](int, int h, int x, int y, int& tx, int& ty) { tx = h - 1 - y, ty = x; }},
  };
  // Odd sides and a side longer than the rotation's tile catch mixed-up bounds.
  const std::pair<int, int> sizes[] = {{3, 2}, {1, 5}, {70, 3}, {1, 1}};
  for (const RotationCase& c : cases) {
    for (auto [w, h] : sizes) {
      const Bitmap source = Numbered(w, h);
      const Bitmap untouched = source.Clone();
      const Bitmap turned = c.rotate(source);
      ASSERT_EQ(turned.width(), c.swaps_sides ? h : w) << c.name;
      ASSERT_EQ(turned.height(), c.swaps_sides ? w : h) << c.name;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          int tx = 0, ty = 0;
          c.destination(w, h, x, y, tx, ty);
          ASSERT_EQ(PixelAt(turned, tx, ty), PixelAt(source, x, y))
              << c.name << " " << w << "x" << h << " pixel " << x << "," << y;
        }
      }
      EXPECT_TRUE(source == untouched) << c.name << " changed its source";
    }
  }
}

TEST(Rotate, NinetyIsCounterClockwise) {
  // 2 x 1: left pixel A, right pixel B. Counter-clockwise, B ends on top.
  Bitmap source = GrayRow({10, 20});
  const Bitmap turned = Rotate90(source);
  EXPECT_EQ(GrayValues(turned, 0), std::vector<int>{20});
  EXPECT_EQ(GrayValues(turned, 1), std::vector<int>{10});
}

// --- StretchBilinear ---------------------------------------------------------

TEST(StretchBilinear, EqualSizesCopyThePixelsUnchanged) {
  const Bitmap source = testing::NoisyGradient(7, 5);
  Bitmap target(7, 5);
  StretchBilinear(source, target);
  EXPECT_TRUE(target == source);
}

TEST(StretchBilinear, WidensWithTruncatedFixedPointWeights) {
  // xs = MulDiv(1, 65536, 3) = 21845; one row, so wT = 65536 and wB = 1.
  //  x = 1: a = 21845, b = 0: 255 x 21845 >> 16 = 84 (84.998, truncated)
  //  x = 2: a = 43690, b = 1: (255 x 43690 + 255 x 1) >> 16 = 170
  Bitmap target(3, 1);
  StretchBilinear(GrayRow({0, 255}), target);
  EXPECT_EQ(GrayValues(target), (std::vector<int>{0, 84, 170}));
}

TEST(StretchBilinear, RowWeightsAddUpTo65537) {
  // Top row black, bottom row white, 2 x 2 to 3 x 3; ys = 21845.
  //  y = 1: fy = 21845, wB = 21846: 255 x 21846 >> 16 = 85 (84 with 65536)
  //  y = 2: fy = 43690, wB = 43691: 255 x 43691 >> 16 = 170
  Bitmap source = Filled(2, 2, {0, 0, 0});
  SetPixel(source, 0, 1, {255, 255, 255});
  SetPixel(source, 1, 1, {255, 255, 255});
  Bitmap target(3, 3);
  StretchBilinear(source, target);
  EXPECT_EQ(GrayValues(target, 0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(GrayValues(target, 1), (std::vector<int>{85, 85, 85}));
  EXPECT_EQ(GrayValues(target, 2), (std::vector<int>{170, 170, 170}));
}

TEST(StretchBilinear, ChannelsAreScaledAlikeAndApart) {
  // The first example's weights on each channel separately.
  Bitmap source(2, 1);
  SetPixel(source, 0, 0, {0, 255, 100});
  SetPixel(source, 1, 0, {255, 0, 100});
  Bitmap target(3, 1);
  StretchBilinear(source, target);
  EXPECT_EQ(PixelAt(target, 1, 0), (Rgb{84, 170, 100}));
  EXPECT_EQ(PixelAt(target, 2, 0), (Rgb{170, 85, 100}));
}

TEST(StretchBilinear, NarrowsBySamplingWholeSteps) {
  // xs = MulDiv(4, 65536, 2) = 131072: columns 0 and 2, no blending.
  Bitmap target(2, 1);
  StretchBilinear(GrayRow({10, 20, 30, 40, 50}), target);
  EXPECT_EQ(GrayValues(target), (std::vector<int>{10, 30}));
}

TEST(StretchBilinear, AnEvenColourStaysEvenAtAnySize) {
  // 255 x 65537 >> 16 is still 255: the extra weight never spills past a byte.
  const Rgb colour{255, 1, 128};
  const Bitmap source = Filled(5, 4, colour);
  for (auto [w, h] : {std::pair{13, 9}, {2, 2}, {1, 1}, {200, 3}}) {
    Bitmap target(w, h);
    StretchBilinear(source, target);
    EXPECT_TRUE(target == Filled(w, h, colour)) << w << "x" << h;
  }
}

// --- CutCentered -------------------------------------------------------------

TEST(CutCentered, KeepsTheCentre) {
  Bitmap bitmap = Numbered(4, 4);
  CutCentered(bitmap, 2, 2);
  ASSERT_EQ(bitmap.width(), 2);
  ASSERT_EQ(bitmap.height(), 2);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), (Rgb{1, 1, 2}));
  EXPECT_EQ(PixelAt(bitmap, 1, 1), (Rgb{2, 2, 4}));
}

TEST(CutCentered, AnOddDifferenceSqueezesTheSourceByOnePixel) {
  struct Case {
    std::vector<int> row;
    long double new_width;
    std::vector<int> expected;
  } const cases[] = {
      // dw = 1: left 0, the source stays 5 wide and the middle pixel goes.
      {{0, 1, 2, 3, 4}, 4, {0, 1, 3, 4}},
      // dw = 3: left 1 (1.5 truncated), source columns 1..4 into 3.
      {{0, 1, 2, 3, 4, 5}, 3, {1, 3, 4}},
      // dw = 2: an even difference is a plain cut.
      {{0, 1, 2, 3, 4, 5}, 4, {1, 2, 3, 4}},
      // 2.5 rounds to the even 2.
      {{0, 1, 2, 3, 4, 5}, 2.5L, {2, 3}},
  };
  for (const Case& c : cases) {
    Bitmap bitmap = GrayRow(c.row);
    CutCentered(bitmap, c.new_width, 1);
    EXPECT_EQ(GrayValues(bitmap), c.expected) << double(c.new_width);
  }
}

TEST(CutCentered, BeyondThePictureTheBandIsBlack) {
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  // dh = -2: one black row above and below.
  Bitmap even = Filled(3, 2, white);
  CutCentered(even, 3, 4);
  ASSERT_EQ(even.height(), 4);
  EXPECT_EQ(PixelAt(even, 1, 0), black);
  EXPECT_EQ(PixelAt(even, 1, 1), white);
  EXPECT_EQ(PixelAt(even, 1, 2), white);
  EXPECT_EQ(PixelAt(even, 1, 3), black);
  // dw = -3: left -1 (-1.5 truncated), so columns -1..3 are stretched into 6.
  Bitmap odd = Filled(3, 1, white);
  CutCentered(odd, 6, 1);
  ASSERT_EQ(odd.width(), 6);
  std::vector<Rgb> row;
  for (int x = 0; x < 6; ++x) row.push_back(PixelAt(odd, x, 0));
  EXPECT_EQ(row, (std::vector<Rgb>{black, white, white, white, white, black}));
}

TEST(CutCentered, RefusesAnEmptyResult) {
  Bitmap bitmap = Numbered(4, 4);
  EXPECT_THROW(CutCentered(bitmap, 0.4L, 4), PictureError);
  EXPECT_THROW(CutCentered(bitmap, 4, -3), PictureError);
}

// --- Ratio classes and cut codes ---------------------------------------------

TEST(CutToCode, CutsAsTheAlbumsCodeSays) {
  struct Case {
    int width, height;
    const char* code;
    int cut_width, cut_height;
  } const cases[] = {
      {3000, 2000, "32", 3000, 2000},   // class "32": no cut
      {3000, 2000, "43", 2667, 2000},   // 2000 x 4/3 = 2666.67
      {3000, 2000, "169", 3000, 1688},  // 3000 / 16/9 = 1687.5, to even
      {3000, 2000, "11", 3000, 2000},
      {3000, 2000, "", 3000, 2000},
      {3000, 2000, " 43", 3000, 2000},  // codes are whole texts
      {2048, 1536, "43", 2048, 1536},   // class "43": no cut
      {2048, 1536, "32", 2048, 1365},   // 1365.33
      {3008, 2000, "32", 3008, 2005},   // ratio 1.504 is class "43"; beyond the picture
      {1920, 1080, "43", 1920, 1080},   // a 16:9 landscape counts as "43": not cut
      {1920, 1080, "32", 1920, 1280},
      {1536, 2048, "43", 1536, 2048},   // exactly 0.75: class "43"
      {1536, 2048, "32", 1365, 2048},
      {2000, 3000, "32", 2000, 3000},   // class "32"
      {2000, 3000, "43", 2000, 2667},
      {2000, 3000, "169", 1688, 3000},  // 9:16
      {1080, 1920, "32", 1080, 1920},   // a 9:16 portrait counts as "32": not cut
      {1080, 1920, "43", 1080, 1440},
      {1000, 1000, "43", 1000, 1333},   // a square is a portrait here
  };
  for (const Case& c : cases) {
    Bitmap bitmap(c.width, c.height);
    CutToCode(bitmap, c.code);
    EXPECT_EQ(bitmap.width(), c.cut_width) << c.width << "x" << c.height << " \"" << c.code << "\"";
    EXPECT_EQ(bitmap.height(), c.cut_height) << c.width << "x" << c.height << " \"" << c.code << "\"";
  }
}

TEST(RatioClass, OnlyExactRatiosKeepTheirOwnLabel) {
  EXPECT_EQ(RatioClass(3000, 2000), "32");
  EXPECT_EQ(RatioClass(3008, 2000), "43");
  EXPECT_EQ(RatioClass(1920, 1080), "43");
  EXPECT_EQ(RatioClass(1536, 2048), "43");
  EXPECT_EQ(RatioClass(2000, 3000), "32");
  EXPECT_EQ(RatioClass(1080, 1920), "32");
  EXPECT_EQ(RatioClass(500, 500), "32");
}

}  // namespace
}  // namespace zarvenna

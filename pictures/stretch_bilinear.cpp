#include "pictures/stretch_bilinear.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "pictures/pixel_math.h"

namespace zarvenna {
namespace {

constexpr int kBpp = Bitmap::kBytesPerPixel;

// Where one target column samples: the left source pixel's byte offset, the
// right one's, and the fraction fx. Shared by every row.
struct ColumnSample {
  std::size_t left;
  std::size_t right;
  std::uint32_t fraction;
};

std::vector<ColumnSample> ColumnSamples(int source_width, int target_width) {
  const std::int64_t step = MulDiv(source_width - 1, 65536, target_width);
  std::vector<ColumnSample> samples(static_cast<std::size_t>(target_width));
  std::int64_t sx = 0;
  for (ColumnSample& sample : samples) {
    // The rounded step could carry sx past the last column only for targets
    // wider than 131072 pixels, beyond any bitmap; the clamp keeps it so.
    const int ix = static_cast<int>(std::min<std::int64_t>(sx >> 16, source_width - 1));
    const int next = ix < source_width - 1 ? ix + 1 : ix;
    sample = {static_cast<std::size_t>(ix) * kBpp, static_cast<std::size_t>(next) * kBpp,
              static_cast<std::uint32_t>(sx & 65535)};
    sx += step;
  }
  return samples;
}

// MulDiv(f, w, 65536) for the weights, which are never negative: halves
// round up, which for them is away from zero. Written out so that the inner
// loop shifts instead of dividing.
inline std::uint32_t WeightPart(std::uint32_t fraction, std::uint32_t weight) {
  return static_cast<std::uint32_t>(
      (static_cast<std::uint64_t>(fraction) * weight + 32768) >> 16);
}

}  // namespace

void StretchBilinear(const Bitmap& source, Bitmap& target) {
  const int ws = source.width(), hs = source.height();
  const int wt = target.width(), ht = target.height();
  if (target.empty()) return;
  if (source.empty()) throw std::invalid_argument("StretchBilinear from an empty bitmap");
  if (ws == wt && hs == ht) {
    std::memcpy(target.data(), source.data(), source.SizeBytes());
    return;
  }
  const std::vector<ColumnSample> columns = ColumnSamples(ws, wt);
  const std::int64_t step_y = MulDiv(hs - 1, 65536, ht);
  std::int64_t sy = 0;
  for (int y = 0; y < ht; ++y, sy += step_y) {
    const int iy = static_cast<int>(std::min<std::int64_t>(sy >> 16, hs - 1));
    const std::uint8_t* row0 = source.Row(iy);
    const std::uint8_t* row1 = iy < hs - 1 ? source.Row(iy + 1) : row0;
    const std::uint32_t fy = static_cast<std::uint32_t>(sy & 65535);
    const std::uint32_t top = 65536 - fy;  // wT
    const std::uint32_t bottom = fy + 1;   // wB
    std::uint8_t* out = target.Row(y);
    for (const ColumnSample& column : columns) {
      const std::uint32_t a = WeightPart(column.fraction, top);     // MulDiv(fx, wT, 65536)
      const std::uint32_t b = WeightPart(column.fraction, bottom);  // MulDiv(fx, wB, 65536)
      const std::uint8_t* tl = row0 + column.left;
      const std::uint8_t* tr = row0 + column.right;
      const std::uint8_t* bl = row1 + column.left;
      const std::uint8_t* br = row1 + column.right;
      for (int c = 0; c < kBpp; ++c) {
        const std::uint32_t value =
            tl[c] * (top - a) + tr[c] * a + bl[c] * (bottom - b) + br[c] * b;
        *out++ = static_cast<std::uint8_t>(value >> 16);
      }
    }
  }
}

}  // namespace zarvenna

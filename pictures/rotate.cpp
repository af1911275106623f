#include "pictures/rotate.h"

#include <algorithm>
#include <cstring>

namespace zarvenna {

bool IsQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

std::string NotAQuarterTurnText(int angle) {
  return "A picture turns by 0, 90, 180 or 270 degrees, not " + std::to_string(angle);
}
namespace {

constexpr int kBpp = Bitmap::kBytesPerPixel;
// Quarter turns walk the target down a column; working in square tiles keeps
// the rows being written in the cache instead of touching a new row per pixel.
constexpr int kTile = 64;

// Copies the quarter turn tile by tile. `clockwise` picks Rotate270's mapping,
// otherwise Rotate90's.
Bitmap QuarterTurn(const Bitmap& source, bool clockwise) {
  const int w = source.width();
  const int h = source.height();
  Bitmap target(h, w);
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* in = source.Row(y);
        const int column = clockwise ? h - 1 - y : y;
        for (int x = x0; x < x1; ++x) {
          const int row = clockwise ? x : w - 1 - x;
          std::memcpy(target.Row(row) + column * kBpp, in + x * kBpp, kBpp);
        }
      }
    }
  }
  return target;
}

}  // namespace

Bitmap Rotate90(const Bitmap& source) { return QuarterTurn(source, /*clockwise=*/false); }

Bitmap Rotate270(const Bitmap& source) { return QuarterTurn(source, /*clockwise=*/true); }

Bitmap Rotate180(const Bitmap& source) {
  const int w = source.width();
  const int h = source.height();
  Bitmap target(w, h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = source.Row(y);
    std::uint8_t* out = target.Row(h - 1 - y);
    for (int x = 0; x < w; ++x) std::memcpy(out + (w - 1 - x) * kBpp, in + x * kBpp, kBpp);
  }
  return target;
}

}  // namespace zarvenna

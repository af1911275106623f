#include "pictures/orientation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "metadata/img_data.h"

namespace zarvenna {
namespace {

constexpr int kBpp = Bitmap::kBytesPerPixel;
// Transposing walks one side down a column; square tiles keep the rows being
// read and written in the cache.
constexpr int kTile = 64;

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

Point SourceOf(Orientation o, PictureSize result, int x, int y) {
  const int rx = o.flip_x ? result.width - 1 - x : x;
  const int ry = o.flip_y ? result.height - 1 - y : y;
  return o.transpose ? Point{ry, rx} : Point{rx, ry};
}

Orientation Make(bool transpose, bool flip_x, bool flip_y) { return {transpose, flip_x, flip_y}; }

}  // namespace

Orientation FromExifOrientation(int value) {
  switch (value) {
    case 2: return Make(false, true, false);  // mirrored left to right
    case 3: return Make(false, true, true);   // upside down
    case 4: return Make(false, false, true);  // mirrored top to bottom
    case 5: return Make(true, false, false);  // mirrored along the main diagonal
    case 6: return Make(true, true, false);   // turned clockwise to stand
    case 7: return Make(true, true, true);    // mirrored along the other diagonal
    case 8: return Make(true, false, true);   // turned counter-clockwise to stand
    default: return {};
  }
}

Orientation FromAngle(int angle) {
  switch (angle) {
    case 90: return FromExifOrientation(8);
    case 180: return FromExifOrientation(3);
    case 270: return FromExifOrientation(6);
    default: return {};
  }
}

Orientation Then(Orientation first, Orientation second) {
  // The eight orientations act faithfully on the pixels of a 3 x 2 picture:
  // the one that moves each pixel where the two steps do is their product.
  const PictureSize source{3, 2};
  const PictureSize middle = OrientedSize(source, first);
  const PictureSize result = OrientedSize(middle, second);
  for (int candidate = 0; candidate < 8; ++candidate) {
    const Orientation o = Make((candidate & 4) != 0, (candidate & 2) != 0, (candidate & 1) != 0);
    if (OrientedSize(source, o) != result) continue;
    bool same = true;
    for (int y = 0; y < result.height && same; ++y) {
      for (int x = 0; x < result.width && same; ++x) {
        const Point between = SourceOf(second, result, x, y);
        same = SourceOf(first, middle, between.x, between.y) == SourceOf(o, result, x, y);
      }
    }
    if (same) return o;
  }
  return {};  // not reached: the eight form a group
}

PictureSize OrientedSize(PictureSize size, Orientation orientation) {
  return orientation.transpose ? PictureSize{size.height, size.width} : size;
}

Bitmap Reorient(Bitmap source, Orientation orientation) {
  if (orientation.IsIdentity() || source.empty()) return source;
  const PictureSize size = OrientedSize({source.width(), source.height()}, orientation);
  Bitmap target(size.width, size.height);
  for (int y0 = 0; y0 < size.height; y0 += kTile) {
    const int y1 = std::min(size.height, y0 + kTile);
    for (int x0 = 0; x0 < size.width; x0 += kTile) {
      const int x1 = std::min(size.width, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        std::uint8_t* out = target.Row(y);
        for (int x = x0; x < x1; ++x) {
          const Point from = SourceOf(orientation, size, x, y);
          std::memcpy(out + x * kBpp, source.Row(from.y) + from.x * kBpp, kBpp);
        }
      }
    }
  }
  return target;
}

int ReadExifOrientation(const std::string& path) {
  TimgData data;
  if (!data.LoadPictureFile(path) || data.ImageInfo() == nullptr) return 1;
  const double value = data.ImageInfo()->TagNumber("Orientation");
  return value >= 1 && value <= 8 ? static_cast<int>(std::lround(value)) : 1;
}

}  // namespace zarvenna

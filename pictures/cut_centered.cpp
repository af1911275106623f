#include "pictures/cut_centered.h"

#include <cstring>
#include <string>
#include <vector>

#include "pictures/picture_error.h"
#include "pictures/pixel_math.h"

namespace zarvenna {
namespace {

constexpr int kBpp = Bitmap::kBytesPerPixel;

// The source index (column or row) that result index i of `count` takes, for a
// source span starting at `first` that is `span` long; outside 0..limit - 1 it
// lies beyond the picture. Nearest neighbour through the centres, so equal
// lengths map one to one.
int SourceIndex(int i, int first, int span, int count) {
  return first + static_cast<int>((2LL * i + 1) * span / (2LL * count));
}

// Copies the source rectangle of a picture of `width` x `height` stored at
// `from` (rows width * 3 bytes apart) into `to` as a result of `new_width` x
// `new_height` (rows new_width * 3 apart). `from` and `to` may be the same
// storage when the result fits inside the picture: every pixel then moves only
// toward the start, and is read before anything is written over it.
void CopyRectangle(const std::uint8_t* from, int width, int height, int left, int top,
                   std::uint8_t* to, int new_width, int new_height) {
  const int span_x = width - 2 * left;
  const int span_y = height - 2 * top;
  std::vector<int> columns(static_cast<std::size_t>(new_width));
  for (int x = 0; x < new_width; ++x) columns[x] = SourceIndex(x, left, span_x, new_width);
  const bool one_to_one = span_x == new_width;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * kBpp;
  const std::size_t new_row_bytes = static_cast<std::size_t>(new_width) * kBpp;

  for (int y = 0; y < new_height; ++y) {
    std::uint8_t* out = to + new_row_bytes * static_cast<std::size_t>(y);
    const int source_y = SourceIndex(y, top, span_y, new_height);
    if (source_y < 0 || source_y >= height) {
      std::memset(out, 0, new_row_bytes);
      continue;
    }
    const std::uint8_t* in = from + row_bytes * static_cast<std::size_t>(source_y);
    if (one_to_one && left >= 0) {
      std::memmove(out, in + static_cast<std::size_t>(left) * kBpp, new_row_bytes);
      continue;
    }
    for (int x = 0; x < new_width; ++x) {
      const int source_x = columns[x];
      if (source_x < 0 || source_x >= width) {
        std::memset(out + x * kBpp, 0, kBpp);
      } else {
        std::memmove(out + x * kBpp, in + source_x * kBpp, kBpp);
      }
    }
  }
}

long long CheckedSide(long double side) {
  const long long rounded = RoundHalfEven(side);
  if (rounded < 1 || rounded > Bitmap::kMaxSide) {
    throw PictureError("a picture cannot be cut to a side of " + std::to_string(rounded) +
                       " pixels");
  }
  return rounded;
}

}  // namespace

void CutCentered(Bitmap& bitmap, long double new_width, long double new_height) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  const int nw = static_cast<int>(CheckedSide(new_width));
  const int nh = static_cast<int>(CheckedSide(new_height));
  const int left = (width - nw) / 2;
  const int top = (height - nh) / 2;
  if (nw <= width && nh <= height) {
    CopyRectangle(bitmap.data(), width, height, left, top, bitmap.data(), nw, nh);
    bitmap.ShrinkInPlace(nw, nh);
    return;
  }
  Bitmap result(nw, nh);
  CopyRectangle(bitmap.data(), width, height, left, top, result.data(), nw, nh);
  bitmap = std::move(result);
}

std::string_view RatioClass(int width, int height) {
  // The exact tests W / H == 1.5 and W / H == 0.75, in integers.
  if (width > height) return 2LL * width == 3LL * height ? "32" : "43";
  return 4LL * width == 3LL * height ? "43" : "32";
}

std::optional<CutSize> CutSizeForCode(int width, int height, std::string_view cut_code) {
  const long double w = width;
  const long double h = height;
  const bool landscape = width > height;
  const std::string_view ratio_class = RatioClass(width, height);
  if (cut_code == "32" && ratio_class != "32") {
    if (landscape) return CutSize{w, w / 1.5L};
    return CutSize{h / 1.5L, h};
  }
  if (cut_code == "43" && ratio_class != "43") {
    if (landscape) return CutSize{h * (4.0L / 3.0L), h};
    return CutSize{w, w * (4.0L / 3.0L)};
  }
  if (cut_code == "169") {
    if (landscape) return CutSize{w, w / (16.0L / 9.0L)};
    return CutSize{h / (16.0L / 9.0L), h};
  }
  return std::nullopt;
}

void CutToCode(Bitmap& bitmap, std::string_view cut_code) {
  if (const auto size = CutSizeForCode(bitmap.width(), bitmap.height(), cut_code)) {
    CutCentered(bitmap, size->width, size->height);
  }
}

CutRectangle CutRectangleForCode(int width, int height, std::string_view cut_code) {
  const auto size = CutSizeForCode(width, height, cut_code);
  if (!size) return {width, height, 0, 0};
  const int nw = static_cast<int>(CheckedSide(size->width));
  const int nh = static_cast<int>(CheckedSide(size->height));
  return {nw, nh, (width - nw) / 2, (height - nh) / 2};
}

}  // namespace zarvenna

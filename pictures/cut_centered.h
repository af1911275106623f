// Cutting a picture to a new size around its centre, and the cut rules that
// ConvertPicture applies with an album's cut code.
#pragma once

#include <optional>
#include <string_view>

#include "pictures/bitmap.h"

namespace zarvenna {

// Cuts `bitmap` in place to round(new_width) x round(new_height) (ties to even),
// keeping its centre. With dw and dh the differences to the old size, the
// source rectangle starts at (dw / 2, dh / 2), both truncated toward zero, and
// ends as far from the far edges; when it is one pixel wider or taller than the
// result (an odd difference) it is squeezed into it by dropping the pixel
// nearest its middle, the way a stretching copy would.
//
// A result larger than the picture in a side (a 16:9 picture cut to 3:2)
// reaches beyond the picture's edges: that band is filled with black, like the
// bars of a film shown on a screen of another shape.
//
// Throws PictureError when the result would be empty or larger than a JPEG.
void CutCentered(Bitmap& bitmap, long double new_width, long double new_height);

// The label ConvertPicture gives a picture of `width` x `height` to decide
// whether a cut is needed: "32" or "43". Only exact 3:2 landscapes and exact
// 3:4 portraits get the label of their own ratio.
std::string_view RatioClass(int width, int height);

// The size the album's cut code ("32", "43", "169") asks of a picture of
// `width` x `height`, before rounding; none when the code cuts nothing.
struct CutSize {
  long double width;
  long double height;
};
std::optional<CutSize> CutSizeForCode(int width, int height, std::string_view cut_code);

// Where CutToCode takes its result from, without touching pixels: the result
// is width x height, and the source rectangle starts at (left, top) and ends
// as far from the far edges (negative values reach beyond the picture).
// Throws PictureError as CutCentered does.
struct CutRectangle {
  int width;
  int height;
  int left;
  int top;
};
CutRectangle CutRectangleForCode(int width, int height, std::string_view cut_code);

// Applies the album's cut code ("32", "43", "169"; any other text cuts nothing)
// to `bitmap` as ConvertPicture does after rotating.
void CutToCode(Bitmap& bitmap, std::string_view cut_code);

}  // namespace zarvenna

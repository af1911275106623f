// The eight ways a picture can stand: its EXIF Orientation (1 to 8, the
// mirrored ones included) and the quarter turns a user asks for are all one of
// them, so a picture is turned upright and then by the user's angle in a
// single copy of its pixels.
#pragma once

#include "pictures/bitmap.h"
#include "pictures/jpeg_codec.h"

namespace zarvenna {

// How a result pixel (x, y) of a result W x H finds its source pixel: the
// axes reversed first (flip_x: x -> W - 1 - x, flip_y: y -> H - 1 - y), then,
// with transpose, the two coordinates exchanged.
struct Orientation {
  bool transpose = false;
  bool flip_x = false;
  bool flip_y = false;
  bool operator==(const Orientation&) const = default;
  bool IsIdentity() const { return !transpose && !flip_x && !flip_y; }
};

// What makes a picture stored with EXIF Orientation `value` stand upright; any
// value outside 1..8 leaves it as it is, as viewers do.
Orientation FromExifOrientation(int value);
// A turn by `angle` degrees counter-clockwise (IsQuarterTurn; others are no turn).
Orientation FromAngle(int angle);
// `first` applied, then `second`.
Orientation Then(Orientation first, Orientation second);

// The size of a picture of `size` once oriented.
PictureSize OrientedSize(PictureSize size, Orientation orientation);

// The picture oriented; the identity gives the source back without a copy.
Bitmap Reorient(Bitmap source, Orientation orientation);

// The EXIF Orientation of the JPEG file at `path`, 1 when it has none or its
// metadata cannot be read.
int ReadExifOrientation(const std::string& path);

}  // namespace zarvenna

// Turning one JPEG file into another for an album: decode, stand it upright by
// its EXIF Orientation, rotate by quarter turns, cut to the album's ratio,
// scale to the album's import size, stamp the signature, encode at the album's
// quality. Turns, cut and sizes are reckoned on the full-size picture; a
// reduction decodes only as many pixels as its targets need (the decoder's
// DCT scaling) and filters them down (ReduceLanczos), an enlargement stretches
// the full picture (StretchBilinear).
//
// Called on the main thread (rotating a picture) and on import workers, several
// at once: each call works only on objects of its own and on its own targets.
// The conversions return a Status: a missing source is kNotFound with
// "Source image file ... is not found" and writes nothing; a damaged source or
// a target that can't be written fails with the file and the reason. A target
// is replaced only by a complete new file, so a failure leaves the old file,
// or none, and no temporary file. The import's own steps (RenderPictureTargets,
// WriteRenderedTarget) raise PictureError inside this folder instead.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/jpeg_codec.h"
#include "platform/status.h"

namespace zarvenna {

// The size a picture of `picture` size is written at, for the wanted width
// and height: use-dimension "H" keeps the height and derives the width from
// the picture's ratio, "W" keeps the width and derives the height, any other
// code keeps both; the widescreen flag then takes a quarter off the width.
// Every rounding is to the nearest pixel, ties to even, computed exactly. A
// derived side is at least 1 pixel.
// Throws PictureError when a side of the result is below 1 or beyond a JPEG's.
PictureSize TargetSize(PictureSize picture, int width, int height,
                       std::string_view use_dimension, bool widescreen);

// Converts `source_path` into `target_path` (see the file comment). `angle` is
// 0, 90 (counter-clockwise), 180 or 270; `quality` is clamped to 1..100;
// `width` and `height` enter as the wanted size and leave as the size written
// (unchanged on a failure). `angle` turns the picture as it stands upright.
// Folders of the target are created.
Status ConvertPicture(const std::string& source_path, const std::string& target_path,
                      std::string_view stamp_text, bool widescreen, std::string_view cut_code,
                      int angle, int quality, int& width, int& height,
                      std::string_view use_dimension);

// One file to write from a source, with ConvertPicture's meaning of each value.
struct PictureTarget {
  std::string path;
  std::string stamp_text;
  bool widescreen = false;
  int quality = 95;
  int width = 0;  // wanted on entry, written on return
  int height = 0;
  std::string use_dimension;
};

// Writes every target from one decode of the source, rotated and cut once:
// import makes a picture's display picture and thumbnail this way. The first
// (largest) target is byte for byte what ConvertPicture would write for it;
// the others share its decode and so may differ from a decode of their own by
// a little in their pixels, never in their size. Targets are written in
// order; when one fails, those before it stay written.
Status ConvertPictureToTargets(const std::string& source_path, std::string_view cut_code,
                               int angle, std::span<PictureTarget> targets);

// The same work as ConvertPictureToTargets, but the files stay in memory: one
// encoded JPEG per target, in order, each byte for byte what would be written.
// Import prepares the next picture this way while the one before is saved, and
// drops it unwritten when the user cancels. The source must exist (a missing
// one is a PictureError here, not a warning).
std::vector<std::string> RenderPictureTargets(const std::string& source_path,
                                              std::string_view cut_code, int angle,
                                              std::span<PictureTarget> targets);

// Writes one rendered file to its target path, creating the target's folder.
void WriteRenderedTarget(const std::string& target_path, std::string_view file);

}  // namespace zarvenna

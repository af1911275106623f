// JPEG files in and out, through libjpeg (libjpeg-turbo's libjpeg API).
//
// Decoding gives the whole picture at full size as RGB: grayscale files are
// expanded to three equal channels, and CMYK/YCCK files (as Adobe programs
// write them) are converted to RGB. Encoding writes a baseline JFIF file and
// nothing else: no metadata of any source is carried over.
//
// Every failure, libjpeg's included, is raised as PictureError with the file's
// path and libjpeg's own text; every libjpeg object and file is released on
// every path. Safe to call from several threads at once on different files.
#pragma once

#include <string>
#include <string_view>

#include "pictures/bitmap.h"
#include "platform/status.h"

namespace zarvenna {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Decodes the JPEG file at `path` into an RGB bitmap. Data that ends or breaks
// off early is an error, not a picture with a grey band. With `eighths` below 8
// the decoder's own DCT scaling gives the picture at eighths / 8 of its size
// (each side rounded up), at a fraction of the cost of a full decode.
Bitmap DecodeJpegFile(const std::string& path, int eighths = 8);

// The pixel size a full decode of `path` would give; raises PictureError like
// the decoder when the header cannot be read.
PictureSize ReadJpegHeaderSize(const std::string& path);

// The pixel size a full decode of `path` would give, read from the file's
// headers only (the compressed picture data is not touched). Other layers ask
// this of any file, so it reports a file without a usable header through its
// result instead of raising.
Result<PictureSize> ReadPictureSize(const std::string& path);

// The bytes of a baseline JFIF file holding `bitmap` (RGB) at `quality`,
// clamped to 1..100.
// REQUIRES: bitmap is not empty.
std::string EncodeJpeg(const Bitmap& bitmap, int quality);

// Encodes `bitmap` and puts it at `path`, replacing any file there at once:
// until the new file is complete the old one (or none) stays, and a failure
// leaves no temporary file behind. A symbolic link at `path` is replaced by
// the picture, never written through.
void WriteJpegFile(const Bitmap& bitmap, int quality, const std::string& path);

// Puts the bytes of an encoded picture at `path` the same way.
void WritePictureFile(std::string_view bytes, const std::string& path);

}  // namespace zarvenna

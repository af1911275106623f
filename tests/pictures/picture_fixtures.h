// Small pictures made by the tests themselves: bitmaps with known pixels and
// JPEG files in the colour spaces the decoder must accept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "pictures/bitmap.h"

namespace zarvenna::testing {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb PixelAt(const Bitmap& bitmap, int x, int y);
void SetPixel(Bitmap& bitmap, int x, int y, Rgb value);

// Every pixel `value`.
Bitmap Filled(int width, int height, Rgb value);
// A smooth gradient with a little seeded noise, like a photograph to a codec.
Bitmap NoisyGradient(int width, int height, unsigned seed = 1);
// Each pixel names its own place: (x, y, x + y), for following pixels around.
Bitmap Numbered(int width, int height);

// A JPEG file of raw samples through libjpeg directly, for the colour spaces
// the pipeline never writes itself: `input` is the samples' colour space
// (JCS_GRAYSCALE, JCS_RGB, JCS_CMYK) and `stored` the file's.
std::string EncodeRaw(const std::vector<std::uint8_t>& samples, int width, int height,
                      J_COLOR_SPACE input, J_COLOR_SPACE stored, int quality = 95);

// `jpeg` with an EXIF segment (APP1) inserted after its start marker, as a
// camera writes it.
std::string WithExifSegment(const std::string& jpeg);

// Writes an RGB JPEG of a noisy gradient of the given size to `path`.
void WritePhoto(const std::filesystem::path& path, int width, int height, int quality = 90);

// The names of the files in `folder`, hidden ones included, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace zarvenna::testing

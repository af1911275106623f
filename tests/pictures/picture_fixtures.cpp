/*
 * Builds the pictures and files the picture tests use: pixel access over Bitmap rows of 3-byte
 * RGB, bitmaps with predictable content, a direct libjpeg encoder for colour spaces the codec
 * under test never writes, an EXIF splice and small file helpers. NoisyGradient and WritePhoto go
 * through the codec's EncodeJpeg, while EncodeRaw talks to libjpeg itself with in-memory output.
 * The generators depend only on their arguments and seed, so equal calls give equal pixels.
 */
#include "tests/pictures/picture_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "pictures/jpeg_codec.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {

Rgb PixelAt(const Bitmap& bitmap, int x, int y) {
  // Pixels are packed three bytes each, in the order r, g, b, starting at the row pointer.
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

void SetPixel(Bitmap& bitmap, int x, int y, Rgb value) {
  std::uint8_t* p = bitmap.Row(y) + 3 * x;
  p[0] = value.r;
  p[1] = value.g;
  p[2] = value.b;
}

Bitmap Filled(int width, int height, Rgb value) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(bitmap, x, y, value);
  }
  return bitmap;
}

Bitmap NoisyGradient(int width, int height, unsigned seed) {
  Bitmap bitmap(width, height);
  // A fixed-seed minstd_rand makes the noise the same on every run with the same seed.
  std::minstd_rand noise(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // noise() % 17 gives 0 to 16, so the grain runs from −8 to +8.
      const int grain = static_cast<int>(noise() % 17) - 8;
      auto channel = [&](int base) {
        // Clamping keeps edge values in a byte. Base 250 with grain +8 gives 255, not a wrapped 2.
        return static_cast<std::uint8_t>(std::clamp(base + grain, 0, 255));
      };
      SetPixel(bitmap, x, y,
               {channel(255 * x / std::max(1, width - 1)), channel(255 * y / std::max(1, height - 1)),
                channel(128)});
    }
  }
  return bitmap;
}

Bitmap Numbered(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      SetPixel(bitmap, x, y,
               {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                static_cast<std::uint8_t>(x + y)});
    }
  }
  return bitmap;
}

std::string EncodeRaw(const std::vector<std::uint8_t>& samples, int width, int height,
                      J_COLOR_SPACE input, J_COLOR_SPACE stored, int quality) {
  // Fixtures are always valid, so libjpeg's default error handling will do.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // jpeg_mem_dest allocates the output buffer and sets `size`. The buffer is released with
  // std::free once its bytes have been copied.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  // One sample per pixel for gray, four for CMYK, three otherwise. The row stride below depends on
  // this.
  const int components = input == JCS_GRAYSCALE ? 1 : input == JCS_CMYK ? 4 : 3;
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = input;
  // jpeg_set_defaults reads in_color_space, so that must be set first. jpeg_set_colorspace then
  // overrides the colour space the file stores.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  // TRUE limits the quantization tables to baseline values.
  jpeg_set_quality(&info, quality, TRUE);
  // TRUE writes a complete file with all its tables.
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes a non-const row pointer but only reads input rows. The offset is
    // next_scanline·width·components bytes.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data()) +
                   static_cast<std::size_t>(info.next_scanline) * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the compressor is destroyed and the buffer freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::string WithExifSegment(const std::string& jpeg) {
  // The std::string constructor with length 6 keeps the two NUL bytes after "Exif", which a plain
  // literal would cut off.
  const std::string payload = std::string("Exif\0\0", 6) + "II*\0 a camera's directory";
  // The segment length counts its own two bytes as well as the payload.
  const std::size_t length = payload.size() + 2;
  std::string segment = "\xFF\xE1";
  // The length is written big-endian, high byte first.
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xFF);
  segment += payload;
  // The segment goes right after SOI, ahead of the file's own segments.
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

void WritePhoto(const std::filesystem::path& path, int width, int height, int quality) {
  WriteFile(path, EncodeJpeg(NoisyGradient(width, height), quality));
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code form a missing folder ends the loop at once, giving an empty list instead
  // of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorting makes the list order independent of the directory order, so it can be compared to
  // fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zarvenna::testing

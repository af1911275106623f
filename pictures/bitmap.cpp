#include "pictures/bitmap.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "pictures/picture_error.h"

namespace zarvenna {

Bitmap::Bitmap(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw PictureError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels cannot be made");
  }
  width_ = width;
  height_ = height;
  capacity_ = SizeBytes();
  try {
    // Every caller writes each pixel, so the storage is left uninitialised:
    // clearing 72 MB first would cost a noticeable share of a conversion.
    pixels_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
  } catch (const std::bad_alloc&) {
    throw PictureError("not enough memory for a picture of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
  }
}

Bitmap Bitmap::Clone() const {
  Bitmap copy(width_, height_);
  if (!empty()) std::memcpy(copy.data(), data(), SizeBytes());
  return copy;
}

void Bitmap::ShrinkInPlace(int width, int height) {
  // Checked in every build: a wrong size here would read past the storage.
  if (width < 0 || height < 0 ||
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel >
          capacity_) {
    throw std::logic_error("Bitmap::ShrinkInPlace beyond the storage");
  }
  width_ = width;
  height_ = height;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  return a.empty() || std::memcmp(a.data(), b.data(), a.SizeBytes()) == 0;
}

}  // namespace zarvenna

// The form in which every picture is worked on: width x height pixels of 3 bytes
// each (the channels in the order the decoder gives them, treated alike by every
// algorithm), rows stored top to bottom without padding.
//
// A Bitmap owns its pixels and may be moved but not copied by accident: copies
// of a 24 MP picture cost 72 MB, so they are made only through Clone().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zarvenna {

class Bitmap {
 public:
  static constexpr int kBytesPerPixel = 3;
  // The largest side a JPEG file can have; no bitmap is made larger.
  static constexpr int kMaxSide = 65500;

  Bitmap() = default;
  // Makes a bitmap whose pixels hold no particular values yet.
  // Throws PictureError when a side is negative or beyond kMaxSide, or when
  // memory for the pixels cannot be had.
  Bitmap(int width, int height);

  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  Bitmap Clone() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * kBytesPerPixel; }
  std::size_t SizeBytes() const { return RowBytes() * static_cast<std::size_t>(height_); }

  // REQUIRES: 0 <= y < height().
  std::uint8_t* Row(int y) { return pixels_.get() + RowBytes() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const {
    return pixels_.get() + RowBytes() * static_cast<std::size_t>(y);
  }
  std::uint8_t* data() { return pixels_.get(); }
  const std::uint8_t* data() const { return pixels_.get(); }

  // Takes the new size without moving any byte: the first width x height x 3
  // bytes of the storage become the picture. Used by cuts that arrange the
  // pixels in place and so never need a second picture-sized buffer.
  // REQUIRES: the new size fits in the storage this bitmap was made with.
  void ShrinkInPlace(int width, int height);

  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t capacity_ = 0;  // bytes of storage, which a shrink keeps
  std::unique_ptr<std::uint8_t[]> pixels_;
};

}  // namespace zarvenna
